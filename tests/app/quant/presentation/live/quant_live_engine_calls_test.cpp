/*
 * Checks the functions that turn a live run's state into request bodies for the rule engine and
 * read its answers back. A view of account and positions is built by hand, passed through one
 * function and compared as compact JSON text, so key order and the string form of numbers count as
 * much as the values. The request clock is the one stateful part: its cases run in sequence on a
 * single instance. Malformed answers must throw, and so must a call made when no engine is ready.
 */
#include "app/quant/presentation/live/quant_live_engine_calls.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"
#include "live_fixtures.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

namespace Calls = QuantLiveEngineCalls;

// Goes through JSON because the price is set on top of the fixture's object before the DTO is
// parsed. Side 1 is counted as long and 0 as short in the expectations below. The default ticker
// matches the one in view(), so a position counts towards the quantity unless a test names another
// product.
OrderItemDTO position(const QString &id, const QString &quantity, qint64 side, const QString &price,
                      const QString &ticker = QStringLiteral("BTCUSDT"))
{
    JsonObject json = test::livePosition(id, quantity, side, ticker);
    json.insert(QStringLiteral("price"), price);
    return OrderItemDTO::fromJson(json);
}

// Holds no positions, owned orders or entry nodes; a test adds what it needs.
QuantLiveAccountView view()
{
    QuantLiveAccountView v;
    v.ticker = QStringLiteral("BTCUSDT");
    v.market = 2;
    v.equity = Decimal::parse(u"1000.5");
    v.cash = Decimal::parse(u"800");
    return v;
}

QByteArray text(const JsonValue &value)
{
    return Json::compact(value);
}

TEST(QuantLiveEngineCalls, PositionEntriesSumTheRunsOwnPositionsPerSide)
{
    QuantLiveAccountView v = view();
    // With nothing held, both sides are still reported, long first, with quantity "0", an empty
    // entry node and null prices.
    const QByteArray none =
        R"([{"symbol":"BTCUSDT","side":"long","entry_node":"","values":{"quantity":"0","averagePrice":null,"highestPrice":null,"lowestPrice":null}},)"
        R"({"symbol":"BTCUSDT","side":"short","entry_node":"","values":{"quantity":"0","averagePrice":null,"highestPrice":null,"lowestPrice":null}}])";
    EXPECT_EQ(text(Calls::positions(v, true, false)), none);

    // o0 (another product) is the first owned long: its node is the entry
    // node, its quantity is not counted; o3 is not owned.
    v.positions = {position(QStringLiteral("o0"), QStringLiteral("9"), 1, QStringLiteral("5"), QStringLiteral("ETHUSDT")),
                   position(QStringLiteral("o1"), QStringLiteral("1"), 1, QStringLiteral("1")),
                   position(QStringLiteral("o2"), QStringLiteral("2"), 1, QStringLiteral("2")),
                   position(QStringLiteral("o3"), QStringLiteral("4"), 0, QStringLiteral("3")),
                   position(QStringLiteral("o4"), QStringLiteral("3"), 0, QStringLiteral("7"))};
    // Leaving out o3 keeps its 4 at price 3 away from the short side, which stays at o4's 3 at 7.
    v.ownedOrders = {OrderId(QStringLiteral("o0")), OrderId(QStringLiteral("o1")), OrderId(QStringLiteral("o2")),
                     OrderId(QStringLiteral("o4"))};
    v.entryNodes = {{OrderId(QStringLiteral("o0")), QStringLiteral("n0")}, {OrderId(QStringLiteral("o4")), QStringLiteral("n4")}};
    // The long average is weighted by quantity over o1 and o2: (1×1 + 2×2) / 3 = 5/3, cut off
    // after twelve decimals; rounding would end in 7.
    EXPECT_EQ(text(Calls::positions(v, true, false)),
              QByteArray(R"([{"symbol":"BTCUSDT","side":"long","entry_node":"n0","values":{"quantity":"3","averagePrice":"1.666666666666","highestPrice":null,"lowestPrice":null}},)"
                         R"({"symbol":"BTCUSDT","side":"short","entry_node":"n4","values":{"quantity":"3","averagePrice":"7","highestPrice":null,"lowestPrice":null}}])"));
    EXPECT_EQ(text(Calls::positions(v, true, true)), QByteArray("[]"));  // a Python run
    EXPECT_EQ(text(Calls::positions(v, false, false)), QByteArray("[]")); // warm-up
    EXPECT_EQ(text(Calls::account(v, true)), QByteArray(R"({"equity":"1000.5","cash":"800"})"));
    EXPECT_EQ(text(Calls::account(v, false)), QByteArray("{}"));
}

TEST(QuantLiveEngineCalls, RequestBodiesKeepTheirKeyOrder)
{
    // The keys are deliberately out of order: bar() must write open, high, low, close, volume
    // whatever order it receives.
    const JsonObject values = Json::parse(QByteArrayView(R"({"volume":"7","close":"2","open":"1","low":"0.5","high":"3"})")).asObject();
    const JsonObject bar = Calls::bar(1'700'000'000'000, 60'000, values);
    // The bar is stamped with its close: open time 1700000000000 ms plus 60000 ms, times 1000000,
    // written as a string.
    EXPECT_EQ(text(bar), QByteArray(R"({"time_ns":"1700000060000000000","open":"1","high":"3","low":"0.5","close":"2","volume":"7"})"));
    EXPECT_EQ(text(Calls::advance(QStringLiteral("signals.1"), true, JsonArray{bar}, JsonObject{}, JsonArray{})),
              QByteArray(R"({"handle":"signals.1","decision":true,"bars":[)") + text(bar) + R"(],"account":{},"positions":[]})");
    EXPECT_EQ(text(Calls::advanceMulti(QStringLiteral("h"), false, JsonObject{}, JsonArray{}, 5, JsonArray{})),
              QByteArray(R"({"handle":"h","decision":false,"account":{},"positions":[],"time_ns":"5","events":[]})"));
    EXPECT_EQ(text(Calls::close(QStringLiteral("h"))), QByteArray(R"({"handle":"h"})"));

    const JsonObject model = Json::parse(QByteArrayView(
        R"({"context":{"indicatorProfile":"tavrin.indicators/3"},"nodes":[{"id":"a","kind":"bars"},{"id":"b","kind":"rsi"}],"wires":[{"from":"a","to":"b"}]})")).asObject();
    EXPECT_EQ(text(Calls::open(model, false)), QByteArray(R"({"model":)") + text(model) + "}");
    // With the flag set, the rsi node goes and so does the wire that ends at it; the context
    // stays, and "wires" remains as an empty array.
    EXPECT_EQ(text(Calls::open(model, true)),
              QByteArray(R"({"model":{"context":{"indicatorProfile":"tavrin.indicators/3"},"nodes":[{"id":"a","kind":"bars"}],"wires":[]}})"));
}

TEST(QuantLiveEngineCalls, RequestTimesRiseStrictly)
{
    const auto events = [](qint64 ns) {
        return JsonArray{JsonObject{{QStringLiteral("stream"), QStringLiteral("live.0")},
                                    {QStringLiteral("sample_ns"), QString::number(ns)}}};
    };
    const qint64 now = 1'700'000'010'000'000'000;
    // The rows depend on each other, since each result is the floor for the next. In the fourth
    // row the sample lies behind now and now was already sent, so the answer is now + 1. In the
    // last, the sample is ahead of both and is used unchanged.
    const struct {
        qint64 sample;
        bool decision;
        qint64 expected;
    } steps[] = {
        {now - 5'000'000'000, false, now - 5'000'000'000}, // warm-up keeps its own time
        {now - 5'000'000'000, false, now - 5'000'000'000 + 1}, // same sample time: t + 1
        {now - 2'000'000'000, true, now},                  // a stale decision batch is sent at now
        {now - 1'000'000'000, true, now + 1},              // never behind the previous request
        {now + 7, true, now + 7},
    };
    QuantLiveRequestClock clock;
    for (const auto &step : steps)
        EXPECT_EQ(clock.next(events(step.sample), step.decision, now), step.expected) << step.sample;
    // After a reset the earlier times no longer bind: 3 is accepted although now + 7 was sent
    // before.
    clock.reset();
    EXPECT_EQ(clock.next(events(3), false, now), 3);
}

TEST(QuantLiveEngineCalls, AnswersAreReadStrictly)
{
    const JsonObject model{{QStringLiteral("context"), JsonObject{{QStringLiteral("indicatorProfile"), "tavrin.indicators/4"}}}};
    EXPECT_EQ(Calls::handle(JsonObject{{QStringLiteral("handle"), "signals.7"}}), QStringLiteral("signals.7"));
    EXPECT_THROW(Calls::handle(JsonObject{}), FormatException);
    EXPECT_NO_THROW(Calls::requireIndicatorProfile(JsonObject{{QStringLiteral("indicator_profile"), "tavrin.indicators/4"}}, model));
    // A try block rather than EXPECT_THROW, because the message is checked too: a refused start
    // logs this same text after "Bad state: ".
    try {
        Calls::requireIndicatorProfile(JsonObject{{QStringLiteral("indicator_profile"), "tavrin.indicators/3"}}, model);
        ADD_FAILURE() << "another profile passed";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("原生引擎尚不支持当前图表指标计算版本，请更新客户端"));
    }
    // The first node is a JSON number and must be read as the text "12"; the second intent has
    // neither settings nor inputs and is still accepted.
    const JsonObject answer = Json::parse(QByteArrayView(
        R"({"intents":[{"kind":"entry","node":12,"settings":{"side":"long"},"inputs":{"quantity":"1","atr":"2.5"}},{"kind":"exit","node":"x"}]})")).asObject();
    const QList<QuantLiveIntent> intents = Calls::intents(answer);
    // Must end the test on a mismatch, as the lines below index both entries.
    ASSERT_EQ(intents.size(), 2);
    EXPECT_EQ(intents.at(0).node, QStringLiteral("12"));
    EXPECT_EQ(intents.at(0).inputs.value(u"atr").toString(), QStringLiteral("2.5"));
    EXPECT_EQ(intents.at(1).kind, QStringLiteral("exit"));
    // A missing list means no intents, while a value of another type under that key is an error.
    EXPECT_TRUE(Calls::intents(JsonObject{}).isEmpty());
    EXPECT_THROW(Calls::intents(JsonObject{{QStringLiteral("intents"), "x"}}), FormatException);
}

TEST(QuantLiveEngineCalls, DashboardCallFailsWithoutAnEngine)
{
    try {
        // The call yields a task, so it is run to its end inside the try block for a failure
        // raised in the coroutine to be caught here.
        test::runTask(quantDashboardEngineCall()(QStringLiteral("signals.open"), JsonObject{}));
        ADD_FAILURE() << "called without an engine";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("原生规则引擎未就绪"));
    }
}

} // namespace
} // namespace tavrin
