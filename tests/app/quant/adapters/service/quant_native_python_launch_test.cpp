// The service's launch of a live Python run: the record it commits, the
// run id its folder's name maps back to, the plan's own callbacks behind
// the service's, and the failures of a launch.

#include "service_fixture.h"

#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/adapters/service/quant_run_folder.h"
#include "app/quant/host/quant_host_service.h"
#include "app/quant/persistence/quant_encoding.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace tavrin::servicetest {
namespace {

using namespace Qt::StringLiterals;

// Gives each test a service with the real Python runtime and an environment already selected, and
// builds plans whose worker and SDK come from the source tree.
class NativePythonLaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        service = QuantApplicationService::create(folder.path(), {.assets = quantHostAssets(),
                                                                  .runtime = createQuantPythonRuntime(),
                                                                  .environments = std::make_shared<FileEnvironmentCheck>()});
        test::runTask(service->selectEnvironment(treePythonEnvironment()));
    }
    void TearDown() override
    {
        // One test shuts the service down itself; the others leave it to this step, which ends
        // their workers before the folder is removed.
        if (!service->isShutDown())
            test::runTask(service->shutdown());
    }
    // A live plan of the class `Live` in the folder of the run id, the
    // directory written with a trailing separator when asked.
    QuantPythonPlan plan(const QString &runId, const QString &source, bool trailingSeparator = false)
    {
        QuantPythonPlan plan;
        plan.mode = u"live"_s;
        plan.python = u"/usr/bin/python3"_s;
        plan.worker = treeAsset(u"worker/tavrin_worker.py"_s);
        plan.sdkRoot = treeAsset(u"sdk/src"_s);
        // The folder's name is the encoded run id, livepy:7 becoming livepy%3A7. The added
        // separator checks that the id is still found when the path ends in a slash.
        plan.runDirectory = quantRunDirectory(folder.path(), runId) + (trailingSeparator ? u"/"_s : QString());
        plan.source = source.toUtf8();
        plan.className = u"Live"_s;
        plan.parameters = JsonObject{{u"fast"_s, "2"}};
        plan.instrument = JsonObject{{u"instrument_id"_s, "EURUSD"}, {u"quote_currency"_s, "USD"},
                                     {u"price_step"_s, "0.00001"}, {u"quantity_step"_s, "1"},
                                     {u"minimum_quantity"_s, "1"}, {u"minimum_notional"_s, "0"},
                                     {u"money_step"_s, "0.00000001"}, {u"timezone"_s, "UTC"},
                                     {u"calendar_id"_s, "broker-closed-bars:1"}};
        plan.timeframe = u"1m"_s;
        // These seconds are 2026-01-01T00:00:00Z.
        plan.startTime = QDateTime::fromSecsSinceEpoch(1767225600, Qt::UTC);
        for (const QStringView name : {u"schema", u"methods", u"python-api", u"policy"})
            plan.assets.insert(name.toString(), service->assets().value(name));
        // Writes into the fixture through this, so the run has to be over before the fixture goes;
        // TearDown sees to that.
        plan.onMessages = [this](const QList<JsonObject> &events) { seen.append(events); };
        return plan;
    }
    // Looks the run up anew on each call, so a test that waits for a change has to call it again
    // and not keep the record. An unknown id gives an empty object, whose fields then compare
    // unequal to the expected ones.
    JsonObject run(const QString &runId) const
    {
        for (const JsonValue &item : service->runs()) {
            if (item.toObject().value(u"run_id").toString() == runId)
                return item.toObject();
        }
        return {};
    }

    // Declared before the service, so it is destroyed after the fixture's hold on the service has
    // been released.
    QTemporaryDir folder;
    std::shared_ptr<QuantApplicationService> service;
    QList<JsonObject> seen;
};

// The class has to be called Live, the name the plan gives. It handles nothing, so the run stays
// up until it is stopped.
const char *launchIdleSource = "from tavrin_trader.hosted import Strategy\n\n\nclass Live(Strategy):\n    pass\n";

TEST_F(NativePythonLaunchTest, ALivePlanCommitsItsRecordUnderTheIdItsFolderNamesAndStartsTheWorker)
{
    const QString runId = test::runTask(
        service->launchNativePython(plan(u"livepy:7"_s, QString::fromUtf8(launchIdleSource), true), treePythonEnvironment(), u"均线"_s));
    EXPECT_EQ(runId, u"livepy:7"_s) << "the folder livepy%3A7/ maps back to the id";
    const JsonObject record = run(runId);
    EXPECT_EQ(record.value(u"strategy_id"), JsonValue("livepy:7"));
    // The source is hashed byte for byte as it was handed over, while the parameters on the next
    // line are hashed as a JSON value.
    EXPECT_EQ(record.value(u"source_sha256"), JsonValue(quantSha256(QByteArray(launchIdleSource))));
    EXPECT_EQ(record.value(u"parameters_sha256"), JsonValue(quantDigest(JsonObject{{u"fast"_s, "2"}})));
    EXPECT_EQ(record.value(u"dataset_id"), JsonValue("trading-api:bound"));
    EXPECT_EQ(record.value(u"model"), JsonValue("cash-long-ohlcv/1"));
    EXPECT_EQ(record.value(u"execution_backend"), JsonValue("trading-api-python/1"));
    EXPECT_EQ(record.value(u"name"), JsonValue("均线"));
    EXPECT_EQ(record.value(u"state"), JsonValue("RUNNING"));
    // %3A is the encoded colon. Seeing the journal here shows that the trailing slash led to the
    // usual folder and not to a second one.
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(u"runs/livepy%3A7/events.jsonl"_s)));
    // The service took the worker's events before the plan's own callback.
    ASSERT_TRUE(test::waitUntil([&] { return run(runId).value(u"pid").isInteger(); }));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                            [](const JsonObject &event) { return event.value(u"kind") == JsonValue("runtime.spawned"); }));
    ASSERT_TRUE(service->runtime()->session(runId));
    test::runTask(service->stop(runId));
    EXPECT_EQ(run(runId).value(u"state"), JsonValue("STOPPED"));
}

TEST_F(NativePythonLaunchTest, ALaunchThatCannotRunFailsWithTheRunsTextOrTheServicesRefusal)
{
    // An interpreter that does not start: the run's own failure text.
    QuantPythonPlan missing = plan(u"livepy:8"_s, QString::fromUtf8(launchIdleSource));
    // A path inside the test's own empty folder, so no interpreter of the machine can be found
    // there by chance.
    missing.python = folder.filePath(u"no-python"_s);
    const QString failure = failureOf(
        [&] { test::runTask(service->launchNativePython(std::move(missing), treePythonEnvironment(), u"均线"_s)); });
    EXPECT_NE(failure, u"ok"_s);
    EXPECT_EQ(run(u"livepy:8"_s).value(u"state"), JsonValue("FAILED")) << "the record stays with the host's state";
    // The record keeps the bare message, while the launch throws it as a state error. Adding "Bad
    // state: " to the one has to give the other exactly.
    EXPECT_EQ(u"Bad state: "_s + run(u"livepy:8"_s).value(u"failure").toString(), failure);
    // A service that is shutting down launches nothing.
    test::runTask(service->shutdown());
    EXPECT_EQ(failureOf([&] {
                  test::runTask(service->launchNativePython(plan(u"livepy:9"_s, QString::fromUtf8(launchIdleSource)),
                                                            treePythonEnvironment(), u"均线"_s));
              }),
              u"Bad state: 运行资源未就绪"_s);
    // The refusal comes before a record is made, unlike the failed start above, which leaves its
    // record as FAILED.
    EXPECT_TRUE(run(u"livepy:9"_s).isEmpty());
}

TEST_F(NativePythonLaunchTest, ARunStoppedWhileItsWorkerStartsFailsTheLaunchAndLeavesNoWorker)
{
    bool done = false;
    QString failure = u"ok"_s;
    // The lambda is a temporary that is gone once this statement ends, while its coroutine runs
    // on. It therefore captures nothing and takes what it needs as parameters, which are copied or
    // moved into the coroutine. The two pointers refer to locals, so the test waits for done
    // before it returns.
    auto launching = [](std::shared_ptr<QuantApplicationService> host, QuantPythonPlan live, bool *finished,
                        QString *text) -> QCoro::Task<void> {
        try {
            co_await host->launchNativePython(std::move(live), treePythonEnvironment(), u"均线"_s);
        } catch (const std::exception &error) {
            *text = exceptionText(error);
        }
        *finished = true;
    }(service, plan(u"livepy:10"_s, QString::fromUtf8(launchIdleSource)), &done, &failure);
    // The worker has been started and its run is being prepared.
    ASSERT_FALSE(done);
    // No event has been processed since the launch was called, so the run is caught between the
    // commit of its record and RUNNING. Waiting here could let it finish starting, and the stop
    // would then test something else.
    ASSERT_EQ(service->host().getRun(u"livepy:10"_s).state, QuantRunState::starting);
    test::runTask(service->stop(u"livepy:10"_s));
    ASSERT_TRUE(test::waitUntil([&] { return done; }));
    EXPECT_EQ(failure, u"Bad state: Python 启动未完成"_s);
    EXPECT_EQ(run(u"livepy:10"_s).value(u"state"), JsonValue("STOPPED"));
    // Waited for separately from the state: STOPPED tells how the run ended, this tells that its
    // process has been cleaned up, and the group is looked for only after that.
    ASSERT_TRUE(test::waitUntil([&] { return run(u"livepy:10"_s).value(u"cleanup_confirmed") == JsonValue(true); }));
    EXPECT_FALSE(service->runtime()->session(u"livepy:10"_s)) << "a stopped run has no session";
    // A record without a pid gives 0, which the next line turns into a failure. Without that guard
    // the check could ask about group 0, which in POSIX calls means the caller's own group and not
    // the worker's.
    const qint64 group = run(u"livepy:10"_s).value(u"pid").asNumber().toInt64().value_or(0);
    ASSERT_GT(group, 1);
    EXPECT_TRUE(test::processGroupGone(group)) << "the worker " << group << " outlived its stopped launch";
}

} // namespace
} // namespace tavrin::servicetest
