/*
 * Checks how stored engine traces and live study values end up on chart candles. The fixture runs
 * one MACD cross backtest over a wave of bars and shares its report, which the tests load into a
 * ZivChartTrace and project onto candles built bar for bar. Other tests hand-write small or very
 * long tables to pin the matching of rows to close times, the labels and the failure on an
 * unreadable time. The last test advances a signal session on the shared service and projects its
 * studies onto a candle that already holds the user's own. A trace has to be loaded, and a group
 * selected if not the first, before it is projected.
 */
#include "app/quant/ziv/ziv_chart_trace.h"

#include "app/quant/ziv/native_study_projection.h"
#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/ziv_playback_data.h"
#include "app/utils/errors/exceptions.h"
#include "candlegraph/entity/oscillator_configuration.h"
#include "candlegraph/entity/professional_configuration.h"
#include "app/utils/date/time_zone_scope.h"
#include "support/test_support.h"
#include "ziv_engine_runs.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>


namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// A triangle wave with a 30 bar period and a small ripple, so that averages keep crossing. The
// rise adds 3 a bar up to phase 15 and the fall takes it back, while i % 4 adds 0 to 3: bar 0 is
// 100, bar 15 is 100 + 45 + 3 = 148 and bar 29 is 100 + 3 + 1 = 104.
std::vector<test::FlatBar> waveBars(int count)
{
    std::vector<test::FlatBar> bars;
    for (int i = 0; i < count; ++i) {
        const int phase = i % 30;
        bars.push_back({i, QString::number(100 + (phase < 15 ? phase : 30 - phase) * 3 + i % 4)});
    }
    return bars;
}

// Builds one candle per bar, in the bars' order, since the projection is checked by position. The
// first argument is the same 0 on every candle, so only the bars passed beside them can tell one
// row from another. Each bar must have a close that reads as a number: the optional is
// dereferenced unchecked.
KLineList candlesFor(const std::vector<JsonObject> &bars)
{
    KLineList candles;
    for (const JsonObject &bar : bars) {
        const double close = *resultNumber(bar.value(u"close"));
        candles.push_back(std::make_shared<KLineEntity>(KLineEntity::fromCustom(0, close, close, close, close, 10)));
    }
    return candles;
}

class ZivChartTraceTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the engine run is paid for a single time. The tests share
    // its report and must only read it; a test that changes a table works on a copy.
    static void SetUpTestSuite()
    {
        runs_ = new test::EngineRuns;
        macd_ = new ZivResultReport(runs_->run(test::macdCrossRequest(), test::flatBarsInput(waveBars(80))));
    }
    // The report goes first and the runs last, because deleting the runs shuts the engine service
    // down and ends the clock override it holds.
    static void TearDownTestSuite()
    {
        delete macd_;
        delete runs_;
    }
    static test::EngineRuns *runs_;
    static ZivResultReport *macd_;
};

test::EngineRuns *ZivChartTraceTest::runs_ = nullptr;
ZivResultReport *ZivChartTraceTest::macd_ = nullptr;

TEST_F(ZivChartTraceTest, AMacdCrossingIsOneGroupOfItsThreeNewerPorts)
{
    // A zone far from UTC, for this test only.
    const test::TimeZoneScope shanghai("Asia/Shanghai");
    // The playback data supplies the bars whose close times the trace rows are matched with; both
    // come from the same report.
    const ZivPlaybackData data = ZivPlaybackData::fromReport(*macd_);
    ZivChartTrace trace;
    trace.load(macd_->report().value(u"chart_trace"));
    // m1's five ports and the two crossings.
    ASSERT_EQ(trace.nodes().size(), 7u);
    ASSERT_EQ(trace.groups().size(), 1u);
    QStringList ports;
    // A group holds indexes into nodes(), not nodes, so each is looked up to get its port. Two of
    // m1's five ports are expected to stay out of the group, and so are both crossings.
    for (const int c : trace.groups().front())
        ports.append(resultText(trace.nodes()[size_t(c)].value(u"port")));
    EXPECT_EQ(ports, (QStringList{u"macd_line"_s, u"signal_line"_s, u"histogram"_s}));
    // Index 2 of the group is the histogram and index 0 the MACD line, by the port order checked
    // just above. The request names no histogram multiplier, yet 1.0× is expected here, whereas
    // the label test expects 2.0× for a histogram column without that setting.
    EXPECT_EQ(ZivChartTrace::label(trace.nodes()[size_t(trace.groups().front().at(2))]),
              u"MACD(12,26,9) Histogram 1.0× · m1"_s);
    EXPECT_EQ(ZivChartTrace::label(trace.nodes()[size_t(trace.groups().front().at(0))]), u"MACD(12,26,9) MACD Line 1.0× · m1"_s);

    KLineList candles = candlesFor(data.bars());
    trace.project(candles, data.bars());
    EXPECT_EQ(candles.back()->strategyIndicatorCaption, u"引擎计算值"_s);
    const auto &last = *candles.back()->strategyIndicatorValues;
    // Three values on the last candle, one per port of the selected group, which is the first one
    // as nothing has been selected yet.
    ASSERT_EQ(last.size(), 3u);
    EXPECT_EQ(last[2].key, u"m1.histogram"_s);
    EXPECT_TRUE(last[2].histogram);
    EXPECT_FALSE(last[0].histogram);
    // The projected number is compared with the engine's raw entry: the last row of the table
    // belongs to the last bar, and the group's column index picks the same entry inside its values
    // array.
    const JsonArray rows = macd_->report().value(u"chart_trace").toObject().value(u"rows").toArray();
    const JsonValue engineValue = rows.at(rows.size() - 1).toObject().value(u"values").toArray().at(trace.groups().front().at(2));
    EXPECT_EQ(last[2].value, resultNumber(engineValue));
    EXPECT_FALSE((*candles.front()->strategyIndicatorValues)[0].value) << "a null before the slow average is absent";

    // A Python plot record: two series, one row on an engine bar's close
    // written without a zone (UTC), one on a time of its own; two markers
    // of one id keep the later at the earlier's place.
    const QString closeTime = data.bars()[40].value(u"close_time").toString();
    // The second row's time, 08:00 at +08:00, is midnight UTC of 2030-01-01, long after the last
    // bar, so it can join no bar's row. It also leaves out "level", so a row need not carry every
    // series.
    const JsonObject plots{
        {u"series"_s, JsonArray{u"fast"_s, u"level"_s}},
        {u"rows"_s, JsonArray{JsonObject{{u"timestamp"_s, closeTime.chopped(1)},
                                         {u"values"_s, JsonObject{{u"fast"_s, u"101.5"_s}, {u"level"_s, 7}}}},
                              JsonObject{{u"timestamp"_s, u"2030-01-01T08:00:00+08:00"_s},
                                         {u"values"_s, JsonObject{{u"fast"_s, u"1"_s}}}}}},
        {u"markers"_s, JsonArray{JsonObject{{u"marker_id"_s, u"a"_s}, {u"label"_s, u"first"_s}},
                                 JsonObject{{u"marker_id"_s, u"b"_s}, {u"label"_s, u"other"_s}},
                                 JsonObject{{u"marker_id"_s, u"a"_s}, {u"label"_s, u"later"_s}}}}};
    // Two Python rows go in but the count may grow by one only. Were the time without a zone read
    // as Shanghai time, it would land eight hours away from bar 40 and the count would grow by
    // two.
    const qsizetype rowsBefore = trace.values().size();
    trace.appendPython(plots);
    EXPECT_EQ(trace.values().size(), rowsBefore + 1) << "the row on an engine bar joins that bar's row";
    ASSERT_EQ(trace.groups().size(), 3u);
    ASSERT_EQ(trace.markers().size(), 2u);
    EXPECT_EQ(trace.markers()[0].value(u"label"), JsonValue(u"later"_s));
    EXPECT_EQ(trace.markers()[1].value(u"label"), JsonValue(u"other"_s));
    // Group 0 is still the MACD and each Python series forms a group of its own, so 1 is "fast"
    // and 2 is "level".
    trace.selectGroup(1);
    // Projects onto the same candles again: the new group's values have to replace the three MACD
    // values, not join them. With several groups to choose from, the caption now also tells the
    // user to click to switch.
    trace.project(candles, data.bars());
    EXPECT_EQ(candles[40]->strategyIndicatorCaption, u"引擎计算值 · 点击切换指标"_s);
    const auto &python = *candles[40]->strategyIndicatorValues;
    ASSERT_EQ(python.size(), 1u);
    EXPECT_EQ(python[0].key, u"python.plot.fast.value"_s);
    EXPECT_EQ(python[0].label, u"PYTHON.PLOT · python.plot.fast"_s);
    EXPECT_EQ(python[0].value, 101.5);
    // Bar 41 has an engine row but no Python value: the slot for the series is there and its value
    // is absent.
    EXPECT_FALSE((*candles[41]->strategyIndicatorValues)[0].value);
    // An index past the end is held to the last group: with three groups, 9 becomes 2. The
    // selection was 1 before, so 2 also shows that the call was not simply ignored.
    trace.selectGroup(9);
    EXPECT_EQ(trace.selectedGroup(), 2);
}

TEST_F(ZivChartTraceTest, EmptyAndUndrawableTracesSaySoOnEveryCandle)
{
    const ZivPlaybackData data = ZivPlaybackData::fromReport(*macd_);
    const JsonObject table = macd_->report().value(u"chart_trace").toObject();
    const JsonArray columns = table.value(u"columns").toArray();
    // Only the crossings, whose series are true and false.
    JsonArray crossings;
    JsonArray rows;
    // Cuts each row down to entries 5 and 6, which follow m1's five ports, and keeps the rest of
    // the row, so its time still matches a bar. The columns are cut the same way below; both must
    // stay in step, as values belong to columns by position.
    for (const JsonValue &row : table.value(u"rows").toArray()) {
        const JsonArray values = row.toObject().value(u"values").toArray();
        JsonObject kept = row.toObject();
        kept.insert(u"values"_s, JsonArray{values.at(5), values.at(6)});
        rows.append(kept);
    }
    crossings.append(columns.at(5));
    crossings.append(columns.at(6));
    // A row one entry short of the columns is skipped.
    JsonArray shortRows = rows;
    // One entry against two columns. The key "1" is matched by no other row, so finding it in the
    // loaded values would prove that this row was taken in.
    shortRows.append(JsonObject{{u"timestamp_ns"_s, u"1"_s}, {u"values"_s, JsonArray{true}}});
    // Two different reasons for an empty chart, each with its own note: columns without a single
    // row mean that the record saved no indicators, while rows that hold only true and false mean
    // that the strategy has nothing to draw.
    const std::vector<std::pair<JsonObject, QString>> cases = {
        {JsonObject{{u"columns"_s, columns}, {u"rows"_s, JsonArray()}}, u"此记录未保存策略指标"_s},
        {JsonObject{{u"columns"_s, crossings}, {u"rows"_s, shortRows}}, u"策略未使用可绘制的指标"_s},
    };
    for (const auto &[traceTable, note] : cases) {
        ZivChartTrace trace;
        trace.load(traceTable);
        KLineList candles = candlesFor(data.bars());
        trace.project(candles, data.bars());
        for (const auto &candle : candles) {
            EXPECT_EQ(candle->strategyIndicatorCaption, note);
            // The list must exist and be empty; a candle without any list would fail on the
            // dereference.
            EXPECT_TRUE(candle->strategyIndicatorValues->empty());
        }
        EXPECT_FALSE(trace.values().contains(u"1"_s));
    }
}

// Rows stored out of time order, one key twice (the later row wins), a key
// that is no whole microsecond and bars out of order: each bar still finds
// the row under its close time, and a bar without one finds none.
TEST(ZivChartTraceRows, EachBarFindsTheRowOfItsCloseInAnyOrder)
{
    const JsonArray columns{JsonObject{{u"node"_s, u"n1"_s}, {u"kind"_s, u"ema"_s}, {u"port"_s, u"value"_s},
                                       {u"settings"_s, JsonObject{{u"period"_s, u"3"_s}}}}};
    // Both the time and the value are written as text, the time in nanoseconds since 1970, so
    // "3000" is 3 microseconds after the epoch.
    const auto row = [](const char *stamp, const char *value) {
        return JsonObject{{u"timestamp_ns"_s, QString::fromLatin1(stamp)}, {u"values"_s, JsonArray{QString::fromLatin1(value)}}};
    };
    ZivChartTrace trace;
    trace.load(JsonObject{{u"columns"_s, columns},
                          {u"rows"_s, JsonArray{row("3000", "3.5"), row("1000", "1.5"), row("2000", "9"), row("2000", "2.5"),
                                                row("2000500", "7"), row("5000", "5.5")}}});
    const auto bar = [](const char *close) {
        return ReplayBar::fromMap(JsonObject{{u"close_time"_s, QString::fromLatin1(close)}});
    };
    // Close times in microseconds, against rows in nanoseconds: 1 µs finds "1000", 2 µs "2000", 3
    // µs "3000" and 5 µs "5000", while 4 µs has no row. The first bar ends in the same 5 µs but
    // lies in 2024, so a match on the fraction alone would wrongly give it 5.5.
    const ReplayBarList bars(std::vector<ReplayBar>{bar("2024-01-01T00:00:00.000005Z"), bar("1970-01-01T00:00:00.000001Z"),
                                                    bar("1970-01-01T00:00:00.000002Z"), bar("1970-01-01T00:00:00.000004Z"),
                                                    bar("1970-01-01T00:00:00.000003Z"), bar("1970-01-01T00:00:00.000005Z")});
    KLineList candles;
    for (size_t i = 0; i < bars.size(); ++i)
        candles.push_back(std::make_shared<KLineEntity>(KLineEntity::fromCustom(0, 1, 1, 1, 1, 1)));
    trace.project(candles, bars);
    const std::vector<std::optional<double>> expected{std::nullopt, 1.5, 2.5, std::nullopt, 3.5, 5.5};
    for (size_t i = 0; i < candles.size(); ++i) {
        // A bar without a row still gets its one slot, with an absent value, so every candle has
        // the same number of entries.
        ASSERT_EQ(candles[i]->strategyIndicatorValues->size(), 1u) << i;
        EXPECT_EQ((*candles[i]->strategyIndicatorValues)[0].value, expected[i]) << i;
    }
    // Six rows went in and "2000" came twice, which leaves five. The row at "2000500" is kept
    // although no bar of this test can reach it.
    EXPECT_EQ(trace.values().size(), 5);
    EXPECT_EQ(trace.values().value(u"2000"_s).at(0), JsonValue(u"2.5"_s));
    EXPECT_EQ(trace.values().value(u"2000500"_s).at(0), JsonValue(u"7"_s));
}

// A long run is projected in two halves at once: every candle still takes
// its own bar's row, and of two unreadable close times the earlier one is
// told, wherever the halves split.
TEST(ZivChartTraceRows, ALongRunTakesEachBarsOwnRowAndTellsTheEarliestBadClose)
{
    constexpr int kCount = 10000;
    const JsonArray columns{JsonObject{{u"node"_s, u"n1"_s}, {u"kind"_s, u"ema"_s}, {u"port"_s, u"value"_s},
                                       {u"settings"_s, JsonObject{{u"period"_s, u"3"_s}}}}};
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc());
    // Bar i closes i minutes after the start, so each close is distinct. Being in UTC, it prints
    // with its zone in the ISO text the bars are given.
    const auto closeOf = [&](int i) { return start.addSecs(qint64(i) * 60); };
    JsonArray rows;
    for (int i = 0; i < kCount; ++i) {
        // Leaves regular gaps, at bars 3, 10, 17 and so on. A projection that paired rows with
        // bars by position would be off by one from bar 4 on.
        if (i % 7 == 3)
            continue; // a bar the engine wrote no row for
        // Milliseconds with six zeros appended are nanoseconds, and the value is the bar's own
        // index, so a candle that took another bar's row shows which one.
        rows.append(JsonObject{{u"timestamp_ns"_s, QString::number(closeOf(i).toMSecsSinceEpoch()) + u"000000"_s},
                               {u"values"_s, JsonArray{QString::number(i)}}});
    }
    ZivChartTrace trace;
    trace.load(JsonObject{{u"columns"_s, columns}, {u"rows"_s, rows}});
    // Builds new bars and candles for each call and makes the bars listed in `bad` unreadable. The
    // trace itself is reused, so the cases differ in nothing but the close times. If the
    // projection throws, no candles are returned.
    const auto project = [&](const std::vector<int> &bad) {
        std::vector<ReplayBar> bars;
        for (int i = 0; i < kCount; ++i) {
            const bool unreadable = std::find(bad.begin(), bad.end(), i) != bad.end();
            bars.push_back(ReplayBar::fromMap(JsonObject{
                {u"close_time"_s, unreadable ? u"bad-"_s + QString::number(i) : closeOf(i).toString(Qt::ISODate)}}));
        }
        KLineList candles;
        for (int i = 0; i < kCount; ++i)
            candles.push_back(std::make_shared<KLineEntity>(KLineEntity::fromCustom(0, 1, 1, 1, 1, 1)));
        trace.project(candles, ReplayBarList(std::move(bars)));
        return candles;
    };

    const KLineList candles = project({});
    // Assertions that stop at the first mismatch, as one shifted row would otherwise report
    // thousands of failures.
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(candles[size_t(i)]->strategyIndicatorValues->size(), 1u) << i;
        const std::optional<double> expected = i % 7 == 3 ? std::nullopt : std::optional<double>(i);
        ASSERT_EQ((*candles[size_t(i)]->strategyIndicatorValues)[0].value, expected) << i;
        ASSERT_EQ(candles[size_t(i)]->strategyIndicatorCaption, u"引擎计算值"_s) << i;
    }

    // With 10000 bars, 100 lies in the first half and 9000 in the second. The first case has a
    // failure in each and must tell the earlier whichever half ends first; the second has one in
    // the later half alone, which must not get lost.
    const struct {
        std::vector<int> bad;
        QString told;
    } cases[] = {
        {{100, 9000}, u"Invalid date format: bad-100"_s},
        {{9000}, u"Invalid date format: bad-9000"_s},
    };
    for (const auto &c : cases) {
        try {
            // The failure has to reach the caller of project as a FormatException. Returning
            // normally is recorded as a test failure on the next line, and an exception of another
            // type is not caught here, so it fails the test too.
            project(c.bad);
            ADD_FAILURE() << c.told.toStdString() << ": nothing was told";
        } catch (const FormatException &failure) {
            EXPECT_EQ(failure.message(), c.told);
        }
    }
}

TEST(ZivChartTraceLabel, NamesKindParametersAndPort)
{
    const auto column = [](const char *kind, const char *port, JsonObject settings) {
        return JsonObject{{u"node"_s, u"n1"_s}, {u"kind"_s, QString::fromLatin1(kind)}, {u"port"_s, QString::fromLatin1(port)},
                          {u"settings"_s, settings}};
    };
    // The cases differ by what the column holds. A MACD column with only "fast" of its three
    // lengths gets no brackets at all; KDJ lists length, then k and d smoothing; WILLR is given
    // its full name; and the port "value" of an EMA is left out, as it would say nothing.
    const std::vector<std::pair<JsonObject, QString>> cases = {
        {column("macd", "histogram", {{u"fast"_s, u"12"_s}, {u"slow"_s, u"26"_s}, {u"signal"_s, u"9"_s}}),
         u"MACD(12,26,9) Histogram 2.0× · n1"_s},
        {column("macd", "signal", {{u"fast"_s, 12}, {u"histogram_multiplier"_s, u"1.0"_s}}), u"MACD Signal Line 1.0× · n1"_s},
        {column("kdj", "k", {{u"length"_s, u"9"_s}, {u"k_smoothing"_s, u"3"_s}, {u"d_smoothing"_s, u"3"_s}}),
         u"KDJ(9,3,3).k · n1"_s},
        {column("WILLR", "williams_r", {{u"length"_s, u"14"_s}}), u"Williams %R(14).williams_r · n1"_s},
        {column("ema", "value", {{u"period"_s, u"20"_s}}), u"EMA(20) · n1"_s},
    };
    for (const auto &[traceColumn, label] : cases)
        EXPECT_EQ(ZivChartTrace::label(traceColumn), label);
}

TEST_F(ZivChartTraceTest, ALiveAdvanceShowsTheStrategysStudiesBesideTheUsersOwn)
{
    using test::strategyNode;
    using test::strategyWire;
    // Two KDJ nodes on purpose: k1 with length 5 and k2 without settings, so the test can tell
    // which one fills the candle's single KDJ values and what length shows when none was given.
    const JsonArray nodes{strategyNode(u"bars"_s, u"bars"_s),
                          strategyNode(u"ma1"_s, u"MA"_s, JsonObject{{u"type"_s, u"sma"_s}, {u"length"_s, u"5"_s}}),
                          strategyNode(u"adx1"_s, u"ADX"_s, JsonObject{{u"di_length"_s, u"5"_s}, {u"adx_smoothing"_s, u"5"_s}}),
                          strategyNode(u"k1"_s, u"kdj"_s, JsonObject{{u"length"_s, u"5"_s}}),
                          strategyNode(u"k2"_s, u"kdj"_s),
                          strategyNode(u"w1"_s, u"WILLR"_s, JsonObject{{u"length"_s, u"7"_s}}),
                          strategyNode(u"c1"_s, u"cci"_s, JsonObject{{u"length"_s, u"10"_s}})};
    JsonArray wires;
    for (const char *node : {"ma1", "adx1", "k1", "k2", "w1", "c1"})
        wires.append(strategyWire(u"bars"_s, u"close"_s, QString::fromLatin1(node), u"price"_s));
    const JsonObject request = test::strategyRequest(nodes, wires, {});
    ZivApplicationService &service = *runs_->service();
    const JsonObject opened = test::runTask(service.signalRpc(u"signals.open"_s, JsonObject{{u"model"_s, request}}));
    JsonArray bars;
    for (const test::FlatBar &bar : waveBars(40)) {
        // The time is the bar's close, hence minute + 1, in nanoseconds: bar 0 closes 60 seconds
        // after 2024-01-01 00:00 UTC, at 1704067260000000000. The multiplication has to be done in
        // 64 bits.
        const QString ns = QString::number((qint64(1704067200) + (bar.minute + 1) * 60) * 1000000000LL);
        bars.append(JsonObject{{u"time_ns"_s, ns}, {u"open"_s, bar.price}, {u"high"_s, bar.price}, {u"low"_s, bar.price},
                               {u"close"_s, bar.price}, {u"volume"_s, u"10"_s}});
    }
    const JsonObject advanced = test::runTask(service.signalRpc(
        u"signals.advance"_s, JsonObject{{u"handle"_s, opened.value(u"handle")}, {u"decision"_s, true}, {u"bars"_s, bars},
                                         {u"account"_s, JsonObject{{u"equity"_s, u"10000"_s}, {u"cash"_s, u"10000"_s}}},
                                         {u"positions"_s, JsonArray()}}));
    // Closed before anything is checked, so that a failed assertion below leaves no session open
    // on the service the whole suite shares.
    test::runTask(service.signalRpc(u"signals.close"_s, JsonObject{{u"handle"_s, opened.value(u"handle")}}));
    const JsonObject indicators = advanced.value(u"indicators").toObject();
    std::vector<JsonObject> columns;
    NativeStudyValues values;
    // Columns and values are parallel arrays, so entry i of one describes entry i of the other.
    // The key joins node and port, as in "ma1.value", the form in which the checks below look
    // values up.
    for (qsizetype i = 0; i < indicators.value(u"columns").toArray().size(); ++i) {
        const JsonObject column = indicators.value(u"columns").toArray().at(i).toObject();
        columns.push_back(column);
        values[resultText(column.value(u"node")) + u'.' + resultText(column.value(u"port"))] =
            resultNumber(indicators.value(u"values").toArray().at(i));
    }
    ASSERT_FALSE(columns.empty());

    // The user's own: an MA of another id, and one with the strategy's MA
    // node's id in a look of the user's.
    KLineEntity candle = KLineEntity::fromCustom(0, 1, 1, 1, 1, 1);
    const ProfessionalConfiguration mine(u"mine"_s, u"MA"_s);
    const ProfessionalConfiguration styled(u"ma1"_s, u"BOLL"_s,
                                           {.colors = QList<quint32>{0xFF112233u}, .lineWidth = 3, .pane = 2, .visible = false});
    candle.professionalConfigurations = std::make_shared<const std::vector<ProfessionalConfiguration>>(
        std::vector<ProfessionalConfiguration>{mine, styled});
    // A value already on the candle, which the strategy's Williams %R has to replace.
    candle.williamsR = 42;
    projectNativeOscillators(candle, columns, values);

    const auto &professional = *candle.professionalConfigurations;
    // Three, not four: the strategy's MA meets the user's entry of the same id and merges with it
    // in place, taking kind and parameters from the strategy and pane, width, colours and
    // visibility from the user. Only the ADX is added, at the end.
    ASSERT_EQ(professional.size(), 3u);
    EXPECT_EQ(professional[0].id(), u"mine"_s);
    EXPECT_EQ(professional[1].id(), u"ma1"_s);
    EXPECT_EQ(professional[1].kind(), u"MA"_s);
    EXPECT_EQ(professional[1].parameters().value(u"type"), u"sma"_s);
    EXPECT_EQ(professional[1].parameters().value(u"length"), u"5"_s);
    EXPECT_EQ(professional[1].pane(), 2);
    EXPECT_EQ(professional[1].lineWidth(), 3);
    EXPECT_FALSE(professional[1].visible());
    EXPECT_EQ(professional[1].colors(), QList<quint32>{0xFF112233u});
    EXPECT_EQ(professional[2].id(), u"adx1"_s);
    EXPECT_EQ(professional[2].pane(), 1) << "a new ADX goes below the candles";
    EXPECT_EQ(candle.professionalValues->at(u"ma1"_s).at(u"value"_s), values.at(u"ma1.value"_s));
    // 40 bars are enough for an ADX of lengths 5 and 5, so the value must be present and not
    // merely have a key.
    ASSERT_TRUE(candle.professionalValues->at(u"adx1"_s).at(u"adx"_s));

    const auto &oscillators = *candle.oscillatorConfigurations;
    ASSERT_EQ(oscillators.size(), 4u);
    EXPECT_EQ(oscillators[0].id(), u"k1"_s);
    EXPECT_EQ(oscillators[0].parameters().value(u"length"), u"5"_s);
    EXPECT_EQ(oscillators[1].parameters().value(u"length"), u"9"_s);
    EXPECT_EQ(candle.kdjK, values.at(u"k1.k"_s)) << "the first KDJ node sets the single values";
    // Guards the check before it: were both nodes to give the same K, it could not show whose
    // value was taken.
    EXPECT_NE(candle.kdjK, values.at(u"k2.k"_s));
    EXPECT_EQ(candle.williamsR, values.at(u"w1.williams_r"_s));
    EXPECT_EQ(candle.cci, values.at(u"c1.cci"_s));
    // The comparison above would also hold if both sides were absent, so presence is checked by
    // itself.
    EXPECT_TRUE(candle.cci);

    // A trace without studies leaves the candle as it was.
    KLineEntity untouched = KLineEntity::fromCustom(0, 1, 1, 1, 1, 1);
    untouched.williamsR = 42;
    // An EMA is a known trace kind but no study of this projection, so no configuration list may
    // be created and the earlier Williams %R stays.
    projectNativeOscillators(untouched, std::vector<JsonObject>{JsonObject{{u"node"_s, u"e"_s}, {u"kind"_s, u"ema"_s}}}, {});
    EXPECT_FALSE(untouched.professionalConfigurations);
    EXPECT_FALSE(untouched.oscillatorConfigurations);
    EXPECT_EQ(untouched.williamsR, 42);
}

} // namespace
} // namespace tavrin
