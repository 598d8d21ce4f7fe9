/*
 * Runs a Python strategy against the back end under a virtual clock and checks what its worker,
 * orders and logs do. `startAndOpen` chains the usual path: build a runner, start the executor,
 * then move time past the next minute's close and poll, so that the strategy opens a position.
 * Time moves only when these helpers advance it, so a wait that depends on the clock must go
 * through `drive`, `advanceUntil` or `pollNextClose`.
 */
#include "live_python_run_fixture.h"

#include "app/utils/errors/exceptions.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/utils/json/json_parser.h"
#include "helpers/live_backend_harness/live_python_host.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>

namespace tavrin::test {

using namespace Qt::StringLiterals;

// The last step puts the clock two seconds into the next minute. From 25000 ms into a minute it
// advances 60000 - 25000 + 2000 = 37000 ms, which lands 2000 ms after the close.
void LivePythonRunFixture::SetUp()
{
    // The base comes first: the account, positions, logs and clock used below belong to it.
    LiveRunFixture::SetUp();
    // The backtest composition of a Python project: one bars source.
    composition = std::make_unique<StrategyComposition>(u"P1"_s);
    CompositionNodeEditing::add(*composition, u"bars"_s);
    CompositionContextConfiguration::configure(*composition, u"symbol"_s, u"EURUSD"_s);
    CompositionContextConfiguration::configure(*composition, u"timeframe"_s, u"1m"_s);
    CompositionContextConfiguration::configureProductScope(*composition, u"fixed"_s);
    // The account trades EURUSD on margin; the worker names each quantity.
    CompositionContextConfiguration::configureMargin(*composition, true, u"100"_s, u"1"_s);
    service = openLivePythonHost(host.path(), QDir::cleanPath(test::dataPath(u"../../assets/quant_host"_s)));
    executor = std::make_unique<QuantLiveExecution>(*positions, product, *logs, engine.call());
    runTask(account->refreshOrders());
    // The back end's last few candles only: a short warm-up.
    script(u"market/kline-list"_s, [](const BrokerCall &, const Forward &forward) {
        JsonObject envelope = Json::parse(forward().body).asObject();
        const JsonArray bars = envelope.value(u"data").toArray();
        // Keeps at most six bars. With 500 the loop starts at 494; with 4 the signed difference is
        // -2, so it starts at 0 and keeps them all.
        JsonArray last;
        for (qsizetype i = std::max<qsizetype>(0, bars.size() - 6); i < bars.size(); ++i)
            last.append(bars.at(i));
        envelope.insert(u"data"_s, last);
        return BackendResponse::json(envelope);
    });
    // Just after a minute's close, so that the back end has closed bars.
    clock.advanceBy(std::chrono::milliseconds(60000 - clock.nowMs() % 60000 + 2000));
}

void LivePythonRunFixture::TearDown()
{
    // The executor stops while the host service still exists, since its worker runs there. The
    // service shuts down next, and the base, whose positions and logs the executor refers to, goes
    // last.
    if (executor)
        drive(executor->stop(), workerStep);
    executor.reset();
    runTask(service->shutdown());
    service.reset();
    composition.reset();
    LiveRunFixture::TearDown();
}

std::shared_ptr<QuantLivePython> LivePythonRunFixture::runner(const QString &source, int callbackTimeoutMs)
{
    return std::make_shared<QuantLivePython>(u"Live"_s, std::nullopt, JsonObject{{u"strategy.py"_s, source}}, service,
                                             JsonObject(), QuantLivePython::Guard(),
                                             QuantLivePython::Options{.callbackTimeoutMs = callbackTimeoutMs});
}

// The check doesn't end the test, so a caller that needs a running executor asks `running()`
// itself, as `startAndOpen` does.
void LivePythonRunFixture::start(const std::shared_ptr<QuantLivePython> &python)
{
    EXPECT_EQ(drive(executor->start(*composition, u"Python 均线"_s, python), workerStep), QString());
}

QStringList LivePythonRunFixture::logged(const QString &title) const
{
    // Sorts a copy by sequence, so the result doesn't depend on the order in which the log keeps
    // its lines.
    QList<QuantReplayLog> lines(logs->logs().begin(), logs->logs().end());
    std::sort(lines.begin(), lines.end(), [](const auto &a, const auto &b) { return a.sequence < b.sequence; });
    QStringList found;
    for (const QuantReplayLog &line : lines) {
        if (line.title == title)
            found.append(line.message);
    }
    return found;
}

QString LivePythonRunFixture::lastLog(const QString &title) const
{
    const QStringList lines = logged(title);
    return lines.isEmpty() ? QString() : lines.last();
}

void LivePythonRunFixture::pollNextClose(const std::function<void()> &meanwhile)
{
    // Passed to `waitUntil`, so `meanwhile` runs on every check, before the executor is asked
    // whether requests are still in flight.
    const auto idle = [&] {
        if (meanwhile)
            meanwhile();
        return !executor->inFlight();
    };
    const qint64 now = clock.nowMs();
    // One second after the next close: from 2000 ms into a minute the target is 61000 ms, reached
    // in 118 steps of 500 ms. The last step is cut short if needed, so the clock lands exactly on
    // the target.
    const qint64 target = now - now % 60000 + 61000;
    while (clock.nowMs() < target) {
        clock.advanceBy(std::chrono::milliseconds(std::min<qint64>(500, target - clock.nowMs())));
        ASSERT_TRUE(waitUntil(idle));
    }
    bool done = false;
    QString failure;
    // The coroutine takes pointers as parameters instead of capturing. Parameters are copied into
    // its frame, while captures would be lost with the temporary lambda at the end of this
    // statement.
    auto polling = [](QuantLiveExecution *live, bool *finished, QString *text) -> QCoro::Task<void> {
        try {
            co_await live->poll();
        } catch (const std::exception &error) {
            *text = exceptionText(error);
        }
        *finished = true;
    }(executor.get(), &done, &failure);
    // Time moves only while the poll is unfinished, so its time limits can run out but no extra
    // time passes afterwards.
    ASSERT_TRUE(waitUntil([&] {
        if (meanwhile)
            meanwhile();
        if (!done)
            clock.advanceBy(workerStep);
        return done;
    }, 60000));
    ASSERT_EQ(failure, QString());
    // Requests that the poll started must finish too, so callers see their effects.
    ASSERT_TRUE(waitUntil(idle));
}

bool LivePythonRunFixture::advanceUntil(const std::function<bool()> &condition)
{
    // The condition is checked before time moves, so one that already holds costs no virtual time.
    return waitUntil([&] {
        if (condition())
            return true;
        clock.advanceBy(workerStep);
        return false;
    });
}

// Reads the service's list afresh on each call, so waiting code sees the state change; an unknown
// id gives an empty object.
JsonObject LivePythonRunFixture::runRecord(const QString &runId) const
{
    for (const JsonValue &run : service->runs()) {
        if (run.toObject().value(u"run_id").toString() == runId)
            return run.toObject();
    }
    return {};
}

JsonObject LivePythonRunFixture::endedRun(const QString &runId)
{
    // An end state alone is not enough: a FAILED run whose clean-up is unconfirmed keeps waiting.
    // On a timeout the test fails, and the record is returned as it stands.
    EXPECT_TRUE(advanceUntil([&] {
        const JsonObject run = runRecord(runId);
        const QString state = run.value(u"state").toString();
        return (state == u"FAILED" || state == u"STOPPED" || state == u"COMPLETED")
               && run.value(u"cleanup_confirmed") == JsonValue(true);
    }));
    return runRecord(runId);
}

qint64 LivePythonRunFixture::workerGroup(const QString &runId) const
{
    // The worker's recorded pid serves as its process group id. A number without a 64-bit value
    // becomes 0, which the check in `startAndOpen` rejects.
    return runRecord(runId).value(u"pid").asNumber().toInt64().value_or(0);
}

LivePythonRunFixture::Opened LivePythonRunFixture::startAndOpen(const QString &source, int callbackTimeoutMs)
{
    Opened opened;
    opened.python = runner(source, callbackTimeoutMs);
    start(opened.python);
    EXPECT_TRUE(executor->running()) << lastLog(u"策略启动失败"_s).toStdString();
    // Without a run id there is no worker to look up, so the result goes back with an empty run
    // id, group 0 and no order.
    if (!opened.python->runId())
        return opened;
    opened.runId = *opened.python->runId();
    opened.group = workerGroup(opened.runId);
    EXPECT_GT(opened.group, 1);
    pollNextClose();
    EXPECT_EQ(executor->ownedOrders().size(), 1) << lastLog(u"策略执行停止"_s).toStdString();
    if (!executor->ownedOrders().isEmpty())
        opened.orderId = *executor->ownedOrders().begin();
    return opened;
}

void LivePythonRunFixture::expectStoppedBy(const QString &failure, qint64 group)
{
    // This check doesn't wait: the failure must already be logged when the method is called.
    EXPECT_EQ(lastLog(u"策略执行停止"_s), failure);
    // Waits for both signs of the stop, because the next line reads the log entry.
    ASSERT_TRUE(advanceUntil([&] { return !executor->running() && !lastLog(u"策略已停止"_s).isEmpty(); }));
    EXPECT_EQ(lastLog(u"策略已停止"_s), u"已停止新信号和新下单；现有持仓保留"_s);
    EXPECT_TRUE(advanceUntil([&] { return processGroupGone(group); })) << "the worker's group " << group << " lives on";
}

bool LivePythonRunFixture::stillHeld(const QString &orderId)
{
    // Kept in a local so that both iterators come from the same list.
    const QList<OrderItemDTO> held = heldEurusd();
    return std::any_of(held.begin(), held.end(), [&](const OrderItemDTO &p) { return p.orderId->text() == orderId; });
}

} // namespace tavrin::test
