/*
 * Checks what the results controller lists, selects and reports, reading run records that the
 * suite setup makes once. Three runs are shared by the cases through one service; cases that need
 * a misbehaving engine copy the records to a temporary directory and put a second service over the
 * copy. Loads are asynchronous, so a case waits for loading to end before it reads state. A
 * service reaches a controller through its constructor or through the process-wide binding, which
 * is emptied after each case.
 */
#include "app/quant/ziv/ziv_project_results_controller.h"

#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_run_store.h"
#include "support/test_support.h"
#include "ziv_bundle_fixture.h"
#include "ziv_engine_runs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Has to be the project the shared runs belong to: a controller for it lists three runs, while one
// for "project_2" over the same service lists none.
const QString kProject = u"project_1_1"_s;

// The runs every case reads: a plain twelve-bar backtest, an optimisation
// over one parameter and one over two (the newest, the service's live run).
class ZivProjectResultsControllerTest : public ::testing::Test {
protected:
    // The order of the runs matters. The two-parameter run is made last, so it is first in the
    // index and the one a fresh controller shows, and the cases rely on both.
    static void SetUpTestSuite()
    {
        runs_ = new test::EngineRuns;
        plain_ = runs_->run(test::longShortRequest(), test::flatBarsInput(test::twelveBars()), u"单次"_s).runId();
        single_ = runs_->run(test::optimizationRequest(1), test::optimizationInput(80), u"单参数"_s).runId();
        grid_ = runs_->run(test::optimizationRequest(), test::optimizationInput(120), u"双参数"_s).runId();
    }
    static void TearDownTestSuite()
    {
        delete runs_;
        runs_ = nullptr;
    }
    // The binding outlives a case, so a service left published would reach the next case's
    // controllers. The case's own locals, controllers included, are already destroyed when this
    // runs.
    void TearDown() override { ZivApplicationBinding::publish(nullptr); }

    // Waits until a controller's load has ended with the run shown.
    static void settled(const ZivProjectResultsController &controller, const QString &shown)
    {
        // loading() alone is not enough, because it is also false before a load has begun, as
        // while the engine connects. The report is tested for presence before its run id is read.
        ASSERT_TRUE(test::waitUntil([&] {
            return !controller.loading() && controller.report() && controller.report()->runId() == shown;
        }));
    }

    // A service of the fault peer over a copy of the runs, answering as the
    // scenario says.
    std::shared_ptr<ZivApplicationService> faultService(const JsonObject &scenario)
    {
        // The copied records and the scenario file are put in place before the service is created
        // over them. Working on a copy lets a case add or damage records without touching the runs
        // shared by the suite.
        runs_->copyRunsTo(copy_.path());
        bundle_.placeEngine(test::buildPath(u"peers/quant_engine_fault/quant-engine-fault"_s));
        bundle_.writeBesideEngine(u"scenario.json"_s, Json::compact(scenario));
        fault_ = ZivApplicationService::create(bundle_.layout(), bundle_.manifest(u"fault-peer"_s),
                                               ZivRunStorage{copy_.path(), {}, kZivJsonMaxBytes});
        return fault_;
    }
    void shutDownFault()
    {
        // Does nothing when no service was made. Afterwards fault_ is empty, so a case may put a
        // second service there and call this again, as the damaged-records case does.
        if (fault_)
            test::runTask(fault_->shutdown());
        fault_.reset();
    }

    static test::EngineRuns *runs_;
    static QString plain_, single_, grid_;
    test::ZivBundleFixture bundle_;
    QTemporaryDir copy_;
    // Declared last and so destroyed first: the fixture lets go of the service before the
    // temporary directory it reads from is removed.
    std::shared_ptr<ZivApplicationService> fault_;
};

test::EngineRuns *ZivProjectResultsControllerTest::runs_ = nullptr;
QString ZivProjectResultsControllerTest::plain_;
QString ZivProjectResultsControllerTest::single_;
QString ZivProjectResultsControllerTest::grid_;

TEST_F(ZivProjectResultsControllerTest, ListsTheProjectsRunsAndShowsTheLiveRunsRecord)
{
    // No refresh is called here; being given a service is enough for the controller to load.
    ZivProjectResultsController controller(kProject, runs_->service());
    settled(controller, grid_);
    ASSERT_EQ(controller.runs().size(), 3u);
    EXPECT_EQ(controller.runs().front().id(), grid_) << "index order, newest first";
    EXPECT_TRUE(controller.runs().front().optimized());
    EXPECT_EQ(controller.latestRun()->value(u"id"), JsonValue(grid_));
    EXPECT_EQ(controller.selectedRun(), grid_);
    EXPECT_FALSE(controller.error());
    EXPECT_FALSE(controller.notice());
    // The winner is selected and the slice holds its values.
    const std::optional<ZivResultTrial> winner = controller.report()->winnerTrial();
    // Stops the case here if there is no winner, since the lines below dereference it.
    ASSERT_TRUE(winner);
    EXPECT_EQ(controller.selectedTrial(), winner->trial());
    EXPECT_EQ(controller.xAxis(), u"fast"_s);
    EXPECT_EQ(controller.yAxis(), u"slow"_s);
    EXPECT_EQ(controller.slice(), winner->parameters());

    // The live run counts only for its own project: the service still has one, yet latestRun() is
    // empty here.
    ZivProjectResultsController other(u"project_2"_s, runs_->service());
    ASSERT_TRUE(test::waitUntil([&] { return !other.loading(); }));
    EXPECT_TRUE(other.runs().empty());
    EXPECT_FALSE(other.latestRun());
    EXPECT_FALSE(other.report());

    // Without a service a refresh still completes and leaves loading() false, so a caller awaiting
    // it is not stuck.
    ZivProjectResultsController none(kProject, nullptr);
    test::runTask(none.refresh());
    EXPECT_TRUE(none.runs().empty());
    EXPECT_FALSE(none.report());
    EXPECT_FALSE(none.loading());
}

TEST_F(ZivProjectResultsControllerTest, TrialSliceAxisFillAndDisposeFollowTheSelectionRules)
{
    ZivProjectResultsController controller(kProject, runs_->service());
    settled(controller, grid_);
    int notices = 0;
    const Subscription listening = controller.changes().subscribe([&] { ++notices; });

    controller.selectTrial(u"trial:none"_s);
    EXPECT_EQ(notices, 0) << "an id that is no trial changes nothing";
    // A copy, so the list stays usable below after the controller has moved on to another run.
    const std::vector<ZivResultTrial> trials = controller.report()->trials();
    ASSERT_EQ(trials.size(), 9u);
    // Fill and validation are set first so that selecting a trial has something to clear; neither
    // carries over to the newly selected trial.
    controller.selectFill(u"fill:1"_s);
    controller.setValidation(true);
    controller.selectTrial(trials.at(4).trial());
    EXPECT_EQ(controller.selectedTrial(), trials.at(4).trial());
    EXPECT_EQ(controller.slice(), trials.at(4).parameters());
    EXPECT_FALSE(controller.validation());
    EXPECT_FALSE(controller.selectedFill());

    controller.setAxis(true, u"slow"_s); // the two swap
    EXPECT_EQ(controller.xAxis(), u"slow"_s);
    EXPECT_EQ(controller.yAxis(), u"fast"_s);
    // With "fast" off the axes, a slice value that leaves the selected
    // trial off the slice selects the first trial on it, or none.
    controller.setAxis(false, u"other"_s);
    // The axes are now "slow" and "other", so "fast" is held at one value by the slice and a trial
    // must match it to stay selected.
    controller.setSlice(u"fast"_s, u"4"_s);
    const auto firstWith = [&](const QString &fast) -> std::optional<QString> {
        for (const ZivResultTrial &trial : trials) {
            if (*trial.parameter(u"fast"_s) == fast)
                return trial.trial();
        }
        return std::nullopt;
    };
    // Either trial 4 already has fast = 4 and stays selected, or the first trial in report order
    // with that value replaces it. The expectation covers both, so it does not depend on how the
    // trials are ordered.
    EXPECT_EQ(controller.selectedTrial(), *trials.at(4).parameter(u"fast"_s) == u"4"_s ? trials.at(4).trial() : firstWith(u"4"_s));
    // No trial has this value, so the selection becomes empty instead of staying on a trial
    // outside the slice.
    controller.setSlice(u"fast"_s, u"99"_s);
    EXPECT_FALSE(controller.selectedTrial());

    controller.selectFill(u"fill:2"_s);
    EXPECT_EQ(controller.selectedFill(), u"fill:2"_s);
    // An empty id clears the selection; it is not stored as an id.
    controller.selectFill(QString());
    EXPECT_FALSE(controller.selectedFill());

    // One dimension: no y axis, and it stays absent when x is set again.
    test::runTask(controller.selectRun(single_));
    EXPECT_EQ(controller.selectedRun(), single_);
    EXPECT_EQ(controller.xAxis(), u"fast"_s);
    EXPECT_FALSE(controller.yAxis());
    controller.setAxis(true, u"fast"_s);
    EXPECT_FALSE(controller.yAxis());

    // Read just before dispose(), since the run and axis changes above may have raised the count.
    const int before = notices;
    controller.dispose();
    controller.setMetric(OptimizationMetric::maxDrawdown);
    EXPECT_EQ(controller.metric(), OptimizationMetric::maxDrawdown) << "a disposed controller still stores";
    EXPECT_EQ(notices, before) << "but tells no one";
    test::runTask(controller.refresh());
    EXPECT_FALSE(controller.loading());
}

TEST_F(ZivProjectResultsControllerTest, AServiceChangeToNoneMidLoadClearsTheListsAndDropsTheLateResult)
{
    ZivApplicationBinding::publish(runs_->service());
    // With no direct service, the controller takes the one already published and follows later
    // changes of the binding.
    ZivProjectResultsController controller(kProject, nullptr, &ZivApplicationBinding::services());
    settled(controller, grid_);
    int notices = 0;
    const Subscription listening = controller.changes().subscribe([&] { ++notices; });
    // A load waits for its listing on a worker; the service goes meanwhile.
    auto late = controller.refresh();
    ZivApplicationBinding::publish(nullptr);
    // Checked with no wait after publish(nullptr): the lists must be cleared within that call, not
    // when the pending load ends.
    EXPECT_TRUE(controller.runs().empty());
    EXPECT_FALSE(controller.report());
    EXPECT_FALSE(controller.latestRun());
    EXPECT_FALSE(controller.loading());
    EXPECT_GE(notices, 2);
    // The pending load is run to its end while the controller still exists, which is what gives
    // its late result the chance to do harm.
    test::runTask(std::move(late));
    EXPECT_TRUE(controller.runs().empty()) << "the late listing is dropped";
    EXPECT_FALSE(controller.latestRun());
    EXPECT_FALSE(controller.loading());

    // The next service loads again.
    ZivApplicationBinding::publish(runs_->service());
    settled(controller, grid_);
    EXPECT_EQ(controller.runs().size(), 3u);
}

TEST_F(ZivProjectResultsControllerTest, ANewerRefreshWinsAndAVanishedSelectionIsReported)
{
    // The fault peer holds the new run's start unanswered: its "running"
    // row is in the index from the call on, and stays.
    const auto service = faultService(JsonObject{{u"methods"_s, JsonObject{{u"backtest.open"_s, JsonObject{{u"action"_s, u"hang"_s}}}}}});
    ZivApplicationBinding::publish(service);
    ZivProjectResultsController controller(kProject, nullptr, &ZivApplicationBinding::services());
    // The plain run is selected explicitly next, so only the listing is awaited here, not a
    // particular report.
    ASSERT_TRUE(test::waitUntil([&] { return !controller.loading() && controller.runs().size() == 3u; }));
    test::runTask(controller.selectRun(plain_));
    test::runTask(service->connect()); // the run starts at once, no connection opening

    // One refresh is asked for before the new run exists and one after it. The newer is awaited
    // first and the older last, so an older result that was wrongly applied would show up in the
    // checks below.
    auto older = controller.refresh();
    auto running = service->runBacktest(test::longShortRequest(), test::flatBarsInput(test::twelveBars()), {});
    // The live record is there as soon as runBacktest returns, although the run itself is still
    // pending.
    const JsonValue newRun = service->liveRun()->value(u"id");
    auto newer = controller.refresh();
    test::runTask(std::move(newer));
    test::runTask(std::move(older));
    EXPECT_EQ(controller.latestRun()->value(u"id"), newRun) << "the older listing, however late, never wins";
    EXPECT_EQ(controller.runs().size(), 3u) << "a running run has no report to list";
    EXPECT_EQ(controller.selectedRun(), plain_);

    // Another account's service lacks the selected run.
    QTemporaryDir otherHost;
    // This service stands over an empty directory, so the selected plain run cannot be found in
    // it.
    const auto other = ZivApplicationService::create(bundle_.layout(), bundle_.manifest(u"fault-peer"_s),
                                                     ZivRunStorage{otherHost.path(), {}, kZivJsonMaxBytes});
    ZivApplicationBinding::publish(other);
    ASSERT_TRUE(test::waitUntil([&] { return !controller.loading() && controller.error(); }));
    EXPECT_EQ(*controller.error(), u"所选记录已不可用，请重新选择运行记录"_s);
    EXPECT_FALSE(controller.report());
    EXPECT_TRUE(controller.runs().empty());
    // The controller is taken off this service before it is shut down.
    ZivApplicationBinding::publish(nullptr);
    test::runTask(other->shutdown());
    // The held start fails once its engine is gone.
    test::runTask(service->client()->close());
    // Only the ten characters of "Bad state:" are compared, leaving the rest of the message free.
    EXPECT_EQ(test::outcome(std::move(running)).substr(0, 10), "Bad state:");
    shutDownFault();
}

TEST_F(ZivProjectResultsControllerTest, WhileTheEngineConnectsNothingLoadsAndTheConnectionsEndLoads)
{
    // The engine's greeting comes late.
    const auto service = faultService(JsonObject{{u"methods"_s, JsonObject{{u"hello"_s, JsonObject{{u"delay_ms"_s, 300}}}}}});
    // Not awaited, so that the controller below is built while the connection is still opening.
    auto connecting = service->connect();
    ASSERT_TRUE(service->connecting());
    ZivProjectResultsController controller(kProject, service);
    EXPECT_FALSE(controller.loading());
    EXPECT_TRUE(controller.runs().empty());
    test::runTask(std::move(connecting));
    // Nothing asks for a refresh; the end of the connection must itself start the load.
    ASSERT_TRUE(test::waitUntil([&] { return controller.runs().size() == 3u && !controller.loading(); }));
    shutDownFault();
}

TEST_F(ZivProjectResultsControllerTest, RecordsDamagedOnDiskOrOfTheOlderIndexCountIntoTheNotice)
{
    // This first service is there for its setup, the copied records and the bundle. It is shut
    // down before the files are edited, and a new one then meets the changed records.
    const auto service = faultService({});
    shutDownFault();
    // The plain run's report changed on disk; a row of the older index
    // format (no "has_report") for the single-parameter run's record.
    const QString runs = copy_.path() + u"/engine-runs"_s;
    {
        // One appended space is enough for the record to fail verification. The enclosing block
        // closes the file, so the change is written out before the next service reads it.
        QFile report(ZivRunStore::partPath(runs, plain_, u"report"_s));
        ASSERT_TRUE(report.open(QIODevice::Append));
        report.write(" ");
    }
    {
        ZivRunStore store(runs);
        JsonObject row = *store.row(single_);
        row.remove(u"has_report");
        store.commit(row);
    }
    bundle_.placeEngine(test::buildPath(u"peers/quant_engine_fault/quant-engine-fault"_s));
    fault_ = ZivApplicationService::create(bundle_.layout(), bundle_.manifest(u"fault-peer"_s),
                                           ZivRunStorage{copy_.path(), {}, kZivJsonMaxBytes});
    ZivProjectResultsController controller(kProject, fault_);
    ASSERT_TRUE(test::waitUntil([&] { return !controller.loading() && controller.notice(); }));
    EXPECT_EQ(*controller.notice(),
              u"本地运行记录中有 1 条记录未建立索引或无法验证；可点击刷新历史核验，不会用旧成功结果替代。"_s);
    // Of three records the damaged plain run is left out, which leaves the two-parameter run and
    // then the single-parameter one.
    ASSERT_EQ(controller.runs().size(), 2u) << "the older row is looked up and listed";
    EXPECT_EQ(controller.runs().back().id(), single_);
    test::runTask(controller.loadHistory(false));
    EXPECT_TRUE(controller.historyMode());
    // The same three records now split as one listed and two counted in the notice: the damaged
    // run and the older row, which is not looked up in this mode.
    EXPECT_EQ(controller.runs().size(), 1u) << "unchecked older rows count as unlisted";
    EXPECT_TRUE(controller.notice()->contains(u"有 2 条"_s));
    test::runTask(controller.selectRun(plain_));
    EXPECT_EQ(*controller.error(), u"Bad state: 运行记录已改变或无法读取"_s);
    shutDownFault();
}

} // namespace
} // namespace tavrin
