// A chart session answers exactly what full calculations answer, tick by
// tick, for every kind the engine computes; and its methods refuse what
// they cannot take.

#include "quant_engine/chart/chart_sessions.h"
#include "quant_engine/protocol/describe_method.h"

#include "peers/quant_engine/engine_test_support.h"

#include <gtest/gtest.h>

#include <random>

namespace tavrin {
namespace {

// The six keys of a bar, in the order in which columnsOf lays out its columns.
const QStringList &fields()
{
    static const QStringList keys = {QStringLiteral("time"), QStringLiteral("open"),  QStringLiteral("high"),
                                     QStringLiteral("low"),  QStringLiteral("close"), QStringLiteral("volume")};
    return keys;
}

// The session's column form of bars [from, end).
JsonObject columnsOf(const JsonArray &bars, qsizetype from)
{
    // Turns the bars on their side: one array per key, each with bars.size() - from entries. When
    // from equals the number of bars the six arrays are empty, which one refusal case below uses.
    JsonObject out;
    for (const QString &key : fields()) {
        JsonArray column;
        for (qsizetype i = from; i < bars.size(); ++i)
            column.append(bars.at(i).asObject().value(key));
        out.append(key, column);
    }
    return out;
}

// Every kind with its defaults, and the averages and sources the defaults
// leave out.
JsonArray everyStudy()
{
    // The kinds come from the engine's own description, so a kind added there is compared here
    // without a change to this list. The suffix keeps the ids of the defaults apart from those of
    // the variants.
    JsonArray studies;
    for (const JsonValue &definition : DescribeMethod::answer({}).value(u"definitions").asArray()) {
        const QString kind = definition.asObject().value(u"kind").asString();
        studies.append(test::study(kind.toLower() + QStringLiteral("-default"), kind));
    }
    studies.append(test::study(QStringLiteral("sma"), QStringLiteral("MA"),
                               test::texts({{"type", "sma"}, {"length", "7"}, {"source", "hl2"}})));
    studies.append(test::study(QStringLiteral("wma"), QStringLiteral("MA"),
                               test::texts({{"type", "wma"}, {"length", "5"}, {"source", "ohlc4"}})));
    studies.append(test::study(QStringLiteral("ema1"), QStringLiteral("MA"), test::texts({{"length", "1"}})));
    studies.append(test::study(QStringLiteral("macd-sma"), QStringLiteral("macd"),
                               test::texts({{"fast", "3"}, {"slow", "8"}, {"signal", "4"}, {"source", "hlc3"},
                                            {"oscillator_ma_type", "sma"}, {"signal_ma_type", "sma"},
                                            {"histogram_multiplier", "2"}})));
    studies.append(test::study(QStringLiteral("boll-5"), QStringLiteral("BOLL"),
                               test::texts({{"length", "5"}, {"stddev_multiplier", "1.5"}, {"source", "hlc3"}})));
    // Running forms at other settings, some with windows longer than the
    // first bars of a series.
    const struct {
        // A series opens with 36 bars, so the lengths of 40 and 50 cannot be filled at first.
        // Those studies pass from null to their first value during the ticks, where a running form
        // has to switch over at the same bar as the full calculation.
        const char *id;
        const char *kind;
        std::initializer_list<std::pair<const char *, const char *>> parameters;
    } variants[] = {
        {"rsi-3", "rsi", {{"period", "3"}}},
        {"rsi-50", "rsi", {{"period", "50"}}},
        {"atr-sma", "ATR", {{"length", "4"}, {"smoothing", "sma"}}},
        {"atr-ema", "ATR", {{"length", "6"}, {"smoothing", "ema"}}},
        {"adx-short", "ADX", {{"di_length", "3"}, {"adx_smoothing", "5"}}},
        {"adx-long", "ADX", {{"di_length", "20"}, {"adx_smoothing", "30"}}},
        {"kdj-fast", "kdj", {{"length", "3"}, {"k_smoothing", "2"}, {"d_smoothing", "4"}, {"initial_k", "20"}}},
        {"kdj-40", "kdj", {{"length", "40"}}},
        {"wr-2", "WILLR", {{"length", "2"}}},
        {"wr-40", "WILLR", {{"length", "40"}}},
        {"cci-close", "cci", {{"length", "4"}, {"source", "close"}, {"constant", "0.02"}}},
        {"cci-40", "cci", {{"length", "40"}, {"source", "ohlc4"}}},
        {"vwap-week", "VWAP", {{"anchor", "weekly"}, {"timezone", "UTC+08:00"}, {"source", "close"}}},
        {"vwap-month", "VWAP", {{"anchor", "monthly"}, {"timezone", "UTC-05:30"}}},
    };
    for (const auto &variant : variants)
        studies.append(test::study(QString::fromLatin1(variant.id), QString::fromLatin1(variant.kind),
                                   test::texts(variant.parameters)));
    return studies;
}

// A random walk of prices with a few fraction digits, some flat stretches.
class Walk {
public:
    explicit Walk(unsigned seed) : random_(seed) {}

    JsonObject bar(qint64 minute)
    {
        // Cents become a text with two fraction digits: 250005 gives "2500.05". The padding
        // matters, as without it 5 cents would read as 50.
        const auto price = [](qint64 cents) {
            return QString::number(cents / 100) + u'.' + QString::number(cents % 100).rightJustified(2, u'0');
        };
        std::uniform_int_distribution<int> step(-150, 150);
        std::uniform_int_distribution<int> spread(0, 90);
        // About one bar in ten is flat: open, high, low and close are equal, so its range is zero.
        // Its volume is still drawn, and any bar may draw a volume of 0.
        const bool flat = std::uniform_int_distribution<int>(0, 9)(random_) == 0;
        const qint64 open = cents_;
        // The close never falls below 100 cents, which keeps prices above zero and the remainder
        // in the price text free of a minus sign.
        cents_ = std::max<qint64>(100, cents_ + (flat ? 0 : step(random_)));
        // High and low are spread outward from the open and close, so low <= open, close <= high
        // holds for each bar.
        const qint64 high = std::max(open, cents_) + (flat ? 0 : spread(random_));
        const qint64 low = std::max<qint64>(1, std::min(open, cents_) - (flat ? 0 : spread(random_)));
        // Volume is the only draw among these arguments. The language leaves the order of
        // evaluating arguments open, so a second draw here could make the same seed give different
        // bars.
        return test::bar(QString::number(1700000000000 + minute * 60000), price(open), price(high), price(low),
                         price(cents_), QString::number(std::uniform_int_distribution<int>(0, 40)(random_)));
    }

    // Draws from the same generator as the bars, so adding or dropping a call changes all bars
    // that follow it.
    int roll() { return std::uniform_int_distribution<int>(0, 99)(random_); }

private:
    std::mt19937 random_;
    // The last close in cents, from which the next bar opens. It moves on even when the new bar
    // replaces one instead of following it.
    qint64 cents_ = 250000;
};

// The rows from `since` on of a session answer, as {time, values} rows.
JsonArray sessionRows(const QByteArray &answer, qsizetype *from)
{
    // A session answers by column and a full calculation by row, so the columns are turned into
    // rows here to make the two comparable. from must not be null: it receives the index of the
    // first row in the answer.
    const JsonObject body = Json::parse(answer).asObject();
    *from = qsizetype(*body.value(u"from").asNumber().toInt64());
    const JsonArray times = body.value(u"times").asArray();
    const JsonArray columns = body.value(u"values").asArray();
    JsonArray rows;
    for (qsizetype row = 0; row < times.size(); ++row) {
        JsonArray values;
        for (const JsonValue &column : columns)
            values.append(column.asArray().at(row));
        rows.append(JsonObject{{QStringLiteral("time"), times.at(row)}, {QStringLiteral("values"), values}});
    }
    return rows;
}

QString handleOf(const QByteArray &answer)
{
    return Json::parse(answer).asObject().value(u"session").asString();
}

// Each tick is checked against a full calculation of every study, which
// is dear in a debug build: 10,000 ticks over forty series, in four parts
// that run side by side, each its own walk.
class ChartSessionTicks : public ::testing::TestWithParam<int> {};

// Opens a session on 36 bars, then changes the bars locally and sends the session only what
// changed. After each tick the rows it returns must equal the same rows of a calculation over all
// bars from scratch. Any state a study carries wrongly from one tick to the next shows up as a
// differing row, and the message gives the series and tick.
TEST_P(ChartSessionTicks, GiveTheValuesOfFullCalculations)
{
    ChartSessions &sessions = ChartSessions::instance();
    const JsonArray studies = everyStudy();
    const int part = GetParam();
    Walk walk(20240611 + part);
    constexpr int kTicks = 2500; // of a part
    constexpr int kTicksPerSeries = 250; // then a new series
    constexpr int kSeries = kTicks / kTicksPerSeries;
    int compared = 0;
    // Each part has ten series of its own: part 2 runs series 20 to 29.
    for (int series = part * kSeries; series < (part + 1) * kSeries; ++series) {
        JsonArray bars;
        // Series start 100000 minutes apart. One holds at most 36 + 250 * 2 = 536 bars, so the
        // times of two series cannot overlap.
        qint64 minute = series * 100000;
        for (int i = 0; i < 36; ++i)
            bars.append(walk.bar(minute++));
        const QByteArray opened = sessions.open(JsonObject{{QStringLiteral("studies"), studies},
                                                           {QStringLiteral("bars"), columnsOf(bars, 0)}});
        const JsonObject full = test::calculate(bars, studies);
        qsizetype from = -1;
        // Opening answers with a row for each bar, the warm-up rows included.
        ASSERT_EQ(sessionRows(opened, &from), full.value(u"rows").asArray());
        EXPECT_EQ(Json::parse(opened).asObject().value(u"columns"), full.value(u"columns"));
        const QString handle = handleOf(opened);
        for (int tick = 0; tick < kTicksPerSeries; ++tick) {
            // Mostly the live bar moves; now and then one or two bars start.
            const int roll = walk.roll();
            // Index of the first bar that this tick sends: the last bar when it is replaced, or
            // one past it when bars start. It must be taken before the bars are appended below.
            const qsizetype first = roll < 80 ? bars.size() - 1 : bars.size();
            // minute - 1 is the time of the last bar, so the replacement keeps its time while its
            // prices and volume are drawn anew.
            if (roll < 80)
                bars.replace(bars.size() - 1, walk.bar(minute - 1));
            // Rolls 80 to 96 start one bar and 97 to 99 start two. That is 0.23 bars a tick on
            // average, so a series grows by some 57 bars and gets past the longest windows.
            for (int added = roll < 80 ? 0 : roll < 97 ? 1 : 2; added > 0; --added)
                bars.append(walk.bar(minute++));
            // Some ticks also ask for up to three earlier rows. With 40 bars and a roll of 84,
            // first is 40, one bar is added and since is 37, so rows 37 to 40 come back: 41 - 37 =
            // 4.
            const qsizetype since = roll % 7 == 0 ? std::max<qsizetype>(0, first - 3) : first;
            JsonObject params{{QStringLiteral("session"), handle},
                              {QStringLiteral("from"), first},
                              {QStringLiteral("bars"), columnsOf(bars, first)}};
            // Left out when it equals first, which checks that an answer starts at from by
            // default.
            if (since != first)
                params.append(QStringLiteral("since"), since);
            const JsonArray rows = sessionRows(sessions.tick(params), &from);
            ASSERT_EQ(from, since);
            const JsonArray expected = test::calculate(bars, studies).value(u"rows").asArray();
            // The sizes must agree before the loop, which indexes the expected rows by since +
            // row.
            ASSERT_EQ(rows.size(), expected.size() - since) << "tick " << tick;
            for (qsizetype row = 0; row < rows.size(); ++row)
                ASSERT_EQ(rows.at(row), expected.at(since + row)) << "series " << series << " tick " << tick;
            ++compared;
        }
        sessions.close(JsonObject{{QStringLiteral("session"), handle}});
    }
    // Guards against loops that ran too few times and so compared less than intended: 10 series of
    // 250 ticks make 2500.
    EXPECT_EQ(compared, kTicks);
}

// The four instantiations each hold one parameter, so the index in the test name is 0 in all of
// them and only the prefix tells them apart. Separate names let a filter run each part in its own
// process.
INSTANTIATE_TEST_SUITE_P(First, ChartSessionTicks, ::testing::Values(0));
INSTANTIATE_TEST_SUITE_P(Second, ChartSessionTicks, ::testing::Values(1));
INSTANTIATE_TEST_SUITE_P(Third, ChartSessionTicks, ::testing::Values(2));
INSTANTIATE_TEST_SUITE_P(Fourth, ChartSessionTicks, ::testing::Values(3));

// Sends one bad request after another to the same session of four bars and then checks that none
// of them left a trace.
TEST(ChartSession, RefusesWhatItCannotTakeAndStaysAsItWas)
{
    ChartSessions &sessions = ChartSessions::instance();
    Walk walk(7);
    JsonArray bars;
    for (int i = 0; i < 4; ++i)
        bars.append(walk.bar(i));
    const JsonArray studies{test::study(QStringLiteral("ma"), QStringLiteral("MA"), test::texts({{"length", "2"}}))};
    const QString handle = handleOf(
        sessions.open(JsonObject{{QStringLiteral("studies"), studies}, {QStringLiteral("bars"), columnsOf(bars, 0)}}));
    // Returns the call without making it, so that refusalOf can run it and catch the failure. The
    // parameters are copied into the call, as they are local to this lambda.
    const auto tick = [&](qsizetype from, const JsonObject &columns, std::optional<qsizetype> since = {}) {
        JsonObject params{{QStringLiteral("session"), handle}, {QStringLiteral("from"), from},
                          {QStringLiteral("bars"), columns}};
        if (since)
            params.append(QStringLiteral("since"), *since);
        return [&sessions, params] { sessions.tick(params); };
    };
    // Each of these starts as a valid resend of bar 3 and has one column replaced or added, so the
    // refusal can only come from that change.
    JsonObject badClose = columnsOf(bars, 3);
    badClose.insert(QStringLiteral("close"), JsonArray{JsonValue("1,5")});
    JsonObject uneven = columnsOf(bars, 3);
    uneven.insert(QStringLiteral("volume"), JsonArray{JsonValue("1"), JsonValue("2")});
    JsonObject badTime = columnsOf(bars, 3);
    badTime.insert(QStringLiteral("time"), JsonArray{JsonValue("+5")});
    JsonObject extra = columnsOf(bars, 3);
    extra.insert(QStringLiteral("colour"), JsonArray{JsonValue("red")});
    // With four bars held, a tick may start at 3, replacing the last bar, or at 4, following it; 2
    // reaches too far back and 5 would leave a gap. In "bars.close.0" the index counts within the
    // column sent, not within the session. Starting at 4 with empty columns is refused for
    // bringing no bars.
    const struct {
        std::function<void()> call;
        QStringList refusal;
    } cases[] = {
        {tick(2, columnsOf(bars, 2)), test::refusal("invalid_value", "from")},
        {tick(5, columnsOf(bars, 3)), test::refusal("invalid_value", "from")},
        {tick(3, columnsOf(bars, 3), 4), test::refusal("invalid_value", "since")},
        {tick(3, badClose), test::refusal("invalid_value", "bars.close.0")},
        {tick(3, badTime), test::refusal("invalid_value", "bars.time.0")},
        {tick(3, uneven), test::refusal("invalid_bars", "bars")},
        {tick(3, extra), test::refusal("unknown_key", "bars.colour")},
        {tick(4, columnsOf(bars, 4)), test::refusal("invalid_bars", "bars")},
        {[&] { sessions.tick(JsonObject{{QStringLiteral("session"), QStringLiteral("chart.0")},
                                        {QStringLiteral("from"), 3}, {QStringLiteral("bars"), columnsOf(bars, 3)}}); },
         test::refusal("unknown_session", "session")},
        {[&] { sessions.open(JsonObject{{QStringLiteral("studies"), JsonArray{test::study(QStringLiteral("x"), QStringLiteral("wr"))}},
                                        {QStringLiteral("bars"), columnsOf(bars, 0)}}); },
         test::refusal("unsupported_kind", "studies.0.kind")},
    };
    for (const auto &row : cases)
        EXPECT_EQ(test::refusalOf(row.call), row.refusal);
    // After all that the session still holds its four bars.
    qsizetype from = -1;
    // Sends bar 3 once more unchanged and asks for the rows from 0, which shows the whole state. A
    // bar or value kept from a refused tick would make these rows differ from the full
    // calculation.
    const JsonArray rows = sessionRows(
        sessions.tick(JsonObject{{QStringLiteral("session"), handle}, {QStringLiteral("from"), 3},
                                 {QStringLiteral("bars"), columnsOf(bars, 3)}, {QStringLiteral("since"), 0}}),
        &from);
    EXPECT_EQ(rows, test::calculate(bars, studies).value(u"rows").asArray());
    sessions.close(JsonObject{{QStringLiteral("session"), handle}});
}

TEST(ChartSession, OpeningOneTooManyForgetsTheLeastRecentlyUsed)
{
    ChartSessions &sessions = ChartSessions::instance();
    Walk walk(3);
    JsonArray bars{walk.bar(0)};
    // No studies are needed here, as only the lifetime of the sessions matters.
    const JsonObject open{{QStringLiteral("studies"), JsonArray{}}, {QStringLiteral("bars"), columnsOf(bars, 0)}};
    std::vector<QString> handles;
    // Fills every place. Sessions still open from elsewhere are older than these and would be
    // dropped first.
    for (int i = 0; i < ChartSessions::maxSessions; ++i)
        handles.push_back(handleOf(sessions.open(open)));
    // The handle is copied into the call, while the sessions and bars are referred to and outlive
    // it.
    const auto tick = [&](const QString &handle) {
        return [&sessions, &bars, handle] {
            sessions.tick(JsonObject{{QStringLiteral("session"), handle}, {QStringLiteral("from"), 0},
                                     {QStringLiteral("bars"), columnsOf(bars, 0)}});
        };
    };
    tick(handles.front())(); // the first is now the most recent
    // One session too many. From oldest to newest use the order was 1, 2, and so on, with 0 last,
    // so the session at index 1 has to go.
    handles.push_back(handleOf(sessions.open(open)));
    EXPECT_EQ(test::refusalOf(tick(handles.at(1))), test::refusal("unknown_session", "session"));
    for (const QString &handle : {handles.front(), handles.back()})
        tick(handle)();
    // Gives the places back, as the sessions are shared with the other tests. Index 1 is skipped
    // because its session is already gone.
    for (const QString &handle : handles)
        if (handle != handles.at(1))
            sessions.close(JsonObject{{QStringLiteral("session"), handle}});
}

} // namespace
} // namespace tavrin
