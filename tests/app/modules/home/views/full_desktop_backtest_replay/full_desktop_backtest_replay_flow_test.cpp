// The replay panels over the real quant service and workflow: a local cash
// backtest of twelve one-minute bars run by the machine's python3, started
// from the panel's Play button, followed while it executes and replayed
// once its verified result is read back. Virtual clock.
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/replay_run_fixture.h"
#include "app/modules/home/views/full_desktop_backtest_replay/full_desktop_backtest_replay.h"
#include "app/modules/home/views/full_desktop_backtest_replay/quant_replay_fill_row.h"
#include "app/localization/translation_locale.h"
#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/chart/financial_animated_number.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Runs a real service and workflow against four panels on one controller. Data flows from the
// workflow through its hooks into the controller, which the panels show; a press on Play goes the
// other way, to the workflow or to the settings callback. Time moves only when frameUntil advances
// the virtual clock.
class BacktestReplayViewFlowTest : public ::testing::Test {
protected:
    // The locale comes first because the tests compare Chinese texts. The bars, strategy and
    // environment are in place before the workflow and panels exist.
    void SetUp() override
    {
        previous = TranslationLocale::current().value_or(TranslationLocale::fallback());
        TranslationLocale::apply(AppLocale(u"zh"_s, u"CN"_s));
        const QString home = folder.filePath(u"account"_s);
        ASSERT_TRUE(QDir().mkpath(home));
        service = QuantApplicationService::create(
            home + u"/host-v1"_s, {.assets = quantHostAssets(), .runtime = createQuantPythonRuntime(),
                                   .environments = std::make_shared<replayrun::InterpreterFileCheck>()});
        // Twelve bars with every price at 100 to 111, a callback limit of 10000 ms, and python3
        // selected. The strategy needs at least five bars to place both of its orders.
        prepared = replayrun::prepare(*service, home, replayrun::tradingStrategy, 10000, 12, true);
        controller.clearResult();
        // Bound as the quant dashboard binds them.
        QuantReplayWorkflow::Hooks hooks;
        // The hooks keep a plain pointer, so the controller must outlive the workflow; the member
        // order below sees to that.
        BacktestReplayController *replay = &controller;
        hooks.onResultLoaded = [replay](const JsonObject &run, const JsonObject &result) { replay->loadCashResult(run, result); };
        hooks.onBeginExecution = [replay] { replay->beginExecution(); };
        hooks.onExecutionData = [replay](const JsonObject &run, const std::vector<JsonObject> &bars) {
            replay->loadExecutionData(run, bars);
        };
        hooks.onExecutionProgress = [replay](const JsonObject &run) { replay->updateExecutionProgress(run); };
        // The hook only lends the snapshot, so the controller gets a shared, unchangeable copy
        // that can outlast the call.
        hooks.onExecutionSnapshot = [replay](const JsonObject &snapshot) {
            replay->updateExecutionSnapshot(std::make_shared<const JsonObject>(snapshot));
        };
        hooks.onExecutionFailed = [replay](const QString &text) { replay->executionFailed(text); };
        hooks.onClearResult = [replay] { replay->clearResult(); };
        // Stopping before playing makes this a restart rather than a resume.
        hooks.onRestartPlayback = [replay] {
            replay->stop();
            replay->play();
        };
        hooks.onTogglePause = [replay] { replay->togglePause(); };
        hooks.playbackLabel = [replay] { return replay->paused() ? replay->playLabel() : u"暂停"_s; };
        workflow = std::make_unique<QuantReplayWorkflow>(
            service, [replay](std::function<void()> listener) { return replay->subscribe(std::move(listener)); },
            std::move(hooks));
        window = new QWidget;
        auto *column = new QVBoxLayout(window);
        // One view of each kind, which lets panel() find a view by its kind alone.
        for (BacktestReplayPanel panel : {BacktestReplayPanel::controls, BacktestReplayPanel::chart,
                                          BacktestReplayPanel::overview, BacktestReplayPanel::trades}) {
            column->addWidget(new FullDesktopBacktestReplay(
                {.panel = panel, .controller = &controller, .workflow = workflow.get(), .onOpenSettings = [this] { ++settingsOpened; }},
                window));
        }
        window->resize(1000, 1000);
        window->show();
    }

    // The panels go first, since they hold plain pointers to the controller and workflow. The
    // workflow is then disposed of while the service it uses still runs, and the locale is
    // restored for later tests.
    void TearDown() override
    {
        delete window;
        QApplication::processEvents();
        workflow->dispose();
        test::runTask(service->shutdown());
        TranslationLocale::apply(previous);
    }

    // Searches all four panels and gives the first visible match, or null when every match is
    // hidden or there is none.
    template <typename T = QWidget>
    T *shown(const QString &name) const
    {
        for (T *found : window->findChildren<T *>(name))
            if (found->isVisible())
                return found;
        return nullptr;
    }

    FullDesktopBacktestReplay *panel(BacktestReplayPanel which) const
    {
        for (auto *view : window->findChildren<FullDesktopBacktestReplay *>())
            if (view->inputs().panel == which)
                return view;
        return nullptr;
    }

    // Each poll advances the clock by one step and then tests the condition, so at least one step
    // passes even if the condition already holds. The backtest's python process runs in real time,
    // whatever the step.
    bool frameUntil(const std::function<bool()> &condition, std::chrono::milliseconds step = 17ms)
    {
        return test::waitUntil(
            [&] {
                clock.advanceBy(step);
                return condition();
            },
            60000);
    }

    VirtualClock clock;
    // Declared right after the clock and before everything else: the later members are built under
    // virtual time, and the override ends before the clock is destroyed.
    Clock::Override useClock{clock};
    // Outlives the service member declared below it, whose files lie in this folder.
    QTemporaryDir folder;
    std::shared_ptr<QuantApplicationService> service;
    replayrun::Prepared prepared;
    BacktestReplayController controller{std::vector<ReplayOrderFill>{}};
    std::unique_ptr<QuantReplayWorkflow> workflow;
    QWidget *window = nullptr;
    int settingsOpened = 0;
    AppLocale previous = TranslationLocale::fallback();
};

TEST_F(BacktestReplayViewFlowTest, PlayRunsTheBacktestAndReplaysItsResult)
{
    ASSERT_TRUE(frameUntil([&] { return service->datasets().loaded() && !service->datasets().busy(); }));
    // Nothing chosen: Play opens the settings.
    ASSERT_TRUE(frameUntil([&] { return shown<QLabel>(u"replay-ready-message"_s) != nullptr; }));
    EXPECT_EQ(shown<QLabel>(u"replay-ready-message"_s)->text(), u"点击播放，选择模型和历史行情后开始回测"_s);
    QTest::mouseClick(shown<QPushButton>(u"replay-play"_s), Qt::LeftButton);
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_EQ(panel(BacktestReplayPanel::chart)->content(), ReplayPanelContent::placeholder);

    // Play starts a run only once both a strategy and a dataset are chosen; the changed message
    // shows that the panel has taken in the two choices.
    workflow->selectStrategy(prepared.strategyId);
    test::runTask(workflow->selectDataset(prepared.datasetId));
    ASSERT_TRUE(frameUntil([&] {
        QLabel *message = shown<QLabel>(u"replay-ready-message"_s);
        return message && message->text() == u"执行所选策略，行情与账户随回测更新"_s;
    }));
    // The click starts the run synchronously, so running() is checked without a frame in between.
    QTest::mouseClick(shown<QPushButton>(u"replay-play"_s), Qt::LeftButton);
    ASSERT_TRUE(workflow->running());

    // While it executes: the execution panel and, after the first bar, the
    // chart that follows the run.
    bool sawProgress = false;
    bool sawLiveChart = false;
    // An error also ends the wait, so a failed run is reported with its text by the next assertion
    // instead of by a timeout. Both flags latch, as the labels may be gone by the last frame.
    ASSERT_TRUE(frameUntil(
        [&] {
            if (QLabel *processed = shown<QLabel>(u"replay-execution-processed"_s))
                sawProgress = sawProgress || processed->text().startsWith(u"已处理 "_s);
            if (shown<QLabel>(u"replay-chart-live"_s))
                sawLiveChart = true;
            return workflow->playbackReady() || workflow->errorText().has_value();
        },
        250ms));
    ASSERT_EQ(workflow->errorText(), std::nullopt);
    EXPECT_TRUE(sawProgress);
    // A short run can finish between two polls without its live label being seen; all twelve
    // candles in the controller are accepted instead.
    EXPECT_TRUE(sawLiveChart || controller.candleCount() == 12) << "the chart followed the run";

    // The verified result: the toolbar, the trades and the twelve figures.
    ASSERT_TRUE(frameUntil([&] { return panel(BacktestReplayPanel::controls)->content() == ReplayPanelContent::toolbar; }));
    ASSERT_TRUE(controller.cashResult().has_value());
    // Paused first, so that playback can't move the cursor after the seek. The position is a
    // fraction: 1 is the last candle, 12 of 12.
    controller.pause();
    controller.seek(1);
    ASSERT_TRUE(frameUntil([&] { return shown<QLabel>(u"replay-chart-position"_s)->text() == u"12 / 12 根"_s; }));
    controller.selectRecordsTab(1);
    // Three rows are awaited for two fills because this count takes in hidden rows and a row that
    // is not a fill's; the loop below filters by visibility and name.
    ASSERT_TRUE(frameUntil([&] { return window->findChildren<QuantReplayFillRow *>().size() >= 3; }));
    int fillRows = 0;
    for (QuantReplayFillRow *row : window->findChildren<QuantReplayFillRow *>())
        fillRows += row->isVisible() && row->objectName().startsWith(u"replay-fill-"_s) ? 1 : 0;
    EXPECT_EQ(fillRows, 2) << "a buy at bar 2 and a sell at bar 5";
    auto *fills = shown<FinancialAnimatedNumber>(u"replay-result-成交笔数"_s);
    ASSERT_NE(fills, nullptr);
    EXPECT_EQ(fills->text(), u"2"_s);
    auto *sells = shown<FinancialAnimatedNumber>(u"replay-result-卖出成交"_s);
    ASSERT_NE(sells, nullptr);
    EXPECT_EQ(sells->text(), u"1"_s);
    // The fixture sets no starting balance, so this figure depends on a default outside the test's
    // own settings.
    EXPECT_EQ(shown<FinancialAnimatedNumber>(u"replay-result-初始资金"_s)->text(), u"100000.00 USDT"_s);
}

} // namespace
} // namespace tavrin
