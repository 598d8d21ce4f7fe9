// The live Python runner over a live run's shared state: what bind checks
// and adds, how the worker's requests become log lines and chart nodes, and
// a stop that comes while the launch is still under way.

#include "app/quant/presentation/live/quant_live_python.h"

#include "app/quant/host/quant_host_failure.h"
#include "app/quant/host/quant_host_service.h"
#include "app/utils/errors/exceptions.h"
#include "helpers/live_backend_harness/live_python_host.h"
#include "live_run_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

const char *chartingSource = R"(from tavrin_trader.hosted import Strategy


class Live(Strategy):
    def on_bar(self, ctx, bar):
        ctx.plot("rsi", "55.5")
        ctx.log("plain")
        ctx.log("broken", "ERROR")
)";

class QuantLivePythonTest : public test::LiveRunFixture {
protected:
    void SetUp() override
    {
        test::LiveRunFixture::SetUp();
        service = test::openLivePythonHost(host.path(), QDir::cleanPath(test::dataPath(u"../../assets/quant_host"_s)));
        // The run's model reads the product's bars.
        JsonObject model = run->model;
        JsonArray nodes{JsonObject{{u"id"_s, "bars1"}, {u"kind"_s, "bars"}}};
        for (const JsonValue &node : model.value(u"nodes").toArray())
            nodes.append(node);
        model.insert(u"nodes"_s, nodes);
        useModel(model);
    }
    void TearDown() override
    {
        test::runTask(service->shutdown());
        service.reset();
        test::LiveRunFixture::TearDown();
    }
    std::shared_ptr<QuantLivePython> runner(const char *source = chartingSource)
    {
        return std::make_shared<QuantLivePython>(u"Live"_s, std::nullopt,
                                                 JsonObject{{u"strategy.py"_s, QString::fromUtf8(source)}}, service,
                                                 JsonObject(), QuantLivePython::Guard());
    }
    qsizetype nodesOf(const QString &id) const
    {
        qsizetype count = 0;
        for (const JsonValue &node : run->model.value(u"nodes").toArray())
            count += node.toObject().value(u"id").toString() == id;
        return count;
    }
    static QuantLiveMarketEvent closedBar(qint64 closeMs)
    {
        return {u"live.0"_s, closeMs,
                JsonObject{{u"open"_s, "1.1"}, {u"high"_s, "1.2"}, {u"low"_s, "1.0"}, {u"close"_s, "1.15"},
                           {u"volume"_s, "10"}}};
    }

    QTemporaryDir host;
    std::shared_ptr<QuantApplicationService> service;
};

TEST_F(QuantLivePythonTest, BindDescribesTheProductOnlyWhenItsDetailHoldsTogether)
{
    struct Case {
        const char *name;
        std::function<void(JsonObject &)> change;
        QString failure;
    };
    const Case cases[] = {
        {"tick size 0", [](JsonObject &d) { d.insert(u"tickSize"_s, "0"); }, u"Python 产品价格步长尚未核验"_s},
        {"no tick size", [](JsonObject &d) { d.remove(u"tickSize"); }, u"Python 产品价格步长尚未核验"_s},
        {"another ticker", [](JsonObject &d) { d.insert(u"ticker"_s, "GBPUSD"); }, u"Python 产品价格步长尚未核验"_s},
        {"a quote currency that is no code", [](JsonObject &d) { d.insert(u"quoteCurrency"_s, "usd"); }, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        alterData(u"market/ticker-detail"_s, c.change);
        const QString failure = drive(runner()->bind(run));
        if (c.failure.isEmpty())
            EXPECT_FALSE(failure.isEmpty());
        else
            EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(nodesOf(QuantLivePython::entryNode), 0);
    }
    scripts.clear();
    const std::shared_ptr<QuantLivePython> python = runner();
    ASSERT_EQ(drive(python->bind(run)), QString());
    ASSERT_TRUE(python->instrument());
    EXPECT_EQ(python->instrument()->value(u"instrument_id"), JsonValue("EURUSD"));
    EXPECT_EQ(python->instrument()->value(u"quote_currency"), JsonValue("USD"));
    EXPECT_EQ(python->instrument()->value(u"quantity_step"), JsonValue("1"));
    EXPECT_EQ(python->instrument()->value(u"calendar_id"), JsonValue("broker-closed-bars:1"));
    ASSERT_EQ(nodesOf(QuantLivePython::entryNode), 1);
    const JsonArray nodes = run->model.value(u"nodes").toArray();
    const JsonObject entry = nodes.at(nodes.size() - 1).toObject();
    EXPECT_EQ(entry.value(u"kind"), JsonValue("entry"));
    EXPECT_EQ(entry.value(u"settings"),
              JsonValue(JsonObject{{u"symbol"_s, "EURUSD"}, {u"side"_s, "long"}, {u"stopLossMode"_s, "none"},
                                   {u"takeProfitMode"_s, "none"}}));
}

TEST_F(QuantLivePythonTest, TheWorkersLogsBecomeLinesAndEachPlotSeriesOneChartNode)
{
    const std::shared_ptr<QuantLivePython> python = runner();
    ASSERT_EQ(drive(python->bind(run)), QString());
    JsonObject before{{u"intents"_s, JsonArray()}};
    EXPECT_FALSE(python->decorate(before)) << "nothing to add before the first bar";
    EXPECT_EQ(before, (JsonObject{{u"intents"_s, JsonArray()}}));

    const qint64 close = 1767225660000;
    ASSERT_EQ(drive(python->start(1, close - 60000)), QString());
    ASSERT_EQ(drive([](auto p, QuantLiveMarketEvent bar) -> QCoro::Task<void> {
                  co_await p->bar(bar, true);
              }(python, closedBar(close))),
              QString());
    ASSERT_TRUE(test::waitUntil([&] { return logs->logs().size() >= 2; }));
    QList<QuantReplayLog> lines(logs->logs().begin(), logs->logs().end());
    std::sort(lines.begin(), lines.end(), [](const auto &a, const auto &b) { return a.sequence < b.sequence; });
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).title, u"Python"_s);
    EXPECT_EQ(lines.at(0).message, u"plain"_s);
    EXPECT_FALSE(lines.at(0).error);
    EXPECT_EQ(lines.at(1).message, u"broken"_s);
    EXPECT_TRUE(lines.at(1).error);

    JsonObject first;
    EXPECT_TRUE(python->decorate(first));
    EXPECT_EQ(first.value(u"chart_columns").toArray().size(), 1);
    JsonObject second;
    EXPECT_FALSE(python->decorate(second)) << "the series has its node already";
    EXPECT_EQ(nodesOf(u"python.plot.rsi"_s), 1);
    const JsonArray wires = run->model.value(u"wires").toArray();
    ASSERT_FALSE(wires.isEmpty());
    EXPECT_EQ(wires.at(wires.size() - 1), JsonValue(JsonObject{{u"from"_s, "bars1"}, {u"to"_s, "python.plot.rsi"},
                                                 {u"output"_s, "close"}, {u"input"_s, "price"}}));
    EXPECT_EQ(python->barHistory().size(), 1);
    EXPECT_EQ(python->barHistory().first().value(u"close_time"), JsonValue("2026-01-01T00:01:00Z"));
    ASSERT_EQ(drive(python->stop()), QString());
}

TEST_F(QuantLivePythonTest, AStopDuringTheLaunchStopsTheLaunchedRunAndLaterCallsAreRefused)
{
    const std::shared_ptr<QuantLivePython> python = runner();
    ASSERT_EQ(drive(python->bind(run)), QString());
    bool launched = false;
    auto launching = [](auto p, bool *done) -> QCoro::Task<void> {
        co_await p->start(1, 1767225600000);
        *done = true;
    }(python, &launched);
    // The launch waits on the host; the stop comes meanwhile.
    ASSERT_FALSE(launched);
    ASSERT_EQ(drive(python->stop()), QString());
    ASSERT_EQ(drive(std::move(launching)), QString());
    ASSERT_TRUE(python->runId());
    EXPECT_EQ(service->host().getRun(*python->runId()).state, QuantRunState::stopped);
    QString refusal;
    try {
        test::runTask(python->bar(closedBar(1767225660000), false));
    } catch (const QuantHostFailure &failure) {
        refusal = failure.code() + u' ' + failure.message();
    }
    EXPECT_EQ(refusal, u"STOPPING Live session stopped"_s);
}

TEST_F(QuantLivePythonTest, TheBarHistoryKeepsTheLast20000BarsAndABarForAnEndedRunFailsWithItsText)
{
    const std::shared_ptr<QuantLivePython> python = runner();
    ASSERT_EQ(drive(python->bind(run)), QString());
    const qint64 first = 1767225660000;
    ASSERT_EQ(drive(python->start(1, first - 60000)), QString());
    // The run ended on the host, the runner still started: each bar joins
    // the history, and its delivery fails.
    ASSERT_EQ(drive(service->stop(*python->runId())), QString());
    const auto deliver = [&](qint64 closeMs) {
        QString failure;
        try {
            test::runTask(python->bar(closedBar(closeMs), false));
        } catch (const TavrinException &error) {
            failure = error.message();
        }
        return failure;
    };
    EXPECT_EQ(deliver(first), u"Python 运行已结束"_s);
    for (qsizetype i = 1; i < QuantLivePython::maximumBars; ++i)
        deliver(first + i * 60000);
    ASSERT_EQ(python->barHistory().size(), QuantLivePython::maximumBars);
    EXPECT_EQ(python->barHistory().first().value(u"close_time"), JsonValue("2026-01-01T00:01:00Z"));
    // The 20001st drops the first.
    EXPECT_EQ(deliver(first + QuantLivePython::maximumBars * 60000), u"Python 运行已结束"_s);
    ASSERT_EQ(python->barHistory().size(), QuantLivePython::maximumBars);
    EXPECT_EQ(python->barHistory().first().value(u"close_time"), JsonValue("2026-01-01T00:02:00Z"));
    EXPECT_EQ(python->barHistory().last().value(u"close_time"), JsonValue("2026-01-14T21:21:00Z"));
    ASSERT_EQ(drive(python->stop()), QString());
}

} // namespace
} // namespace tavrin
