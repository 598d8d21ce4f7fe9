// The quant dashboard's "回测回放" section over an account's service that
// runs backtests: a real quant service with one imported dataset and one
// saved strategy, the machine's python3 as its environment, on the
// fixture's virtual clock. Everything is reached with the mouse.
#include "app/quant/presentation/quant_flow_fixture.h"

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/replay_run_fixture.h"
#include "app/modules/home/views/full_desktop_backtest_replay/full_desktop_backtest_replay.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/replay_slider_drag.h"
#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/quant/presentation/quant_dataset_catalog_status.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/quant/presentation/setup/quant_replay_setup_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_view_model.h"
#include "app/modules/home/views/full_desktop_backtest_replay/quant_replay_fill_row.h"
#include "app/modules/home/widgets/quant_replay/quant_replay_console.h"

#include <QAbstractButton>
#include <QListView>
#include <QMouseEvent>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <set>

namespace tavrin {
namespace {

// The account's service as the screens see it, which also runs backtests.
class BacktestingScreenService final : public QuantScreenService, public QuantApplicationServiceSource {
public:
    explicit BacktestingScreenService(std::shared_ptr<QuantApplicationService> service) : service_(std::move(service)) {}
    QuantDatasetRepository &datasets() const override { return service_->datasets(); }
    JsonArray runs() const override { return service_->runs(); }
    const ListenerList<> &changes() const override { return service_->changes(); }
    std::optional<QString> failureText() const override { return service_->failureText(); }
    bool isShutDown() const override { return service_->isShutDown(); }
    // Hands out the service itself, which the other methods only forward to; running a backtest
    // needs the whole service and not just the view the screens have.
    std::shared_ptr<QuantApplicationService> applicationService() const override { return service_; }

private:
    std::shared_ptr<QuantApplicationService> service_;
};

// A bootstrap that is finished from the start: the service is there, nothing is pending and
// nothing has failed, so the dashboard can use the service at once.
class InstalledBacktestingBootstrap final : public QuantScreenBootstrap {
public:
    explicit InstalledBacktestingBootstrap(std::shared_ptr<QuantScreenService> service) : service_(std::move(service)) {}
    std::shared_ptr<QuantScreenService> service() const override { return service_; }
    bool installationPending() const override { return false; }
    std::optional<QString> failureText() const override { return std::nullopt; }
    // Nothing is left to install, so the task completes as soon as it runs, and changes_ has no
    // news to send.
    QCoro::Task<void> install() override { co_return; }
    const ListenerList<> &changes() const override { return changes_; }

private:
    std::shared_ptr<QuantScreenService> service_;
    ListenerList<> changes_;
};

// Puts a dashboard over a real backtesting service in a window of its own. Each test starts with
// one prepared strategy and one prepared dataset, neither of them chosen yet in the replay's
// settings.
class QuantReplaySectionFlow : public test::QuantFlowFixture {
protected:
    void SetUp() override
    {
        test::QuantFlowFixture::SetUp();
        const QString home = dir.filePath(QStringLiteral("replay-account"));
        ASSERT_TRUE(QDir().mkpath(home));
        service = QuantApplicationService::create(
            home + QStringLiteral("/host-v1"), {.assets = quantHostAssets(), .runtime = createQuantPythonRuntime(),
                                                .environments = std::make_shared<replayrun::InterpreterFileCheck>()});
        // The 12 is the number of minute bars in the dataset. The tests count on it: 12 candles, a
        // slider that ends at 11, and a single candle for the 1h period.
        prepared = replayrun::prepare(*service, home, replayrun::tradingStrategy, 10000, 12, true);
        FullDesktopQuantDashboard::Options options;
        options.state.bootstrap =
            std::make_shared<InstalledBacktestingBootstrap>(std::make_shared<BacktestingScreenService>(service));
        options.store = layouts;
        // The layout and the dashboard are children of this window, so deleting it in TearDown
        // removes them too.
        window = new QWidget;
        auto *column = new QVBoxLayout(window);
        column->setContentsMargins(0, 0, 0, 0);
        dashboard = new FullDesktopQuantDashboard(key, options, window);
        column->addWidget(dashboard);
        window->resize(1440, 900);
        window->show();
    }

    void TearDown() override
    {
        // The order matters: the dashboard works on the service, so the window goes first, settle
        // lets its remaining work finish, and only then is the service shut down. The pointer is
        // cleared so that nothing afterwards reaches the deleted window through it.
        delete window;
        window = nullptr;
        settle();
        test::runTask(service->shutdown());
        test::QuantFlowFixture::TearDown();
    }

    // Opens a workbench select by its field and chooses one of its rows.
    ::testing::AssertionResult choose(const QString &select, const QString &option)
    {
        if (auto result = click(select); !result)
            return result;
        return click(option);
    }

    // Hidden views are left out, and two views of the same panel count once because the result is
    // a set.
    std::set<BacktestReplayPanel> shownReplayPanels() const
    {
        std::set<BacktestReplayPanel> panels;
        for (auto *view : window->findChildren<FullDesktopBacktestReplay *>())
            if (view->isVisible())
                panels.insert(view->inputs().panel);
        return panels;
    }

    // Returns null when the panel is not showing. The tests use the result without a check, so
    // they first wait until the panels are up.
    FullDesktopBacktestReplay *shownPanel(BacktestReplayPanel which) const
    {
        for (auto *view : window->findChildren<FullDesktopBacktestReplay *>())
            if (view->isVisible() && view->inputs().panel == which)
                return view;
        return nullptr;
    }

    FullDesktopQuantDashboardState &state() const { return dashboard->state(); }

    std::shared_ptr<test::MemoryWorkspaceStore> layouts = std::make_shared<test::MemoryWorkspaceStore>();
    FullDesktopWorkspaceKey key;
    std::shared_ptr<QuantApplicationService> service;
    replayrun::Prepared prepared;
    FullDesktopQuantDashboard *dashboard = nullptr;
};

TEST_F(QuantReplaySectionFlow, TheSectionShowsTheReplayAndItsSettingsChooseTheModelAndTheDataThenPlayRunsIt)
{
    ASSERT_TRUE(click(QStringLiteral("quant-section-回测回放")));
    ASSERT_TRUE(frameUntil([&] { return dashboard->shownWorkspaceId() == QStringLiteral("tavrin-desk.quant-replay.v1"); }));
    ASSERT_NE(state().replayWorkflow(), nullptr);
    const std::set<BacktestReplayPanel> all(kBacktestReplayPanels.begin(), kBacktestReplayPanels.end());
    // Besides checking the workspace, this wait makes the shownPanel calls below sure to find a
    // view.
    ASSERT_TRUE(frameUntil([&] { return shownReplayPanels() == all; })) << "one replay view per panel of the workspace";
    // The addresses are compared, not the contents: the panels must share the dashboard's one
    // controller, or a seek in one of them would not move the others.
    for (BacktestReplayPanel panel : kBacktestReplayPanels)
        EXPECT_EQ(shownPanel(panel)->inputs().controller, &state().replayController());

    // The settings: the model picker lists the service's strategy, the
    // catalogue's status and the setup panel of the dashboard's workflow.
    ASSERT_TRUE(click(QStringLiteral("replay-open-settings")));
    ASSERT_TRUE(frameUntil([&] { return openDialog() != nullptr; }));
    EXPECT_NE(waitFor<QuantDatasetCatalogStatus>(QString()), nullptr);
    EXPECT_NE(waitFor<QuantReplaySetupPanel>(QString()), nullptr);
    ASSERT_TRUE(click(QStringLiteral("replay-model-selection")));
    auto *model = waitFor<QAbstractButton>(QStringLiteral("replay-model-option-python:") + prepared.strategyId);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->text().contains(QStringLiteral("Python · 换手"))) << model->text().toStdString();
    QTest::mouseClick(model, Qt::LeftButton);
    ASSERT_TRUE(frameUntil([&] { return state().replayWorkflow()->strategyId() == prepared.strategyId; }));

    // Its data action closes it for the data management section.
    ASSERT_TRUE(click(QStringLiteral("replay-open-data")));
    // Both conditions are needed: the dialog must be gone and the section must have changed.
    ASSERT_TRUE(frameUntil([&] { return openDialog() == nullptr && state().activeSection() == QStringLiteral("数据管理"); }));

    // Back in the section the choice holds; the dataset is chosen in the
    // settings, "完成" closes them and Play runs the backtest.
    ASSERT_TRUE(click(QStringLiteral("quant-section-回测回放")));
    ASSERT_TRUE(click(QStringLiteral("replay-open-settings")));
    ASSERT_TRUE(choose(QStringLiteral("replay-dataset-selection"), QStringLiteral("replay-dataset-option-") + prepared.datasetId));
    // Only the dataset was chosen this time. missing() can become empty only if the strategy
    // chosen before the visit to the data section is still in place.
    ASSERT_TRUE(frameUntil([&] { return !state().replayWorkflow()->missing().has_value(); }));
    ASSERT_TRUE(click(QStringLiteral("replay-settings-done")));
    ASSERT_TRUE(frameUntil([&] { return openDialog() == nullptr; }));
    ASSERT_TRUE(click(QStringLiteral("replay-play")));
    // An error ends the wait as well, so a failed run shows up in the next check with its text and
    // not as a timeout.
    ASSERT_TRUE(frameUntil([&] {
        return state().replayWorkflow()->playbackReady() || state().replayWorkflow()->errorText().has_value();
    }));
    ASSERT_EQ(state().replayWorkflow()->errorText(), std::nullopt);
    ASSERT_TRUE(frameUntil([&] { return shownPanel(BacktestReplayPanel::controls)->content() == ReplayPanelContent::toolbar; }));
    EXPECT_EQ(state().replayController().candleCount(), 12);
    ASSERT_TRUE(state().replayController().cashResult().has_value());

    // Leaving the section pauses the replay.
    state().replayController().play();
    // The replay was set playing just above, so the pause awaited below has to come from leaving
    // the section.
    ASSERT_TRUE(click(QStringLiteral("quant-section-数据管理")));
    ASSERT_TRUE(frameUntil([&] { return state().replayController().paused(); }));
}

// The finished run replayed by mouse in the section: from its first candle
// a candle per virtual second, its fills revealed in the trade table; then
// 20x, pause, a slider drag and a step; a fill row and a log row each seek,
// a category toggle filters the log, and a 1h period aggregates the twelve
// minutes into one candle.
TEST_F(QuantReplaySectionFlow, AFinishedRunReplaysCandleByCandleAndEachControlMovesIt)
{
    using namespace std::chrono_literals;
    ASSERT_TRUE(click(QStringLiteral("quant-section-回测回放")));
    ASSERT_TRUE(frameUntil([&] { return state().replayWorkflow() != nullptr; }));
    QuantReplayWorkflow &workflow = *state().replayWorkflow();
    // The catalogue has to be loaded and idle before a dataset is selected in it by id.
    ASSERT_TRUE(frameUntil([&] { return service->datasets().loaded() && !service->datasets().busy(); }));
    // Strategy and dataset are set on the workflow directly here, as this test is about the
    // replay; the others make their choice in the settings dialog.
    workflow.selectStrategy(prepared.strategyId);
    test::runTask(workflow.selectDataset(prepared.datasetId));
    ASSERT_TRUE(click(QStringLiteral("replay-play")));
    ASSERT_TRUE(frameUntil([&] { return workflow.playbackReady() || workflow.errorText().has_value(); }));
    ASSERT_EQ(workflow.errorText(), std::nullopt);
    ASSERT_TRUE(frameUntil([&] { return shownPanel(BacktestReplayPanel::controls)->content() == ReplayPanelContent::toolbar; }));
    BacktestReplayController &replay = state().replayController();

    // The result loads at its end; Play replays it from candle 1.
    EXPECT_TRUE(replay.reachedEnd());
    // The one button is play, pause and replay in turn. Waiting for the replay text makes sure
    // that the click below starts again from the first candle.
    ASSERT_TRUE(frameUntil([&] {
        auto *play = named<QAbstractButton>(QStringLiteral("replay-play"));
        return play && play->text() == fullDesktopText(QStringLiteral("重播"));
    }));
    ASSERT_TRUE(click(QStringLiteral("replay-play")));
    ASSERT_TRUE(frameUntil([&] { return replay.cursor() == 1 && !replay.paused(); }));
    const auto shownPosition = [](int candle) { return fullDesktopText(replayPositionText(candle, 12)); };
    auto *position = waitFor<QLabel>(QStringLiteral("replay-chart-position"));
    ASSERT_NE(position, nullptr);
    ASSERT_TRUE(frameUntil([&] { return position->text() == shownPosition(1); }));
    std::vector<qint64> reached;
    // Notes the virtual time at which the cursor is first seen at 2, 3 and 4: an empty list waits
    // for 2, one entry for 3, two entries for 4. Three times give two gaps to measure.
    ASSERT_TRUE(frameUntil([&] {
        if (replay.cursor() == int(reached.size()) + 2)
            reached.push_back(clock.nowMs());
        return reached.size() == 3;
    }));
    // The tolerance of 16 ms is one step of the clock as the pause check below advances it, since
    // a candle can only be noticed on a frame.
    for (size_t i = 1; i < reached.size(); ++i)
        EXPECT_NEAR(double(reached[i] - reached[i - 1]), 1000.0, 16.0) << "a candle per virtual second";
    // The buy at bar 2 is revealed in the trade table.
    ASSERT_TRUE(click(QStringLiteral("replay-records-tab-1")));
    // The cursor has reached candle 4 by now, so the fill of the early buy lies behind it and its
    // row must show.
    ASSERT_TRUE(frameUntil([&] {
        for (QuantReplayFillRow *row : window->findChildren<QuantReplayFillRow *>())
            if (row->isVisible() && row->objectName().startsWith(QStringLiteral("replay-fill-")))
                return true;
        return false;
    }));

    // 20x: about twenty candles a second, so the rest plays within a
    // second of virtual time.
    ASSERT_TRUE(choose(QStringLiteral("replay-speed-selection"), QStringLiteral("replay-speed-20x")));
    EXPECT_EQ(replay.speed(), QStringLiteral("20x"));
    // Time and cursor are read after the speed was changed, so candles played at the old speed do
    // not count.
    const qint64 fastFrom = clock.nowMs();
    const int fastCursor = replay.cursor();
    ASSERT_TRUE(frameUntil([&] { return replay.reachedEnd(); }));
    // The limit is 100 ms for each candle left. From cursor 5 that is 7 candles and 700 ms, while
    // 20x needs about 350 ms, which leaves room for the rounding to frames.
    EXPECT_LT(clock.nowMs() - fastFrom, qint64(12 - fastCursor) * 100) << "faster than 10 candles a second";

    // Replayed again, then paused: the cursor stays.
    ASSERT_TRUE(click(QStringLiteral("replay-play")));
    // Waits until the replay has moved past its first candle, so that the pause below stops a
    // replay that is really moving.
    ASSERT_TRUE(frameUntil([&] { return !replay.paused() && replay.cursor() >= 2; }));
    // The text is awaited because the same button would start or replay in another state; only
    // when it reads as pause does the click pause.
    ASSERT_TRUE(frameUntil([&] {
        auto *pause = named<QAbstractButton>(QStringLiteral("replay-play"));
        return pause && pause->text() == fullDesktopText(QStringLiteral("暂停"));
    }));
    ASSERT_TRUE(click(QStringLiteral("replay-play")));
    ASSERT_TRUE(frameUntil([&] { return replay.paused(); }));
    const int pausedAt = replay.cursor();
    // 120 steps of 16 ms are 1,920 ms of virtual time. The speed is still 20x, enough for some 38
    // candles, so a replay that had not stopped would have run to its end.
    for (int i = 0; i < 120; ++i)
        clock.advanceBy(16ms);
    QApplication::processEvents();
    EXPECT_EQ(replay.cursor(), pausedAt);

    // A drag of the slider seeks; a step moves one candle.
    auto *slider = waitFor<QSlider>(QStringLiteral("replay-progress-slider"));
    ASSERT_NE(slider, nullptr);
    // The slider counts from 0 and the cursor from 1: twelve candles give a maximum of 11, value 8
    // is candle 9, and the step after it leads to 10.
    ASSERT_EQ(slider->maximum(), 11);
    test::dragSlider(*slider, 8);
    ASSERT_TRUE(frameUntil([&] { return position->text() == shownPosition(9); }));
    EXPECT_EQ(replay.cursor(), 9);
    ASSERT_TRUE(click(QStringLiteral("replay-step")));
    ASSERT_TRUE(frameUntil([&] { return position->text() == shownPosition(10); }));

    // A fill row seeks to its candle.
    const std::vector<ReplayOrderFill> fills = replay.visibleFills();
    // At candle 10 both the buy and the sell have been filled, so both are visible.
    ASSERT_EQ(fills.size(), 2u);
    auto *buy = waitFor<QuantReplayFillRow>(QStringLiteral("replay-fill-") + fills.front().id);
    ASSERT_NE(buy, nullptr);
    QTest::mouseClick(buy, Qt::LeftButton);
    // barIndex is compared with the cursor as it stands, so a fill counts its bars from 1 like the
    // cursor does. It is optional, and a visible fill is expected to have it.
    ASSERT_TRUE(frameUntil([&] { return replay.cursor() == *fills.front().barIndex; }));

    // A log row seeks to its bar; unticking the order events leaves none
    // of them in the log.
    ASSERT_TRUE(frameUntil([&] { replay.seek(1); return replay.reachedEnd(); }));
    auto *console = waitFor<QuantReplayConsole>(QString());
    ASSERT_NE(console, nullptr);
    QAbstractItemView *list = console->list();
    ASSERT_TRUE(frameUntil([&] { return list->isVisible() && list->model()->rowCount() > 2; }));
    const QuantReplayLogList logs = replay.visibleLogs();
    int row = -1;
    // Finds the first entry from bar 2 to bar 10. An entry at the very start or near the end would
    // prove less, as the cursor stands on the last candle and has to move visibly. The loop stops
    // once row is no longer -1.
    for (int i = 0; i < int(logs.size()) && row < 0; ++i)
        if (logs[i].barIndex >= 2 && logs[i].barIndex < 11)
            row = i;
    ASSERT_GE(row, 0);
    // The index found in the visible logs is used as the row of the list, so the list has to show
    // the same entries in the same order.
    const QModelIndex logRow = list->model()->index(row, 0);
    // Scrolled into view first, because the click is aimed at the row's rectangle in the viewport
    // and a row outside it could not be hit.
    list->scrollTo(logRow);
    QApplication::processEvents();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(logRow).center());
    // The cursor does not go below 1, so an entry at bar 0 would lead to candle 1. For the bars
    // picked above the two numbers are the same.
    ASSERT_TRUE(frameUntil([&] { return replay.cursor() == std::max(1, logs[row].barIndex); }));
    const auto hasOrder = [&] {
        for (const QuantReplayLog &entry : replay.visibleLogs())
            if (entry.category == QuantReplayLogCategory::order)
                return true;
        return false;
    };
    // The click on the row moved the cursor back, so the replay goes to its end again and an order
    // entry is awaited there; without one the filter would have nothing to hide. seek takes a
    // share of the whole, so 1 is the end and not the first candle.
    ASSERT_TRUE(frameUntil([&] { replay.seek(1); return replay.reachedEnd() && hasOrder(); }));
    const int before = list->model()->rowCount();
    ASSERT_TRUE(click(QStringLiteral("replay-log-filter-order")));
    // The controller's categories and the list's rows are awaited one after the other, since the
    // list may follow the change later.
    ASSERT_TRUE(frameUntil([&] { return !replay.logCategories().contains(QuantReplayLogCategory::order); }));
    ASSERT_TRUE(frameUntil([&] { return list->model()->rowCount() < before; }));
    // The ids come from the logs of the whole result and not from the visible ones, so the check
    // does not rest on the filter it is testing.
    std::set<QString> orderIds;
    for (const QuantReplayLog &entry : replay.resultLogs())
        if (entry.category == QuantReplayLogCategory::order)
            orderIds.insert(entry.id);
    // With no ids at all the loop below would pass without checking anything.
    ASSERT_FALSE(orderIds.empty());
    for (int i = 0; i < list->model()->rowCount(); ++i)
        EXPECT_FALSE(orderIds.contains(list->model()->index(i, 0).data(Qt::UserRole).toString())) << "row " << i;

    // A 1h period: the twelve minutes are one candle.
    if (!named(QStringLiteral("replay-chart-period-3600000"))) {
        // The 1h button is not always in the row of periods; if it is missing, the menu with the
        // remaining ones is opened first.
        ASSERT_TRUE(click(QStringLiteral("replay-chart-period-more")));
    }
    ASSERT_TRUE(click(QStringLiteral("replay-chart-period-3600000")));
    // 3,600,000 ms are one hour. All twelve minute bars fall into the same hour, so a single
    // candle remains.
    ASSERT_TRUE(frameUntil([&] { return replay.effectiveChartPeriodMs() == 3600000; }));
    EXPECT_EQ(replay.chartCandles().size(), 1u);
}

// A strategy that, on its first bar, waits until the barrier file exists, so
// that a flow sees its run running; then it trades as the fixture's does.
QByteArray barrierStrategy(const QString &barrier)
{
    // The path is set in as a Python string in double quotes with nothing escaped, so it must
    // contain no quote or backslash. The print is flushed because the test waits for that text
    // while the strategy is held; left in a buffer it would not arrive. The loop looks only for
    // the file's existence, so an empty file releases it.
    return QStringLiteral(R"(import os
import time

from tavrin_trader.hosted import Strategy


class BarrierTrader(Strategy):
    def on_start(self, ctx):
        self.bars = 0

    def on_bar(self, ctx, bar):
        self.bars += 1
        if self.bars == 1:
            print("waiting", flush=True)
            while not os.path.exists(%1):
                time.sleep(0.005)
        if self.bars == 2:
            ctx.buy("b1", "1")
        elif self.bars == 5:
            ctx.sell("s1", "1")
)")
        .arg(QStringLiteral("\"") + barrier + QStringLiteral("\""))
        .toUtf8();
}

TEST_F(QuantReplaySectionFlow, TheSettingsImportAStrategyRunItStopASecondRunAndOpenTheFirstFromHistory)
{
    // Only the path is made here. The file must not exist yet, or the first run would not wait.
    const QString barrier = dir.filePath(QStringLiteral("barrier"));
    const QString file = test::writeFile(dir, QStringLiteral("barrier_trader.py"), barrierStrategy(barrier));
    ASSERT_TRUE(click(QStringLiteral("quant-section-回测回放")));
    ASSERT_TRUE(click(QStringLiteral("replay-open-settings")));
    ASSERT_TRUE(frameUntil([&] { return openDialog() != nullptr; }));
    QuantReplayWorkflow &workflow = *state().replayWorkflow();

    // The CSV's dataset, then the file's strategy, through the dialog.
    ASSERT_TRUE(choose(QStringLiteral("replay-dataset-selection"), QStringLiteral("replay-dataset-option-") + prepared.datasetId));
    ASSERT_TRUE(frameUntil([&] { return workflow.service().datasets().selected().has_value(); }));
    // The answer is queued before the click, because the import asks the picker for a file as soon
    // as it starts.
    picker->answers.push_back(file);
    ASSERT_TRUE(click(QStringLiteral("replay-import-strategy")));
    auto *name = waitFor<QLineEdit>(QStringLiteral("replay-import-name"));
    ASSERT_NE(name, nullptr);
    // The dialog fills in both fields itself: the name from the file name without its ending, the
    // class from the class the source defines.
    EXPECT_EQ(name->text(), QStringLiteral("barrier_trader"));
    EXPECT_EQ(named<QLineEdit>(QStringLiteral("replay-import-class"))->text(), QStringLiteral("BarrierTrader"));
    ASSERT_TRUE(click(QStringLiteral("replay-import-save")));
    // The import also selects the new strategy, so the id must be set and differ from the prepared
    // one.
    ASSERT_TRUE(frameUntil([&] { return workflow.strategyId() && *workflow.strategyId() != prepared.strategyId; }));
    const QString imported = *workflow.strategyId();
    ASSERT_TRUE(frameUntil([&] { return !workflow.missing().has_value(); })) << workflow.missing()->toStdString();

    // Gives an empty text while the label is not there, so it can be asked again and again while
    // the settings change what they show.
    const auto status = [&] {
        auto *line = named<QLabel>(QStringLiteral("replay-status"));
        return line ? line->text() : QString();
    };
    // With no run yet an empty object takes its place, and the output and the state read as empty
    // texts.
    const auto runOutput = [&] { return workflow.run().value_or(JsonObject()).value(u"output").toString(); };
    const auto runState = [&] { return workflow.run().value_or(JsonObject()).value(u"state").toString(); };

    // The first run: running while its strategy waits, then completed.
    ASSERT_TRUE(click(QStringLiteral("replay-start-backtest")));
    // The text in the output shows that the strategy is inside its first bar and held there, so
    // the run cannot end before the checks below.
    ASSERT_TRUE(frameUntil([&] { return runOutput().contains(QStringLiteral("waiting")); }))
        << workflow.errorText().value_or(QString()).toStdString();
    // The flow's texts are English.
    ASSERT_TRUE(frameUntil([&] { return status().startsWith(QStringLiteral("Backtest running · RUNNING · ")); }))
        << status().toStdString() << " / " << runState().toStdString() << " " << workflow.running();
    // Kept to tell the second run from this one and to find this one in the history later.
    const QString first = *workflow.runId();
    EXPECT_EQ(workflow.run()->value(u"strategy_id").toString(), imported);
    test::writeFile(dir, QStringLiteral("barrier"), QByteArray());
    // The run ends before its result is in place, so both are awaited; the replay's figures are
    // read only after that.
    ASSERT_TRUE(frameUntil([&] { return !workflow.running() && !workflow.loadingResult(); }));
    EXPECT_EQ(runState(), QStringLiteral("COMPLETED"));
    ASSERT_TRUE(frameUntil([&] { return status() == QStringLiteral("Backtest COMPLETED · pause, resume or replay it in the replay controls"); }))
        << status().toStdString();
    EXPECT_EQ(workflow.errorText(), std::nullopt);
    ASSERT_TRUE(state().replayController().cashResult().has_value());
    EXPECT_EQ(state().replayController().candleCount(), 12);

    // A new sell fee makes the next start a new run, which is stopped while
    // it waits, after confirming.
    ASSERT_TRUE(click(QStringLiteral("replay-advanced")));
    auto *sellFee = waitFor<QLineEdit>(QStringLiteral("replay-sell-fee"));
    ASSERT_NE(sellFee, nullptr);
    // Selecting the old rate first makes the typed one replace it; otherwise the digits would be
    // added to it.
    sellFee->selectAll();
    QTest::keyClicks(sellFee, QStringLiteral("0.002"));
    // The start takes the fee from the workflow's settings, so the typed value has to arrive there
    // before the click.
    ASSERT_TRUE(frameUntil([&] { return workflow.settings().value(u"sell_fee_rate").toString() == QStringLiteral("0.002"); }));
    // The file left by the first run would let the second pass its wait at once, leaving nothing
    // to stop.
    ASSERT_TRUE(QFile::remove(barrier));
    ASSERT_TRUE(click(QStringLiteral("replay-start-backtest")));
    // The first run's output contains the same text, so the changed id is what shows that the
    // second run is the one waiting.
    ASSERT_TRUE(frameUntil([&] { return workflow.runId() != first && runOutput().contains(QStringLiteral("waiting")); }));
    ASSERT_TRUE(click(QStringLiteral("replay-stop-backtest")));
    ASSERT_TRUE(click(QStringLiteral("replay-confirm-stop")));
    // The confirmation must be gone before the file is written again. Released any earlier, the
    // strategy could run on to its end and the run would be COMPLETED.
    ASSERT_TRUE(frameUntil([&] { return !named(QStringLiteral("replay-confirm-stop")); }));
    // The waiting callback returns into the stop.
    test::writeFile(dir, QStringLiteral("barrier"), QByteArray());
    ASSERT_TRUE(frameUntil([&] { return !workflow.running() && !workflow.loadingResult(); }));
    EXPECT_EQ(runState(), QStringLiteral("STOPPED"));
    ASSERT_TRUE(frameUntil([&] { return status().startsWith(QStringLiteral("Backtest STOPPED · ")); })) << status().toStdString();

    // The first run opens from the history, and the draft comes back.
    ASSERT_TRUE(click(QStringLiteral("replay-load-history")));
    // A radio takes clicks on its mark and label, at its left.
    auto *firstRun = waitFor<QAbstractButton>(QStringLiteral("replay-history-") + first);
    ASSERT_NE(firstRun, nullptr);
    QTest::mouseClick(firstRun, Qt::LeftButton, {}, QPoint(6, firstRun->height() / 2));
    EXPECT_TRUE(firstRun->isChecked());
    ASSERT_TRUE(click(QStringLiteral("replay-history-load")));
    // The id is checked too, because the stopped second run was the current one until now.
    ASSERT_TRUE(frameUntil([&] { return workflow.showingHistory() && workflow.runId() == first && !workflow.loadingResult(); }));
    ASSERT_NE(waitFor(QStringLiteral("replay-return-draft")), nullptr);
    EXPECT_EQ(named(QStringLiteral("replay-start-backtest")), nullptr) << "the history shows its frozen configuration";
    // Collects the labels that share a parent with the return button, which is where the frozen
    // configuration is written out.
    QStringList lines;
    for (QLabel *label : named(QStringLiteral("replay-return-draft"))->parentWidget()->findChildren<QLabel *>())
        lines << label->text();
    EXPECT_TRUE(lines.contains(QStringLiteral("Backtest account: Default simulated account · USDT"))) << lines.join(u'\n').toStdString();
    // The expected period is put together from the catalogue's own entry, so the test holds no
    // times that would have to follow the prepared bars.
    const JsonObject dataset = workflow.service().datasets().selected().value_or(JsonObject());
    EXPECT_TRUE(lines.contains(QStringLiteral("Frozen data: BTC-USDT · 1m · ") + dataset.value(u"first_open").toString() +
                               QStringLiteral(" → ") + dataset.value(u"last_close").toString()))
        << lines.join(u'\n').toStdString();
    ASSERT_TRUE(click(QStringLiteral("replay-return-draft")));
    // The start button is back only with the draft, as the history view does not offer it.
    ASSERT_TRUE(frameUntil([&] { return !workflow.showingHistory() && named(QStringLiteral("replay-start-backtest")); }));
    // Looking at an old run must leave the draft's choice alone, so the imported strategy is still
    // selected.
    EXPECT_EQ(workflow.strategyId(), imported);
}

} // namespace
} // namespace tavrin
