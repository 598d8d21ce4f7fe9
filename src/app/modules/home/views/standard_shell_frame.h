#pragma once

#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QWidget>

#include <vector>

class QHBoxLayout;
class QVBoxLayout;

namespace tavrin {

class DesktopNavItem;
class DesktopPageHost;
class FinancialText;
class DesktopApplicationShortcuts;
class HomeController;
class HomeServices;
struct HomePageSlots;

// The standard desktop shell: a rail of destinations on the left and the
// selected destination's workspace on the right. The selection is the
// home's page index clamped to the destinations there are (the support
// desk only with broker support); the shell keeps no state of its own.
class StandardShellFrame : public QWidget {
    Q_OBJECT

public:
    StandardShellFrame(HomeController &controller, HomeServices &services, const HomePageSlots &pageSlots,
                       QWidget *parent = nullptr);

    int selectedDestination() const noexcept { return selected_; }
    const QList<DesktopNavItem *> &entries() const noexcept { return entries_; }
    DesktopNavItem *signOutEntry() const noexcept { return signOut_; }
    QString versionText() const;
    QWidget *rail() const noexcept { return rail_; }
    DesktopPageHost *workspaces() const noexcept { return workspaces_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildEntries();
    void refreshSelection();
    void refreshCounts();
    void applyMetrics();

    HomeController &controller_;
    HomeServices &services_;
    const Observable<int> *tradeBadge_ = nullptr;
    QHBoxLayout *outer_ = nullptr;
    QWidget *rail_ = nullptr;
    QVBoxLayout *entryColumn_ = nullptr;
    QList<DesktopNavItem *> entries_;
    DesktopNavItem *signOut_ = nullptr;
    FinancialText *version_ = nullptr;
    DesktopPageHost *workspaces_ = nullptr;
    bool brokerSupport_ = false;
    int selected_ = 0;
    DesktopApplicationShortcuts *shortcuts_ = nullptr;
    Subscription pageWatch_;
    Subscription versionWatch_;
    Subscription tradeBadgeWatch_;
    std::vector<Subscription> counterWatches_;
};

} // namespace tavrin
