/*
 * Takes a prepared live run through the Python runner and hands the orders the strategy asks for
 * to the order layer. The shared run carries the state between them: its model and recovery are
 * replaced here before the runner is bound and the account read, and its generation and bar
 * duration then govern the trading part. Each stage is awaited before the next begins.
 */
#include "python_step.h"

#include "app/quant/presentation/live/quant_live_orders.h"
#include "app/quant/presentation/live/quant_live_python.h"
#include "app/utils/clock/clock.h"
#include "helpers/live_backend_harness/live_run_scene.h"

namespace tavrin::test {

namespace {

using namespace Qt::StringLiterals;

// A flat bar: one price serves as open, high, low and close.
QuantLiveMarketEvent closedBar(qint64 closeMs, const QString &close)
{
    return {u"live.0"_s, closeMs,
            JsonObject{{u"open"_s, close}, {u"high"_s, close}, {u"low"_s, close}, {u"close"_s, close},
                       {u"volume"_s, "10"}}};
}

// Looks the run up by its id in the service's list; 0 means that no such run is listed or that its
// pid is not an integer.
qint64 workerGroup(const QuantApplicationService &service, const QString &runId)
{
    for (const JsonValue &run : service.runs()) {
        if (run.toObject().value(u"run_id").toString() == runId)
            return run.toObject().value(u"pid").asNumber().toInt64().value_or(0);
    }
    return 0;
}

} // namespace

QCoro::Task<void> pythonStep(std::shared_ptr<QuantLiveRun> run, std::shared_ptr<QuantApplicationService> service,
                             QString source, bool trade, std::function<void(const QString &)> say)
{
    // The model of a Python project: its bars; the runner adds its entry.
    run->model = JsonObject{{u"context"_s, LiveRunScene::linearMargin()},
                            {u"nodes"_s, JsonArray{JsonObject{{u"id"_s, "bars1"}, {u"kind"_s, "bars"}}}}};
    const auto python = std::make_shared<QuantLivePython>(u"Live"_s, std::nullopt,
                                                          JsonObject{{u"strategy.py"_s, source}}, service, JsonObject(),
                                                          QuantLivePython::Guard());
    // The digest goes into a copy, so the recovery is built from a model that includes it while
    // run->model stays without it.
    JsonObject identity = run->model;
    identity.insert(u"python_snapshot"_s, python->identityDigest());
    run->recovery.emplace(run->positionsMonitor.journalStore(), LiveRunScene::recoveryRun(identity));
    auto binding = python->bind(run);
    co_await std::move(binding);
    auto refreshing = QuantLiveOrders::refreshSnapshot(run);
    co_await std::move(refreshing);
    if (!trade)
        co_return;

    const qint64 now = Clock::current().nowMs();
    // Rounds down to the latest bar boundary. With now = 125000 and bars of 60000 ms, close is
    // 120000, the start time passed below is 0, the warm-up bar closes at 60000 and the live one
    // at 120000.
    const qint64 close = now - now % run->durationMs;
    auto launching = python->start(run->runGeneration, close - 2 * run->durationMs);
    co_await std::move(launching);
    // The run id is dereferenced, so this has to follow the awaited start.
    say(u"group: "_s + QString::number(workerGroup(*service, *python->runId())));
    // The result of the warm-up bar is discarded; only intents from the live bar are executed.
    auto warming = python->bar(closedBar(close - run->durationMs, u"1.1"_s), true);
    co_await std::move(warming);
    auto delivering = python->bar(closedBar(close, u"1.2"_s), false);
    const QList<QuantLiveIntent> intents = co_await std::move(delivering);
    for (const QuantLiveIntent &intent : intents) {
        auto executing = QuantLiveOrders::execute(run, intent, run->runGeneration);
        co_await std::move(executing);
    }
    auto stopping = python->stop();
    co_await std::move(stopping);
}

} // namespace tavrin::test
