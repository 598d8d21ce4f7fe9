// A live Python run's cost per closed bar at the host: one bar record
// handed to the live session of a run launched as the service launches it
// (the machine's python3 with our worker and SDK, the run's journal flushed
// for every callback), until the callback has committed. Warm-up bars (the
// strategy plots and its order is refused) and live bars (it plots and
// queues a buy) are timed apart: this is the worker's share of a live
// start's warm-up and of each poll that trades. No goal is set; the figures
// tell what a 1,000-bar warm-up costs.
//
//   quant_python_live_bar_bench [bars]   (default 1,000 of each)

#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/adapters/service/quant_python_plan.h"
#include "app/quant/adapters/service/quant_python_runtime.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <QCoroTask>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace tavrin;
using Clock = std::chrono::steady_clock;

// Each bar makes the same two requests, a plot and then a buy, in both phases. Catching
// RequestError lets the callback finish normally when the buy is refused, as on warm-up bars;
// uncaught, it would leave on_bar as an exception. The text is Python, so its indentation is part
// of the program.
const char *source = R"(from tavrin_trader.hosted import RequestError, Strategy


class Live(Strategy):
    def on_bar(self, ctx, bar):
        ctx.plot("close", bar["close"])
        try:
            ctx.buy("b", "1")
        except RequestError:
            pass
)";

// Builds a flat one-minute bar, with one price for open, high, low and close. Index 60 opens at
// 01:00 UTC on 2026-01-01, closes at 01:01 and costs "110.25" (100 + 60 % 50). Each close time is
// the next index's open time, so consecutive indexes leave no gap.
JsonObject barRecord(qint64 index, bool warmup)
{
    const QDateTime open = QDateTime::fromSecsSinceEpoch(1767225600 + index * 60, Qt::UTC);
    const QString price = QString::number(100 + index % 50) + QStringLiteral(".25");
    return JsonObject{{QStringLiteral("instrument_id"), "EURUSD"},  {QStringLiteral("timeframe"), "1m"},
                      {QStringLiteral("open_time"), open.toString(Qt::ISODate)},
                      {QStringLiteral("close_time"), open.addSecs(60).toString(Qt::ISODate)},
                      {QStringLiteral("open"), price},              {QStringLiteral("high"), price},
                      {QStringLiteral("low"), price},               {QStringLiteral("close"), price},
                      {QStringLiteral("volume"), "10"},             {QStringLiteral("is_closed"), true},
                      {QStringLiteral("is_warmup"), warmup}};
}

// Blocks until the coroutine finishes by running a nested Qt event loop, so main can stay
// sequential. It needs the QCoreApplication to exist first. The task is moved because QCoro tasks
// cannot be copied.
template <typename T>
T wait(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// Takes the values by copy, as it sorts them. The worst 1% figure is the value at index size * 99
// / 100 of the ascending list: for 1,000 bars that is index 990, the smallest of the ten slowest.
void report(const char *name, std::vector<double> millis)
{
    double total = 0;
    for (const double value : millis)
        total += value;
    std::sort(millis.begin(), millis.end());
    std::printf("%-12s %zu bars: mean %6.2f ms, worst 1%% %6.2f ms, whole %7.1f ms\n", name, millis.size(),
                total / double(millis.size()), millis.at(std::min(millis.size() - 1, millis.size() * 99 / 100)), total);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const qint64 bars = argc > 1 ? QString::fromLatin1(argv[1]).toLongLong() : 1000;
    // Declared before the runtime, so it is destroyed, and the run's files deleted, after the
    // runtime is gone.
    QTemporaryDir folder;
    const std::shared_ptr<QuantPythonRuntime> runtime = createQuantPythonRuntime();
    QuantPythonPlan plan;
    plan.runId = QStringLiteral("livepy:1");
    plan.mode = QStringLiteral("live");
    plan.python = QStringLiteral("/usr/bin/python3");
    plan.worker = QStringLiteral(TAVRIN_BENCH_ASSETS "/worker/tavrin_worker.py");
    plan.sdkRoot = QStringLiteral(TAVRIN_BENCH_ASSETS "/sdk/src");
    plan.runDirectory = folder.filePath(QStringLiteral("runs/livepy%3A1"));
    plan.source = source;
    plan.className = QStringLiteral("Live");
    plan.instrument = JsonObject{{QStringLiteral("instrument_id"), "EURUSD"}};
    plan.timeframe = QStringLiteral("1m");
    // The same instant as the open time of bar 0 in barRecord.
    plan.startTime = QDateTime::fromSecsSinceEpoch(1767225600, Qt::UTC);
    const JsonObject assets = quantHostAssets();
    for (const QStringView name : {u"schema", u"methods", u"python-api", u"policy"})
        plan.assets.insert(name.toString(), assets.value(name));
    plan.capabilities = {QStringLiteral("account.read"), QStringLiteral("orders.write"), QStringLiteral("plots.write")};
    plan.record = JsonObject{{QStringLiteral("schema_version"), 1},
                             {QStringLiteral("run_id"), plan.runId},
                             {QStringLiteral("strategy_id"), plan.runId},
                             {QStringLiteral("source_sha256"), QString(64, u'0')},
                             {QStringLiteral("parameters_sha256"), QString(64, u'0')},
                             {QStringLiteral("binding_id"), "bundle:bench"},
                             {QStringLiteral("dataset_id"), "trading-api:bound"},
                             {QStringLiteral("model"), "cash-long-ohlcv/1"},
                             {QStringLiteral("state"), "CREATED"}};
    // Messages and output are dropped, so handling them adds nothing to the timings.
    plan.onMessages = [](const QList<JsonObject> &) {};
    plan.onOutput = [](const QString &) {};
    // launch is handed only the run's record, so the plan is registered beforehand.
    runtime->registerPlan(plan);
    QuantRunSnapshot run;
    run.record = plan.record;
    const std::shared_ptr<QuantRuntimeSession> running = wait(runtime->launch(run));
    // The launch result is kept for stopping and cleaning up; bars go through this second handle,
    // looked up by run id.
    const std::shared_ptr<QuantLiveRunSession> session = runtime->session(plan.runId);
    if (!session) {
        std::printf("no live session\n");
        return 1;
    }
    // Built once, outside the timed part, and passed unchanged with every bar, so queued buys
    // never alter the equity or cash.
    const JsonObject account{{QStringLiteral("equity"), "1000"}, {QStringLiteral("cash"), "900"}};
    std::vector<double> warm;
    std::vector<double> live;
    qsizetype queued = 0;
    // With 1,000 bars, indexes 0 to 999 are warm-up and 1,000 to 1,999 live. The index runs on
    // across the switch, so bar times stay contiguous.
    for (qint64 i = 0; i < 2 * bars; ++i) {
        const bool warmup = i < bars;
        const Clock::time_point start = Clock::now();
        // The time includes building the bar record and the nested event loop, not just the
        // worker's callback.
        queued += wait(session->deliver(barRecord(i, warmup), account)).size();
        (warmup ? warm : live).push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    report("warm-up", warm);
    report("live", live);
    std::printf("queued orders %lld (one a live bar)\n", static_cast<long long>(queued));
    wait(running->stop());
    wait(running->cleanup());
    return 0;
}
