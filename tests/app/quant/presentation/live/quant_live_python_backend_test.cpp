// A live Python run end to end: the executor over the local back end's demo
// account, the bundled engine in the process, and the strategy in a real
// python3 worker of the account's quant host, on virtual time.

#include "app/quant/presentation/live/quant_live_python.h"

#include "helpers/live_backend_harness/live_python_host.h"
#include "live_python_run_fixture.h"
#include "live_fixtures.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <algorithm>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Plots every bar; its warm-up orders are refused; on each live bar it
// buys 100 while it holds nothing, else sells what it holds.
QString tradingSource()
{
    return test::HoldingTrader{.everyBar = u"        ctx.plot(\"close\", bar[\"close\"])\n"_s,
                               .warmUp = uR"(            try:
                ctx.buy("early", "1")
            except RequestError as refused:
                ctx.log("refused " + refused.code)
)"_s}
        .source();
}

// Buys on its first live bar and never returns from the second.
const char *hangingSource = R"(from tavrin_trader.hosted import Strategy


class Live(Strategy):
    def on_start(self, ctx):
        self.live = 0

    def on_bar(self, ctx, bar):
        if ctx.phase == "warmup":
            return
        self.live += 1
        if self.live == 1:
            ctx.buy("b", "150")
        while self.live > 1:
            pass
)";

class QuantLivePythonBackendTest : public test::LivePythonRunFixture {};

TEST_F(QuantLivePythonBackendTest, AWorkerWarmsUpBarByBarAndItsLiveBuyAndSellTradeAsJournalledEntryIntents)
{
    const std::shared_ptr<QuantLivePython> python = runner(tradingSource());
    start(python);
    ASSERT_TRUE(executor->running()) << lastLog(u"策略启动失败"_s).toStdString();
    EXPECT_EQ(executor->status(), u"运行中"_s);
    ASSERT_TRUE(python->runId());
    const QString runId = *python->runId();
    EXPECT_TRUE(runId.startsWith(u"livepy:"));
    const JsonObject record = runRecord(runId);
    EXPECT_EQ(record.value(u"dataset_id"), JsonValue("trading-api:bound"));
    EXPECT_EQ(record.value(u"execution_backend"), JsonValue("trading-api-python/1"));
    EXPECT_EQ(record.value(u"name"), JsonValue("Python 均线"));
    EXPECT_TRUE(QFileInfo::exists(host.filePath(u"runs/"_s + QString(runId).replace(u":"_s, u"%3A"_s) + u"/events.jsonl"_s)))
        << "the run's folder is named by the id-to-name mapping";
    EXPECT_EQ(python->instrument()->value(u"price_step"), JsonValue("0.00001"));

    // Every warm-up bar went to the engine, then to the worker, one at a
    // time; the worker's orders then were refused.
    const qsizetype warm = executor->processedCount();
    ASSERT_GE(warm, 2);
    EXPECT_EQ(engine.methods().count(u"signals.advance"_s), warm);
    EXPECT_EQ(python->barHistory().size(), warm);
    EXPECT_EQ(python->barHistory().last().value(u"is_warmup"), JsonValue(true));
    EXPECT_EQ(logged(u"Python"_s), QStringList(warm, u"refused PERMISSION_DENIED"_s));
    EXPECT_TRUE(executor->ownedOrders().isEmpty());
    EXPECT_TRUE(callsOf(u"order/create-order"_s).isEmpty());
    // The plot series joined the model and the chart's values.
    const std::vector<qint64> times = executor->chart().sampleTimes(u"live.0"_s);
    ASSERT_FALSE(times.empty());
    const auto sample = executor->chart().sample(u"live.0"_s, times.back());
    ASSERT_TRUE(sample);
    EXPECT_TRUE(sample->map().contains(u"python.plot.close.value"_s)) << "plot columns reach the chart";

    // The next close: the worker holds nothing and buys 100, carried out after
    // the bar as an entry of "python.entry", journalled, filled at the back end.
    pollNextClose();
    ASSERT_EQ(executor->ownedOrders().size(), 1) << lastLog(u"策略执行停止"_s).toStdString();
    const QString opened = *executor->ownedOrders().begin();
    const QList<test::BrokerCall> creates = callsOf(u"order/create-order"_s);
    ASSERT_EQ(creates.size(), 1);
    EXPECT_EQ(creates.first().body.toObject().value(u"qty").toString(), u"100"_s);
    EXPECT_EQ(creates.first().body.toObject().value(u"orderSide"), JsonValue(1));
    EXPECT_EQ(logged(u"Python"_s).mid(warm), (QStringList{u"held 0"_s}));
    EXPECT_EQ(lastLog(u"模型信号"_s), u"Python 均线 · EURUSD · entry · 多 · python.entry"_s);
    EXPECT_EQ(lastLog(u"策略开仓已确认"_s), u"EURUSD · "_s + opened + u" · 100"_s);
    QuantLiveJournal book = journal();
    ASSERT_TRUE(book.owned.contains(OrderId(opened)));
    EXPECT_EQ(test::storedOwned(book.owned, opened).value(u"node"), JsonValue("python.entry"));
    EXPECT_FALSE(book.pending);

    // The next bar's account shows the position: the worker sells it.
    pollNextClose();
    EXPECT_EQ(logged(u"Python"_s).mid(warm), (QStringList{u"held 0"_s, u"held 100"_s}));
    EXPECT_TRUE(executor->ownedOrders().isEmpty()) << lastLog(u"策略执行停止"_s).toStdString();
    EXPECT_EQ(lastLog(u"策略平仓已确认"_s), u"EURUSD · "_s + opened + u" · 100"_s);
    EXPECT_TRUE(heldEurusd().isEmpty() || heldEurusd().first().orderId->text() != opened);
    EXPECT_TRUE(journal().owned.isEmpty());
    EXPECT_EQ(callsOf(u"order/create-order"_s).size(), 1) << "nothing is sent twice";

    // The stop ends the host's run and its process group.
    const qint64 group = workerGroup(runId);
    ASSERT_EQ(drive(executor->stop(), workerStep), QString());
    EXPECT_TRUE(python->stopped());
    EXPECT_EQ(engine.methods().last(), u"signals.close"_s);
    ASSERT_TRUE(advanceUntil([&] { return test::processGroupGone(group); }));
    EXPECT_EQ(runRecord(runId).value(u"state"), JsonValue("STOPPED"));
}

TEST_F(QuantLivePythonBackendTest, AWorkerPastItsCallbackLimitIsKilledAndTheRunStopsWithItsPositionOpen)
{
    const Opened opened = startAndOpen(QString::fromUtf8(hangingSource), 300);
    ASSERT_FALSE(opened.orderId.isEmpty());
    pollNextClose();
    expectStoppedBy(u"Bad state: 策略回调超时（300 ms）"_s, opened.group);
    EXPECT_TRUE(opened.python->stopped());
    EXPECT_TRUE(stillHeld(opened.orderId)) << "the position stays open";
    EXPECT_EQ(callsOf(u"order/create-order"_s).size(), 1);
}

TEST_F(QuantLivePythonBackendTest, AStartThatCannotLaunchItsWorkerIsLoggedWithTheHostsText)
{
    struct Case {
        const char *name;
        std::function<std::shared_ptr<QuantLivePython>()> make;
        QString failure; // the start of the logged text
    };
    const Case cases[] = {
        {"the class is missing", [&] { return runner("class Other:\n    pass\n"); }, u"策略加载失败"_s},
        {"no strategy.py",
         [&] {
             return std::make_shared<QuantLivePython>(u"Live"_s, std::nullopt, JsonObject{{u"main.py"_s, u""_s}},
                                                      service, JsonObject(), QuantLivePython::Guard());
         },
         u"Python 项目缺少 strategy.py"_s},
        {"the project changed",
         [&] {
             return std::make_shared<QuantLivePython>(
                 u"Live"_s, std::nullopt, JsonObject{{u"strategy.py"_s, tradingSource()}}, service,
                 JsonObject(), [] { throw StateError(u"Python 项目已修改，请重新启动策略"_s); });
         },
         u"Python 项目已修改，请重新启动策略"_s},
        {"another binding", [&] {
             return std::make_shared<QuantLivePython>(
                 u"Live"_s, u"dev:1"_s, JsonObject{{u"strategy.py"_s, tradingSource()}}, service,
                 JsonObject(), QuantLivePython::Guard());
         },
         u"项目绑定与当前环境不符，请明确重新绑定"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(c.make());
        EXPECT_FALSE(executor->running());
        EXPECT_TRUE(lastLog(u"策略启动失败"_s).startsWith(u"Bad state: "_s + c.failure)) << lastLog(u"策略启动失败"_s).toStdString();
        EXPECT_TRUE(callsOf(u"order/create-order"_s).isEmpty());
    }
}

} // namespace
} // namespace tavrin
