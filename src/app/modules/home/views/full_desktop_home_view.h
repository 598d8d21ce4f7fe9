#pragma once

#include "app/modules/home/controllers/full_desktop_home_state.h"
#include "app/modules/home/views/full_desktop_home_slots.h"
#include "app/modules/home/views/full_desktop_workspace_key.h"
#include "app/modules/home/widgets/community/community_entry_coordinator.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QWidget>

#include <list>

class QStackedWidget;

namespace tavrin {

class DesktopApplicationShortcuts;
class FullDesktopCommunityDashboard;
class FullDesktopTopNavigation;

// The full-desktop workbench: the top bar with the six destinations and
// the active workspace's toolbar, one page per destination (all kept
// built; the news page made at its first use), the notifications page
// over them while open, and the bottom status bar. All text follows the
// desktop text scale; the application commands are bound while it shows.
class FullDesktopHomeView : public QWidget {
    Q_OBJECT

public:
    FullDesktopHomeView(FullDesktopHomeSlots pageSlots, CommunityClientSlots community, QWidget *parent = nullptr);
    ~FullDesktopHomeView() override;

    const FullDesktopHomeState &state() const noexcept { return state_; }
    FullDesktopTopNavigation *topNavigation() const noexcept { return top_; }
    QStackedWidget *pages() const noexcept { return pages_; }
    FullDesktopCommunityDashboard *communityDashboard() const noexcept { return community_; }
    DesktopApplicationShortcuts *shortcuts() const noexcept { return shortcuts_; }
    // The key handed to a page's workspace.
    FullDesktopWorkspaceKey &workspaceKey(FullDesktopToolbarSource source);
    bool isOpeningSearch() const noexcept { return openingSearch_; }
    bool isTogglingFullScreen() const noexcept { return togglingFullScreen_; }

    void selectDestination(const QString &id);
    void toggleNotifications();
    // Runs an application command.
    QCoro::Task<void> handleShortcut(QString commandId);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildBody(const DestinationBodyFactory &factory, const DestinationWorkspace &workspace,
                       FullDesktopWorkspaceKey &key);
    void ensureNewsPage();
    void rebuild();
    void refreshWorkspaceToolbarAfterFrame();
    QCoro::Task<void> openSearch();
    QCoro::Task<void> toggleFullScreen();
    void showSnack(const QString &sourceText);

    FullDesktopHomeSlots slots_;
    FullDesktopHomeState state_;
    FullDesktopWorkspaceKey tradeKey_;
    FullDesktopWorkspaceKey marketKey_;
    FullDesktopWorkspaceKey quantKey_;
    FullDesktopWorkspaceKey assetsKey_;
    FullDesktopWorkspaceKey communityKey_;
    FullDesktopWorkspaceKey noticeKey_;
    FullDesktopTopNavigation *top_ = nullptr;
    QStackedWidget *pages_ = nullptr;
    QWidget *newsHost_ = nullptr;
    bool newsBuilt_ = false;
    FullDesktopCommunityDashboard *community_ = nullptr;
    DesktopApplicationShortcuts *shortcuts_ = nullptr;
    bool openingSearch_ = false;
    bool togglingFullScreen_ = false;
    std::list<Timer> afterFrame_;
    Subscription textScaleWatch_;
    AliveToken alive_;
};

} // namespace tavrin
