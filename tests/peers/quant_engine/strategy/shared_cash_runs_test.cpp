// Runs of several instruments on one shared cash: how their streams are
// named, merged and refused. What such a run books is checked through the
// terminal's reader (the playback data tests).

#include "peers/quant_engine/engine_test_support.h"
#include "peers/quant_engine/strategy/strategy_run_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

const QString kSharedCash = u"ziv.shared-cash-restricted-short-open/1"_s;

std::vector<test::CsvBar> flatMinutes(int from, int count, const char *price)
{
    std::vector<test::CsvBar> bars;
    for (int minute = from; minute < from + count; ++minute) {
        const QString text = QString::fromLatin1(price);
        bars.push_back({minute, text, text, text, text});
    }
    return bars;
}

JsonObject crossRequest(const QStringList &capabilities, const JsonObject &context = {})
{
    JsonArray nodes = test::emaCrossNodes(u"2"_s, u"3"_s);
    nodes.append(test::node(u"entry"_s, u"entry"_s));
    nodes.append(test::node(u"exit"_s, u"exit"_s));
    JsonArray wires = test::emaCrossWires();
    wires.append(test::wire(u"up"_s, u"result"_s, u"entry"_s, u"condition"_s));
    wires.append(test::wire(u"down"_s, u"result"_s, u"exit"_s, u"condition"_s));
    return test::runRequest(nodes, wires, context, {u"entry"_s, u"exit"_s}, capabilities);
}

TEST(SharedCashRuns, StreamsBesideTheMainOneAreTakenOnlyUnderTheProfileAndMergeByTheirCloses)
{
    const QString btc = test::frozenCsv(flatMinutes(0, 4, "100"));
    // ETHUSDT's bars close at minutes 3 to 6: with BTCUSDT's 1 to 4, six
    // instants.
    const QString eth = test::frozenCsv(flatMinutes(2, 4, "50"), u"ETHUSDT"_s);
    struct Case {
        const char *name;
        JsonObject request;
        QString stream;
        QString csv;
        // The refusal "method code path", or the steps the start counts.
        const char *outcome;
    };
    const QStringList profile{kSharedCash};
    const Case cases[] = {
        {"a second stream without the profile", crossRequest({}), u"eth"_s, eth, "backtest.append invalid_value stream"},
        {"the merged steps of two instruments", crossRequest(profile), u"eth"_s, eth, "6"},
        {"the validation stream of a search", crossRequest(profile), u"validation"_s, eth,
         "backtest.append invalid_value stream"},
        {"a stream name outside letters, digits and . _ -", crossRequest(profile), u"eth usd"_s, eth,
         "backtest.append invalid_value stream"},
        {"two streams of one instrument", crossRequest(profile), u"eth"_s, btc, "backtest.start duplicate_id streams.eth"},
        {"a stream whose CSV does not read", crossRequest(profile), u"eth"_s, u"time,price\n"_s,
         "backtest.start invalid_bars streams.eth"},
        {"the linear margin model",
         crossRequest(profile, JsonObject{{u"capitalModel"_s, u"linear_margin"_s}, {u"leverage"_s, u"2"_s}}), u"eth"_s,
         eth, "backtest.start unsupported_value request.strategy.context.capitalModel"},
    };
    for (const Case &c : cases) {
        const JsonValue run = test::openAndFeed(c.request, btc);
        ASSERT_FALSE(run.isNull()) << c.name;
        const auto outcome = [&](const char *method, const test::EngineAnswer &answer) {
            return answer.ok ? QString() : QString::fromLatin1(method) + u' ' + answer.refusal().join(u' ');
        };
        QString got = outcome("backtest.append", test::engineCall(u"backtest.append"_s,
                                                                  JsonObject{{u"run"_s, run}, {u"stream"_s, c.stream}, {u"csv"_s, c.csv}}));
        if (got.isEmpty()) {
            const test::EngineAnswer started = test::engineCall(u"backtest.start"_s, JsonObject{{u"run"_s, run}});
            got = started.ok ? started.body.value(u"bars_total").toString() : outcome("backtest.start", started);
        }
        EXPECT_EQ(got.toStdString(), c.outcome) << c.name;
        test::engineCall(u"backtest.close"_s, JsonObject{{u"run"_s, run}});
    }
}

// Minute bars of `instrument` waving from `base` (crossings every few
// bars), from minute `from`.
QString wavingMinutes(int from, int count, int base, const QString &instrument)
{
    std::vector<test::CsvBar> bars;
    for (int i = 0; i < count; ++i) {
        const int phase = i % 14;
        const QString price = QString::number(base + (phase < 7 ? phase : 14 - phase) * 3 + i % 4);
        bars.push_back({from + i, price, price, price, price});
    }
    return test::frozenCsv(bars, instrument);
}

// Each decision's close, node and outcome, of one instrument ("symbol")
// or of a run of one.
QStringList decisionsOf(const JsonObject &report, const QString &symbol = {})
{
    QStringList out;
    for (const JsonValue &row : report.value(u"decisions").toArray()) {
        const JsonObject decision = row.asObject();
        if (symbol.isEmpty() || decision.value(u"symbol") == JsonValue(symbol))
            out.append(decision.value(u"timestamp_ns").toString() + u' ' + decision.value(u"node").toString() + u' '
                       + decision.value(u"outcome").toString());
    }
    return out;
}

TEST(SharedCashRuns, ABoundStreamIsLaidOntoEveryInstrumentsOwnBars)
{
    // The slow EMA reads BTCUSDT's five-minute bars; each instrument sees
    // them as of its own closes (ETHUSDT's minutes start later).
    JsonObject request = crossRequest({kSharedCash, u"desk.multi-timeframe/1"_s, u"desk.asof-data/1"_s});
    JsonObject strategy = request.value(u"strategy").toObject();
    JsonArray nodes = strategy.value(u"nodes").toArray();
    nodes.append(test::node(u"five"_s, u"bars"_s, test::texts({{"timeframe", "5m"}, {"dataset", "btc-5m"}})));
    strategy.insert(u"nodes"_s, nodes);
    JsonArray wires = strategy.value(u"wires").toArray();
    wires.replace(1, test::wire(u"five"_s, u"close"_s, u"slow"_s, u"price"_s));
    strategy.insert(u"wires"_s, wires);
    request.insert(u"strategy"_s, strategy);
    std::vector<test::CsvBar> five;
    for (int bar = 0; bar < 24; ++bar) {
        const QString close = QString::number(100 + (bar % 5) * 4);
        five.push_back({bar * 5, close, close, close, close, 5});
    }
    const QString fiveCsv = test::frozenCsv(five, u"BTCUSDT"_s, u"5m"_s);
    const QString btc = wavingMinutes(0, 120, 96, u"BTCUSDT"_s);
    const QString eth = wavingMinutes(7, 100, 97, u"ETHUSDT"_s);
    const JsonObject shared = test::runToEnd(request, btc, {}, {{u"data.1"_s, fiveCsv}, {u"eth"_s, eth}});
    ASSERT_EQ(shared.value(u"status"), JsonValue(u"completed"_s));
    // Not an instrument of its own.
    EXPECT_EQ(shared.value(u"instruments").toArray().size(), 2);
    // Alone, without the profile, each instrument decides as it does on
    // the shared cash (quantity 1 never runs short of cash).
    JsonObject single = request;
    single.insert(u"requiredCapabilities"_s, JsonArray{u"desk.multi-timeframe/1"_s, u"desk.asof-data/1"_s});
    for (const auto &[symbol, csv] : {std::pair{u"BTCUSDT"_s, btc}, std::pair{u"ETHUSDT"_s, eth}}) {
        SCOPED_TRACE(symbol.toStdString());
        const QStringList alone = decisionsOf(test::runToEnd(single, csv, {}, {{u"data.1"_s, fiveCsv}}));
        EXPECT_GE(alone.size(), 4);
        EXPECT_EQ(decisionsOf(shared, symbol), alone);
    }
}

} // namespace
} // namespace tavrin
