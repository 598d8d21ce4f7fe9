// The replay workspace's seven panels at 1920x1080 over one replay
// controller, playing a finished 200,000-bar engine run (hourly bars, a
// fill every eight bars, the account sampled at every bar) on a virtual
// clock: an iteration of the frame benchmark is one display frame of 16 ms.
//   ReplayFrameAt20x   one frame at 20x from the run's first candle: the
//                      clock's frame callbacks, the panels' refreshes and
//                      their paint (UI thread), with the most refreshes one
//                      panel made in one frame; apart, the time the 3D
//                      panel's pictures took on their painting workers
//   ReplaySeek         the slider's seek to a random bar until the panels
//                      have repainted
//   ReplayLogScroll    the run log of the whole run (a row a bar and one a
//                      fill) scrolled by 40 px a frame
// Goal: at most 4 ms per frame at p99 (worst 1%), one refresh per panel per
// frame, a seek painted within 50 ms. Run from `make bench`:
// build-bench/bench/replay_view_bench.

#include "app/localization/key_translator.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/full_desktop_backtest_replay.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_3d.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_frames.h"
#include "app/utils/clock/virtual_clock.h"
#include "screenshots/replay_demo_run.h"

#include "qt_benchmark_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

constexpr int kBars = 200000;

const BacktestReplayController::NativeReplay &run()
{
    static const BacktestReplayController::NativeReplay made = replayDemoRun(kBars);
    return made;
}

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
    Workspace()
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
        controller_.loadNativeReplay(run());
        frame();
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
    QListView *log() const { return window_.findChild<QListView *>(QStringLiteral("replay-log-output")); }
    OptimizationSurface3D *terrain() const
    {
        return window_.findChild<OptimizationSurface3D *>(QStringLiteral("replay-3d-surface"));
    }

private:
    VirtualClock clock_;
    Clock::Override useClock_{clock_};
    BacktestReplayController controller_{std::vector<ReplayOrderFill>{}};
    QWidget window_;
    std::vector<FullDesktopBacktestReplay *> views_;
};

void BM_ReplayFrameAt20x(benchmark::State &state)
{
    Workspace workspace;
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
}
// 60 s of frames.
BENCHMARK(BM_ReplayFrameAt20x)->Unit(benchmark::kMillisecond)->Iterations(3750);

void BM_ReplaySeek(benchmark::State &state)
{
    Workspace workspace;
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
BENCHMARK(BM_ReplaySeek)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_ReplayLogScroll(benchmark::State &state)
{
    Workspace workspace;
    workspace.controller().pause();
    workspace.controller().seek(1);
    for (int i = 0; i < 20; ++i)
        workspace.frame();
    QListView *log = workspace.log();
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
BENCHMARK(BM_ReplayLogScroll)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
} // namespace tavrin

int main(int argc, char **argv) { return tavrin::runQtBenchmarks<QApplication>(argc, argv); }
