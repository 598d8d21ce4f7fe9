// The terminal as its start-up composes it, on the real sign-in page
// against the local back end: the sign-in installs the account's quant
// application service over its host folder, with the machine's python3 as
// the bundle's built-in runtime; the quant dashboard's state binds its
// replay workflow to that service, and a Python backtest of a CSV dataset
// runs through it to its verified result. A sign-out switches the service
// away; another account gets a service of its own over its own folder, and
// signing in again brings the first account's runs back.
#include "app/modules/account/login/views/login_flow_fixture.h"

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_application_lease.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/controllers/quant_application_host.h"
#include "app/quant/presentation/quant_crossing_strategy.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/services/account/account_local_scope.h"

#include <QDateTime>
#include <QDir>
#include <QTimeZone>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::runTask;
using test::waitUntil;

QString minute(int i)
{
    return QDateTime::fromSecsSinceEpoch(1767225600 + qint64(i) * 60, QTimeZone::utc()).toString(Qt::ISODate);
}

// Bars of "BTC-USDT" from 2026-01-01T00:00:00Z whose close rises and falls.
QByteArray waveBars(int count)
{
    QByteArray csv = "instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n";
    for (int i = 0; i < count; ++i) {
        const QString price = QString::number(100 + (i % 8 < 4 ? i % 8 : 8 - i % 8) * 2);
        csv += u"BTC-USDT,1m,%1,%2,%3,%3,%3,%3,1,true\n"_s.arg(minute(i), minute(i + 1), price).toUtf8();
    }
    return csv;
}

QString importSettings(int count)
{
    return uR"({"instrument":{"instrument_id":"BTC-USDT","quote_currency":"USDT","price_step":"0.01",)"
           uR"("quantity_step":"0.001","money_step":"0.01","minimum_quantity":"0.001","minimum_notional":"1",)"
           uR"("timezone":"UTC","calendar_id":"csv-utc-sessions-v1"},"timeframe":"1m","source":"exchange export",)"
           uR"("adjustment":"raw-no-actions","volume_unit":"base_quantity","acquired_at":"%2",)"
           uR"("performance_start":"%1","sessions":[{"open":"%1","close":"%2"}],"calendar_version":1})"_s
        .arg(minute(0), minute(count));
}

class QuantApplicationSignInTest : public test::LoginFlowFixture {
protected:
    static constexpr int barCount = 40;

    std::shared_ptr<QuantScreenBootstrap> bootstrap() const { return QuantScreenBootstrap::registered(); }
    std::shared_ptr<QuantApplicationService> application() const
    {
        const auto host = std::dynamic_pointer_cast<QuantApplicationHost>(bootstrap());
        return host ? host->applicationService() : nullptr;
    }

    void signInAsDemo()
    {
        typeDemoAccount();
        pressSignIn();
        ASSERT_TRUE(waitUntil([&] { return route() == u"/home"_s; }));
    }

    // Signs a new account up through the sign-up dialog and signs it in.
    void signUpAndSignIn(const QString &account, const QString &password)
    {
        ASSERT_NO_FATAL_FAILURE(signUp(account, password));
        typeAccount(account);
        typePassword(password);
        pressSignIn();
        ASSERT_TRUE(waitUntil([&] { return route() == u"/home"_s; }));
    }

    // Signed out: the account's service shut down, and the signed-out
    // scope's own service over its own folder in its place.
    void signOut(const QuantApplicationService &held)
    {
        global().setSignedIn(false);
        clock.advanceBy(GlobalService::retireDelay);
        ASSERT_TRUE(waitUntil([&] {
            return held.isShutDown() && !bootstrap()->installationPending() && application() != nullptr;
        }));
        EXPECT_NE(application().get(), &held);
        EXPECT_EQ(application()->hostDirectory(), QuantApplicationHost::hostPath(dir.path(), AccountLocalScope::current()));
        EXPECT_NE(application()->hostDirectory(), held.hostDirectory());
        EXPECT_EQ(bootstrap()->failureText(), std::nullopt);
    }
};

TEST_F(QuantApplicationSignInTest, TheSignedInAccountsServiceRunsAPythonBacktestAndFollowsSignOut)
{
    // Signed out at the start: the signed-out scope's service waits until a
    // screen asks for it.
    startOnSignIn();
    EXPECT_EQ(application(), nullptr);
    signInAsDemo();

    // The sign-in waited for the account's service, over its host folder.
    const std::shared_ptr<QuantApplicationService> service = application();
    ASSERT_NE(service, nullptr);
    const QString hostFolder = QuantApplicationHost::hostPath(dir.path(), AccountLocalScope::current());
    EXPECT_EQ(service->hostDirectory(), hostFolder);
    EXPECT_TRUE(QFile::exists(hostFolder + u"/"_s + QuantApplicationLease::lockFileName()));
    EXPECT_TRUE(service->datasets().loaded());
    EXPECT_EQ(bootstrap()->failureText(), std::nullopt);

    // The dashboard's state binds its replay workflow to it.
    auto state = std::make_unique<FullDesktopQuantDashboardState>();
    state->initialize();
    QuantReplayWorkflow *workflow = state->replayWorkflow();
    ASSERT_NE(workflow, nullptr);
    EXPECT_EQ(&workflow->service(), service.get());

    const QString csv = dir.filePath(u"bars.csv"_s);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(waveBars(barCount));
    file.close();
    runTask(service->datasets().importFile(csv, importSettings(barCount)));
    const QString datasetId = service->datasets().items().at(0).asObject().value(u"dataset_id").toString();
    QuantStrategyDraft draft;
    draft.className = u"Crossing"_s;
    draft.instrumentId = u"BTC-USDT"_s;
    draft.name = u"均线交叉"_s;
    draft.source = QString::fromUtf8(test::quantCrossingStrategy);
    draft.timeframe = u"1m"_s;
    const QString strategyId = service->saveStrategy(draft);
    EXPECT_FALSE(service->environmentVerified());

    workflow->selectStrategy(strategyId);
    runTask(workflow->selectDataset(datasetId));
    workflow->setRange(minute(2), minute(barCount), u"2"_s);
    ASSERT_EQ(workflow->missing(), std::nullopt);
    runTask(workflow->start(workflow->settings()));
    ASSERT_EQ(workflow->errorText(), std::nullopt) << workflow->errorText()->toStdString();
    // The start selected the bundle's built-in environment and bound the
    // strategy to it.
    const std::optional<JsonObject> environment = service->environment();
    ASSERT_TRUE(environment);
    EXPECT_TRUE(service->environmentVerified());
    EXPECT_TRUE(environment->value(u"binding_id").toString().startsWith(u"bundle:"_s));
    EXPECT_EQ(environment->value(u"python").toString(), u"/usr/bin/python3"_s);
    EXPECT_EQ(service->strategies().at(0).asObject().value(u"binding_id"), environment->value(u"binding_id"));

    ASSERT_TRUE(waitUntil(
        [&] {
            clock.advanceBy(250ms);
            return state->replayController().cashResult().has_value() || workflow->errorText().has_value();
        },
        60000));
    ASSERT_EQ(workflow->errorText(), std::nullopt) << workflow->errorText()->toStdString();
    const JsonObject run = workflow->run().value_or(JsonObject());
    EXPECT_EQ(run.value(u"state"), JsonValue("COMPLETED"));
    EXPECT_EQ(run.value(u"cleanup_confirmed"), JsonValue(true));
    const JsonObject &result = *state->replayController().cashResult();
    EXPECT_EQ(result.value(u"complete"), JsonValue(true));
    EXPECT_GE(result.value(u"state").toObject().value(u"fills").toArray().size(), 2);
    const QString runId = run.value(u"run_id").toString();

    // Signed out: the service is switched away and shut down, the
    // workflow bound to the signed-out scope's service.
    signOut(*service);
    ASSERT_NE(state->replayWorkflow(), nullptr);
    EXPECT_EQ(&state->replayWorkflow()->service(), application().get());

    // Another account: a service of its own over its own host folder,
    // without the first account's runs, and the workflow bound to it.
    signUpAndSignIn(u"newcomer@example.com"_s, u"Newcomer7"_s);
    const std::shared_ptr<QuantApplicationService> other = application();
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, service);
    EXPECT_EQ(other->hostDirectory(), QuantApplicationHost::hostPath(dir.path(), AccountLocalScope::current()));
    EXPECT_NE(other->hostDirectory(), hostFolder);
    EXPECT_TRUE(QFile::exists(other->hostDirectory() + u"/"_s + QuantApplicationLease::lockFileName()));
    EXPECT_TRUE(other->runs().isEmpty());
    EXPECT_TRUE(other->datasets().items().isEmpty());
    ASSERT_NE(state->replayWorkflow(), nullptr);
    EXPECT_EQ(&state->replayWorkflow()->service(), other.get());
    signOut(*other);
    ASSERT_NE(state->replayWorkflow(), nullptr);
    EXPECT_EQ(&state->replayWorkflow()->service(), application().get());

    // Signed in again: a new service over the same folder holds the run.
    signInAsDemo();
    const std::shared_ptr<QuantApplicationService> again = application();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, service);
    EXPECT_EQ(again->hostDirectory(), hostFolder);
    ASSERT_EQ(again->runs().size(), 1);
    EXPECT_EQ(again->runs().at(0).asObject().value(u"run_id").toString(), runId);
    EXPECT_EQ(again->runs().at(0).asObject().value(u"state"), JsonValue("COMPLETED"));
    ASSERT_NE(state->replayWorkflow(), nullptr);
    EXPECT_EQ(&state->replayWorkflow()->service(), again.get());
    state->dispose();

    // Closing the window waits for the service's shutdown, then closes.
    window->close();
    ASSERT_TRUE(waitUntil([&] { return !window->isVisible(); }));
    EXPECT_TRUE(again->isShutDown());
    EXPECT_EQ(bootstrap()->failureText(), std::nullopt);
}

} // namespace
} // namespace tavrin
