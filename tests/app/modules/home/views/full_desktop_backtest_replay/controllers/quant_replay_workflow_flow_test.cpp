// The replay workflow on the real quant service (a temporary host folder,
// the machine's python3 running the bundled worker, an imported CSV) with
// its hooks bound to the real replay controller, as the quant dashboard
// binds them. The clock is virtual: the replay's timer and the service's
// preview flush move only when the test moves them.
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/replay_run_fixture.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_environment_operations.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/date/time_zone_scope.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

using replayrun::hostAsset;
using replayrun::importSettings;
using replayrun::InterpreterFileCheck;
using replayrun::minute;
using replayrun::minuteBars;
using replayrun::tradingStrategy;

const char *raisingStrategy = R"(from tavrin_trader.hosted import Strategy


class Trader(Strategy):
    bars = 0

    def on_bar(self, ctx, bar):
        self.bars += 1
        if self.bars == 560:
            raise ValueError("boom")
)";

const char *hangingStrategy = R"(from tavrin_trader.hosted import Strategy


class Trader(Strategy):
    bars = 0

    def on_bar(self, ctx, bar):
        self.bars += 1
        if self.bars == 560:
            print("hanging", flush=True)
            while True:
                pass
)";

class QuantReplayWorkflowFlowTest : public ::testing::Test {
protected:
    // One delivery to the strategy holds up to 512 bars; the runs that
    // end early end in the second, after the first was committed.
    static constexpr int barCount = 12;
    static constexpr int longBarCount = 600;

    // Bar times are UTC instants; the replay reads them in a zone other
    // than UTC, as a trader's terminal does.
    test::TimeZoneScope zone{"Asia/Shanghai"};

    void SetUp() override { open(u"first"_s); }

    // A service over a host folder of its own below the test's folder.
    void open(const QString &name)
    {
        home = folder.filePath(name);
        ASSERT_TRUE(QDir().mkpath(home));
        service = QuantApplicationService::create(
            home + u"/host-v1"_s,
            {.assets = quantHostAssets(), .runtime = createQuantPythonRuntime(),
             .environments = std::make_shared<InterpreterFileCheck>()});
    }

    void TearDown() override
    {
        if (workflow)
            workflow->dispose();
        test::runTask(service->shutdown());
    }

    // Imports the bars, saves the strategy and selects the environment.
    void prepare(const char *source, int callbackTimeoutMs = 10000, int bars = barCount, bool selectEnvironment = true)
    {
        const replayrun::Prepared made =
            replayrun::prepare(*service, home, source, callbackTimeoutMs, bars, selectEnvironment);
        datasetId = made.datasetId;
        strategyId = made.strategyId;
    }

    static QuantStrategyDraft draft(const char *source, int callbackTimeoutMs)
    {
        return replayrun::draft(source, callbackTimeoutMs);
    }

    // The workflow with its hooks bound to the controller, each call also
    // written down.
    void createWorkflow(QuantReplayWorkflow::EnvironmentPreparation prepareEnvironment = {})
    {
        QuantReplayWorkflow::Hooks hooks;
        hooks.onResultLoaded = [this](const JsonObject &run, const JsonObject &result) {
            events.push_back(u"loaded "_s + (result.value(u"complete").toBool() ? u"complete"_s : u"partial"_s));
            controller.loadCashResult(run, result);
        };
        hooks.onBeginExecution = [this] {
            events.push_back(u"begin"_s);
            controller.beginExecution();
        };
        hooks.onExecutionData = [this](const JsonObject &run, const std::vector<JsonObject> &bars) {
            events.push_back(u"data %1"_s.arg(bars.size()));
            controller.loadExecutionData(run, bars);
        };
        hooks.onExecutionProgress = [this](const JsonObject &run) {
            progress.push_back(run.value(u"history_bars_sent").asNumber().toInt64().value_or(-1));
            controller.updateExecutionProgress(run);
        };
        hooks.onExecutionSnapshot = [this](const JsonObject &snapshot) {
            const auto shared = std::make_shared<const JsonObject>(snapshot);
            const qint64 bar = snapshot.value(u"bar_index").asNumber().toInt64().value_or(-1);
            // Written down before the controller reads it: a refusal throws.
            events.push_back(u"offered %1"_s.arg(bar));
            controller.updateExecutionSnapshot(shared);
            if (controller.executionSnapshot() != shared || !controller.hasExecutionSnapshot())
                return;
            events.push_back(u"snapshot %1"_s.arg(bar));
            const QuantReplayLogList log = controller.visibleLogs();
            liveBarEntries.emplace_back(
                bar, std::count_if(log.begin(), log.end(), [](const QuantReplayLog &entry) { return entry.title == u"K线推进"_s; }));
        };
        hooks.onExecutionFailed = [this](const QString &text) {
            events.push_back(u"failed "_s + text);
            controller.executionFailed(text);
        };
        hooks.onClearResult = [this] { controller.clearResult(); };
        hooks.onRestartPlayback = [this] {
            events.push_back(u"restart"_s);
            controller.stop();
            controller.play();
        };
        hooks.onTogglePause = [this] {
            events.push_back(u"toggle"_s);
            controller.togglePause();
        };
        hooks.playbackLabel = [this] { return controller.paused() ? controller.playLabel() : u"暂停"_s; };
        workflow = std::make_unique<QuantReplayWorkflow>(
            service, [this](std::function<void()> listener) { return controller.subscribe(std::move(listener)); },
            std::move(hooks), std::move(prepareEnvironment));
        notifications = workflow->subscribe([this] { ++notified; });
    }

    void chooseAll()
    {
        workflow->selectStrategy(strategyId);
        test::runTask(workflow->selectDataset(datasetId));
    }

    // The run after the host released it, read back and handed over.
    void awaitLoaded()
    {
        ASSERT_TRUE(test::waitUntil(
            [&] {
                clock.advanceBy(250ms);
                return workflow->playbackReady() ||
                       (workflow->errorText() && !workflow->running() && !workflow->loadingResult());
            },
            60000));
    }

    QString runState() const { return workflow->run().value_or(JsonObject()).value(u"state").toString(); }

    VirtualClock clock;
    Clock::Override useClock{clock};
    QTemporaryDir folder;
    QString home;
    std::shared_ptr<QuantApplicationService> service;
    BacktestReplayController controller;
    std::unique_ptr<QuantReplayWorkflow> workflow;
    Subscription notifications;
    int notified = 0;
    std::vector<QString> events;
    std::vector<qint64> progress;
    // Per snapshot shown: its bar and the bar entries of the log then.
    std::vector<std::pair<qint64, qint64>> liveBarEntries;
    QString datasetId;
    QString strategyId;
};

TEST_F(QuantReplayWorkflowFlowTest, PreconditionsAreReportedInOrderAndNothingStarts)
{
    createWorkflow();
    ASSERT_TRUE(test::waitUntil([&] { return service->datasets().loaded() && !service->datasets().busy(); }));
    EXPECT_EQ(workflow->missing(), u"请先导入或选择策略"_s) << "both a strategy and a dataset are missing";
    prepare(tradingStrategy);
    workflow->selectStrategy(strategyId);
    EXPECT_EQ(workflow->missing(), u"请先在数据管理导入并选择行情"_s);
    test::runTask(workflow->selectDataset(datasetId));
    const JsonObject dataset = service->datasets().selected().value_or(JsonObject());
    EXPECT_EQ(workflow->rangeStart(), dataset.value(u"first_open").toString()) << "the range follows the dataset";
    EXPECT_EQ(workflow->rangeEnd(), dataset.value(u"last_close").toString());
    EXPECT_FALSE(workflow->rangeEnd().isEmpty());
    EXPECT_EQ(workflow->warmupBars(), u"0"_s);
    EXPECT_EQ(workflow->quoteCurrency(), u"USDT"_s);
    EXPECT_EQ(workflow->account().id(), u"simulation:USDT"_s);
    EXPECT_EQ(workflow->missing(), std::nullopt);
    // A selection the repository refuses is shown and changes nothing else.
    test::runTask(workflow->selectDataset(u"csv-v1:unknown"_s));
    ASSERT_TRUE(workflow->errorText());
    EXPECT_EQ(service->datasets().selectedDatasetId(), datasetId);
    EXPECT_EQ(workflow->rangeStart(), dataset.value(u"first_open").toString());
    test::runTask(workflow->selectDataset(datasetId));
    EXPECT_EQ(workflow->errorText(), std::nullopt);

    JsonObject costs = workflow->settings();
    costs.insert(u"initial_cash"_s, "200000");
    workflow->setCosts(costs);
    const std::optional<QString> allocation = workflow->account().allocationError(u"200000"_s, u"USDT"_s);
    ASSERT_TRUE(allocation);
    EXPECT_EQ(workflow->missing(), allocation);
    workflow->setCosts(JsonObject{{u"initial_cash"_s, "100000"}, {u"buy_fee_rate"_s, "0.001"},
                                  {u"sell_fee_rate"_s, "0.001"}, {u"minimum_fee"_s, "0"}, {u"slippage_bps"_s, "0"}});
    const int before = notified;
    workflow->setCosts(JsonObject{{u"slippage_bps"_s, "0"}, {u"minimum_fee"_s, "0"}, {u"sell_fee_rate"_s, "0.001"},
                                  {u"buy_fee_rate"_s, "0.001"}, {u"initial_cash"_s, "100000"}});
    EXPECT_EQ(notified, before) << "equal costs in another order change nothing";
    workflow->selectAccount(workflow->account());
    EXPECT_GT(notified, before) << "the same account again notifies";

    workflow->setRange(minute(3), minute(3), u"0"_s);
    EXPECT_EQ(workflow->missing(), u"请选择有效的 UTC 回测开始和结束时间"_s);
    workflow->setRange(minute(3), minute(barCount), u"4"_s);
    EXPECT_EQ(workflow->missing(), u"开始时间前没有足够的预热行情，请调整范围或预热根数"_s);
    test::runTask(workflow->start(workflow->settings()));
    EXPECT_EQ(workflow->errorText(), u"开始时间前没有足够的预热行情，请调整范围或预热根数"_s);
    EXPECT_TRUE(events.empty()) << "a refusal calls no hook";
    EXPECT_TRUE(service->runs().isEmpty()) << "nothing is sent to the service";
    // A start with a map the account cannot fund is refused with the
    // allocation text too.
    workflow->setRange(minute(3), minute(barCount), u"3"_s);
    test::runTask(workflow->start(costs));
    EXPECT_EQ(workflow->errorText(), allocation);
    EXPECT_TRUE(service->runs().isEmpty());
    workflow->dispose();
    workflow.reset();
    test::runTask(service->shutdown());
    QuantReplayWorkflow closed(service, {}, {});
    EXPECT_EQ(closed.missing(), u"本地量化服务正在关闭"_s);
}

TEST_F(QuantReplayWorkflowFlowTest, StartedRunIsFollowedAndItsVerifiedResultLoadsOnce)
{
    prepare(tradingStrategy);
    createWorkflow();
    chooseAll();
    EXPECT_EQ(workflow->playbackAction(), u"播放"_s);
    QCoro::Task<void> starting = workflow->startPlayback();
    EXPECT_TRUE(workflow->starting());
    EXPECT_TRUE(workflow->running());
    EXPECT_EQ(workflow->playbackAction(), u"正在准备…"_s);
    workflow->selectStrategy(std::nullopt);
    EXPECT_EQ(workflow->strategyId(), strategyId) << "choices are refused while busy";
    EXPECT_THROW(workflow->saveStrategyParameters(JsonObject()), StateError);
    test::runTask(std::move(starting));
    ASSERT_EQ(workflow->errorText(), std::nullopt);
    ASSERT_TRUE(workflow->runId());
    // Progress shows as the bars are sent; each step of the virtual clock
    // lets the service flush what it has queued.
    ASSERT_TRUE(test::waitUntil([&] {
        clock.advanceBy(250ms);
        return workflow->playbackReady() || workflow->errorText().has_value();
    }, 60000));
    ASSERT_EQ(workflow->errorText(), std::nullopt);
    EXPECT_EQ(runState(), u"COMPLETED"_s);

    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.at(0), u"begin"_s);
    EXPECT_EQ(events.at(1), u"data %1"_s.arg(barCount)) << "the frozen bars of the whole range";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << "progress in bar order";
    std::vector<qint64> snapshots;
    int loads = 0;
    int restarts = 0;
    for (const QString &event : events) {
        if (event.startsWith(u"snapshot "_s))
            snapshots.push_back(event.mid(9).toLongLong());
        loads += event.startsWith(u"loaded "_s) ? 1 : 0;
        restarts += event == u"restart"_s ? 1 : 0;
        EXPECT_FALSE(event.startsWith(u"failed"_s)) << event.toStdString();
    }
    EXPECT_TRUE(std::is_sorted(snapshots.begin(), snapshots.end())) << "snapshots in bar order";
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const QString &event) { return event.startsWith(u"offered"_s); }),
              qsizetype(snapshots.size()))
        << "every caught-up snapshot of the running run is shown";
    // Whether one shows depends on how the service's notices fall: a run
    // that catches up, finishes and is released within one notice offers
    // none (a loaded machine does that), and then its result plays from the
    // first candle. Both ways are checked below.
    for (const auto &[bar, entries] : liveBarEntries)
        EXPECT_EQ(entries, bar) << "the live log holds one entry per bar played";
    EXPECT_EQ(loads, 1) << "one read";
    EXPECT_EQ(std::count(events.begin(), events.end(), u"loaded complete"_s), 1);
    // The result plays from its first candle only when no caught-up
    // snapshot of the run was shown.
    EXPECT_EQ(restarts, snapshots.empty() ? 1 : 0);
    if (!snapshots.empty()) {
        EXPECT_EQ(snapshots.back(), barCount) << "the last snapshot is the last bar's";
    }
    EXPECT_EQ(controller.candleCount(), barCount);
    EXPECT_TRUE(controller.cashResult().has_value());
    if (!snapshots.empty()) {
        // Caught up with the run it followed, the replay stands ready at
        // its end.
        EXPECT_EQ(controller.cursor(), barCount);
        EXPECT_EQ(controller.playLabel(), u"重播"_s);
    }
    ASSERT_EQ(controller.fills().size(), 2u);

    // Worked out by hand from the bars (close 100 + i, every figure of a
    // bar equal) and the default costs (fee rate 0.001, money step 0.01,
    // half up): the buy sent on bar 2 fills at bar 3's open, 102, for a fee
    // of 0.10; the sell sent on bar 5 fills at bar 6's open, 105, for a fee
    // of 0.11 (0.105 half up).
    const ReplayOrderFill &sell = controller.fills()[1];
    EXPECT_EQ(*controller.fills()[0].barIndex, 3);
    EXPECT_EQ(*sell.barIndex, 6);
    EXPECT_EQ(sell.netPnl, u"2.79"_s) << "104.89 received for a cost of 102.10";
    EXPECT_EQ(sell.returnRatio, u"0.02732615083251714005876591576885406"_s) << "2.79 / 102.10, 34 digits half even";
    // The book at three cursors: before the buy, holding one at 103, after
    // the sell.
    struct Row {
        int cursor;
        const char *equity;
        const char *pnl;
        size_t fills;
    };
    controller.seek(1);
    const QuantReplayLogList wholeLog = controller.visibleLogs();
    ASSERT_FALSE(wholeLog.empty());
    const auto idsUpTo = [](const QuantReplayLogList &log, std::optional<int> cursor) {
        QStringList ids;
        for (const QuantReplayLog &entry : log) {
            if (!cursor || entry.barIndex <= *cursor)
                ids << entry.id;
        }
        return ids;
    };
    for (const Row &row : {Row{2, "100000", "0", 0}, Row{4, "100000.90", "0.90", 1}, Row{barCount, "100002.79", "2.79", 2}}) {
        controller.seek(double(row.cursor - 1) / (barCount - 1));
        ASSERT_EQ(controller.cursor(), row.cursor);
        const std::optional<JsonObject> account = controller.replayAccount();
        ASSERT_TRUE(account) << row.cursor;
        EXPECT_EQ(QuantDecimal::parse(account->value(u"equity").toString()), QuantDecimal::parse(QString::fromLatin1(row.equity)))
            << row.cursor;
        ASSERT_TRUE(controller.replayResultView()) << row.cursor;
        EXPECT_EQ(controller.replayResultView()->pnl(), QuantDecimal::parse(QString::fromLatin1(row.pnl))) << row.cursor;
        EXPECT_EQ(controller.visibleFills().size(), row.fills) << row.cursor;
        // The log as the book had written it by that bar: every entry of
        // the bars so far, in order, and none of a later bar.
        EXPECT_EQ(idsUpTo(controller.visibleLogs(), std::nullopt), idsUpTo(wholeLog, row.cursor)) << row.cursor;
    }

    // The playback button now toggles the replay's pause.
    EXPECT_EQ(workflow->playbackAction(), controller.paused() ? controller.playLabel() : u"暂停"_s);
    const bool paused = controller.paused();
    test::runTask(workflow->startPlayback());
    EXPECT_EQ(controller.paused(), !paused);
    EXPECT_EQ(events.back(), u"toggle"_s);
    // The replay's own changes reach the workflow's listeners.
    const int before = notified;
    controller.step();
    EXPECT_GT(notified, before);

    // Stored runs reopen in history mode, without playing.
    const QString runId = *workflow->runId();
    workflow->returnToDraft();
    EXPECT_EQ(workflow->runId(), std::nullopt);
    EXPECT_FALSE(workflow->playbackReady());
    const std::size_t eventsBefore = events.size();
    test::runTask(workflow->openHistory(runId));
    EXPECT_TRUE(workflow->showingHistory());
    EXPECT_TRUE(workflow->playbackReady());
    ASSERT_EQ(events.size(), eventsBefore + 1);
    EXPECT_EQ(events.back(), u"loaded complete"_s);
    // A dataset change drops the history view.
    test::runTask(service->datasets().select(std::nullopt));
    EXPECT_FALSE(workflow->showingHistory());
    EXPECT_EQ(workflow->rangeStart(), QString());
    EXPECT_EQ(workflow->missing(), u"请先在数据管理导入并选择行情"_s);
}

// The replay ticks many times while it plays; of it the workflow's
// listeners see only the playback action, which changes when the play
// starts and when it ends.
TEST_F(QuantReplayWorkflowFlowTest, APlayingReplayIsToldOnlyWhenItsPlaybackActionChanges)
{
    prepare(tradingStrategy);
    createWorkflow();
    chooseAll();
    test::runTask(workflow->startPlayback());
    awaitLoaded();
    ASSERT_TRUE(workflow->playbackReady());
    controller.pause();
    controller.seek(0);
    controller.setSpeed(u"20x"_s);
    int replayChanges = 0;
    const Subscription counting = controller.subscribe([&] { ++replayChanges; });
    notified = 0;
    test::runTask(workflow->startPlayback());
    EXPECT_EQ(workflow->playbackAction(), u"暂停"_s);
    ASSERT_TRUE(test::waitUntil([&] {
        clock.advanceBy(16ms);
        return controller.paused();
    }));
    EXPECT_EQ(controller.cursor(), controller.candleCount()) << "played to its end";
    EXPECT_GT(replayChanges, 10);
    EXPECT_EQ(notified, 2) << "the play's start and its end, out of " << replayChanges << " replay changes";
    EXPECT_NE(workflow->playbackAction(), u"暂停"_s);
}

TEST_F(QuantReplayWorkflowFlowTest, FailedAndStoppedRunsLoadWithoutPlaying)
{
    struct Case {
        const char *name;
        const char *source;
        int timeoutMs;
        bool stop;
        const char *state;
    };
    const Case cases[] = {
        {"a strategy that raises", raisingStrategy, 10000, false, "FAILED"},
        // The host ends the hanging callback only at its time limit, and the
        // run is stopped only if the stop came first. The limit is real time:
        // it leaves the stop room on a loaded machine, and the case lasts it.
        {"a strategy that hangs, stopped", hangingStrategy, 15000, true, "STOPPED"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        if (workflow)
            workflow->dispose();
        workflow.reset();
        test::runTask(service->shutdown());
        open(QString::fromUtf8(c.name));
        prepare(c.source, c.timeoutMs, longBarCount);
        createWorkflow();
        chooseAll();
        test::runTask(workflow->startPlayback());
        ASSERT_EQ(workflow->errorText(), std::nullopt);
        if (c.stop) {
            // The strategy hangs on its fourth bar, after three were committed.
            ASSERT_TRUE(test::waitUntil([&] {
                clock.advanceBy(250ms);
                return workflow->run().value_or(JsonObject()).value(u"output").toString().contains(u"hanging"_s);
            }, 60000));
            test::runTask(workflow->stop());
        }
        awaitLoaded();
        EXPECT_EQ(runState(), QString::fromUtf8(c.state));
        EXPECT_EQ(controller.candleCount(), 512) << "the committed bars";
        EXPECT_TRUE(workflow->playbackReady()) << (workflow->errorText() ? workflow->errorText()->toStdString() : "");
        EXPECT_EQ(std::count(events.begin(), events.end(), u"loaded partial"_s), 1);
        EXPECT_EQ(std::count(events.begin(), events.end(), u"restart"_s), 0) << "loaded without playing";
        EXPECT_TRUE(controller.paused());
    }
}

TEST_F(QuantReplayWorkflowFlowTest, StartWithoutVerifiedEnvironmentPreparesItFirstAndReportsItsFailure)
{
    prepare(tradingStrategy, 10000, barCount, false);
    std::vector<QString> prepared;
    createWorkflow([&prepared](QString strategy) -> QCoro::Task<void> {
        prepared.push_back(strategy);
        throw StateError(u"此策略使用研发环境，请在研发高级选项中处理；不会自动改绑"_s);
        co_return;
    });
    chooseAll();
    ASSERT_FALSE(service->environmentVerified());
    test::runTask(workflow->startPlayback());
    const QString text = u"Bad state: 此策略使用研发环境，请在研发高级选项中处理；不会自动改绑"_s;
    EXPECT_EQ(prepared, std::vector<QString>{strategyId});
    EXPECT_EQ(workflow->errorText(), text);
    EXPECT_EQ(events, (std::vector<QString>{u"begin"_s, u"failed "_s + text}));
    EXPECT_FALSE(workflow->starting());
    EXPECT_TRUE(service->runs().isEmpty()) << "no run was started";
    EXPECT_EQ(controller.executionFailure(), text);
}

TEST_F(QuantReplayWorkflowFlowTest, DisposeWhileTheStartWaitsCallsNoHook)
{
    prepare(tradingStrategy);
    createWorkflow();
    chooseAll();
    QCoro::Task<void> starting = workflow->start(workflow->settings());
    ASSERT_TRUE(workflow->starting());
    ASSERT_EQ(events, std::vector<QString>{u"begin"_s});
    const int before = notified;
    workflow->dispose();
    test::runTask(std::move(starting));
    ASSERT_TRUE(test::waitUntil([&] {
        clock.advanceBy(250ms);
        for (const JsonValue &run : service->runs()) {
            if (!run.asObject().value(u"cleanup_confirmed").toBool())
                return false;
        }
        return !service->runs().isEmpty();
    }, 60000));
    EXPECT_EQ(events, std::vector<QString>{u"begin"_s}) << "no data, failure or result after dispose";
    EXPECT_EQ(notified, before);
    EXPECT_EQ(workflow->runId(), std::nullopt);
}

TEST_F(QuantReplayWorkflowFlowTest, ReadCancelledByDisposeOrRefusedByAClosingService)
{
    prepare(tradingStrategy);
    createWorkflow();
    chooseAll();
    test::runTask(workflow->startPlayback());
    ASSERT_TRUE(test::waitUntil([&] {
        clock.advanceBy(250ms);
        return workflow->playbackReady();
    }, 60000));
    const QString runId = *workflow->runId();
    workflow->returnToDraft();
    events.clear();
    // A read in flight is cancelled by dispose and calls no hook.
    QCoro::Task<void> reading = workflow->loadRun(runId);
    ASSERT_TRUE(workflow->loadingResult());
    workflow->dispose();
    test::runTask(std::move(reading));
    EXPECT_TRUE(events.empty());

    createWorkflow();
    test::runTask(service->shutdown());
    test::runTask(workflow->loadRun(runId));
    const QString text = u"回测记录读取失败：Bad state: 回放服务未就绪或正在关闭"_s;
    EXPECT_EQ(workflow->errorText(), text);
    EXPECT_EQ(events, std::vector<QString>{u"failed "_s + text});
    EXPECT_FALSE(workflow->loadingResult());
    EXPECT_FALSE(workflow->playbackReady());
}

} // namespace
} // namespace tavrin
