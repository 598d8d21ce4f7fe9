#include "app/widgets/shell/app_lifecycle_bridge.h"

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

} // namespace
} // namespace tavrin
