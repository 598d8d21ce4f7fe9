// The run monitor over a week of 1-second events: each second brings a
// wallet reading to the equity curve, a line to the run log and a batch to
// the live chart (a quote and a closed bar with the engine's values for
// them, so that the bar list reaches its cap after 20,000 s). The goals:
// the curve, the log and the chart stay at their caps (4,096 points, 1,000
// entries, 20,000 candles), and an event of the last hour costs within 10 %
// of one of the first hour. Then the chart's projection over 20,000
// candles: under 2 ms.
//
// Figures: the mean and the worst 1 % (the 99th percentile) of the events
// of the first and the last hour, their ratio, the resident memory after
// the first hour, after six hours (every cap reached) and at the end.
//
// Note (Release, a shared 15-core machine):
// - the week, at load average 5 to 12: every cap held (4,096 points, 1,000
//   entries, 20,000 candles and values, 121 quote samples); an event of the
//   first hour mean 20 to 28 us, worst 1 % 46 to 62 us; of the last hour
//   mean 18 us, worst 1 % 20 to 27 us (0.65 to 0.93 of the first hour); at
//   load 40 the first hour mean 36 us, the last 20 us;
//   resident memory 21 MB after an hour, 38 MB after six hours, 38.5 MB at
//   the end. Before equal column announcements shared one layout, every
//   sample held its own copy of the columns: 118 MB at the end.
// - the projection of 20,000 candles: mean 0.36 to 0.63 ms, worst 1 % 1.0
//   to 1.9 ms at load average 11 to 12 (4.2 to 5.4 ms, worst 1 % 6.8 to
//   8.7 ms, beside it while every projection wrote every candle again). A
//   projection now leaves the candles that still hold what the last one
//   wrote; one that writes all 20,000 (the first, or after a new plan)
//   took 2.7 to 3.0 ms at load 6 to 9, memory-bound (a candle's fields
//   span five cache lines, its values three more). It took 16.5 ms while
//   each batch's announcement was a new layout and the values were found
//   through a search of each candle's keys.
// - with a KDJ (the native projection per candle): mean 8.6 to 9.0 ms;
//   72 to 97 ms while that projection read the columns again for every
//   candle.

#include "app/quant/presentation/live/quant_live_chart.h"
#include "app/quant/presentation/live/quant_monitor_equity.h"
#include "app/quant/presentation/live/quant_monitor_logs.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/reactive/listener_list.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <numeric>
#include <vector>

#include "qt_benchmark_main.h"

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

constexpr qint64 kWeekSeconds = 7 * 24 * 3600;
constexpr qint64 kHour = 3600;
constexpr qint64 kStartMs = 1714953600000; // 2024-05-06T00:00:00Z
constexpr qint64 kMinute = 60000;

// Resident memory in KiB.
double residentKib()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4 : 0;
}

JsonObject column(const char *node, const char *port, const char *kind, JsonObject settings = {})
{
    return JsonObject{{u"node"_s, QString::fromUtf8(node)}, {u"port"_s, QString::fromUtf8(port)},
                      {u"kind"_s, QString::fromUtf8(kind)}, {u"settings"_s, settings}, {u"inputs"_s, JsonObject()}};
}

JsonObject studyNode(const char *id, const char *kind)
{
    return JsonObject{{u"id"_s, QString::fromUtf8(id)}, {u"kind"_s, QString::fromUtf8(kind)}, {u"settings"_s, JsonObject()}};
}

// A model with the studies the chart draws on the bars source: an RSI, a
// MACD, bands and two SMAs (eleven columns); with `oscillator` also a KDJ,
// which the native projection takes.
struct ChartModel {
    std::shared_ptr<const JsonObject> model;
    JsonArray columns;

    explicit ChartModel(bool oscillator)
    {
        JsonArray nodes{JsonObject{{u"id"_s, u"bars"_s}, {u"kind"_s, u"bars"_s}, {u"settings"_s, JsonObject{{u"dataset"_s, u"live.0"_s}}}},
                        JsonObject{{u"id"_s, u"quotes"_s}, {u"kind"_s, u"quotes"_s}, {u"settings"_s, JsonObject{{u"dataset"_s, u"live.1"_s}}}}};
        JsonArray wires;
        for (const auto &[id, kind] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"rsi1", "rsi"}, {"macd1", "macd"}, {"boll1", "boll"}, {"sma20", "sma"}, {"sma60", "sma"}, {"kdj1", "kdj"}}) {
            nodes.append(studyNode(id, kind));
            wires.append(JsonObject{{u"from"_s, u"bars"_s}, {u"to"_s, QString::fromUtf8(id)}});
        }
        model = std::make_shared<const JsonObject>(JsonObject{{u"nodes"_s, nodes}, {u"wires"_s, wires}});
        const auto period = [](const char *p) { return JsonObject{{u"period"_s, QString::fromUtf8(p)}}; };
        for (const JsonObject &c :
             {column("rsi1", "value", "rsi", period("14")), column("macd1", "line", "macd", {{u"fast"_s, u"12"_s}, {u"slow"_s, u"26"_s}, {u"signal"_s, u"9"_s}}),
              column("macd1", "macd_line", "macd"), column("macd1", "signal_line", "macd"), column("macd1", "signal", "macd"),
              column("macd1", "histogram", "macd"), column("boll1", "middle", "boll"), column("boll1", "upper", "boll"),
              column("boll1", "lower", "boll"), column("sma20", "value", "sma", period("20")),
              column("sma60", "value", "sma", period("60"))})
            columns.append(c);
        if (oscillator) {
            for (const char *port : {"k", "d", "j"})
                columns.append(column("kdj1", port, "kdj"));
        }
    }

    // The engine's reply for one batch: the columns and the newest values.
    JsonObject reply(qint64 step) const
    {
        JsonArray values;
        for (qsizetype c = 0; c < columns.size(); ++c)
            values.append(QString::number(100 + (step + c) % 50) + u".25"_s);
        return JsonObject{{u"chart_columns"_s, columns}, {u"chart_sample"_s, JsonObject{{u"values"_s, values}}}};
    }
};

const QList<QuantLiveSource> kSources{{u"live.0"_s, u"BTCUSDT"_s, u"1m"_s}, {u"live.1"_s, u"BTCUSDT"_s, u"rt"_s}};

QList<QuantLiveMarketEvent> batch(qint64 step)
{
    const QString price = QString::number(43000 + step % 700) + u".5"_s;
    return {{u"live.1"_s, kStartMs + step * 1000, JsonObject{{u"close"_s, price}}},
            {u"live.0"_s, kStartMs + (step + 1) * kMinute,
             JsonObject{{u"open"_s, price}, {u"high"_s, price}, {u"low"_s, price}, {u"close"_s, price}, {u"volume"_s, u"3"_s}}}};
}

struct Spread {
    double meanUs = 0;
    double p99Us = 0;
};

Spread spread(std::vector<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    if (ns.empty())
        return {};
    return {double(std::accumulate(ns.begin(), ns.end(), qint64(0))) / double(ns.size()) * 1e-3,
            double(ns[ns.size() * 99 / 100]) * 1e-3};
}

void BM_WeekOfOneSecondEvents(benchmark::State &state)
{
    for (auto _ : state) {
        EventBus bus;
        qint64 nowMs = kStartMs;
        QuantMonitorEquityAccount account{true, u"W1"_s, 100, std::nullopt};
        ListenerList<> wallet;
        QuantMonitorEquity equity(QuantMonitorEquity::Options{
            .read = [&] { return account; },
            .follow = [&](std::function<void()> listener) { return wallet.subscribe(std::move(listener)); },
            .nowMs = [&] { return nowMs; }});
        QuantMonitorLogs::Options logOptions;
        logOptions.bus = &bus;
        logOptions.now = [&] { return QDateTime::fromMSecsSinceEpoch(nowMs); };
        QuantMonitorLogs logs(std::move(logOptions));
        const ChartModel model(false);
        QuantLiveChart chart;
        chart.reset(model.model, kSources);

        std::vector<qint64> total(static_cast<std::size_t>(kWeekSeconds));
        std::vector<qint64> parts[3];
        for (auto &part : parts)
            part.reserve(std::size_t(2 * kHour));
        double rssHour = 0, rssSixHours = 0;
        QElapsedTimer timer;
        for (qint64 step = 0; step < kWeekSeconds; ++step) {
            // The inputs are made outside the measurement: they are the
            // account monitor's, the executor's and the engine's work.
            nowMs = kStartMs + step * 1000;
            account.equity = Decimal::parse(QString::number(100000 + (step * 37) % 5000) + u".125"_s);
            const QString line = u"BTCUSDT / 1m · "_s + QString::number(step % 3) + u" 个信号"_s;
            const QList<QuantLiveMarketEvent> events = batch(step);
            const JsonObject reply = model.reply(step);
            const bool sampled = step < kHour || step >= kWeekSeconds - kHour;

            timer.start();
            wallet.notify();
            const qint64 afterEquity = timer.nsecsElapsed();
            logs.add(QuantReplayLogCategory::runtime, u"模型已执行"_s, line);
            const qint64 afterLogs = timer.nsecsElapsed();
            chart.accept(events, reply);
            const qint64 afterChart = timer.nsecsElapsed();
            total[std::size_t(step)] = afterChart;
            if (sampled) {
                parts[0].push_back(afterEquity);
                parts[1].push_back(afterLogs - afterEquity);
                parts[2].push_back(afterChart - afterLogs);
            }
            if (step == kHour - 1)
                rssHour = residentKib();
            if (step == 6 * kHour - 1)
                rssSixHours = residentKib();
        }
        const auto hour = [&](std::size_t from) {
            return spread(std::vector<qint64>(total.begin() + std::ptrdiff_t(from), total.begin() + std::ptrdiff_t(from + kHour)));
        };
        const Spread first = hour(0);
        const Spread last = hour(std::size_t(kWeekSeconds - kHour));
        const Spread week = spread(total);
        state.counters["first_hour_mean_us"] = first.meanUs;
        state.counters["first_hour_p99_us"] = first.p99Us;
        state.counters["last_hour_mean_us"] = last.meanUs;
        state.counters["last_hour_p99_us"] = last.p99Us;
        state.counters["last_over_first"] = last.meanUs / first.meanUs;
        state.counters["week_mean_us"] = week.meanUs;
        state.counters["week_p99_us"] = week.p99Us;
        const char *names[3] = {"equity", "logs", "chart"};
        for (int p = 0; p < 3; ++p) {
            const std::size_t half = parts[p].size() / 2;
            const Spread a = spread(std::vector<qint64>(parts[p].begin(), parts[p].begin() + std::ptrdiff_t(half)));
            const Spread b = spread(std::vector<qint64>(parts[p].begin() + std::ptrdiff_t(half), parts[p].end()));
            state.counters[std::string(names[p]) + "_first_us"] = a.meanUs;
            state.counters[std::string(names[p]) + "_last_us"] = b.meanUs;
        }
        state.counters["points"] = double(equity.points().size());
        state.counters["log_entries"] = double(logs.logs().size());
        state.counters["candles"] = double(chart.candleCount(u"live.0"_s));
        state.counters["bar_samples"] = double(chart.sampleTimes(u"live.0"_s).size());
        state.counters["quote_samples"] = double(chart.candleCount(u"live.1"_s));
        state.counters["rss_1h_kib"] = rssHour;
        state.counters["rss_6h_kib"] = rssSixHours;
        state.counters["rss_end_kib"] = residentKib();
        state.SetLabel(equity.points().size() == QuantMonitorEquity::maximumPoints
                               && logs.logs().size() == QuantMonitorLogs::maximumEntries
                               && chart.candleCount(u"live.0"_s) == QuantLiveChart::maximumCandles
                           ? "at the caps"
                           : "NOT at the caps");
    }
}
BENCHMARK(BM_WeekOfOneSecondEvents)->Iterations(1)->Unit(benchmark::kSecond);

// The chart panel's projection of 20,000 stored candles, each with its
// engine values; with an oscillator the native projection runs per candle.
void projectCandles(benchmark::State &state, bool oscillator)
{
    const ChartModel model(oscillator);
    QuantLiveChart chart;
    chart.reset(model.model, kSources);
    for (qint64 step = 0; step < QuantLiveChart::maximumCandles; ++step)
        chart.accept({batch(step).back()}, model.reply(step));
    const KLineList candles = *chart.candles(u"BTCUSDT"_s, u"1m"_s, {});
    std::vector<qint64> ns;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        chart.project(candles, u"BTCUSDT"_s, u"1m"_s);
        ns.push_back(timer.nsecsElapsed());
    }
    const Spread figures = spread(ns);
    state.counters["mean_us"] = figures.meanUs;
    state.counters["p99_us"] = figures.p99Us;
    state.counters["candles"] = double(candles.size());
    state.SetLabel(candles.back()->rsi ? "values written" : "NO values");
}

void BM_ProjectTwentyThousandCandles(benchmark::State &state)
{
    projectCandles(state, false);
}
BENCHMARK(BM_ProjectTwentyThousandCandles)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_ProjectTwentyThousandCandlesWithAnOscillator(benchmark::State &state)
{
    projectCandles(state, true);
}
BENCHMARK(BM_ProjectTwentyThousandCandlesWithAnOscillator)->Iterations(50)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrin

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QCoreApplication>(argc, argv);
}
