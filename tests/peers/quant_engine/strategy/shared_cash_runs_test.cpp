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

} // namespace
} // namespace tavrin
