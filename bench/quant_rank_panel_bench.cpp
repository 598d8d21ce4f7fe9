// The sample ranking panel over the 858 combinations of the optimisation
// demonstration set, software raster: one build (every combination ranked
// by the metric afresh, the list made, laid out at 360 x 600 and its rows
// in view painted), as each rebuild of the panel does it. Goal: under 3 ms.
// Counters: mean and worst 1%, in milliseconds of wall time and of the UI
// thread's processor time.

#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_optimization_selection.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_rank_panel.h"

#include "bench_time_windows.h"
#include "qt_benchmark_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

using namespace tavrin;

void report(benchmark::State &state, const char *name, std::vector<double> &values)
{
    std::sort(values.begin(), values.end());
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
    const std::size_t worst = std::min(values.size() - 1, std::size_t(double(values.size()) * 0.99));
    state.counters[std::string(name) + "_ms"] = mean;
    state.counters[std::string(name) + "_worst1pct_ms"] = values[worst];
}

void BM_RankPanelBuild(benchmark::State &state)
{
    QuantOptimizationSelection selection;
    if (selection.results()->points().size() != 858)
        state.SkipWithError("the demonstration set is not 858 points");
    // Alternating metrics, so that no ranking is the one before.
    const OptimizationMetric metrics[2] = {OptimizationMetric::sharpeRatio, OptimizationMetric::totalReturn};
    QImage canvas(360, 600, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> wall;
    std::vector<double> ui;
    int turn = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpu = threadCpuMs();
        QuantRankPanel panel(selection.results(), metrics[turn++ % 2], selection.selectedPointId(), {});
        panel.resize(canvas.size());
        QPainter painter(&canvas);
        panel.render(&painter);
        painter.end();
        ui.push_back(threadCpuMs() - cpu);
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(canvas.constBits());
    }
    report(state, "build_wall", wall);
    report(state, "build_ui", ui);
}
BENCHMARK(BM_RankPanelBuild)->Unit(benchmark::kMillisecond)->Iterations(400);

} // namespace

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QApplication>(argc, argv);
}
