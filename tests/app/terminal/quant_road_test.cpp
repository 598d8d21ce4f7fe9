// The quant trading destination of the terminal as `make run` composes it:
// the demo account's sign-in installs its quant application service over
// the account's host folder in the terminal's data folder, the dashboard's
// replay workflow is bound to that service, and a sign-out shuts it down and
// lets the workflow go.
#include "trader_road_fixture.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/quant/adapters/service/quant_application_lease.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/controllers/quant_application_host.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/services/account/account_local_scope.h"
#include "app/utils/errors/exceptions.h"

#include <QFile>
#include <QStandardPaths>

namespace tavrin::test {
namespace {

using namespace std::chrono_literals;

class QuantRoad : public TraderRoadFixture {
protected:
    static std::shared_ptr<QuantApplicationHost> host()
    {
        return std::dynamic_pointer_cast<QuantApplicationHost>(QuantScreenBootstrap::registered());
    }
    FullDesktopQuantDashboard *dashboard() const
    {
        return qobject_cast<FullDesktopQuantDashboard *>(named(QStringLiteral("fullDesktopQuantDashboard")));
    }
};

TEST_F(QuantRoad, TheDemoSignInBindsTheDashboardToItsQuantServiceAndTheSignOutLetsItGo)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NE(host(), nullptr) << "the start-up registers no quant host";
    const std::shared_ptr<QuantApplicationService> service = host()->applicationService();
    ASSERT_NE(service, nullptr) << "the sign-in installed no quant service: "
                                << host()->failureText().value_or(QStringLiteral("no failure")).toStdString();
    EXPECT_EQ(service->hostDirectory(),
              QuantApplicationHost::hostPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                             AccountLocalScope::current()));
    EXPECT_TRUE(service->hostDirectory().startsWith(home.filePath(QStringLiteral("data")) + QLatin1Char('/')));
    EXPECT_TRUE(QFile::exists(service->hostDirectory() + QLatin1Char('/') + QuantApplicationLease::lockFileName()));
    EXPECT_THROW(QuantApplicationLease::acquire(service->hostDirectory()), StateError) << "the service holds its folder";

    ASSERT_TRUE(clickOn(named(QStringLiteral("topNavigationTab_algo_trade"))));
    advance(500ms);
    ASSERT_TRUE(waitFor([&] { return dashboard() != nullptr; })) << "the quant trading destination shows no dashboard";
    FullDesktopQuantDashboard *shown = dashboard();
    ASSERT_TRUE(waitFor([&] { return shown->state().replayWorkflow() != nullptr; }))
        << "the dashboard's replay workflow is never bound";
    EXPECT_EQ(&shown->state().replayWorkflow()->service(), service.get());
    EXPECT_EQ(host()->failureText(), std::nullopt);

    global().signOut();
    advance(GlobalService::retireDelay);
    ASSERT_TRUE(waitFor([&] { return service->isShutDown() && !host()->installationPending(); }))
        << "the sign-out left the old account's quant service running";
    EXPECT_EQ(host()->applicationService(), nullptr);
    EXPECT_NO_THROW(QuantApplicationLease::acquire(service->hostDirectory()).release()) << "the folder is let go";
    EXPECT_EQ(host()->failureText(), std::nullopt);
    ASSERT_TRUE(waitFor([&] { return route() == QStringLiteral("/login"); }));
}

} // namespace
} // namespace tavrin::test
