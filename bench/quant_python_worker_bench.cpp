// The Python worker's cost per bar, measured where the cash run driver
// meets the worker: bars handed to the machine's python3 running our worker
// and SDK, the strategy's decision back, with a context that answers each
// request at once (no cash book, no journal). A run of 200,000 bars is
// delivered as the service delivers them (512 bars a delivery):
// - rare trades: a strategy that keeps a moving average and orders once
//   every 1,000 bars (goal: under 20 µs a bar amortised, batched);
// - an order every bar: one request round trip a bar (goal: under 100 µs).
// Each case runs batched (128 bars a message) and one bar a message (the
// earlier protocol use), in the same process. Prints the mean per bar of
// the whole run and the worst 1% of the deliveries' per-bar cost.
//
//   quant_python_worker_bench [bars]   (default 200,000)
//
// Note (Release, a shared 15-core machine under a load average of 7.7 to
// 12.5, 200,000 bars, three runs alternating with the code before the
// worker and the driver read before they sleep):
// - rare trades: batched mean 8.3 to 10.1 us a bar, worst 1% of deliveries
//   10.6 to 14.0 us a bar (before: 10.7 to 14.7, worst 15.0 to 18.7);
// - an order every bar: batched mean 28.0 to 44.8 us a bar, worst 1% 52.8
//   to 77.2 us (before: 59.7 to 91.0, worst 95.4 to 121.8); one bar a
//   message mean 41.7 to 57.7 us, worst 1% 60.3 to 72.3 us (before: 108.2
//   to 139.5, worst 163.5 to 179.4).

#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/run/quant_strategy_program.h"
#include "app/quant/adapters/service/quant_python_plan.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace tavrin;
using Clock = std::chrono::steady_clock;

constexpr qsizetype deliveryBars = 512;

const char *rareTrades = R"(from decimal import Decimal
from tavrin_trader.hosted import Strategy


class Rare(Strategy):
    def on_start(self, ctx):
        self.total = Decimal(0)
        self.count = 0

    def on_bar(self, ctx, bar):
        self.total += Decimal(bar["close"])
        self.count += 1
        if self.count % 1000 == 0:
            ctx.buy(f"b{self.count}", "1")
)";

const char *everyBar = R"(from tavrin_trader.hosted import Strategy


class Every(Strategy):
    def on_start(self, ctx):
        self.count = 0

    def on_bar(self, ctx, bar):
        self.count += 1
        ctx.buy(f"b{self.count}", "1")
)";

class AnsweringContext final : public QuantStrategyContext {
public:
    JsonObject request(const QString &, const JsonObject &) override
    {
        ++requests;
        return JsonObject{{QStringLiteral("result"), JsonObject{{QStringLiteral("status"), "accepted"}}}};
    }
    qint64 requests = 0;
};

JsonObject barAt(qint64 index)
{
    const QString open = QDateTime::fromSecsSinceEpoch(1767225600 + index * 60, Qt::UTC).toString(Qt::ISODate);
    const QString close = QDateTime::fromSecsSinceEpoch(1767225660 + index * 60, Qt::UTC).toString(Qt::ISODate);
    const QString price = QString::number(100 + index % 50) + QStringLiteral(".25");
    return JsonObject{{QStringLiteral("instrument_id"), "BTC-USDT"}, {QStringLiteral("timeframe"), "1m"},
                      {QStringLiteral("open_time"), open},           {QStringLiteral("close_time"), close},
                      {QStringLiteral("open"), price},               {QStringLiteral("high"), price},
                      {QStringLiteral("low"), price},                {QStringLiteral("close"), price},
                      {QStringLiteral("volume"), "2.5"},             {QStringLiteral("is_closed"), true}};
}

struct Figures {
    double meanMicros = 0;
    double worstPercentMicros = 0;
    qint64 requests = 0;
};

Figures run(const char *source, const char *className, qsizetype perMessage, qint64 bars)
{
    QTemporaryDir folder;
    QuantPythonPlan plan;
    plan.runId = QStringLiteral("run:1:1");
    plan.mode = QStringLiteral("backtest");
    plan.python = QStringLiteral("/usr/bin/python3");
    plan.worker = QStringLiteral(TAVRIN_BENCH_ASSETS "/worker/tavrin_worker.py");
    plan.sdkRoot = QStringLiteral(TAVRIN_BENCH_ASSETS "/sdk/src");
    plan.runDirectory = folder.filePath(QStringLiteral("run"));
    plan.source = source;
    plan.className = QString::fromLatin1(className);
    plan.instrument = JsonObject{{QStringLiteral("instrument_id"), "BTC-USDT"}};
    plan.timeframe = QStringLiteral("1m");
    plan.callbackTimeoutMs = 10000;
    plan.onOutput = [](const QString &) {};
    plan.onMessages = [](const QList<JsonObject> &) {};
    QuantPythonProgram program(plan, perMessage);
    AnsweringContext context;
    const auto none = [](qsizetype) {};
    // The worker's start and the strategy's on_start stay out of the figures.
    program.onCallbacks({QuantStrategyCall{QStringLiteral("warmup"), barAt(-1)}}, context, none, none);

    std::vector<double> perBar;
    Clock::duration total{};
    for (qint64 first = 0; first < bars; first += deliveryBars) {
        QList<QuantStrategyCall> calls;
        const qint64 count = std::min<qint64>(deliveryBars, bars - first);
        for (qint64 i = 0; i < count; ++i)
            calls.append(QuantStrategyCall{QStringLiteral("bar"), barAt(first + i)});
        const Clock::time_point start = Clock::now();
        program.onCallbacks(calls, context, none, none);
        const Clock::duration spent = Clock::now() - start;
        total += spent;
        perBar.push_back(std::chrono::duration<double, std::micro>(spent).count() / double(count));
    }
    program.onCallback(QuantStrategyCall{QStringLiteral("stop"), {}}, context);
    program.kill();
    program.release();
    std::sort(perBar.begin(), perBar.end());
    Figures figures;
    figures.meanMicros = std::chrono::duration<double, std::micro>(total).count() / double(bars);
    figures.worstPercentMicros = perBar.at(std::min(perBar.size() - 1, perBar.size() * 99 / 100));
    figures.requests = context.requests;
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const qint64 bars = argc > 1 ? QString::fromLatin1(argv[1]).toLongLong() : 200000;
    struct Case {
        const char *name;
        const char *source;
        const char *className;
        double goal;
    };
    for (const Case &row : {Case{"rare trades", rareTrades, "Rare", 20}, Case{"an order every bar", everyBar, "Every", 100}}) {
        for (const qsizetype perMessage : {QuantPythonProgram::defaultCallbacksPerMessage, qsizetype(1)}) {
            const Figures figures = run(row.source, row.className, perMessage, bars);
            std::printf("%-20s %3lld bars/message: mean %7.2f us/bar, worst 1%% of deliveries %7.2f us/bar, "
                        "%lld requests (goal < %.0f us)\n",
                        row.name, static_cast<long long>(perMessage), figures.meanMicros, figures.worstPercentMicros,
                        static_cast<long long>(figures.requests), row.goal);
            std::fflush(stdout);
        }
    }
    return 0;
}
