#include "app/widgets/shell/app_lifecycle_bridge.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace tavrin {
namespace {

class RecordingObserver : public AppLifecycleObserver {
public:
    void didChangeAppLifecycleState(AppLifecycleState state) override { states.push_back(state); }
    std::vector<AppLifecycleState> states;
};

TEST(AppLifecycleBridgeTest, ReportsEachQtStateAsItsLifecycleState)
{
    AppLifecycleBridge bridge;
    RecordingObserver observer;
    const Subscription subscription = AppLifecycle::subscribe(observer);
    for (Qt::ApplicationState state : {Qt::ApplicationSuspended, Qt::ApplicationHidden, Qt::ApplicationInactive,
                                       Qt::ApplicationActive})
        bridge.report(state);
    EXPECT_EQ(observer.states,
              (std::vector<AppLifecycleState>{AppLifecycleState::paused, AppLifecycleState::hidden,
                                              AppLifecycleState::inactive, AppLifecycleState::resumed}));
}

// A desktop tells of a minimised window only by the focus moving away; the
// window itself decides: hidden while every shown window is minimised,
// back in front once one is restored. Each state is told once.
TEST(AppLifecycleBridgeTest, AMinimisedWindowCountsAsHidden)
{
    AppLifecycleBridge bridge;
    bridge.report(Qt::ApplicationActive);
    RecordingObserver observer;
    const Subscription subscription = AppLifecycle::subscribe(observer);
    QWidget main;
    QWidget floating;
    main.show();
    floating.show();

    main.showMinimized();
    EXPECT_TRUE(observer.states.empty()) << "another window is still shown";
    floating.showMinimized();
    bridge.report(Qt::ApplicationInactive); // the focus leaves with the last window
    EXPECT_EQ(observer.states, std::vector<AppLifecycleState>{AppLifecycleState::hidden});

    floating.hide(); // a hidden window changes nothing: the other is still minimised
    EXPECT_EQ(observer.states.size(), 1u);

    main.showNormal();
    EXPECT_EQ(observer.states.back(), AppLifecycleState::inactive);
    bridge.report(Qt::ApplicationActive);
    EXPECT_EQ(observer.states, (std::vector<AppLifecycleState>{AppLifecycleState::hidden, AppLifecycleState::inactive,
                                                              AppLifecycleState::resumed}));
}

// A window made before the bridge is followed as well.
TEST(AppLifecycleBridgeTest, FollowsWindowsShownBeforeIt)
{
    QWidget window;
    window.show();
    AppLifecycleBridge bridge;
    bridge.report(Qt::ApplicationActive);
    RecordingObserver observer;
    const Subscription subscription = AppLifecycle::subscribe(observer);
    window.showMinimized();
    EXPECT_EQ(observer.states, std::vector<AppLifecycleState>{AppLifecycleState::hidden});
}

} // namespace
} // namespace tavrin
