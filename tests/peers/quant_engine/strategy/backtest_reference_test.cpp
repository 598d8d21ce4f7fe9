// The engine's backtests against a reference evaluator in Python's decimal
// arithmetic (reference/backtest_reference.py, run by the system's python3),
// written from the engine's documented rules: every fill's price, quantity
// and fee and every bar's cash, fees and equity must agree digit for digit.

#include "peers/quant_engine/engine_test_support.h"
#include "peers/quant_engine/strategy/strategy_run_support.h"
#include "support/test_support.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

QString cents(int value)
{
    return QString::number(value / 100) + u'.' + QStringLiteral("%1").arg(value % 100, 2, 10, QLatin1Char('0'));
}

// 40 one-minute bars: a rising and falling wave with shocks that make the
// averages cross often and drive one long position through its stop.
std::vector<test::CsvBar> waveBars()
{
    std::vector<test::CsvBar> bars;
    int previous = 10000;
    for (int i = 0; i < 40; ++i) {
        const int phase = i % 16;
        int close = 10000 + (phase < 8 ? phase : 16 - phase) * 137 + (i % 3) * 11;
        if (i == 11 || i == 12)
            close -= 650;
        if (i == 30)
            close += 525;
        if (i == 23)
            close -= 815;
        const int open = previous + 13;
        bars.push_back({i, cents(open), cents(std::max(open, close) + 50), cents(std::min(open, close) - 50),
                        cents(close)});
        previous = close;
    }
    return bars;
}

// Five-minute bars made of the minute bars: the first open, the extremes,
// the last close.
std::vector<test::CsvBar> fiveMinuteBars(const std::vector<test::CsvBar> &minutes)
{
    std::vector<test::CsvBar> bars;
    for (size_t from = 0; from + 5 <= minutes.size(); from += 5) {
        test::CsvBar bar{minutes[from].minute, minutes[from].open, minutes[from].high, minutes[from].low,
                         minutes[from + 4].close, 5};
        for (size_t i = from + 1; i < from + 5; ++i) {
            if (minutes[i].high.toDouble() > bar.high.toDouble())
                bar.high = minutes[i].high;
            if (minutes[i].low.toDouble() < bar.low.toDouble())
                bar.low = minutes[i].low;
        }
        bars.push_back(bar);
    }
    return bars;
}

JsonArray referenceRows(const std::vector<test::CsvBar> &bars)
{
    JsonArray rows;
    for (const test::CsvBar &bar : bars)
        rows.append(JsonArray{bar.minute, bar.minute + bar.minutes, bar.open, bar.high, bar.low, bar.close});
    return rows;
}

// `sideBars` are the reference's "slow_bars", or those of `sideKey`.
JsonObject reference(const std::vector<test::CsvBar> &bars, const JsonObject &strategy,
                     const std::vector<test::CsvBar> &sideBars, const QString &sideKey = u"slow_bars"_s)
{
    JsonObject input{{u"bars"_s, referenceRows(bars)}, {u"strategy"_s, strategy}};
    if (!sideBars.empty())
        input.insert(sideKey, referenceRows(sideBars));
    QProcess python;
    python.start(u"/usr/bin/python3"_s,
                 {QDir::cleanPath(test::dataPath(u"../peers/quant_engine/reference/backtest_reference.py"_s))});
    if (!python.waitForStarted()) {
        ADD_FAILURE() << "the reference needs /usr/bin/python3";
        return {};
    }
    python.write(Json::compact(input));
    python.closeWriteChannel();
    python.waitForFinished(60000);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return Json::parse(python.readAllStandardOutput()).asObject();
}

// A cross's up and down signals wired to a stop-lossed entry and an exit,
// on half the cash at twice the margin, with the fees and slippage the
// reference charges.
JsonObject crossTradedRequest(JsonArray nodes, JsonArray wires, const QStringList &extraCapabilities = {})
{
    using test::node;
    using test::wire;
    nodes.append(node(u"entry"_s, u"entry"_s, test::texts({{"stopLossMode", "percent"}, {"stopLossValue", "2"}})));
    nodes.append(node(u"exit"_s, u"exit"_s));
    wires.append(wire(u"up"_s, u"result"_s, u"entry"_s, u"condition"_s));
    wires.append(wire(u"down"_s, u"result"_s, u"exit"_s, u"condition"_s));
    return test::runRequest(nodes, wires,
                            test::texts({{"capitalModel", "linear_margin"}, {"leverage", "2"}, {"entryPercent", "50"},
                                         {"feeBps", "10"}, {"slippageBps", "5"}}),
                            {u"entry"_s, u"exit"_s},
                            QStringList{u"desk.linear-margin/1"_s, u"desk.order-trigger/1"_s,
                                        u"desk.protective-exit/1"_s}
                                + extraCapabilities);
}

JsonObject emaCrossRequest()
{
    return crossTradedRequest(test::emaCrossNodes(u"3"_s, u"8"_s), test::emaCrossWires());
}

// The EMA cross with its slow EMA over a five-minute stream of its own,
// read as of the minute decisions.
JsonObject fiveMinuteCrossRequest()
{
    using test::node;
    using test::wire;
    JsonArray nodes{node(u"bars"_s, u"bars"_s),
                    node(u"five"_s, u"bars"_s,
                         test::texts({{"timeframe", "5m"}, {"dataset", "btc-5m"}, {"maxAgeSeconds", "360"}})),
                    node(u"fast"_s, u"ema"_s, test::texts({{"period", "3"}})),
                    node(u"slow"_s, u"ema"_s, test::texts({{"period", "3"}})), node(u"up"_s, u"crossUp"_s),
                    node(u"down"_s, u"crossDown"_s)};
    JsonArray wires = test::emaCrossWires();
    wires.replace(1, wire(u"five"_s, u"close"_s, u"slow"_s, u"price"_s));
    return crossTradedRequest(nodes, wires, {u"desk.multi-timeframe/1"_s, u"desk.asof-data/1"_s});
}

JsonObject shortAddRequest()
{
    using test::node;
    using test::wire;
    JsonArray nodes = test::emaCrossNodes(u"3"_s, u"8"_s);
    nodes.append(node(u"below"_s, u"compare"_s, test::texts({{"type", "price"}, {"operator", "less"}})));
    nodes.append(node(u"short"_s, u"entry"_s, test::texts({{"side", "short"}, {"quantity", "30"}, {"cashCap", "2500"}})));
    nodes.append(node(u"add"_s, u"entry"_s,
                      test::texts({{"side", "short"}, {"entryMode", "add"}, {"maxAdds", "2"}, {"quantity", "12"},
                                   {"cashCap", "2500"}})));
    nodes.append(node(u"cover"_s, u"exit"_s, test::texts({{"side", "short"}})));
    JsonArray wires = test::emaCrossWires();
    for (const JsonObject &extra : {wire(u"bars"_s, u"close"_s, u"below"_s, u"a"_s), wire(u"fast"_s, u"value"_s, u"below"_s, u"b"_s),
                                    wire(u"down"_s, u"result"_s, u"short"_s, u"condition"_s),
                                    wire(u"below"_s, u"result"_s, u"add"_s, u"condition"_s),
                                    wire(u"up"_s, u"result"_s, u"cover"_s, u"condition"_s)})
        wires.append(extra);
    return test::runRequest(nodes, wires, test::texts({{"feeBps", "7.5"}, {"slippageBps", "3"}}),
                            {u"short"_s, u"add"_s, u"cover"_s},
                            {u"desk.short-selling/1"_s, u"desk.pyramiding/1"_s, u"desk.order-trigger/1"_s});
}

JsonArray pick(const JsonArray &rows, const QStringList &keys)
{
    JsonArray out;
    for (const JsonValue &row : rows) {
        JsonObject kept;
        for (const QString &key : keys)
            kept.insert(key, row.asObject().value(key));
        out.append(kept);
    }
    return out;
}

struct ReferenceCase {
    const char *name;
    JsonObject (*request)();
    JsonObject strategy;
    const char *mustShow; // a fill reason or effect the bars must exercise
    bool fiveMinuteSlow = false; // the slow EMA over five-minute bars, sent as "data.1"
};

TEST(BacktestReferenceTest, FillsFeesAndEquityEqualThePythonDecimalEvaluator)
{
    const std::vector<ReferenceCase> cases = {
        {"ema cross, entry percent, stop-loss", &emaCrossRequest,
         JsonObject{{u"kind"_s, u"ema_cross"_s}, {u"fast"_s, 3}, {u"slow"_s, 8}, {u"cash"_s, u"100000"_s},
                    {u"fee_bps"_s, u"10"_s}, {u"slippage_bps"_s, u"5"_s}, {u"leverage"_s, u"2"_s},
                    {u"linear_margin"_s, true}, {u"entry_percent"_s, u"50"_s}, {u"stop_percent"_s, u"2"_s}},
         "stop_loss"},
        {"short with adds", &shortAddRequest,
         JsonObject{{u"kind"_s, u"short_add"_s}, {u"fast"_s, 3}, {u"slow"_s, 8}, {u"cash"_s, u"100000"_s},
                    {u"fee_bps"_s, u"7.5"_s}, {u"slippage_bps"_s, u"3"_s}, {u"quantity"_s, u"30"_s},
                    {u"cash_cap"_s, u"2500"_s}, {u"add_quantity"_s, u"12"_s}, {u"max_adds"_s, 2},
                    {u"add_below"_s, u"fast"_s}},
         "add"},
        {"ema cross over a five-minute slow EMA", &fiveMinuteCrossRequest,
         JsonObject{{u"kind"_s, u"ema_cross"_s}, {u"fast"_s, 3}, {u"slow"_s, 3}, {u"cash"_s, u"100000"_s},
                    {u"fee_bps"_s, u"10"_s}, {u"slippage_bps"_s, u"5"_s}, {u"leverage"_s, u"2"_s},
                    {u"linear_margin"_s, true}, {u"entry_percent"_s, u"50"_s}, {u"stop_percent"_s, u"2"_s},
                    {u"slow_max_age_minutes"_s, 6}},
         "stop_loss", true},
    };
    const std::vector<test::CsvBar> bars = waveBars();
    // One five-minute bar left out: the minutes closing at 22 to 24 see no
    // slow value (the last one closed more than six minutes before) and
    // cross nothing.
    // These bars decide differently when a five-minute bar is seen a
    // minute before its close, or when the maximum age is not kept.
    std::vector<test::CsvBar> fiveMinutes = fiveMinuteBars(bars);
    fiveMinutes.erase(fiveMinutes.begin() + 3);
    for (const ReferenceCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<test::CsvBar> slowBars = c.fiveMinuteSlow ? fiveMinutes : std::vector<test::CsvBar>();
        const JsonObject expected = reference(bars, c.strategy, slowBars);
        test::SideStreams streams;
        if (c.fiveMinuteSlow)
            streams.emplace_back(u"data.1"_s, test::frozenCsv(slowBars, u"BTCUSDT"_s, u"5m"_s));
        const JsonObject report = test::runToEnd(c.request(), test::frozenCsv(bars), {}, streams);
        ASSERT_EQ(report.value(u"status"), JsonValue(u"completed"_s));
        const JsonArray fills = report.value(u"fills").toArray();
        ASSERT_GE(fills.size(), 4);
        EXPECT_EQ(pick(fills, {u"bar_index"_s, u"side"_s, u"price"_s, u"quantity"_s, u"fee"_s}),
                  expected.value(u"fills").toArray());
        const JsonArray bars = test::perBar(report);
        ASSERT_EQ(bars.size(), 40);
        EXPECT_EQ(pick(bars, {u"bar_index"_s, u"cash"_s, u"fees"_s, u"equity"_s}),
                  expected.value(u"frames").toArray());
        // An account frame is written at the first bar and wherever a fill
        // changed the positions, and nowhere else.
        QList<qint64> frameBars;
        for (const JsonValue &frame : report.value(u"frames").toArray()) {
            EXPECT_EQ(frame.asObject().value(u"phase"), JsonValue(u"decision_close"_s));
            frameBars.append(frame.asObject().value(u"bar_index").asNumber().toInt64().value_or(-1));
        }
        QList<qint64> changed{1};
        for (const JsonValue &fill : fills) {
            const qint64 bar = fill.asObject().value(u"bar_index").asNumber().toInt64().value_or(-1);
            if (changed.back() != bar)
                changed.append(bar);
        }
        EXPECT_EQ(frameBars, changed);
        const bool shown = std::any_of(fills.begin(), fills.end(), [&](const JsonValue &fill) {
            const QString wanted = QString::fromLatin1(c.mustShow);
            return fill.asObject().value(u"reason") == JsonValue(wanted) || fill.asObject().value(u"node") == JsonValue(wanted);
        });
        EXPECT_TRUE(shown) << "the bars exercise " << c.mustShow;
    }
}

// Two-minute ETHUSDT bars over the same 40 minutes: a wave of its own
// with a fall that takes a held position through its stop.
std::vector<test::CsvBar> otherProductBars()
{
    std::vector<test::CsvBar> bars;
    int previous = 2000;
    for (int i = 0; i < 20; ++i) {
        const int phase = i % 6;
        int close = 2000 + (phase < 3 ? phase : 6 - phase) * 29 + (i % 4) * 3;
        if (i == 9)
            close -= 120;
        const int open = previous + 2;
        bars.push_back({2 * i, cents(open), cents(std::max(open, close) + 7), cents(std::min(open, close) - 7),
                        cents(close), 2});
        previous = close;
    }
    return bars;
}

// The EMA cross trades the main product, `quantity` held to 60000.
// ETHUSDT, on the same cash, is bought when its close crosses above its
// own EMA, both seen as of the minute decisions, with a stop-loss, and
// sold on the main cross below.
JsonObject twoProductRequest(const QString &quantity)
{
    using test::node;
    using test::wire;
    JsonArray nodes = test::emaCrossNodes(u"3"_s, u"8"_s);
    nodes.append(node(u"eth"_s, u"bars"_s, test::texts({{"symbol", "ETHUSDT"}, {"timeframe", "2m"}, {"dataset", "eth-2m"}})));
    nodes.append(node(u"ethEma"_s, u"ema"_s, test::texts({{"period", "3"}})));
    nodes.append(node(u"ethUp"_s, u"crossUp"_s));
    nodes.append(node(u"buy"_s, u"entry"_s, JsonObject{{u"quantity"_s, quantity}, {u"cashCap"_s, u"60000"_s}}));
    nodes.append(node(u"buyEth"_s, u"entry"_s,
                      test::texts({{"symbol", "ETHUSDT"}, {"quantity", "2500"}, {"cashCap", "45000"},
                                   {"stopLossMode", "percent"}, {"stopLossValue", "1.5"}})));
    nodes.append(node(u"sell"_s, u"exit"_s));
    nodes.append(node(u"sellEth"_s, u"exit"_s, test::texts({{"symbol", " ETHUSDT "}})));
    JsonArray wires = test::emaCrossWires();
    for (const JsonObject &extra :
         {wire(u"eth"_s, u"close"_s, u"ethEma"_s, u"price"_s), wire(u"eth"_s, u"close"_s, u"ethUp"_s, u"a"_s),
          wire(u"ethEma"_s, u"value"_s, u"ethUp"_s, u"b"_s), wire(u"up"_s, u"result"_s, u"buy"_s, u"condition"_s),
          wire(u"ethUp"_s, u"result"_s, u"buyEth"_s, u"condition"_s),
          wire(u"down"_s, u"result"_s, u"sell"_s, u"condition"_s),
          wire(u"down"_s, u"result"_s, u"sellEth"_s, u"condition"_s)})
        wires.append(extra);
    return test::runRequest(nodes, wires, test::texts({{"feeBps", "10"}, {"slippageBps", "5"}}),
                            {u"buy"_s, u"buyEth"_s, u"sell"_s, u"sellEth"_s},
                            {u"desk.order-trigger/1"_s, u"desk.protective-exit/1"_s, u"desk.multi-instrument/1"_s,
                             u"desk.multi-timeframe/1"_s, u"desk.asof-data/1"_s});
}

TEST(BacktestReferenceTest, TwoProductsOnOneCashEqualThePythonDecimalEvaluator)
{
    const std::vector<test::CsvBar> bars = waveBars();
    const std::vector<test::CsvBar> other = otherProductBars();
    const struct {
        const char *quantity; // of the main product
        bool waits;           // an ETHUSDT order waits for its next two-minute bar
        bool refusedForCash;  // an ETHUSDT entry finds the cash taken at its fill
    } cases[] = {{"400", true, false}, {"560", false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.quantity);
        const QString quantity = QString::fromLatin1(c.quantity);
        const JsonObject expected = reference(
            bars,
            JsonObject{{u"kind"_s, u"pair_cross"_s}, {u"fast"_s, 3}, {u"slow"_s, 8}, {u"cash"_s, u"100000"_s},
                       {u"fee_bps"_s, u"10"_s}, {u"slippage_bps"_s, u"5"_s}, {u"quantity"_s, quantity},
                       {u"cash_cap"_s, u"60000"_s}, {u"other_symbol"_s, u"ETHUSDT"_s}, {u"other_ema"_s, 3},
                       {u"other_quantity"_s, u"2500"_s}, {u"other_cash_cap"_s, u"45000"_s},
                       {u"other_stop_percent"_s, u"1.5"_s}},
            other, u"other_bars"_s);
        const JsonObject report = test::runToEnd(twoProductRequest(quantity), test::frozenCsv(bars), {},
                                                 {{u"data.1"_s, test::frozenCsv(other, u"ETHUSDT"_s, u"2m"_s)}});
        ASSERT_EQ(report.value(u"status"), JsonValue(u"completed"_s));
        const JsonArray fills = report.value(u"fills").toArray();
        EXPECT_EQ(pick(fills, {u"bar_index"_s, u"symbol"_s, u"side"_s, u"price"_s, u"quantity"_s, u"fee"_s}),
                  expected.value(u"fills").toArray());
        const JsonArray frames = expected.value(u"frames").toArray();
        const JsonArray perBar = test::perBar(report);
        ASSERT_EQ(perBar.size(), 40);
        EXPECT_EQ(pick(perBar, {u"bar_index"_s, u"cash"_s, u"fees"_s, u"equity"_s}),
                  pick(frames, {u"bar_index"_s, u"cash"_s, u"fees"_s, u"equity"_s}));
        // Each account frame lists both products' positions as the
        // reference holds them at that bar.
        for (const JsonValue &frame : report.value(u"frames").toArray()) {
            const qint64 bar = frame.asObject().value(u"bar_index").asNumber().toInt64().value_or(0);
            SCOPED_TRACE(bar);
            ASSERT_GE(bar, 1);
            ASSERT_LE(bar, frames.size());
            const JsonObject account = frame.asObject().value(u"account").toObject();
            JsonArray positions;
            for (const JsonValue &position : account.value(u"positions").toArray()) {
                const JsonObject held = position.asObject().value(u"account").toObject();
                positions.append(JsonObject{{u"symbol"_s, position.asObject().value(u"symbol")},
                                            {u"quantity"_s, held.value(u"quantity")},
                                            {u"average_price"_s, held.value(u"average_price")}});
            }
            EXPECT_EQ(positions, frames.at(bar - 1).asObject().value(u"positions").toArray());
            EXPECT_FALSE(account.contains(u"quantity"));
        }
        // Both products trade, the other one through its stop too.
        QStringList shown;
        for (const JsonValue &fill : fills)
            shown.append(fill.asObject().value(u"symbol").toString() + u' ' + fill.asObject().value(u"reason").toString());
        for (const QString &wanted : {u"BTCUSDT signal"_s, u"ETHUSDT signal"_s, u"ETHUSDT stop_loss"_s})
            EXPECT_TRUE(shown.contains(wanted)) << wanted.toStdString();
        // No order fills at a bar that opened before its decision's close.
        std::map<QString, qint64> decidedAt;
        bool waited = false;
        bool refusedForCash = false;
        for (const JsonValue &event : report.value(u"execution_events").toArray()) {
            const JsonObject order = event.asObject().value(u"order").toObject();
            const qint64 at = event.asObject().value(u"timestamp_ns").toString().toLongLong();
            const QString status = order.value(u"status").toString();
            if (status == u"accepted")
                decidedAt[order.value(u"id").toString()] = at;
            if (status == u"filled") {
                const qint64 decided = decidedAt.at(order.value(u"id").toString());
                EXPECT_GE(at, decided) << order.value(u"id").toString().toStdString();
                waited = waited || (order.value(u"symbol") == JsonValue(u"ETHUSDT"_s) && at > decided);
            }
            refusedForCash = refusedForCash || status == u"rejected_execution_funds";
        }
        EXPECT_EQ(waited, c.waits);
        EXPECT_EQ(refusedForCash, c.refusedForCash);
    }
}

} // namespace
} // namespace tavrin
