// The results panels at their sizes: the ranking of an optimisation of
// 10,000 trials (building its rows, turning a page of its table) and the
// equity chart of a 200,000-bar run repainted on every pointer move, with
// the line thinned per device pixel column beside the full path it stands
// for. Figures: mean, worst 1 % and worst, in milliseconds.

#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_type.h"
#include "app/quant/ziv/results/controllers/result_ranking.h"
#include "app/quant/ziv/results/controllers/ziv_equity_geometry.h"
#include "app/quant/ziv/results/result_table.h"
#include "app/quant/ziv/results/ziv_equity_chart.h"
#include "app/quant/ziv/ziv_result_report.h"
#include "bench/bench_terminal_process.h"
#include "bench/bench_time_windows.h"
#include "bench/qt_benchmark_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

void report(benchmark::State &state, const std::vector<double> &ms)
{
    const Percentiles s = Percentiles::of(ms);
    state.counters["ms_mean"] = s.mean;
    state.counters["ms_p99"] = s.p99;
    state.counters["ms_max"] = s.max;
}

// Beside the wall times: the UI thread's own processor time, which a busy
// machine does not stretch.
void reportProcessor(benchmark::State &state, const std::vector<double> &ms)
{
    const Percentiles s = Percentiles::of(ms);
    state.counters["cpu_ms_mean"] = s.mean;
    state.counters["cpu_ms_p99"] = s.p99;
}

// The process as the terminal has it when "我的策略" can show a run's
// results: started, signed in and its dashboard's fonts readied. Each
// bench prepares it before it times, so that a filtered run times alike.
void prepareAsSignedIn()
{
    static const bool prepared = [] {
        bench::prepareAsTheTerminalStarts();
        while (QuantDashboardType::prepareNext()) {
        }
        return true;
    }();
    (void)prepared;
}

// An optimisation of 100 x 100 trials with returns, drawdowns and equities.
const ZivResultReport &sweep()
{
    static const ZivResultReport made = [] {
        JsonArray trials;
        for (int i = 0; i < 10000; ++i) {
            const double wave = std::sin(i * 0.37) * 0.2 + (i % 17) * 0.001;
            trials.append(JsonObject{
                {u"trial"_s, QString::number(i + 1)},
                {u"parameters"_s, JsonObject{{u"fast"_s, QString::number(2 + i % 100)}, {u"slow"_s, QString::number(10 + i / 100)}}},
                {u"metrics"_s, JsonObject{{u"total_return"_s, QString::number(wave, 'f', 6)},
                                          {u"max_drawdown_ratio"_s, QString::number(0.05 + (i % 31) * 0.003, 'f', 6)},
                                          {u"final_equity"_s, QString::number(100000 + i * 7) + u".25"_s}}}});
        }
        const JsonObject optimization{{u"trials"_s, trials},
                                      {u"winner_parameters"_s, JsonObject{{u"fast"_s, u"50"_s}, {u"slow"_s, u"60"_s}}},
                                      {u"objective"_s, u"total_return"_s},
                                      {u"direction"_s, u"maximize"_s}};
        return ZivResultReport(ZivNativeReplay(u"r"_s, u"completed"_s, {}), JsonObject{{u"optimization"_s, optimization}},
                               {}, {}, {}, {}, u"run:1:engine"_s, {}, {});
    }();
    return made;
}

void BM_RankingBuild(benchmark::State &state)
{
    prepareAsSignedIn();
    // The report exists before the ranking is built from it: making it is
    // not the ranking's time.
    benchmark::DoNotOptimize(sweep().runId());
    std::vector<double> ms;
    std::vector<double> cpu;
    for (auto _ : state) {
        QElapsedTimer timer;
        const double cpuStart = threadCpuMs();
        timer.start();
        const ResultTableRows rows = resultRankingRows(sweep(), OptimizationMetric::totalReturn);
        // The texts of the first page, which the table shows at once.
        for (qsizetype i = 0; i < std::min<qsizetype>(rows.size(), 12); ++i)
            benchmark::DoNotOptimize(rows.cells(i));
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpu.push_back(threadCpuMs() - cpuStart);
    }
    report(state, ms);
    reportProcessor(state, cpu);
}
BENCHMARK(BM_RankingBuild)->Iterations(30)->Unit(benchmark::kMillisecond);

// Of which reading the trials out of the report.
void BM_RankingReadTrials(benchmark::State &state)
{
    prepareAsSignedIn();
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const std::vector<ZivResultTrial> trials = sweep().trials();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(trials.size());
    }
    report(state, ms);
}
BENCHMARK(BM_RankingReadTrials)->Iterations(30)->Unit(benchmark::kMillisecond);

// Page turns of the ranking table: the click, then what the event loop
// delivers (the layout and the paint it leaves), and with `grab` a second
// whole picture of the table.
void timePageTurns(benchmark::State &state, bool grab)
{
    prepareAsSignedIn();
    ResultTableRows rows = resultRankingRows(sweep(), OptimizationMetric::totalReturn);
    auto page = std::make_shared<qsizetype>(0);
    ResultTable table(std::move(rows), u"5000"_s, [](const QString &) {}, page);
    table.resize(900, 700);
    table.show();
    QCoreApplication::processEvents();
    std::vector<double> ms;
    std::vector<double> cpu;
    for (auto _ : state) {
        QToolButton *next = table.findChild<QToolButton *>(u"result-table-next"_s);
        QElapsedTimer timer;
        const double cpuStart = threadCpuMs();
        timer.start();
        next->click();
        QCoreApplication::processEvents();
        if (grab)
            table.grab();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpu.push_back(threadCpuMs() - cpuStart);
    }
    report(state, ms);
    reportProcessor(state, cpu);
}

// A page turn of the ranking table: the next page's rows built and laid out.
void BM_RankingPageTurn(benchmark::State &state)
{
    timePageTurns(state, true);
}
BENCHMARK(BM_RankingPageTurn)->Iterations(200)->Unit(benchmark::kMillisecond);

// A page turn as the terminal has it: the click, then the layout and the
// one paint it leaves, delivered as the event loop would. The bench above
// paints the table a second time (the grab), which the terminal never does.
void BM_RankingPageTurnShown(benchmark::State &state)
{
    timePageTurns(state, false);
}
BENCHMARK(BM_RankingPageTurnShown)->Iterations(200)->Unit(benchmark::kMillisecond);

JsonArray equityPoints(int count)
{
    JsonArray points;
    for (int i = 0; i < count; ++i) {
        const double equity = 100000 + 4000 * std::sin(i / 3000.0) + 900 * std::sin(i / 97.0) + i * 0.02;
        points.append(JsonObject{{u"timestamp_ns"_s, QString::number(1704067200LL + qint64(i) * 60) + u"000000000"_s},
                                 {u"equity"_s, QString::number(equity, 'f', 2)}});
    }
    return points;
}

// The chart of a 200,000-bar run, shown at `width`, in a process set up as
// the signed-in terminal's.
std::unique_ptr<ZivEquityChart> shownEquityChart(int width)
{
    prepareAsSignedIn();
    auto chart = std::make_unique<ZivEquityChart>(equityPoints(200000));
    chart->resize(width, 224);
    chart->show();
    QCoreApplication::processEvents();
    return chart;
}

// A pointer move over the chart of 200,000 points with the whole canvas
// forced to repaint (thinned per device pixel column), as the chart did
// before a move repainted only the markers' strips.
void BM_EquityHover(benchmark::State &state)
{
    const std::unique_ptr<ZivEquityChart> chart = shownEquityChart(int(state.range(0)));
    QWidget *canvas = chart->canvas();
    std::vector<double> ms;
    int step = 0;
    for (auto _ : state) {
        const double x = 50 + (step++ * 7) % (canvas->width() - 64);
        QElapsedTimer timer;
        timer.start();
        chart->hoverAt(x);
        canvas->repaint();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    report(state, ms);
}
BENCHMARK(BM_EquityHover)->Arg(900)->Arg(1800)->Iterations(600)->Unit(benchmark::kMillisecond);

// A pointer move as the chart has it: the canvas's move event, then the
// paint it leaves pending (the read-out and the strips of the old and the
// new marker), delivered as the event loop would.
void BM_EquityPointerMove(benchmark::State &state)
{
    const std::unique_ptr<ZivEquityChart> chart = shownEquityChart(int(state.range(0)));
    QWidget *canvas = chart->canvas();
    canvas->repaint();
    std::vector<double> ms;
    std::vector<double> cpu;
    int step = 0;
    for (auto _ : state) {
        const QPointF at(50 + (step++ * 7) % (canvas->width() - 64), canvas->height() / 2.0);
        QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QElapsedTimer timer;
        const double cpuStart = threadCpuMs();
        timer.start();
        QCoreApplication::sendEvent(canvas, &move);
        QCoreApplication::sendPostedEvents();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpu.push_back(threadCpuMs() - cpuStart);
    }
    report(state, ms);
    reportProcessor(state, cpu);
}
BENCHMARK(BM_EquityPointerMove)->Arg(900)->Arg(1800)->Iterations(600)->Unit(benchmark::kMillisecond);

// The same picture's line as the full path of every point, the cost the
// thinning removes.
void BM_EquityFullPath(benchmark::State &state)
{
    prepareAsSignedIn();
    const JsonArray points = equityPoints(200000);
    std::vector<double> values;
    for (const JsonValue &point : points)
        values.push_back(point.toObject().value(u"equity").toString().toDouble());
    QImage image(int(state.range(0)), 224, QImage::Format_ARGB32_Premultiplied);
    const ZivEquityGeometry geometry(values, QSizeF(image.size()));
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        std::vector<QPointF> line;
        line.reserve(values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            line.push_back(geometry.point(i));
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::blue, 1.7));
        painter.drawPolyline(line.data(), int(line.size()));
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    report(state, ms);
}
BENCHMARK(BM_EquityFullPath)->Arg(900)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrin

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QApplication>(argc, argv);
}
