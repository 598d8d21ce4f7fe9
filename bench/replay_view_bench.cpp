// The replay workspace's seven panels at 1920x1080 over one replay
// controller, with the "回放设置" dialog open over it (the set-up panel of a
// real quant service's workflow, which follows the controller as in the
// dashboard), on a virtual clock: an iteration of the frame benchmark is one
// display frame of 16 ms. Each benchmark runs over three finished results
// (the argument):
//   0          a 200,000-bar engine run (hourly bars, a fill every eight
//              bars, the account sampled at every bar)
//   200000     a 200,000-bar verified result of the cash book and its report
//   1000000    a 1,000,000-bar one (the cash book trades in the first ten
//              bars of every 10,000; a log row a bar)
//   ReplayFrameAt20x   one frame at 20x from the run's first candle: the
//                      clock's frame callbacks, the panels' refreshes and
//                      their paint (UI thread), with the most refreshes one
//                      panel made in one frame; apart, the time the 3D
//                      panel's pictures took on their painting workers
//   ReplaySeek         the slider's seek to a random bar until the panels
//                      have repainted
//   ReplayLogScroll    the run log of the whole run (a row a bar and one a
//                      fill) scrolled by 40 px a frame
//   ReplayFrameAt20xUncovered, ReplaySeekUncovered
//                      the same frame and seek with no dialog over the
//                      panels, as a trader watching the replay sees them
// Goal: at most 4 ms per frame at p99 (worst 1%), one refresh per panel per
// frame, a seek painted within 50 ms, the log scrolled at 60 fps (each frame
// within 16.7 ms) over 1,000,000 rows. Run from `make bench`:
// build-bench/bench/replay_view_bench.

#include "app/localization/key_translator.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/full_desktop_backtest_replay.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_3d.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_frames.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/quant/presentation/setup/quant_replay_setup_panel.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "replay_cash_run.h"
#include "screenshots/replay_demo_run.h"
#include "screenshots/replay_setup_data.h"

#include "qt_benchmark_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QAbstractItemView>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QCoreApplication>
#include <QSplitter>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

constexpr int kEngineBars = 200000;

const BacktestReplayController::NativeReplay &engineRun()
{
    static const BacktestReplayController::NativeReplay made = replayDemoRun(kEngineBars);
    return made;
}

const JsonObject &cashRun(int bars)
{
    static std::map<int, JsonObject> made;
    auto found = made.find(bars);
    if (found == made.end())
        found = made.emplace(bars, replaytest::replayCashRun(bars, true, 10000)).first;
    return found->second;
}

// Waits for a task of the set-up on the event loop (the service's workers
// answer in real time).
template <typename T>
void await(QCoro::Task<T> task)
{
    bool done = false;
    startDetached([](QCoro::Task<T> running, bool &finished) -> QCoro::Task<void> {
        try {
            co_await std::move(running);
        } catch (...) {
        }
        finished = true;
    }(std::move(task), done), QStringLiteral("bench set-up"));
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A quant service of its own with one imported CSV dataset and a saved
// strategy, both chosen in a workflow that follows the controller, as the
// dashboard's does.
class SetupWorld {
public:
    explicit SetupWorld(BacktestReplayController &controller)
    {
        service_ = QuantApplicationService::create(
            folder_.filePath(QStringLiteral("host-v1")),
            {.assets = quantHostAssets(), .runtime = createQuantPythonRuntime(), .environments = {}});
        const QString csv = folder_.filePath(QStringLiteral("bars.csv"));
        writeReplaySetupBars(csv);
        await(service_->datasets().importFile(csv, replaySetupBarsSettings()));
        QuantStrategyDraft draft;
        draft.className = QStringLiteral("Trend");
        draft.instrumentId = QStringLiteral("BTC-USDT");
        draft.name = QStringLiteral("趋势跟随");
        draft.source = QStringLiteral("class Trend(Strategy):\n    q = self.parameters.get('quantity', 2)\n");
        draft.timeframe = QStringLiteral("1m");
        const QString strategyId = service_->saveStrategy(draft);
        QuantReplayWorkflow::Hooks hooks;
        hooks.onClearResult = [] {};
        hooks.playbackLabel = [&controller] { return controller.paused() ? controller.playLabel() : QStringLiteral("暂停"); };
        workflow_ = std::make_unique<QuantReplayWorkflow>(
            service_, [&controller](std::function<void()> listener) { return controller.subscribe(std::move(listener)); },
            std::move(hooks));
        workflow_->selectStrategy(strategyId);
        if (!service_->datasets().items().isEmpty())
            await(workflow_->selectDataset(service_->datasets().items().at(0).asObject().value(u"dataset_id").toString()));
    }
    ~SetupWorld()
    {
        workflow_->dispose();
        await(service_->shutdown());
    }

    // "回放设置" over the window, as the section opens it.
    void open(QWidget &window)
    {
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new QuantReplaySetupPanel(*workflow_, [] {}, nullptr, body), 1);
        body->setFixedHeight(560);
        FullDesktopDialogOptions options;
        options.maxWidth = 860;
        options.cancelLabel = std::nullopt;
        startDetached(
            [](QWidget *host, QWidget *shown, FullDesktopDialogOptions chosen) -> QCoro::Task<void> {
                co_await showFullDesktopDialog<bool>(host, QStringLiteral("回放设置"), shown, QStringLiteral("完成"),
                                                     [] { return true; }, std::move(chosen));
            }(&window, body, std::move(options)),
            QStringLiteral("bench settings dialog"));
    }

private:
    QTemporaryDir folder_;
    std::shared_ptr<QuantApplicationService> service_;
    std::unique_ptr<QuantReplayWorkflow> workflow_;
};

// Frame times in milliseconds: their mean and worst 1%.
struct FrameTimes {
    std::vector<double> values;

    void report(benchmark::State &state, const std::string &name)
    {
        if (values.empty())
            return;
        std::sort(values.begin(), values.end());
        state.counters[name + "_ms"] = std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
        state.counters[name + "_worst1pct_ms"] = values[std::min(values.size() - 1, std::size_t(double(values.size()) * 0.99))];
    }
};

// The workspace's default arrangement of the seven panels, shown.
class Workspace {
public:
    enum class Settings { open, closed };

    explicit Workspace(int cashBars, Settings settings = Settings::open)
    {
        KeyTranslator::install();
        auto *column = new QVBoxLayout(&window_);
        column->setContentsMargins(0, 0, 0, 0);
        auto *rows = new QSplitter(Qt::Vertical);
        const auto panel = [this](BacktestReplayPanel which) {
            auto *view = new FullDesktopBacktestReplay({.panel = which, .controller = &controller_, .onOpenSettings = [] {}});
            views_.push_back(view);
            return view;
        };
        auto *top = new QSplitter(Qt::Horizontal);
        top->addWidget(panel(BacktestReplayPanel::controls));
        top->addWidget(panel(BacktestReplayPanel::overview));
        top->addWidget(panel(BacktestReplayPanel::positions));
        auto *middle = new QSplitter(Qt::Horizontal);
        middle->addWidget(panel(BacktestReplayPanel::chart));
        middle->addWidget(panel(BacktestReplayPanel::parameters));
        auto *bottom = new QSplitter(Qt::Horizontal);
        bottom->addWidget(panel(BacktestReplayPanel::trades));
        bottom->addWidget(panel(BacktestReplayPanel::events));
        rows->addWidget(top);
        rows->addWidget(middle);
        rows->addWidget(bottom);
        column->addWidget(rows);
        window_.resize(1920, 1080);
        window_.show();
        if (cashBars == 0) {
            controller_.loadNativeReplay(engineRun());
        } else {
            const JsonObject record{{QStringLiteral("run_id"), "run:1:1"},
                                    {QStringLiteral("name"), "bench"},
                                    {QStringLiteral("strategy"), JsonObject{{QStringLiteral("parameters"), JsonObject()}}}};
            controller_.clearResult();
            controller_.loadCashResult(record, cashRun(cashBars));
        }
        if (settings == Settings::open)
            setup_.open(window_);
        frame();
        settingsOpen_ = FullDesktopDialogRoute::topOf(&window_) != nullptr;
    }

    // One display frame: the clock's callbacks and whatever they post,
    // painted.
    void frame()
    {
        clock_.advanceBy(16ms);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    int mostRefreshesSince(const std::vector<int> &before) const
    {
        int most = 0;
        for (std::size_t i = 0; i < views_.size(); ++i)
            most = std::max(most, views_[i]->refreshes() - before[i]);
        return most;
    }

    std::vector<int> refreshes() const
    {
        std::vector<int> counts;
        for (const FullDesktopBacktestReplay *view : views_)
            counts.push_back(view->refreshes());
        return counts;
    }

    BacktestReplayController &controller() { return controller_; }
    bool settingsOpen() const { return settingsOpen_ && FullDesktopDialogRoute::topOf(&window_) != nullptr; }
    QAbstractItemView *log() const { return window_.findChild<QAbstractItemView *>(QStringLiteral("replay-log-output")); }
    OptimizationSurface3D *terrain() const
    {
        return window_.findChild<OptimizationSurface3D *>(QStringLiteral("replay-3d-surface"));
    }

private:
    VirtualClock clock_;
    Clock::Override useClock_{clock_};
    BacktestReplayController controller_{std::vector<ReplayOrderFill>{}};
    SetupWorld setup_{controller_};
    QWidget window_;
    std::vector<FullDesktopBacktestReplay *> views_;
    bool settingsOpen_ = false;
};

void reportSettings(benchmark::State &state, const Workspace &workspace)
{
    if (!workspace.settingsOpen())
        state.SkipWithError("the settings dialog did not open");
}

void reportUncovered(benchmark::State &state, const Workspace &workspace)
{
    if (workspace.settingsOpen())
        state.SkipWithError("a dialog covers the panels");
}

void measureFrameAt20x(benchmark::State &state, Workspace &workspace)
{
    workspace.controller().seek(0);
    workspace.controller().setSpeed(QStringLiteral("20x"));
    workspace.controller().play();
    workspace.frame();
    FrameTimes times;
    // The 3D panel's pictures, painted off the UI thread: the slower band of
    // each picture shown.
    FrameTimes terrainPaint;
    OptimizationSurface3D *terrain = workspace.terrain();
    if (!terrain) {
        state.SkipWithError("no 3D panel");
        return;
    }
    OptimizationSurfaceFrames *frames = &terrain->frames();
    const QMetaObject::Connection painted = QObject::connect(frames, &OptimizationSurfaceFrames::frameReady, [&] {
        terrainPaint.values.push_back(double(frames->latestPaintNanoseconds()) / 1e6);
    });
    int most = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        const std::vector<int> before = workspace.refreshes();
        timer.start();
        workspace.frame();
        times.values.push_back(double(timer.nsecsElapsed()) / 1e6);
        most = std::max(most, workspace.mostRefreshesSince(before));
    }
    QObject::disconnect(painted);
    times.report(state, "frame");
    terrainPaint.report(state, "terrain_worker_paint");
    state.counters["terrain_pictures"] = double(terrainPaint.values.size());
    state.counters["most_refreshes_per_panel_frame"] = most;
    state.counters["cursor"] = workspace.controller().cursor();
    state.counters["bars"] = workspace.controller().candleCount();
}

void BM_ReplayFrameAt20x(benchmark::State &state)
{
    Workspace workspace(int(state.range(0)));
    reportSettings(state, workspace);
    measureFrameAt20x(state, workspace);
}
// 60 s of frames.
BENCHMARK(BM_ReplayFrameAt20x)->Arg(0)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3750);

void BM_ReplayFrameAt20xUncovered(benchmark::State &state)
{
    Workspace workspace(int(state.range(0)), Workspace::Settings::closed);
    reportUncovered(state, workspace);
    measureFrameAt20x(state, workspace);
}
BENCHMARK(BM_ReplayFrameAt20xUncovered)->Arg(0)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3750);

void measureSeek(benchmark::State &state, Workspace &workspace)
{
    workspace.controller().pause();
    QRandomGenerator random(7);
    FrameTimes times;
    QElapsedTimer timer;
    for (auto _ : state) {
        const double to = random.bounded(1.0);
        timer.start();
        workspace.controller().seek(to);
        workspace.frame();
        times.values.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    times.report(state, "seek");
}

void BM_ReplaySeek(benchmark::State &state)
{
    Workspace workspace(int(state.range(0)));
    reportSettings(state, workspace);
    measureSeek(state, workspace);
}
BENCHMARK(BM_ReplaySeek)->Arg(0)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_ReplaySeekUncovered(benchmark::State &state)
{
    Workspace workspace(int(state.range(0)), Workspace::Settings::closed);
    reportUncovered(state, workspace);
    measureSeek(state, workspace);
}
BENCHMARK(BM_ReplaySeekUncovered)->Arg(0)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_ReplayLogScroll(benchmark::State &state)
{
    Workspace workspace(int(state.range(0)));
    reportSettings(state, workspace);
    workspace.controller().pause();
    workspace.controller().seek(1);
    for (int i = 0; i < 20; ++i)
        workspace.frame();
    QAbstractItemView *log = workspace.log();
    if (!log) {
        state.SkipWithError("no run log");
        return;
    }
    QScrollBar *bar = log->verticalScrollBar();
    bar->setValue(0);
    workspace.frame();
    FrameTimes times;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        bar->setValue(bar->value() + 40);
        workspace.frame();
        times.values.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    times.report(state, "scroll");
    state.counters["log_rows"] = log->model() ? log->model()->rowCount() : 0;
}
BENCHMARK(BM_ReplayLogScroll)->Arg(0)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
} // namespace tavrin

int main(int argc, char **argv) { return tavrin::runQtBenchmarks<QApplication>(argc, argv); }
