#pragma once

#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <vector>

class QStackedWidget;

namespace tavrin {

class CompactNavItem;
class DesktopApplicationShortcuts;
class HomeController;
class HomeServices;
struct HomePageSlots;

// The home page below the desktop frame's width: four pages that stay
// built (market, community, trade, personal centre), not swipeable, over
// a floating bottom bar whose "My" item carries the notice count. The face
// may outlive its controller while its page is being torn down; it then
// leaves the controller alone.
class CompactHomeFace : public QWidget {
    Q_OBJECT

public:
    CompactHomeFace(HomeController &controller, HomeServices &services, const HomePageSlots &pageSlots,
                    QWidget *parent = nullptr);
    ~CompactHomeFace() override;

    int currentPage() const;
    QWidget *page(int index) const;
    const QList<CompactNavItem *> &items() const noexcept { return items_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void showPage(int index);
    void refreshCounts();
    void restyle();

    HomeController &controller_;
    HomeServices &services_;
    QStackedWidget *pages_ = nullptr;
    QWidget *bar_ = nullptr;
    QList<CompactNavItem *> items_;
    DesktopApplicationShortcuts *shortcuts_ = nullptr;
    // Expires when the controller drops this face's page jump (it is
    // destroyed, or another page view attached).
    std::weak_ptr<int> pageViewAttachment_;
    Subscription pageWatch_;
    std::vector<Subscription> counterWatches_;
};

} // namespace tavrin
