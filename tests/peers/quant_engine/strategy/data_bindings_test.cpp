// Bars nodes bound to another timeframe, product or dataset: which stream
// they read, what a decision bar sees of it (never a bar that closes
// later) and what preflight refuses.

#include "peers/quant_engine/engine_test_support.h"
#include "peers/quant_engine/strategy/strategy_run_support.h"

#include "quant_engine/engine_failure.h"
#include "quant_engine/strategy/data_bindings.h"
#include "quant_engine/strategy/strategy_model.h"
#include "quant_engine/strategy/frozen_bars.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::node;
using test::wire;

// Both tokens are needed to read the main product at another timeframe: the refusal table below
// drops one at a time, and each is refused at the node's timeframe setting. Another product also
// needs the multi-instrument token.
const QStringList kAsOfTimeframe{u"desk.multi-timeframe/1"_s, u"desk.asof-data/1"_s};

// Times here are bar closes, hence minute + 1. Minute 59 adds 60 * 60 = 3600 seconds and gives
// 1704070800000000000, which is also the instant hour 0 closes. The LL factors keep the product in
// 64 bits, where a 32-bit int would overflow.
qint64 boundCloseNsOfMinute(int minute)
{
    return (1704067200LL + (minute + 1) * 60LL) * 1000000000LL;
}

// Flat one-minute bars from minute 0.
QString boundMinuteCsv(int count, const QString &instrument = u"BTCUSDT"_s)
{
    // Each price is the same constant 10, so whatever moves in a traced value must come from the
    // bound stream and not from the main one.
    std::vector<test::CsvBar> bars;
    for (int minute = 0; minute < count; ++minute)
        bars.push_back({minute, u"10"_s, u"10"_s, u"10"_s, u"10"_s});
    return test::frozenCsv(bars, instrument);
}

// Hourly bars from hour `from`, closing at 1000, 2000, 3000, ...
QString boundHourCsv(int from, int count, const QString &instrument = u"BTCUSDT"_s)
{
    std::vector<test::CsvBar> bars;
    for (int hour = from; hour < from + count; ++hour) {
        // The close follows from the hour itself, not from its position in the file. With from = 1
        // and count = 2 the closes are 2000 and 3000, so a test can tell from a traced value which
        // hour was read.
        const QString close = QString::number((hour + 1) * 1000);
        // The opening is given on the same minute grid as the main bars, so hour 2 opens at minute
        // 120 and closes together with minute 179. The trailing 60 and the "1h" passed below have
        // to describe the same bar length.
        bars.push_back({hour * 60, close, close, close, close, 60});
    }
    return test::frozenCsv(bars, instrument, u"1h"_s);
}

// A strategy reading the main stream and a second bars node "hour" with
// the given settings: the hour's close as it is ("seen", an SMA of 1) and
// averaged over two of its own bars ("pair"), beside an entry on the main
// close so that the run has an action.
JsonObject hourBoundRequest(const JsonObject &hourSettings, const QStringList &capabilities = kAsOfTimeframe,
                        const JsonObject &context = {})
{
    // The order of the nodes is part of the tests: expected refusal paths count from it, with
    // "hour" at nodes.1 and "entry" at nodes.5, and a node appended by a test at nodes.6.
    // Inserting a node in the middle would shift those paths and the index that ethEntryRequest
    // replaces.
    JsonArray nodes{node(u"bars"_s, u"bars"_s), node(u"hour"_s, u"bars"_s, hourSettings),
                    node(u"seen"_s, u"sma"_s, test::texts({{"period", "1"}})),
                    node(u"pair"_s, u"sma"_s, test::texts({{"period", "2"}})),
                    node(u"rising"_s, u"crossUp"_s), node(u"entry"_s, u"entry"_s)};
    // Nothing is wired to "pair", so it is checked through the trace alone. "seen" does double
    // duty: it is traced, and it is also the level the main close has to cross.
    JsonArray wires{wire(u"hour"_s, u"close"_s, u"seen"_s, u"price"_s),
                    wire(u"hour"_s, u"close"_s, u"pair"_s, u"price"_s),
                    wire(u"bars"_s, u"close"_s, u"rising"_s, u"a"_s),
                    wire(u"seen"_s, u"value"_s, u"rising"_s, u"b"_s),
                    wire(u"rising"_s, u"result"_s, u"entry"_s, u"condition"_s)};
    // The order trigger token is always there because the request has an entry. The others come
    // from the caller, so a test can leave one out, or pass none when the binding turns out to be
    // the main stream.
    QStringList tokens{u"desk.order-trigger/1"_s};
    tokens += capabilities;
    return test::runRequest(nodes, wires, context, {u"entry"_s}, tokens);
}

const JsonObject kHourly = test::texts({{"timeframe", "1h"}, {"dataset", "btc-1h"}});

// The hourly binding (BTCUSDT's unless given) with its entry trading
// ETHUSDT.
JsonObject ethEntryRequest(const QStringList &capabilities, const JsonObject &hourSettings = kHourly)
{
    JsonObject request = hourBoundRequest(hourSettings, capabilities);
    JsonObject strategy = request.value(u"strategy").asObject();
    JsonArray nodes = strategy.value(u"nodes").asArray();
    // Position 5 is the entry in hourBoundRequest's list. The replacement keeps the id "entry", so
    // the wire from "rising" and the action list still refer to it.
    nodes.replace(5, node(u"entry"_s, u"entry"_s, test::texts({{"symbol", "ETHUSDT"}})));
    // The edit is written back from the inside out: nodes into the strategy, then the strategy
    // into the request. Without both inserts the request returned would still hold the old entry.
    strategy.insert(u"nodes"_s, nodes);
    request.insert(u"strategy"_s, strategy);
    return request;
}

// Checks the alignment on its own, without a run: for each main bar, asOf gives the index of the
// bound bar it sees, or -1 when none has closed yet or the latest one is too old.
TEST(BoundStreams, ABarIsSeenFromItsOwnCloseUntilItIsOlderThanTheMaxAge)
{
    const FrozenBars minutes = FrozenBars::read(boundMinuteCsv(200), u"csv"_s);
    // Hours 0, 1 and 3 (hour 2 is missing).
    std::vector<test::CsvBar> hours;
    // The expected values are positions in this list, not hours: hour 3 is index 2. Hour 2 is left
    // out so that hour 1 stays the latest closed bar beyond minute 179.
    for (const int hour : {0, 1, 3})
        hours.push_back({hour * 60, u"1"_s, u"1"_s, u"1"_s, u"1"_s, 60});
    const FrozenBars hourly = FrozenBars::read(test::frozenCsv(hours, u"BTCUSDT"_s, u"1h"_s), u"csv"_s);
    const struct {
        int decisionMinute; // the main bar opening then, closing a minute later
        qsizetype seen;     // with a day's maximum age
        qsizetype seenWithinHalfAnHour;
    } rows[] = {
        {0, -1, -1},    {58, -1, -1},  // no hour closed yet
        {59, 0, 0},     {60, 0, 0},     // the first hour closes with minute 59
        {89, 0, 0},     {90, 0, -1},   // 30, then 31 minutes after the hour's close
        {118, 0, -1},   {119, 1, 1},   // the second hour closes with minute 119
        {179, 1, -1},   {199, 1, -1},  // hour 2 is missing, hour 3 closes at 239
    };
    // The maximum age is in nanoseconds and a bar exactly that old is still seen. With 1800
    // seconds, minute 89 closes 5400 seconds in and hour 0 closed at 3600, so its age of 1800
    // passes, while minute 90 gives 1860 and -1.
    const TrailingValues<qsizetype> day = BoundStreams::asOf(minutes, hourly, 86400LL * 1000000000LL);
    const TrailingValues<qsizetype> halfHour = BoundStreams::asOf(minutes, hourly, 1800LL * 1000000000LL);
    // Stops the test on a wrong length, because the rows index straight into the result, up to
    // minute 199 of 200.
    ASSERT_EQ(day.size(), minutes.size());
    for (const auto &row : rows) {
        SCOPED_TRACE(row.decisionMinute);
        EXPECT_EQ(day[size_t(row.decisionMinute)], row.seen);
        EXPECT_EQ(halfHour[size_t(row.decisionMinute)], row.seenWithinHalfAnHour);
    }
}

TEST(DataBindings, AnHourlySeriesReadOnMinuteDecisionsChangesExactlyAtTheHoursClose)
{
    // 180 minutes are exactly three hours, so the last decision, minute 179, falls on the third
    // hour's close and must already see it.
    const JsonObject report =
        test::runToEnd(hourBoundRequest(kHourly), boundMinuteCsv(180), {}, {{u"data.1"_s, boundHourCsv(0, 3)}});
    ASSERT_EQ(report.value(u"status"), JsonValue(u"completed"_s));
    const std::map<QString, JsonValue> traced = test::tracedValues(report);
    // The "pair" column shows that the average runs over hourly bars and not over decisions. At
    // minute 178 it is (1000 + 2000) / 2 = 1500, while the last two decisions both saw 2000. At
    // minute 60 it is still null although two decisions have seen 1000, since only one hour has
    // closed.
    const struct {
        int minute;
        JsonValue seen; // the last hour closed at or before the minute's close
        JsonValue pair; // the SMA of the last two hours closed
    } rows[] = {
        {0, JsonValue(), JsonValue()},
        {58, JsonValue(), JsonValue()},
        {59, JsonValue(u"1000"_s), JsonValue()},
        {60, JsonValue(u"1000"_s), JsonValue()},
        {118, JsonValue(u"1000"_s), JsonValue()},
        {119, JsonValue(u"2000"_s), JsonValue(u"1500"_s)},
        {178, JsonValue(u"2000"_s), JsonValue(u"1500"_s)},
        {179, JsonValue(u"3000"_s), JsonValue(u"2500"_s)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.minute);
        const QString at = QString::number(boundCloseNsOfMinute(row.minute)) + u' ';
        // A value that is not ready is traced as null, which differs from having no trace entry at
        // all. The check comes first because at() throws on a missing key.
        ASSERT_TRUE(traced.count(at + u"seen.value"_s));
        EXPECT_EQ(traced.at(at + u"seen.value"_s), row.seen);
        EXPECT_EQ(traced.at(at + u"pair.value"_s), row.pair);
    }
    // The main close (10) never crosses above an hour's close: no entry.
    EXPECT_TRUE(test::decidedActions(report).isEmpty());
}

TEST(DataBindings, AnotherProductsBarsAreReadAsOfTheDecisionAndBothStreamsCount)
{
    // ETHUSDT's hours from hour 1 on: nothing is seen before minute 119.
    const JsonObject request =
        hourBoundRequest(test::texts({{"symbol", "ETHUSDT"}, {"timeframe", "1h"}, {"dataset", "eth-1h"}}),
                     {u"desk.multi-instrument/1"_s, u"desk.multi-timeframe/1"_s, u"desk.asof-data/1"_s});
    const JsonObject report =
        test::runToEnd(request, boundMinuteCsv(180), {}, {{u"data.1"_s, boundHourCsv(1, 2, u"ETHUSDT"_s)}});
    const std::map<QString, JsonValue> traced = test::tracedValues(report);
    // Hour 1 is the first bar sent and closes with minute 119, so one minute earlier the value is
    // traced as null. The closes 2000 and 3000 then name hours 1 and 2.
    EXPECT_EQ(traced.at(QString::number(boundCloseNsOfMinute(118)) + u" seen.value"_s), JsonValue());
    EXPECT_EQ(traced.at(QString::number(boundCloseNsOfMinute(119)) + u" seen.value"_s), JsonValue(u"2000"_s));
    EXPECT_EQ(traced.at(QString::number(boundCloseNsOfMinute(179)) + u" seen.value"_s), JsonValue(u"3000"_s));
    // Decisions stay on the main stream's bars.
    EXPECT_EQ(report.value(u"bars"), JsonValue(180));
}

// Each row is driven through open, append, start and poll until the first refusal, and the text
// expected names the step as well as the code and path. A check that moves to an earlier or later
// step therefore fails its row even if its code stays the same.
TEST(DataBindings, ABindingItCannotReadIsRefusedWithACodeAndAPath)
{
    const JsonObject sameDatasetTwice = [] {
        JsonObject request = hourBoundRequest(kHourly);
        JsonObject strategy = request.value(u"strategy").asObject();
        JsonArray nodes = strategy.value(u"nodes").asArray();
        // "hour" already reads btc-1h as 1h bars, so the second claim on that dataset, as 1d, is
        // the one refused, at nodes.6.
        nodes.append(node(u"day"_s, u"bars"_s, test::texts({{"timeframe", "1d"}, {"dataset", "btc-1h"}})));
        strategy.insert(u"nodes"_s, nodes);
        request.insert(u"strategy"_s, strategy);
        return request;
    }();
    const struct {
        const char *name;
        JsonObject request;
        test::SideStreams streams;
        const char *outcome; // "method code path"
    } rows[] = {
        {"another timeframe without its capability", hourBoundRequest(kHourly, {u"desk.asof-data/1"_s}), {},
         "backtest.open missing_capability request.strategy.nodes.1.settings.timeframe"},
        {"another timeframe without as-of data", hourBoundRequest(kHourly, {u"desk.multi-timeframe/1"_s}), {},
         "backtest.open missing_capability request.strategy.nodes.1.settings.timeframe"},
        {"another product without its capability",
         hourBoundRequest(test::texts({{"symbol", "ETHUSDT"}, {"dataset", "eth-1m"}}), {u"desk.asof-data/1"_s}), {},
         "backtest.open missing_capability request.strategy.nodes.1.settings.symbol"},
        {"another timeframe without a dataset", hourBoundRequest(test::texts({{"timeframe", "1h"}})), {},
         "backtest.open invalid_value request.strategy.nodes.1.settings.dataset"},
        {"one dataset for two timeframes", sameDatasetTwice, {},
         "backtest.open invalid_value request.strategy.nodes.6.settings.dataset"},
        {"an alignment other than the latest closed bar",
         hourBoundRequest(test::texts({{"timeframe", "1h"}, {"dataset", "btc-1h"}, {"alignment", "interpolated"}})), {},
         "backtest.open invalid_value request.strategy.nodes.1.settings.alignment"},
        {"a maximum age of no seconds",
         hourBoundRequest(test::texts({{"timeframe", "1h"}, {"dataset", "btc-1h"}, {"maxAgeSeconds", "0"}})), {},
         "backtest.open invalid_value request.strategy.nodes.1.settings.maxAgeSeconds"},
        {"an action on another product in a shared-cash run",
         ethEntryRequest(kAsOfTimeframe
                             + QStringList{u"desk.multi-instrument/1"_s, u"ziv.shared-cash-restricted-short-open/1"_s},
                         test::texts({{"symbol", "ETHUSDT"}, {"timeframe", "1h"}, {"dataset", "eth-1h"}})),
         {}, "backtest.open unsupported_value request.strategy.nodes.5.settings.symbol"},
        {"a search's validation binding not sent",
         [] {
             JsonObject request = hourBoundRequest(kHourly);
             // Changing the format turns the same strategy into a search, which needs the bound
             // bars for its validation part too. The row sends data.1 and the main validation
             // bars, so the one stream left to miss is validation.data.1.
             request.insert(u"format"_s, u"desk.strategy-optimization-request"_s);
             return request;
         }(),
         {{u"data.1"_s, boundHourCsv(0, 3)}, {u"validation"_s, boundMinuteCsv(180)}},
         "backtest.start missing_key streams.validation.data.1"},
        {"an action on another product without its capability", ethEntryRequest(kAsOfTimeframe), {},
         "backtest.open missing_capability request.strategy.nodes.5.settings.symbol"},
        {"an action on a product no bars node reads",
         ethEntryRequest(kAsOfTimeframe + QStringList{u"desk.multi-instrument/1"_s}), {},
         "backtest.open invalid_value request.strategy.nodes.5.settings.symbol"},
        {"an indicator reading two streams",
         [] {
             // The atr token is included so that the request gets past the capability check and
             // the row reaches the mixed inputs.
             JsonObject request = hourBoundRequest(kHourly, {u"desk.multi-timeframe/1"_s, u"desk.asof-data/1"_s,
                                                             u"desk.atr/1"_s});
             JsonObject strategy = request.value(u"strategy").asObject();
             JsonArray nodes = strategy.value(u"nodes").asArray();
             nodes.append(node(u"range"_s, u"atr"_s, test::texts({{"period", "3"}})));
             strategy.insert(u"nodes"_s, nodes);
             JsonArray wires = strategy.value(u"wires").asArray();
             // High and close come from the main stream and low from the hourly one. The path
             // names inputs.low, the input that departs from the stream of the first. Open and
             // start accept this request, and the refusal only shows when the run is polled.
             wires.append(wire(u"bars"_s, u"high"_s, u"range"_s, u"high"_s));
             wires.append(wire(u"hour"_s, u"low"_s, u"range"_s, u"low"_s));
             wires.append(wire(u"bars"_s, u"close"_s, u"range"_s, u"close"_s));
             strategy.insert(u"wires"_s, wires);
             request.insert(u"strategy"_s, strategy);
             return request;
         }(),
         {{u"data.1"_s, boundHourCsv(0, 3)}}, "backtest.poll unsupported_input request.strategy.nodes.6.inputs.low"},
        {"a stream no binding reads", hourBoundRequest(kHourly), {{u"data.2"_s, boundHourCsv(0, 3)}},
         "backtest.append invalid_value stream"},
        {"the binding's stream not sent", hourBoundRequest(kHourly), {}, "backtest.start missing_key streams.data.1"},
        {"the binding's stream unreadable", hourBoundRequest(kHourly), {{u"data.1"_s, u"time,price\n"_s}},
         "backtest.start invalid_bars streams.data.1"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // An empty string stands for "accepted so far", and each later step tests it before it
        // runs. The first refusal is thus kept and not overwritten by errors that follow from it.
        const auto outcome = [](const char *method, const test::EngineAnswer &answer) {
            return answer.ok ? QString() : QString::fromLatin1(method) + u' ' + answer.refusal().join(u' ');
        };
        const test::EngineAnswer opened = test::engineCall(u"backtest.open"_s, JsonObject{{u"request"_s, row.request}});
        QString got = outcome("backtest.open", opened);
        const JsonValue run = opened.body.value(u"run");
        // The main bars are appended without a stream id, and this answer is not recorded in the
        // outcome.
        if (got.isEmpty())
            test::engineCall(u"backtest.append"_s, JsonObject{{u"run"_s, run}, {u"csv"_s, boundMinuteCsv(180)}});
        for (const auto &[id, csv] : row.streams) {
            if (got.isEmpty())
                got = outcome("backtest.append",
                              test::engineCall(u"backtest.append"_s,
                                               JsonObject{{u"run"_s, run}, {u"stream"_s, id}, {u"csv"_s, csv}}));
        }
        if (got.isEmpty())
            got = outcome("backtest.start", test::engineCall(u"backtest.start"_s, JsonObject{{u"run"_s, run}}));
        // A run that started and failed: its poll names the code and path.
        for (test::EngineAnswer polled; got.isEmpty();) {
            // Here the poll call itself can succeed while its body reports the run as failed, so
            // code and path are taken from the body and not through outcome(). Any state other
            // than running or failed ends the loop with an empty text, which then fails the
            // comparison.
            polled = test::engineCall(u"backtest.poll"_s, JsonObject{{u"run"_s, run}});
            const JsonValue state = polled.body.value(u"state");
            if (state == JsonValue(u"failed"_s))
                got = u"backtest.poll "_s + polled.body.value(u"code").toString() + u' '
                      + polled.body.value(u"path").toString();
            else if (state != JsonValue(u"running"_s))
                break;
        }
        // The run is closed whatever the outcome, so that one row leaves no open run behind for
        // the next. A refused open has no run to close.
        if (!run.isNull())
            test::engineCall(u"backtest.close"_s, JsonObject{{u"run"_s, run}});
        EXPECT_EQ(got, QString::fromLatin1(row.outcome));
    }
    // A live session steps the one stream it is fed.
    const test::EngineAnswer session =
        test::engineCall(u"signals.open"_s, JsonObject{{u"model"_s, hourBoundRequest(kHourly)}});
    EXPECT_FALSE(session.ok);
    // The path starts with "model" here, after the parameter the request was passed in, where the
    // backtest rows start with "request". The capability tokens are all present, so it is the
    // binding itself that is refused.
    EXPECT_EQ(session.refusal(), test::refusal("unsupported_value", "model.strategy.nodes.1.settings.timeframe"));
}

TEST(DataBindings, ASearchsBindingWithATrainingDatasetAloneReadsThatDataset)
{
    // There is deliberately no "dataset" key: the same settings are read twice below, and only the
    // request's format decides whether the training dataset is enough.
    const JsonObject hourlyTraining = test::texts({{"timeframe", "1h"}, {"trainingDataset", "btc-1h-training"}});
    JsonObject search = hourBoundRequest(hourlyTraining);
    search.insert(u"format"_s, u"desk.strategy-optimization-request"_s);
    // The bindings are read directly from the model, with no run and no bars. The single id data.1
    // shows that the training dataset took up a stream of its own and was not treated as the main
    // one.
    EXPECT_EQ(DataBindings::read(StrategyModel::read(search, u"request"_s)).streamIds(), QStringList{u"data.1"_s});
    try {
        (void)DataBindings::read(StrategyModel::read(hourBoundRequest(hourlyTraining), u"request"_s));
        // Reached only if the read did not throw. Without this line the test would pass when the
        // missing dataset was accepted.
        ADD_FAILURE() << "a backtest needs the binding's own dataset";
    } catch (const EngineFailure &refusal) {
        EXPECT_EQ(refusal.path(), u"request.strategy.nodes.1.settings.dataset"_s);
    }
}

TEST(DataBindings, ABindingOfTheMainProductTimeframeAndDatasetReadsTheMainStream)
{
    // Named in full or inherited, the context's binding needs no stream and
    // reports as the plain run.
    const JsonObject context = test::texts({{"dataset", "btc-1m"}});
    // Empty settings make "hour" inherit everything from the context, and no timeframe or as-of
    // token is passed. Only the main CSV is sent, so the run can complete only if the node reads
    // that stream.
    const JsonObject plain = test::runToEnd(hourBoundRequest({}, {}, context), boundMinuteCsv(120));
    // The spaces around BTCUSDT matter: the symbol has to match the main product despite them, or
    // the node would count as another product and be refused for lack of the capability.
    const JsonObject named = test::runToEnd(
        hourBoundRequest(test::texts({{"symbol", " BTCUSDT "}, {"timeframe", "1m"}, {"dataset", "btc-1m"}}), {}, context),
        boundMinuteCsv(120));
    // Needed beside the comparison below, since two runs that failed in the same way would also
    // give equal reports.
    EXPECT_EQ(plain.value(u"status"), JsonValue(u"completed"_s));
    // The whole reports are compared, so naming the binding in full must leave no mark on any
    // value in them.
    EXPECT_EQ(named, plain);
}

} // namespace
} // namespace tavrin
