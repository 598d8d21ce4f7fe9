/*
 * Tests how the live chart turns batches of market events and engine replies into candles with
 * study values. Most tests reset the chart with one model and its sources, feed it through
 * accept(), take a list from candles() and let project() write the values onto it. Replies
 * announce columns and give values by position, so helpers build both in matching order. Event
 * times are the ends of bars while candles carry their opening times, and many expected numbers
 * rest on that. The last test replaces the handmade replies with those of the real engine.
 */
#include "app/quant/presentation/live/quant_live_chart.h"

#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/ziv_engine_runs.h"
#include "app/utils/errors/exceptions.h"
#include "candlegraph/entity/oscillator_configuration.h"
#include "candlegraph/entity/professional_configuration.h"
#include "support/test_support.h"

#include "live_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The length of one bar in milliseconds. Chart start lies on a whole minute, so bar times can be
// written as the start plus a number of minutes.
constexpr qint64 kMinute = 60000;
constexpr qint64 kChartStart = 1714979280000; // 2024-05-06T07:08:00Z

// Values stay text, as settings are in a model, so that "020" keeps its zero and "abc" can be
// passed at all.
JsonObject texts(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    JsonObject out;
    for (const auto &[key, value] : pairs)
        out.insert(QString::fromUtf8(key), QString::fromUtf8(value));
    return out;
}

JsonObject node(const char *id, const char *kind, JsonObject settings = {})
{
    return JsonObject{{u"id"_s, QString::fromUtf8(id)}, {u"kind"_s, QString::fromUtf8(kind)}, {u"settings"_s, settings}};
}

// Links a close output to a price input whatever the nodes are; the tests depend on which nodes
// are joined, not on the ports.
JsonObject wire(const char *from, const char *to)
{
    return JsonObject{{u"from"_s, QString::fromUtf8(from)}, {u"to"_s, QString::fromUtf8(to)},
                      {u"output"_s, u"close"_s}, {u"input"_s, u"price"_s}};
}

// Kind and settings belong to the column and need not agree with the model's node: one case
// announces the RSI node "mix" as an sma, so that only its two sources can rule it out.
JsonObject column(const char *nodeId, const char *port, const char *kind, JsonObject settings = {})
{
    return JsonObject{{u"node"_s, QString::fromUtf8(nodeId)}, {u"port"_s, QString::fromUtf8(port)},
                      {u"kind"_s, QString::fromUtf8(kind)}, {u"settings"_s, settings}, {u"inputs"_s, JsonObject()}};
}

// Two bars sources of two products and a quotes source, with studies on
// the first: three SMAs (20, 50, 20), an RSI, a MACD and bands; an RSI fed
// by both bars sources; an SMA in a cycle that reaches the first source;
// and an SMA whose period has a leading zero.
JsonObject model()
{
    const JsonArray nodes{node("b0", "bars", texts({{"dataset", "live.0"}})),
                          node("q1", "quotes", texts({{"dataset", "live.1"}})),
                          node("b2", "bars", texts({{"dataset", "live.2"}})),
                          node("sma20", "sma", texts({{"period", "20"}})),
                          node("sma50", "sma", texts({{"period", "50"}})),
                          node("sma20b", "sma", texts({{"period", "20"}})),
                          node("rsi1", "rsi", texts({{"period", "14"}})),
                          node("macd1", "macd"),
                          node("boll1", "boll"),
                          node("mix", "rsi", texts({{"period", "7"}})),
                          node("loop1", "ema"),
                          node("loop2", "sma", texts({{"period", "30"}})),
                          node("zero", "sma", texts({{"period", "020"}})),
                          node("odd", "sma", texts({{"period", "abc"}})),
                          node("ma1", "MA", texts({{"length", "5"}})),
                          node("k1", "kdj")};
    // "mix" is reached from b0 and b2. loop1 and loop2 feed each other, and b0 enters the ring at
    // loop1, so a walk back from loop2 must remember where it has been or it would not end.
    const JsonArray wires{wire("b0", "sma20"), wire("b0", "sma50"), wire("b0", "sma20b"), wire("b0", "rsi1"),
                          wire("b0", "macd1"), wire("b0", "boll1"), wire("b0", "mix"),  wire("b2", "mix"),
                          wire("loop2", "loop1"), wire("loop1", "loop2"), wire("b0", "loop1"),
                          wire("b0", "zero"), wire("b0", "odd"), wire("b0", "ma1"), wire("b0", "k1")};
    return JsonObject{{u"nodes"_s, nodes}, {u"wires"_s, wires}};
}

// Two streams share the symbol BTCUSDT and differ only in the interval, so a source is looked up
// by both.
QList<QuantLiveSource> sources()
{
    return {{u"live.0"_s, u"BTCUSDT"_s, u"1m"_s}, {u"live.1"_s, u"BTCUSDT"_s, u"rt"_s}, {u"live.2"_s, u"ETHUSDT"_s, u"1m"_s}};
}

// The event is stamped with the bar's end: a bar opened at 07:08 arrives with 07:09 and is filed
// under a candle of 07:08.
QuantLiveMarketEvent bar(const char *stream, qint64 openMs, const QString &close)
{
    return {QString::fromUtf8(stream), openMs + kMinute,
            JsonObject{{u"open"_s, u"10"_s}, {u"high"_s, u"12"_s}, {u"low"_s, u"9"_s}, {u"close"_s, close}, {u"volume"_s, u"5"_s}}};
}

// A quote has a time of its own and a single price, with no bar length added.
QuantLiveMarketEvent quote(qint64 atMs, const QString &price)
{
    return {u"live.1"_s, atMs, JsonObject{{u"close"_s, price}}};
}

JsonArray values(std::initializer_list<JsonValue> list)
{
    return JsonArray(list);
}

// The reply announcing these columns.
JsonObject announcement(const std::vector<JsonObject> &columns)
{
    JsonArray list;
    for (const JsonObject &c : columns)
        list.append(c);
    return JsonObject{{u"chart_columns"_s, list}};
}

// The reply announcing these columns with the newest sample's values.
JsonObject reply(const std::vector<JsonObject> &columns, const JsonArray &newest)
{
    // The values have no names: the first belongs to the first column, and so on, so their number
    // must equal that of the columns. A null marks a column without a value.
    JsonObject out = announcement(columns);
    out.insert(u"chart_sample"_s, JsonObject{{u"values"_s, newest}});
    return out;
}

class QuantLiveChartTest : public ::testing::Test {
protected:
    void SetUp() override { chart.reset(std::make_shared<const JsonObject>(model()), sources()); }
    std::shared_ptr<KLineEntity> candleAt(qint64 time) const
    {
        for (const auto &candle : *chart.candles(u"BTCUSDT"_s, u"1m"_s, {})) {
            if (candle->time == time)
                return candle;
        }
        return nullptr;
    }

    QuantLiveChart chart;
};

// Periods are listed once each in the order of the columns, so 20, 50, 20 gives {20, 50}. A known
// source without a usable SMA of its own gets the default {20, 60}, while an unknown source gets
// an empty list.
TEST_F(QuantLiveChartTest, MovingAveragePeriodsComeFromTheSmaStudiesOfOneSourceOnly)
{
    struct Case {
        const char *name;
        std::vector<JsonObject> columns;
        const char *symbol;
        QList<int> periods;
    };
    // The column's period is read as a number, so "020" counts as 20, and "abc" leaves the source
    // with the defaults. loop2 counts for b0 because b0 is the only source found behind the ring.
    // The last case asks for ETHUSDT, which sma50 does not hang on.
    const std::vector<Case> cases{
        {"no SMA study", {column("rsi1", "value", "rsi", texts({{"period", "14"}}))}, "BTCUSDT", {20, 60}},
        {"20, 50 and 20",
         {column("sma20", "value", "sma", texts({{"period", "20"}})), column("sma50", "value", "sma", texts({{"period", "50"}})),
          column("sma20b", "value", "sma", texts({{"period", "20"}}))},
         "BTCUSDT",
         {20, 50}},
        {"fed by two sources", {column("mix", "value", "sma", texts({{"period", "7"}}))}, "BTCUSDT", {20, 60}},
        {"a node the model lacks", {column("ghost", "value", "sma", texts({{"period", "9"}}))}, "BTCUSDT", {20, 60}},
        {"a cycle reaching the source", {column("loop2", "value", "sma", texts({{"period", "30"}}))}, "BTCUSDT", {30}},
        {"a leading zero", {column("zero", "value", "sma", texts({{"period", "020"}}))}, "BTCUSDT", {20}},
        {"no integer", {column("odd", "value", "sma", texts({{"period", "abc"}}))}, "BTCUSDT", {20, 60}},
        {"another source", {column("sma50", "value", "sma", texts({{"period", "50"}}))}, "ETHUSDT", {20, 60}},
    };
    for (const Case &c : cases) {
        // Columns are taken from a reply even when no event comes with it. An announcement
        // replaces the one before, which lets the cases share one chart.
        chart.accept({}, announcement(c.columns));
        EXPECT_EQ(chart.maPeriods(QString::fromUtf8(c.symbol), u"1m"_s), c.periods) << c.name;
    }
    EXPECT_EQ(chart.maPeriods(u"BTCUSDT"_s, u"5m"_s), QList<int>{}) << "no such source";
}

// Checks which column fills which field when several could, and what a missing value does to a
// field that already holds one.
TEST_F(QuantLiveChartTest, ProjectionWritesTheEnginesValuesOfTheSourcesOwnStudies)
{
    // The two-source RSI stands first: it is in no study list, so the RSI
    // and its caption are rsi1's.
    const std::vector<JsonObject> columns{
        column("mix", "value", "rsi", texts({{"period", "7"}})),
        column("rsi1", "value", "rsi", texts({{"period", "14"}})),
        column("macd1", "line", "macd", texts({{"fast", "12"}, {"slow", "26"}, {"signal", "9"}})),
        column("macd1", "macd_line", "macd"),
        column("macd1", "signal", "macd"),
        column("macd1", "signal_line", "macd"),
        column("macd1", "histogram", "macd"),
        column("boll1", "middle", "boll"),
        column("boll1", "upper", "boll"),
        column("boll1", "lower", "boll"),
        column("sma20", "value", "sma", texts({{"period", "20"}})),
        column("sma50", "value", "sma", texts({{"period", "50"}})),
        column("zero", "value", "sma", texts({{"period", "020"}})),
    };
    // Thirteen values for thirteen columns: 99 is the two-source RSI, 61.5 is rsi1, and the last
    // three are sma20, sma50 and zero. The 7 of "zero" is a decoy: its period is 20 as well, and
    // the first column of a period supplies the average.
    chart.accept({bar("live.0", kChartStart, u"11"_s)},
                 reply(columns, values({u"99"_s, u"61.5"_s, u"1"_s, u"1.25"_s, u"2"_s, u"2.5"_s, u"-0.75"_s, u"100"_s,
                                        u"110"_s, u"90"_s, u"101"_s, JsonValue(), u"7"_s})));
    // Only the last three places differ from null: a boolean for sma20, 3 for sma50 and null for
    // "zero".
    chart.accept({bar("live.0", kChartStart + kMinute, u"11"_s)},
                 reply(columns, values({JsonValue(), JsonValue(), JsonValue(), JsonValue(), JsonValue(), JsonValue(),
                                        JsonValue(), JsonValue(), JsonValue(), JsonValue(), true, u"3"_s, JsonValue()})));
    ASSERT_EQ(chart.maPeriods(u"BTCUSDT"_s, u"1m"_s), (QList<int>{20, 50}));

    // A live candle after the stored bars has no entry: its fields clear.
    auto live = std::make_shared<KLineEntity>(KLineEntity::fromCustom(kChartStart + 2 * kMinute, 1, 1, 1, 1, 1));
    // The fields are filled beforehand, since on an empty candle the clearing could not be told
    // from doing nothing.
    live->rsi = 50;
    live->macdLine = live->macdSignal = live->macdHistogram = 1;
    live->bollMiddle = live->bollUpper = live->bollLower = 1;
    const KLineList shown = *chart.candles(u"BTCUSDT"_s, u"1m"_s, {live});
    ASSERT_EQ(shown.size(), 3u);
    chart.project(shown, u"BTCUSDT"_s, u"1m"_s);

    const KLineEntity &first = *shown[0];
    // RSI(14) and not RSI(7) shows that the two-source study was passed over. The MACD numbers
    // stand only in the settings of its first column.
    EXPECT_EQ(*first.studyLabels, (std::map<QString, QString>{{u"rsi"_s, u"RSI(14)"_s}, {u"macd"_s, u"MACD(12,26,9)"_s}}));
    EXPECT_EQ(first.rsi, 61.5);
    EXPECT_EQ(first.macdLine, 1.25) << "macd_line wins over line";
    EXPECT_EQ(first.macdSignal, 2.5) << "signal_line wins over signal";
    EXPECT_EQ(first.macdHistogram, -0.75);
    EXPECT_EQ(first.bollMiddle, 100);
    EXPECT_EQ(first.bollUpper, 110);
    EXPECT_EQ(first.bollLower, 90);
    // One place for each entry of maPeriods: 101 for period 20, and 0 for period 50, whose value
    // was null.
    EXPECT_EQ(*first.maValues, (std::vector<double>{101, 0}));

    // Nones and booleans are no value; an MA without one is 0.
    const KLineEntity &second = *shown[1];
    EXPECT_FALSE(second.rsi);
    EXPECT_FALSE(second.macdLine);
    EXPECT_FALSE(second.bollUpper);
    // The boolean given for period 20 is not read as 1, so that place is 0; period 50 has its 3.
    EXPECT_EQ(*second.maValues, (std::vector<double>{0, 3}));

    EXPECT_FALSE(live->rsi);
    EXPECT_FALSE(live->macdLine || live->macdSignal || live->macdHistogram);
    EXPECT_FALSE(live->bollMiddle || live->bollUpper || live->bollLower);
    EXPECT_EQ(*live->maValues, (std::vector<double>{0, 0}));

    // Another source has none of these studies: no caption, nothing else.
    chart.accept({bar("live.2", kChartStart, u"20"_s)}, {});
    const KLineList other = *chart.candles(u"ETHUSDT"_s, u"1m"_s, {});
    chart.project(other, u"ETHUSDT"_s, u"1m"_s);
    // The caption map is set but empty. The averages stay unset, not zero: the default periods
    // that maPeriods gives such a source are no studies and write nothing.
    EXPECT_TRUE(other[0]->studyLabels->empty());
    EXPECT_FALSE(other[0]->maValues);
}

// The chart remembers what it last wrote to a list. Each case projects once, disturbs the chart or
// the list, projects again and compares the RSI values; 99 is a mark that a rewrite would remove.
TEST_F(QuantLiveChartTest, AProjectionAgainWritesOnlyTheCandlesWhoseSampleCaptionsOrPlanChanged)
{
    const std::vector<JsonObject> columns{column("rsi1", "value", "rsi", texts({{"period", "14"}}))};
    const std::vector<JsonObject> relaid{column("sma20", "value", "sma", texts({{"period", "20"}})), columns[0]};
    struct Case {
        const char *name;
        // What happens between the two projections of the same list.
        std::function<void(QuantLiveChart &, KLineList &)> between;
        std::vector<std::optional<double>> rsi;
    };
    const std::vector<Case> cases{
        {"a value changed under the projection's captions is left alone",
         [](QuantLiveChart &, KLineList &shown) { shown[0]->rsi = 99; },
         {99, 20, 30}},
        {"another writer's captions",
         [](QuantLiveChart &, KLineList &shown) {
             // A different caption object, even an empty one, shows that someone else has written
             // to the candle, so it is written afresh and 99 turns back into 10.
             shown[0]->studyLabels = std::make_shared<std::map<QString, QString>>();
             shown[0]->rsi = 99;
         },
         {10, 20, 30}},
        {"captions cleared with the values",
         [](QuantLiveChart &, KLineList &shown) {
             // With the captions gone the candle counts as unwritten and gets its 20 again.
             shown[1]->studyLabels.reset();
             shown[1]->rsi.reset();
         },
         {10, 20, 30}},
        {"the newest bar's sample replaced",
         [&](QuantLiveChart &c, KLineList &) { c.accept({bar("live.0", kChartStart + 2 * kMinute, u"14"_s)}, reply(columns, values({u"33"_s}))); },
         {10, 20, 33}},
        {"another candle object at a place",
         [](QuantLiveChart &, KLineList &shown) {
             // The place in the list is known but the object is new, so the second candle is
             // written again and its 99 becomes 20.
             shown[1] = std::make_shared<KLineEntity>(KLineEntity::copy(*shown[1]));
             shown[1]->rsi = 99;
         },
         {10, 20, 30}},
        {"a new column announcement",
         [&](QuantLiveChart &c, KLineList &shown) {
             // The RSI moves from the first column to the second. Stored samples name their values
             // by node and port, so the old 30 is still found after the move.
             c.accept({}, announcement(relaid));
             shown[2]->rsi = 99;
         },
         {10, 20, 30}},
        {"the list shifted by a candle",
         [](QuantLiveChart &, KLineList &shown) {
             // Each remaining candle now stands one place earlier. The one marked 99 is the former
             // second candle, and it gets 20, the value of its own time and not of its new place.
             shown.erase(shown.begin());
             shown[0]->rsi = 99;
         },
         {20, 30}},
    };
    for (const Case &c : cases) {
        // A fresh chart for each case, so that neither samples nor the memory of an earlier
        // projection carry over.
        chart.reset(std::make_shared<const JsonObject>(model()), sources());
        // The three bars get RSI values of 10, 20 and 30, so a value in the wrong place is seen at
        // once.
        for (qint64 i = 0; i < 3; ++i)
            chart.accept({bar("live.0", kChartStart + i * kMinute, u"11"_s)}, reply(columns, values({QString::number(10 * (i + 1))})));
        KLineList shown = *chart.candles(u"BTCUSDT"_s, u"1m"_s, {});
        chart.project(shown, u"BTCUSDT"_s, u"1m"_s);
        c.between(chart, shown);
        chart.project(shown, u"BTCUSDT"_s, u"1m"_s);
        std::vector<std::optional<double>> rsi;
        for (const auto &candle : shown)
            rsi.push_back(candle->rsi);
        EXPECT_EQ(rsi, c.rsi) << c.name;
    }
}

// Covers studies that have no fixed field on a candle: they are joined to the configurations the
// candle already has, and their values are filed under the study's id.
TEST_F(QuantLiveChartTest, TheStrategysProfessionalStudiesAndOscillatorsJoinEachCandlesOwnConfigurations)
{
    const std::vector<JsonObject> columns{column("ma1", "value", "MA", texts({{"length", "5"}})), column("k1", "k", "kdj"),
                                          column("k1", "d", "kdj"), column("k1", "j", "kdj")};
    // Two bars share one set of values, which goes to the later one. The first candle therefore
    // has a sample with nothing in it, the case checked further down.
    chart.accept({bar("live.0", kChartStart, u"11"_s), bar("live.0", kChartStart + kMinute, u"11"_s)},
                 reply(columns, values({u"10.5"_s, u"20"_s, u"30"_s, JsonValue()})));
    chart.accept({bar("live.0", kChartStart + 2 * kMinute, u"11"_s)}, reply(columns, values({u"11.5"_s, u"21"_s, u"31"_s, u"41"_s})));

    // The first and the last candle hold the user's list; the middle one none.
    const ProfessionalConfiguration mine(u"mine"_s, u"MA"_s);
    // This entry has the same id as the strategy's study but another kind and its own style, so
    // the two must merge into one.
    const ProfessionalConfiguration styled(u"ma1"_s, u"BOLL"_s, {.colors = QList<quint32>{0xFF112233u}, .lineWidth = 3, .pane = 2, .visible = false});
    const auto users = std::make_shared<const std::vector<ProfessionalConfiguration>>(std::vector<ProfessionalConfiguration>{mine, styled});
    const KLineList shown = *chart.candles(u"BTCUSDT"_s, u"1m"_s, {});
    // Both candles point to one constant list, so the joined list has to be a new one; the user's
    // own stays as it was.
    shown[0]->professionalConfigurations = users;
    shown[2]->professionalConfigurations = users;
    chart.project(shown, u"BTCUSDT"_s, u"1m"_s);

    for (const std::size_t held : {std::size_t(0), std::size_t(2)}) {
        const auto &list = *shown[held]->professionalConfigurations;
        ASSERT_EQ(list.size(), 2u) << held;
        EXPECT_EQ(list[0].id(), u"mine"_s);
        EXPECT_EQ(list[1].id(), u"ma1"_s);
        // In the merge the strategy decides the kind, MA instead of BOLL, while the user's pane 2
        // is kept.
        EXPECT_EQ(list[1].kind(), u"MA"_s);
        EXPECT_EQ(list[1].pane(), 2) << "the user's pane stays";
    }
    // Without a user's list there is only the strategy's study, in the default pane 0.
    ASSERT_EQ(shown[1]->professionalConfigurations->size(), 1u);
    EXPECT_EQ(shown[1]->professionalConfigurations->front().pane(), 0);
    EXPECT_EQ(shown[2]->professionalValues->at(u"ma1"_s).at(u"value"_s), 11.5);
    // The study and its port are present with no number in them, so a reader can use at() without
    // checking for the key first.
    EXPECT_EQ(shown[0]->professionalValues->at(u"ma1"_s).at(u"value"_s), std::nullopt) << "an empty value map";
    EXPECT_EQ(shown[2]->kdjK, 21);
    EXPECT_EQ(shown[2]->kdjJ, 41);
    EXPECT_EQ(shown[1]->kdjK, 20);
    EXPECT_EQ(shown[0]->kdjK, std::nullopt);
    // Three columns of the one node k1 make a single oscillator, not three.
    ASSERT_EQ(shown[2]->oscillatorConfigurations->size(), 1u);
    EXPECT_EQ(shown[2]->oscillatorConfigurations->front().kind(), u"kdj"_s);
}

// A reply may give values for each sample or only the newest ones. The first half checks how the
// newest are handed out, the second how listed samples take their place.
TEST_F(QuantLiveChartTest, ABatchWithoutSamplesGivesTheNewestValuesToTheLastEventOfEachStreamOnly)
{
    const std::vector<JsonObject> columns{column("rsi1", "value", "rsi", texts({{"period", "14"}})),
                                          column("sma20", "value", "sma", texts({{"period", "20"}}))};
    // Last is judged by stream and not by batch: the bar of live.2 stands second of four, yet it
    // is the last of its stream and gets the values too.
    chart.accept({bar("live.0", kChartStart, u"11"_s), bar("live.2", kChartStart, u"20"_s), bar("live.0", kChartStart + kMinute, u"12"_s),
                  bar("live.0", kChartStart + 2 * kMinute, u"13"_s)},
                 reply(columns, values({u"40"_s, u"12.5"_s})));
    ASSERT_EQ(chart.sampleTimes(u"live.0"_s), (std::vector<qint64>{kChartStart, kChartStart + kMinute, kChartStart + 2 * kMinute}));
    EXPECT_TRUE(chart.sample(u"live.0"_s, kChartStart)->map().empty());
    EXPECT_TRUE(chart.sample(u"live.0"_s, kChartStart + kMinute)->map().empty());
    EXPECT_EQ(chart.sample(u"live.0"_s, kChartStart + 2 * kMinute)->map(),
              (NativeStudyValues{{u"rsi1.value"_s, 40}, {u"sma20.value"_s, 12.5}}));
    EXPECT_EQ(chart.sample(u"live.2"_s, kChartStart)->map().size(), 2u) << "the last event of its own stream";

    // The empty maps leave the fields as the candles held them; the MAs stay 0.
    const KLineList shown = *chart.candles(u"BTCUSDT"_s, u"1m"_s, {});
    // An empty sample differs from none: here the 5 stays in the first candle, while a live candle
    // without a sample had its fields cleared in the projection test. The averages are rebuilt in
    // both cases.
    for (const auto &candle : shown)
        candle->rsi = 5;
    chart.project(shown, u"BTCUSDT"_s, u"1m"_s);
    EXPECT_EQ(shown[0]->rsi, 5);
    EXPECT_EQ(*shown[1]->maValues, std::vector<double>{0});
    EXPECT_EQ(shown[2]->rsi, 40);
    EXPECT_EQ(*shown[2]->maValues, std::vector<double>{12.5});

    // "chart_samples" gives each sample its own values, keyed by the event's
    // time in nanoseconds (text or integer); the newest sample fills in
    // only for the last event without one.
    JsonObject withSamples = reply(columns, values({u"3"_s, u"4"_s}));
    // The times are those of the events, so the entry at minute 4 belongs to the bar opened at
    // minute 3. Milliseconds times 1000000 give nanoseconds, which still fit in 64 bits.
    withSamples.insert(u"chart_samples"_s,
                       JsonArray{JsonObject{{u"timestamp_ns"_s, QString::number((kChartStart + 4 * kMinute) * 1000000)},
                                            {u"values"_s, values({u"1"_s, u"2"_s})}},
                                 JsonObject{{u"timestamp_ns"_s, (kChartStart + 5 * kMinute) * 1000000},
                                            {u"values"_s, values({u"7"_s, u"8"_s})}},
                                 JsonObject{{u"timestamp_ns"_s, (kChartStart + 5 * kMinute) * 1000000},
                                            {u"values"_s, values({u"5"_s, u"6"_s})}}});
    chart.accept({bar("live.0", kChartStart + 3 * kMinute, u"11"_s), bar("live.0", kChartStart + 4 * kMinute, u"11"_s)}, withSamples);
    EXPECT_EQ(chart.sample(u"live.0"_s, kChartStart + 3 * kMinute)->map(),
              (NativeStudyValues{{u"rsi1.value"_s, 1}, {u"sma20.value"_s, 2}}));
    // Both bars have entries of their own, so the newest values 3 and 4 are not used. Of the two
    // entries at minute 5 the second wins, 5 and 6 over 7 and 8.
    EXPECT_EQ(chart.sample(u"live.0"_s, kChartStart + 4 * kMinute)->map(),
              (NativeStudyValues{{u"rsi1.value"_s, 5}, {u"sma20.value"_s, 6}}))
        << "the later of two entries with one time wins";
}

TEST_F(QuantLiveChartTest, BarsReplaceTheirOwnCandleAndArePrunedWithTheirValuesAtTheCap)
{
    chart.accept({bar("live.0", kChartStart, u"11"_s)}, {});
    // The same opening time means the same candle: the count stays 1 and the close goes from 11 to
    // 13.
    chart.accept({bar("live.0", kChartStart, u"13"_s)}, {});
    ASSERT_EQ(chart.candleCount(u"live.0"_s), 1);
    EXPECT_EQ(chart.candles(u"BTCUSDT"_s, u"1m"_s, {})->front()->close, 13);
    // Bars are kept in order of time, so one from before the newest is dropped without an error.
    chart.accept({bar("live.0", kChartStart - kMinute, u"9"_s)}, {});
    EXPECT_EQ(chart.candleCount(u"live.0"_s), 1) << "an older bar is not put behind the newest";

    const std::vector<JsonObject> columns{column("rsi1", "value", "rsi")};
    // Adds the maximum number of bars to the one already there. That is one too many, so the very
    // first must go.
    for (qint64 i = 1; i <= QuantLiveChart::maximumCandles; ++i)
        chart.accept({bar("live.0", kChartStart + i * kMinute, u"11"_s)}, reply(columns, values({u"1"_s})));
    EXPECT_EQ(chart.candleCount(u"live.0"_s), QuantLiveChart::maximumCandles);
    const KLineList stored = *chart.candles(u"BTCUSDT"_s, u"1m"_s, {});
    EXPECT_EQ(stored.front()->time, kChartStart + kMinute);
    // Samples are pruned together with their candles; otherwise their number would grow for as
    // long as the run lasts.
    EXPECT_EQ(chart.sampleTimes(u"live.0"_s).front(), kChartStart + kMinute);
    EXPECT_EQ(qsizetype(chart.sampleTimes(u"live.0"_s).size()), QuantLiveChart::maximumCandles);

    // Live candles continue the picture only from the end of the newest bar.
    const qint64 end = stored.back()->time + kMinute;
    // One millisecond before the end still lies inside the newest stored bar, so this candle is
    // left out; the one starting exactly at the end is taken.
    auto early = std::make_shared<KLineEntity>(KLineEntity::fromCustom(end - 1, 1, 1, 1, 1, 1));
    auto next = std::make_shared<KLineEntity>(KLineEntity::fromCustom(end, 1, 1, 1, 1, 1));
    const KLineList shown = *chart.candles(u"BTCUSDT"_s, u"1m"_s, {early, next});
    // The cap holds for the stored bars, so the live candle comes on top of it.
    EXPECT_EQ(qsizetype(shown.size()), QuantLiveChart::maximumCandles + 1);
    EXPECT_EQ(shown.back(), next);
}

TEST_F(QuantLiveChartTest, QuotesKeepTheRealtimeWindowAndIgnoreTheLiveCandles)
{
    // A null pointer, not an empty list, tells the caller that the chart has nothing for this
    // source yet.
    EXPECT_FALSE(chart.candles(u"BTCUSDT"_s, u"rt"_s, {})) << "no list before the first quote";
    const std::vector<JsonObject> columns{column("q1", "close", "quotes")};
    // Sends 521 quotes, 250 ms apart. The extra 7 ms keep each off the 500 ms grid, so the times
    // must be rounded down: steps 518 and 519 both land on 129500 ms after the start.
    for (qint64 step = 0; step <= 520; ++step)
        chart.accept({quote(kChartStart + step * 250 + 7, u"100."_s + QString::number(step))}, reply(columns, values({u"1"_s})));
    // Step 520 lies 130000 ms after the start, a multiple of 500, so only the 7 ms are lost.
    const qint64 newest = kChartStart + 520 * 250;
    const std::vector<qint64> times = chart.sampleTimes(u"live.1"_s);
    EXPECT_EQ(times.back(), newest) << "taken down to 500 ms";
    // The window includes its far end: a sample exactly that old is still there, and those before
    // it are gone.
    EXPECT_EQ(times.front(), newest - QuantLiveChart::sampleWindowMs);
    // Later than the newest quote, so a bars source would append it; the quotes source must not.
    auto live = std::make_shared<KLineEntity>(KLineEntity::fromCustom(newest + 1000, 1, 1, 1, 1, 1));
    const KLineList shown = *chart.candles(u"BTCUSDT"_s, u"rt"_s, {live});
    EXPECT_EQ(shown.back()->time, newest);
    // The last price is the text "100.520".
    EXPECT_EQ(shown.back()->close, 100.52);
    EXPECT_LE(qsizetype(shown.size()), 244);
    EXPECT_GE(shown.front()->time, newest - QuantLiveChart::sampleWindowMs);
}

// The kept candles show the order of the work: markers and newest values are checked before a bar
// is stored, then the events are taken one by one, and the listed samples come last.
TEST_F(QuantLiveChartTest, AMalformedBatchFailsAndKeepsWhatCameBeforeTheFault)
{
    const std::vector<JsonObject> two{column("rsi1", "value", "rsi"), column("sma20", "value", "sma")};
    struct Case {
        const char *name;
        QList<QuantLiveMarketEvent> events;
        JsonObject reply;
        QString error;
        qsizetype candlesKept;
    };
    JsonObject shortSample = reply(two, values({u"1"_s, u"2"_s}));
    // The entry has the time of the second bar but one value for two columns. Its fault is found
    // after the events, so both bars remain.
    shortSample.insert(u"chart_samples"_s, JsonArray{JsonObject{{u"timestamp_ns"_s, QString::number((kChartStart + 2 * kMinute) * 1000000)},
                                                                {u"values"_s, values({u"1"_s})}}});
    // Markers must be a list; here they are plain text.
    JsonObject noList = reply(two, values({u"1"_s, u"2"_s}));
    noList.insert(u"python_chart"_s, JsonObject{{u"markers"_s, u"m"_s}});
    // The second bar of its batch lacks the close, so the bar before it is kept and the error
    // names the missing key. An unreadable price is named by its text, as with "1,5".
    QuantLiveMarketEvent noClose = bar("live.0", kChartStart + kMinute, u"1"_s);
    noClose.values.remove(u"close");
    const std::vector<Case> cases{
        {"markers that are no list", {bar("live.0", kChartStart, u"1"_s)}, noList, u"Bad state: 图表回复格式无效"_s, 0},
        {"too few newest values", {bar("live.0", kChartStart, u"1"_s)}, reply(two, values({u"1"_s})),
         u"Bad state: 原生指标观测列不完整"_s, 0},
        {"too many newest values", {bar("live.0", kChartStart, u"1"_s)}, reply(two, values({u"1"_s, u"2"_s, u"3"_s})),
         u"Bad state: 原生指标观测列不完整"_s, 0},
        {"a short sample entry", {bar("live.0", kChartStart, u"1"_s), bar("live.0", kChartStart + kMinute, u"1"_s)}, shortSample,
         u"Bad state: 原生指标观测列不完整"_s, 2},
        {"an unknown stream", {bar("live.0", kChartStart, u"1"_s), bar("live.9", kChartStart, u"1"_s)}, {},
         u"Bad state: 实时图表没有这个行情来源：live.9"_s, 1},
        {"a missing price", {bar("live.0", kChartStart, u"1"_s), noClose}, {}, u"FormatException: Invalid double\nclose"_s, 1},
        {"a price that is no number", {bar("live.0", kChartStart, u"1"_s), bar("live.0", kChartStart + kMinute, u"1,5"_s)}, {},
         u"FormatException: Invalid double\n1,5"_s, 1},
        {"a value that is no number", {bar("live.0", kChartStart, u"1"_s)}, reply(two, values({u"x"_s, u"2"_s})),
         u"FormatException: Invalid double\nx"_s, 0},
    };
    for (const Case &c : cases) {
        // Starts from an empty chart, so the count is that of the failing batch alone.
        chart.reset(std::make_shared<const JsonObject>(model()), sources());
        EXPECT_EQ(test::failureOf([&] { chart.accept(c.events, c.reply); }), c.error) << c.name;
        EXPECT_EQ(chart.candleCount(u"live.0"_s), c.candlesKept) << c.name;
    }
    // The columns of a failing batch stay announced.
    EXPECT_EQ(chart.columns().size(), 2u);
}

// A snapshot is for drawing while the run goes on: it must keep its columns, samples and markers
// whatever the chart accepts afterwards.
TEST_F(QuantLiveChartTest, ASnapshotKeepsItsPictureWhileLaterBatchesArrive)
{
    const std::vector<JsonObject> columns{column("rsi1", "value", "rsi")};
    JsonObject first = reply(columns, values({u"10"_s}));
    first.insert(u"python_chart"_s, JsonObject{{u"markers"_s, JsonArray{JsonObject{{u"marker_id"_s, u"m1"_s}}}}});
    chart.accept({bar("live.0", kChartStart, u"1"_s)}, first);
    const QuantLiveChart frozen = chart.snapshot();

    // The columns change places as well as number, so in this reply the second value is the RSI. A
    // snapshot sharing the chart's columns would show two of them.
    JsonObject second = reply({column("sma20", "value", "sma"), column("rsi1", "value", "rsi")}, values({u"1"_s, u"20"_s}));
    second.insert(u"python_chart"_s, JsonObject{{u"markers"_s, JsonArray{JsonObject{{u"marker_id"_s, u"m2"_s}}}}});
    chart.accept({bar("live.0", kChartStart, u"2"_s), bar("live.0", kChartStart + kMinute, u"3"_s)}, second);

    // Markers add up over the batches: m1 from the first and m2 from the second, while the
    // snapshot stays at m1.
    EXPECT_EQ(chart.markers().size(), 2);
    EXPECT_EQ(frozen.markers().size(), 1);
    EXPECT_EQ(frozen.columns().size(), 1u);
    EXPECT_EQ(frozen.sampleTimes(u"live.0"_s), std::vector<qint64>{kChartStart});
    EXPECT_EQ(frozen.sample(u"live.0"_s, kChartStart)->map(), (NativeStudyValues{{u"rsi1.value"_s, 10}}));
    // The snapshot takes no candles along, so its caller brings a list of its own to project() on.
    EXPECT_FALSE(frozen.candles(u"BTCUSDT"_s, u"1m"_s, {}));
    // Still the defaults, although the chart itself now has an sma column.
    EXPECT_EQ(frozen.maPeriods(u"BTCUSDT"_s, u"1m"_s), (QList<int>{20, 60}));

    // The frozen values draw on the panel's own candles.
    const KLineList own{std::make_shared<KLineEntity>(KLineEntity::fromCustom(kChartStart, 1, 1, 1, 1, 1))};
    frozen.project(own, u"BTCUSDT"_s, u"1m"_s);
    EXPECT_EQ(own[0]->rsi, 10);
}

constexpr qint64 kFirstOpen = 1704067200000; // 2024-01-01T00:00:00Z

// Takes the number of the minute and stamps the bar's end: minute 0 arrives 60000 ms after the
// first opening. The four prices are equal, since the studies here are fed from the close.
QuantLiveMarketEvent barEvent(int minute, const QString &price)
{
    return {u"live.0"_s, kFirstOpen + (minute + 1) * kMinute,
            JsonObject{{u"open"_s, price}, {u"high"_s, price}, {u"low"_s, price}, {u"close"_s, price}, {u"volume"_s, u"10"_s}}};
}

// Gives the engine the same bar the chart gets. Six zeros added to the text turn milliseconds into
// nanoseconds, so a sample's time can be matched to its event.
JsonObject engineBar(const QuantLiveMarketEvent &event)
{
    JsonObject bar{{u"time_ns"_s, QString::number(event.timeMs) + u"000000"_s}};
    for (const char *key : {"open", "high", "low", "close", "volume"})
        bar.insert(QString::fromUtf8(key), event.values.value(QString::fromUtf8(key)));
    return bar;
}

// The bundled engine's rule session answers a warm-up with the values of
// every bar and a live bar with its own: the chart files them under their
// candles and draws each bar's RSI, MACD, bands and moving averages.
TEST(QuantLiveChartEngineTest, TheBundledEnginesRepliesDrawOnTheirCandles)
{
    test::EngineRuns runs;
    // Short periods let the studies have values well within the 30 bars of the warm-up.
    const JsonArray nodes{test::strategyNode(u"bars"_s, u"bars"_s),
                          test::strategyNode(u"rsi1"_s, u"rsi"_s, texts({{"period", "5"}})),
                          test::strategyNode(u"sma3"_s, u"sma"_s, texts({{"period", "3"}})),
                          test::strategyNode(u"sma8"_s, u"sma"_s, texts({{"period", "8"}})),
                          test::strategyNode(u"macd1"_s, u"macd"_s, texts({{"fast", "3"}, {"slow", "6"}, {"signal", "2"}})),
                          test::strategyNode(u"boll1"_s, u"boll"_s, texts({{"period", "4"}, {"deviation", "2"}}))};
    JsonArray wires;
    for (const char *to : {"rsi1", "sma3", "sma8", "macd1", "boll1"})
        wires.append(test::strategyWire(u"bars"_s, u"close"_s, QString::fromUtf8(to), u"price"_s));
    const JsonObject request = test::strategyRequest(nodes, wires, {});
    ZivApplicationService &service = *runs.service();
    // The handle in this answer names the session and goes into the later calls, up to the one
    // that closes it.
    const JsonObject opened = test::runTask(service.signalRpc(u"signals.open"_s, JsonObject{{u"model"_s, request}}));

    // The live model as the market data binding leaves it.
    JsonObject model = request.value(u"strategy").toObject();
    JsonArray boundNodes = model.value(u"nodes").toArray();
    // The chart finds a study's source by the dataset of the bars node, so the node has to name
    // live.0. Place 0 holds it because the node list begins with the bars.
    boundNodes.replace(0, test::strategyNode(u"bars"_s, u"bars"_s, texts({{"dataset", "live.0"}})));
    model.insert(u"nodes"_s, boundNodes);
    QuantLiveChart chart;
    chart.reset(std::make_shared<const JsonObject>(model), {{u"live.0"_s, u"BTCUSDT"_s, u"1m"_s}});

    QList<QuantLiveMarketEvent> warmup;
    JsonArray warmupBars;
    for (int minute = 0; minute < 30; ++minute) {
        // The prices go up and down, so the RSI sees gains and losses: minutes 0 to 3 give 100,
        // 101, 102 and 106, and minute 7 drops to 99.
        warmup.append(barEvent(minute, QString::number(100 + (minute % 7) * 2 - minute % 3)));
        warmupBars.append(engineBar(warmup.last()));
    }
    // Sends bars to the open session, which keeps its state between calls: the live bar continues
    // from the warm-up and is sent alone.
    const auto advance = [&](const JsonArray &bars, bool decision) {
        return test::runTask(service.signalRpc(
            u"signals.advance"_s, JsonObject{{u"handle"_s, opened.value(u"handle")}, {u"decision"_s, decision}, {u"bars"_s, bars},
                                             {u"account"_s, JsonObject{{u"equity"_s, u"10000"_s}, {u"cash"_s, u"10000"_s}}},
                                             {u"positions"_s, JsonArray()}}));
    };
    const JsonObject warmed = advance(warmupBars, false);
    // The comparison below reads these rows by their number, so it needs one for each warm-up bar.
    ASSERT_EQ(warmed.value(u"chart_samples").toArray().size(), 30);
    chart.accept(warmup, warmed);
    const QuantLiveMarketEvent live = barEvent(30, u"104"_s);
    const JsonObject decided = advance(JsonArray{engineBar(live)}, true);
    chart.accept({live}, decided);
    test::runTask(service.signalRpc(u"signals.close"_s, JsonObject{{u"handle"_s, opened.value(u"handle")}}));

    ASSERT_EQ(chart.maPeriods(u"BTCUSDT"_s, u"1m"_s), (QList<int>{3, 8}));
    const KLineList candles = *chart.candles(u"BTCUSDT"_s, u"1m"_s, {});
    // Thirty warm-up bars and the live one.
    ASSERT_EQ(candles.size(), 31u);
    chart.project(candles, u"BTCUSDT"_s, u"1m"_s);
    EXPECT_EQ(candles.front()->studyLabels->at(u"rsi"_s), u"RSI(5)"_s);
    EXPECT_EQ(candles.front()->studyLabels->at(u"macd"_s), u"MACD(3,6,2)"_s);

    // Each candle holds the engine's value of its own close.
    const auto engineValue = [&](const JsonObject &answer, qsizetype row, const QString &key) -> std::optional<double> {
        const JsonArray columns = answer.value(u"chart_columns").toArray();
        const JsonArray rows = answer.value(u"chart_samples").toArray();
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const JsonObject column = columns.at(c).toObject();
            if (resultText(column.value(u"node")) + u'.' + resultText(column.value(u"port")) == key)
                return resultNumber(rows.at(row).toObject().value(u"values").toArray().at(c));
        }
        ADD_FAILURE() << "no column " << key.toStdString();
        return std::nullopt;
    };
    for (qsizetype i = 0; i < 31; ++i) {
        const JsonObject &answer = i < 30 ? warmed : decided;
        // The warm-up reply has a row for each of its bars; the live bar's reply is read at its
        // first row.
        const qsizetype row = i < 30 ? i : 0;
        const KLineEntity &candle = *candles[std::size_t(i)];
        EXPECT_EQ(candle.time, kFirstOpen + i * kMinute);
        EXPECT_EQ(candle.rsi, engineValue(answer, row, u"rsi1.value"_s)) << i;
        EXPECT_EQ(candle.macdLine, engineValue(answer, row, u"macd1.macd_line"_s)) << i;
        EXPECT_EQ(candle.macdSignal, engineValue(answer, row, u"macd1.signal_line"_s)) << i;
        EXPECT_EQ(candle.macdHistogram, engineValue(answer, row, u"macd1.histogram"_s)) << i;
        EXPECT_EQ(candle.bollUpper, engineValue(answer, row, u"boll1.upper"_s)) << i;
        EXPECT_EQ(candle.bollLower, engineValue(answer, row, u"boll1.lower"_s)) << i;
        // Early bars have no average yet. The chart writes 0 there, so the engine's missing value
        // is taken as 0; the optional fields above are compared as they are.
        const std::vector<double> averages{engineValue(answer, row, u"sma3.value"_s).value_or(0.0),
                                           engineValue(answer, row, u"sma8.value"_s).value_or(0.0)};
        EXPECT_EQ(*candle.maValues, averages) << i;
    }
    EXPECT_TRUE(candles.back()->rsi) << "the live bar has its values";
    EXPECT_FALSE(candles.front()->rsi) << "the first bar is before the RSI's period";
}

} // namespace
} // namespace tavrin
