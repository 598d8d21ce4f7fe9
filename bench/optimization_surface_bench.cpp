// The optimisation surface under a drag: a 50 x 50 tested grid in plots of
// 900 x 600 and 1920 x 1080, dragged 60 steps a second for 10 s. Figures:
// the share of display frames that got a new picture, the UI thread's
// processor time per display frame (mean, worst 1 %, worst), the time a
// worker takes to paint one picture and what its bands cost together, and
// the hit test over 2,500 points.
// Run it in a Release build under a virtual X server (software raster):
//   xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb
//     build-bench/bench/optimization_surface_bench

#include "app/modules/home/workbench/optimization/view/optimization_surface_3d.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_frames.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"
#include "bench_time_windows.h"
#include "qt_benchmark_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

constexpr qint64 kFrameNs = 1000000000 / 60;

std::shared_ptr<const OptimizationResults> grid50()
{
    std::vector<double> xs;
    std::vector<double> ys;
    for (int k = 0; k < 50; ++k) {
        xs.push_back(5 + k);
        ys.push_back(20 + 2 * k);
    }
    std::vector<OptimizationResultPoint> points;
    for (int i = 0; i < 50; ++i) {
        for (int j = 0; j < 50; ++j) {
            const double u = j / 49.0;
            const double w = i / 49.0;
            const double value = 20 * std::exp(-8 * ((u - 0.3) * (u - 0.3) + (w - 0.4) * (w - 0.4))) +
                                 12 * std::exp(-10 * ((u - 0.75) * (u - 0.75) + (w - 0.7) * (w - 0.7))) +
                                 std::sin(j * 0.7) * std::cos(i * 0.5);
            points.emplace_back(u"t%1-%2"_s.arg(j).arg(i),
                                std::vector<std::pair<QString, double>>{{u"fast"_s, xs[size_t(j)]}, {u"slow"_s, ys[size_t(i)]}},
                                std::vector<std::pair<OptimizationMetric, double>>{
                                    {OptimizationMetric::totalReturn, value}, {OptimizationMetric::maxDrawdown, 30 - value}},
                                OptimizationPointStatus::tested);
        }
    }
    return std::make_shared<const OptimizationResults>(OptimizationParameterAxis(u"fast"_s, u"快线"_s, std::move(xs)),
                                                       OptimizationParameterAxis(u"slow"_s, u"慢线"_s, std::move(ys)),
                                                       std::move(points));
}

OptimizationSurfaceInputs benchInputs()
{
    OptimizationSurfaceInputs inputs;
    inputs.results = grid50();
    inputs.metric = OptimizationMetric::totalReturn;
    inputs.metricLabel = u"总收益率"_s;
    inputs.selectedPointId = u"t20-20"_s;
    return inputs;
}

// One picture as a worker paints it, timed on this thread.
void BM_PaintPicture(benchmark::State &state)
{
    const QSize size(int(state.range(0)), int(state.range(1)));
    OptimizationSurfaceInputs inputs = benchInputs();
    std::vector<double> ms;
    int step = 0;
    for (auto _ : state) {
        inputs.rotation = -0.72 + 0.009 * step++;
        QElapsedTimer timer;
        timer.start();
        const QImage image = OptimizationSurfaceFrames::paintFrame(inputs, size, 1, OptimizationSurface3D::backdrop(OptimizationSurfaceScheme::dark));
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(image.constBits());
    }
    const Percentiles p = Percentiles::of(ms);
    state.counters["paint_ms_mean"] = p.mean;
    state.counters["paint_ms_p99"] = p.p99;
}
BENCHMARK(BM_PaintPicture)->Args({900, 600})->Args({1920, 1080})->Iterations(120)->Unit(benchmark::kMillisecond);
// Three pictures, for instruction counts under callgrind
// (--toggle-collect='*paintFrame*'), which a loaded machine leaves alone.
BENCHMARK(BM_PaintPicture)->Name("BM_PaintPictureCounted")->Args({900, 600})->Args({1920, 1080})->Iterations(3);

// One picture as its bands, one after another on this thread, cut evenly:
// what the bands cost together beside the whole picture above, and the
// longest band.
void BM_PaintBands(benchmark::State &state)
{
    const QSize size(int(state.range(0)), int(state.range(1)));
    OptimizationSurfaceInputs inputs = benchInputs();
    const auto meshes = std::make_shared<OptimizationSurfaceMeshCache>();
    constexpr int kBands = OptimizationSurfaceFrames::kBands;
    std::vector<double> sums;
    std::vector<double> longest;
    int step = 0;
    for (auto _ : state) {
        inputs.rotation = -0.72 + 0.009 * step++;
        double sum = 0;
        double most = 0;
        for (int band = 0; band < kBands; ++band) {
            QElapsedTimer timer;
            timer.start();
            const QImage image = OptimizationSurfaceFrames::paintBand(
                inputs, size, 1, OptimizationSurface3D::backdrop(OptimizationSurfaceScheme::dark), size.height() * band / kBands,
                size.height() * (band + 1) / kBands, meshes);
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            benchmark::DoNotOptimize(image.constBits());
            sum += ms;
            most = std::max(most, ms);
        }
        sums.push_back(sum);
        longest.push_back(most);
    }
    const Percentiles all = Percentiles::of(sums);
    const Percentiles one = Percentiles::of(longest);
    state.counters["bands_ms_mean"] = all.mean;
    state.counters["bands_ms_p99"] = all.p99;
    state.counters["longest_band_ms_mean"] = one.mean;
}
BENCHMARK(BM_PaintBands)->Args({900, 600})->Args({1920, 1080})->Iterations(120)->Unit(benchmark::kMillisecond);
// Three, for instruction counts under callgrind (--toggle-collect='*paintBand*').
BENCHMARK(BM_PaintBands)->Name("BM_PaintBandsCounted")->Args({900, 600})->Args({1920, 1080})->Iterations(3);

// The scripted drag on a shown view: 60 steps a second for 10 seconds.
void BM_DragTenSeconds(benchmark::State &state)
{
    const QSize plot(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        OptimizationSurface3DParameters parameters;
        parameters.results = benchInputs().results;
        parameters.metric = OptimizationMetric::totalReturn;
        parameters.metrics = {OptimizationMetric::totalReturn, OptimizationMetric::maxDrawdown};
        parameters.selectedPointId = u"t20-20"_s;
        OptimizationSurface3D view(parameters);
        // The dark scheme, as the figures before the light one were taken.
        ThemeScope::setTheme(&view, buildAppTheme(Brightness::dark));
        view.resize(plot.width(), plot.height() + 30);
        view.show();
        QWidget *target = view.plot();
        // The first picture, before the clock starts.
        while (!view.frames().hasPicture())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);

        int pictures = 0;
        std::vector<double> workerPaintMs;
        QElapsedTimer wall;
        const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, target->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              buttons, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        };
        const QPointF origin(plot.width() * 0.3, plot.height() * 0.5);
        send(QEvent::MouseButtonPress, origin, Qt::LeftButton);
        std::vector<qint64> slotCpuNs(600, 0);
        std::vector<bool> slotPicture(600, false);
        qint64 lastCpu = threadCpuNs();
        qint64 lastSlot = 0;
        int stepsSent = 0;
        // The drag lasts until the last counted display frame has ended: a
        // single shot timer of ten seconds is coarse and may end it up to
        // half a second early, leaving the last frames without input.
        QEventLoop loop;
        wall.start();
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        // A tick a millisecond finds each display frame's start; it costs
        // the UI thread far less than the frame budget.
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, &view, [&] {
            const qint64 now = wall.nsecsElapsed();
            const qint64 slot = now / kFrameNs;
            if (slot != lastSlot) {
                // The processor time of the frame that just ended.
                const qint64 cpu = threadCpuNs();
                if (lastSlot < qint64(slotCpuNs.size()))
                    slotCpuNs[size_t(lastSlot)] += cpu - lastCpu;
                lastCpu = cpu;
                lastSlot = slot;
            }
            if (slot >= qint64(slotCpuNs.size())) {
                loop.quit();
                return;
            }
            // One drag step at the start of each display frame.
            while (stepsSent <= slot && stepsSent < 600) {
                const double t = stepsSent / 60.0;
                const QPointF at = origin + QPointF(220 * std::sin(t * 1.3), 80 * std::sin(t * 0.9));
                send(QEvent::MouseMove, at, Qt::LeftButton);
                ++stepsSent;
            }
        });
        QObject::connect(&view.frames(), &OptimizationSurfaceFrames::frameReady, &view, [&] {
            ++pictures;
            workerPaintMs.push_back(double(view.frames().latestPaintNanoseconds()) / 1e6);
            const qint64 slot = wall.nsecsElapsed() / kFrameNs;
            if (slot < qint64(slotPicture.size()))
                slotPicture[size_t(slot)] = true;
        });
        tick.start();
        loop.exec();
        tick.stop();
        send(QEvent::MouseButtonRelease, origin, Qt::NoButton);

        // The first frames fill the pipeline: count from the third.
        std::vector<double> uiMs;
        int withPicture = 0;
        for (size_t s = 2; s < slotCpuNs.size(); ++s) {
            uiMs.push_back(double(slotCpuNs[s]) / 1e6);
            withPicture += slotPicture[s] ? 1 : 0;
        }
        const Percentiles ui = Percentiles::of(uiMs);
        const Percentiles paint = Percentiles::of(workerPaintMs);
        state.counters["frames"] = double(uiMs.size());
        state.counters["frames_with_new_picture"] = withPicture;
        state.counters["pictures"] = pictures;
        state.counters["ui_ms_mean"] = ui.mean;
        state.counters["ui_ms_p99"] = ui.p99;
        state.counters["ui_ms_max"] = ui.max;
        state.counters["worker_paint_ms_mean"] = paint.mean;
        state.counters["worker_paint_ms_p99"] = paint.p99;
    }
}
BENCHMARK(BM_DragTenSeconds)->Args({900, 600})->Args({1920, 1080})->Iterations(1)->Unit(benchmark::kMillisecond);

// The hover and click hit test over 2,500 markers.
void BM_FindPointAt(benchmark::State &state)
{
    OptimizationSurfaceInputs inputs = benchInputs();
    OptimizationSurfacePainter painter(inputs);
    std::vector<double> us;
    int n = 0;
    for (auto _ : state) {
        const QPointF at(100 + (n * 37) % 700, 100 + (n * 53) % 400);
        ++n;
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(painter.findPointAt(at, {900, 600}));
        us.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    const Percentiles p = Percentiles::of(us);
    state.counters["us_mean"] = p.mean;
    state.counters["us_p99"] = p.p99;
    state.counters["points"] = double(inputs.results->points().size());
}
BENCHMARK(BM_FindPointAt)->Iterations(2000)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace tavrin

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QApplication>(argc, argv);
}
