/*
 * These tests project a scripted calculator reply onto candles and check which fields each column
 * lands in. A reply carries columns, naming a study id, kind and port, and rows with a time and
 * one value per column; row i belongs to candle i, and the list of requested studies decides which
 * instance is primary. Replies are built from the fixture's bar records, so their times match
 * unless a test alters them. The failure cases also require that the candles stay untouched, and
 * the last test covers publishing to candles that have moved on since the request.
 */
#include "candlegraph/utils/chart_study_projection.h"

#include "app/utils/errors/exceptions.h"
#include "candlegraph/utils/chart_study_bars.h"
#include "candlegraph/utils/chart_study_records.h"
#include "scripted_study_calculator.h"
#include "study_test_candles.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

using test::studyColumn;
using test::studyReply;

// Shortens the study records of a request; without the third argument the parameters are an empty
// map.
JsonObject study(const char *id, const char *kind, JsonObject parameters = {})
{
    return ChartStudyRecords::study(QString::fromUtf8(id), QString::fromUtf8(kind), std::move(parameters));
}

// The failure text of a projection, or nothing when it succeeded.
std::optional<QString> projectionFailure(const KLineList &candles, const JsonObject &reply, const JsonArray &studies)
{
    // Only TavrinException is turned into a text. An exception of another type escapes and fails
    // the test.
    try {
        ChartStudyProjection::project(candles, reply, studies);
    } catch (const TavrinException &failure) {
        return failure.toString();
    }
    return std::nullopt;
}

// Each test gets a fresh fixture, so values written to the candles do not leak into the next. The
// bars are built from the candles, which therefore have to be declared first, and they keep the
// state from before a test edits a candle.
class ChartStudyProjectionTest : public ::testing::Test {
protected:
    KLineListPtr candles = test::studyCandles({10, 11, 12});
    JsonArray bars = ChartStudyBars::bars(*candles);
};

TEST_F(ChartStudyProjectionTest, AFaultyReplyFailsWithItsTextBeforeAnyCandleIsWritten)
{
    const JsonArray studies{study("ma0", "MA"), study("m2", "macd")};
    const JsonArray columns{studyColumn("ma0", "MA", "value"), studyColumn("m2", "macd", "line")};
    // The reply is made anew on each call, so an edit for one case cannot reach another. Each
    // value is the text "1.5".
    const auto good = [&] { return studyReply(bars, columns, [](qsizetype, qsizetype) { return JsonValue("1.5"); }); };
    // Edits the rows of a good reply.
    const auto withRows = [&](const std::function<void(JsonArray &)> &edit) {
        // The rows are taken out, edited and inserted again, because the edit works on a local
        // array and not on the one inside the reply.
        JsonObject reply = good();
        JsonArray rows = reply.value(u"rows").asArray();
        edit(rows);
        reply.insert(QStringLiteral("rows"), std::move(rows));
        return reply;
    };
    // Sets one member of the last row: the earlier rows are valid.
    const auto lastRow = [&](const char *key, JsonValue value) {
        // Row 2 is the last of three. A projection that wrote while it was still checking would
        // already have filled the first candle by the time it met the fault.
        return withRows([&](JsonArray &rows) {
            JsonObject row = rows.at(2).asObject();
            row.insert(QString::fromUtf8(key), value);
            rows.replace(2, std::move(row));
        });
    };
    // The first column keeps a valid value, so the fault sits in the last value of the last row,
    // the latest place where checking can find it.
    const auto lastValue = [&](JsonValue value) { return lastRow("values", JsonArray{"1.5", std::move(value)}); };

    struct Case {
        const char *name;
        std::function<JsonObject()> reply;
        // The request varies as well, since some faults lie in the mismatch between a valid reply
        // and the studies asked for.
        JsonArray studies;
        const char *failure;
    };
    // The messages separate three stages: the shape of the reply, the reading of each value, and
    // the search for the requested study. 1e400 is well-formed but exceeds the range of a double,
    // so it fails as nonfinite, whereas "1.5x" fails as a format error that carries the text.
    const Case cases[] = {
        {"one row fewer", [&] { return withRows([](JsonArray &rows) { rows.removeAt(2); }); }, studies,
         "Bad state: ZIV indicator row count"},
        {"another time", [&] { return lastRow("time", "1"); }, studies, "Bad state: ZIV indicator time"},
        {"a value missing", [&] { return lastRow("values", JsonArray{"1"}); }, studies,
         "Bad state: ZIV indicator columns"},
        {"values that are no list", [&] { return lastRow("values", "1,1"); }, studies,
         "Bad state: ZIV indicator columns"},
        {"1e400 as a number", [&] { return lastValue(*JsonNumber::fromText(u"1e400")); }, studies,
         "Bad state: ZIV nonfinite indicator"},
        {"1e400 as a text", [&] { return lastValue("1e400"); }, studies, "Bad state: ZIV nonfinite indicator"},
        {"NaN as a text", [&] { return lastValue("NaN"); }, studies, "Bad state: ZIV nonfinite indicator"},
        {"a word", [&] { return lastValue("1.5x"); }, studies, "FormatException: Invalid double\n1.5x"},
        {"a boolean", [&] { return lastValue(true); }, studies, "FormatException: Invalid double\ntrue"},
        {"no columns", [&] {
             JsonObject reply = good();
             reply.remove(u"columns");
             return reply;
         }, studies, "Bad state: ZIV indicator reply columns"},
        {"a row that is no map", [&] { return withRows([](JsonArray &rows) { rows.replace(1, "row"); }); }, studies,
         "Bad state: ZIV indicator reply rows"},
        {"parameters that are no map", [&] {
             // The second column is built from raw JSON, because the helper takes parameters only
             // as an object and could not express the text "fast".
             return studyReply(bars, JsonArray{studyColumn("ma0", "MA", "value"),
                                                test::jsonObject(R"({"id":"m2","kind":"macd","port":"line","parameters":"fast"})")},
                 [](qsizetype, qsizetype) { return JsonValue("1"); });
         }, studies, "Bad state: ZIV indicator parameters"},
        {"a MACD column the request lacks", good, JsonArray{study("ma0", "MA")}, "Bad state: No element"},
        {"an RSI column the request lacks", [&] {
             // The request has an MA and a MACD but no RSI, so looking up the RSI study finds
             // nothing, although the reply itself is well-formed.
             return studyReply(bars, JsonArray{studyColumn("rsi9", "rsi", "rsi"), studyColumn("m2", "macd", "line")},
                 [](qsizetype, qsizetype) { return JsonValue("1"); });
         }, studies, "Bad state: No element"},
        {"a port that is no text", [&] {
             return studyReply(bars, JsonArray{studyColumn("ma0", "MA", "value"),
                                                test::jsonObject(R"({"id":"m2","kind":"macd","port":3})")},
                 [](qsizetype, qsizetype) { return JsonValue("1"); });
         }, studies, "Bad state: ZIV indicator port"},
    };
    for (const Case &item : cases) {
        EXPECT_EQ(projectionFailure(*candles, item.reply(), item.studies), QString::fromUtf8(item.failure)) << item.name;
        // The first candle is the one to check: its row is valid in nearly every case, so it would
        // show a partial write first.
        EXPECT_FALSE(candles->front()->maValues.has_value()) << item.name;
        EXPECT_FALSE(candles->front()->macdValues.has_value()) << item.name;
    }
}

TEST_F(ChartStudyProjectionTest, AnMaSeriesWithoutValuesLeavesZeros)
{
    const JsonArray studies{study("ma0", "MA"), study("ma1", "MA"), study("ma2", "sma")};
    const JsonArray columns{
        studyColumn("ma0", "MA", "value"), studyColumn("ma1", "MA", "value"), studyColumn("ma2", "sma", "value")};
    // Column 1 is null in every row, the other two hold bar * 10 + column. The last candle thus
    // ends with 20, 0 and 22: the gap becomes a zero in its own slot, and the third line does not
    // move up.
    ChartStudyProjection::project(*candles, studyReply(bars, columns, [](qsizetype bar, qsizetype column) {
        return column == 1 ? JsonValue() : JsonValue(QString::number(bar * 10 + column));
    }), studies);

    for (qsizetype i = 0; i < 3; ++i)
        EXPECT_EQ(candles->at(std::size_t(i))->maValues, (std::vector<double>{double(i * 10), 0.0, double(i * 10 + 2)}));
}

TEST_F(ChartStudyProjectionTest, TheFixedSetFillsItsFieldsAndLabels)
{
    // One MA period is requested, hence the single slot expected in maValues below.
    const JsonArray studies = ChartStudyRecords::legacy({5});
    const JsonObject macdParameters = test::jsonObject(R"({"fast":"12","slow":"26","signal":"9"})");
    const JsonObject kdjParameters = test::jsonObject(R"({"period":"9","k_smoothing":"3","smooth_d":"4"})");
    // The order matters to the expectations, because each value is computed from the column's
    // index. The band width at index 4 takes up 204, which is why the field list below jumps from
    // 203 to 205.
    const JsonArray columns{
        studyColumn("ma0", "MA", "value"),
        studyColumn("boll", "BOLL", "upper"), studyColumn("boll", "BOLL", "middle"),
        studyColumn("boll", "BOLL", "lower"), studyColumn("boll", "BOLL", "width"),
        studyColumn("vol5", "volume", "value"), studyColumn("vol10", "volume", "value"),
        studyColumn("macd", "macd", "line", macdParameters), studyColumn("macd", "macd", "signal", macdParameters),
        studyColumn("macd", "macd", "histogram", macdParameters),
        studyColumn("rsi", "rsi", "rsi", test::jsonObject(R"({"period":14})")),
        studyColumn("kdj", "kdj", "k", kdjParameters), studyColumn("kdj", "kdj", "d", kdjParameters),
        studyColumn("kdj", "kdj", "j", kdjParameters),
        studyColumn("wr", "WILLR", "williams_r", test::jsonObject(R"({"length":"14"})")),
        studyColumn("cci", "cci", "cci", test::jsonObject(R"({"length":"20","source":"hlc3"})")),
    };
    // Bar and column are both coded into the number, so a value from the wrong row or the wrong
    // column shows up as a wrong figure.
    ChartStudyProjection::project(*candles, studyReply(bars, columns, [](qsizetype bar, qsizetype column) {
        return JsonValue(JsonNumber::fromInteger(bar * 100 + column));
    }), studies);

    const KLineEntity &last = *candles->back();
    EXPECT_EQ(last.maValues, std::vector<double>{200});
    // Column k of the last row holds 200 + k.
    const std::pair<std::optional<double> KLineEntity::*, double> fields[] = {{&KLineEntity::bollUpper, 201},
        {&KLineEntity::bollMiddle, 202}, {&KLineEntity::bollLower, 203}, {&KLineEntity::volumeMa5, 205},
        {&KLineEntity::volumeMa10, 206}, {&KLineEntity::macdLine, 207}, {&KLineEntity::macdSignal, 208},
        {&KLineEntity::macdHistogram, 209}, {&KLineEntity::rsi, 210}, {&KLineEntity::kdjK, 211},
        {&KLineEntity::kdjD, 212}, {&KLineEntity::kdjJ, 213}, {&KLineEntity::williamsR, 214},
        {&KLineEntity::cci, 215}};
    for (const auto &[field, value] : fields)
        EXPECT_EQ(last.*field, value) << value;
    // The ports "line" and "signal" are stored here as "macd_line" and "signal_line", while
    // "histogram" keeps its name. The same numbers also fill the fixed fields checked above.
    EXPECT_EQ(last.macdValues->at(QStringLiteral("macd")),
        (KLineEntity::PortValues{{QStringLiteral("macd_line"), 207}, {QStringLiteral("signal_line"), 208},
            {QStringLiteral("histogram"), 209}}));
    EXPECT_EQ(last.oscillatorValues->at(QStringLiteral("wr")).at(QStringLiteral("williams_r")), 214);
    // Both stay absent, not empty: with the fixed ids, no column needs the per-instance maps for
    // professional values or RSI periods.
    EXPECT_FALSE(last.professionalValues.has_value());
    EXPECT_FALSE(last.rsiByPeriod.has_value());
    // Labels join the parameters in a set order and accept them as texts or numbers: the RSI
    // period is the number 14 here. The CCI label leaves out the source, and the MA, BOLL and
    // volume columns get no label.
    EXPECT_EQ(*last.studyLabels, (std::map<QString, QString>{{QStringLiteral("macd"), QStringLiteral("MACD(12,26,9)")},
        {QStringLiteral("rsi"), QStringLiteral("RSI(14)")}, {QStringLiteral("kdj"), QStringLiteral("KDJ(9,3,4)")},
        {QStringLiteral("wr"), QStringLiteral("Williams %R(14)")}, {QStringLiteral("cci"), QStringLiteral("CCI(20)")}}));
}

TEST_F(ChartStudyProjectionTest, InstancesLandUnderTheirIdsAndOnlyThePrimaryFillsTheFixedFields)
{
    const JsonArray studies{study("m1", "macd"), study("m2", "macd"), study("kdjA", "kdj"), study("kdjB", "kdj"),
        study("rsi14", "rsi", test::jsonObject(R"({"period":"14"})")), study("rsi6", "rsi", test::jsonObject(R"({"period":"6"})")),
        study("ema", "MA"), study("bands", "BOLL"), study("ma7", "MA")};
    // m2 and kdjB come before m1 and kdjA here, the reverse of the request, so that picking the
    // primary by column order would give wrong fields. Each column's value is its index plus one:
    // m2 holds 1 and m1 holds 2.
    const JsonArray columns{studyColumn("m2", "macd", "line"), studyColumn("m1", "macd", "line"),
        studyColumn("m1", "macd", "other"), studyColumn("kdjB", "kdj", "k"), studyColumn("kdjA", "kdj", "k"),
        studyColumn("rsi14", "rsi", "rsi"), studyColumn("rsi6", "rsi", "rsi", test::jsonObject(R"({"period":"21"})")),
        studyColumn("ema", "MA", "value"), studyColumn("bands", "BOLL", "upper"), studyColumn("ma7", "MA", "value"),
        // Names the labels know, but without parameters: no label.
        studyColumn("macd", "macd", "histogram")};
    ChartStudyProjection::project(*candles, studyReply(bars, columns, [](qsizetype, qsizetype column) {
        return JsonValue(JsonNumber::fromInteger(column + 1));
    }), studies);

    const KLineEntity &first = *candles->front();
    EXPECT_EQ(first.macdLine, 2);  // m1 is the first MACD of the request
    EXPECT_EQ(first.macdHistogram, 11); // the id "macd" is primary too
    EXPECT_EQ(first.macdValues->at(QStringLiteral("m2")).at(QStringLiteral("macd_line")), 1);
    // "other" is no port with a fixed field, yet its value is kept under its own name.
    EXPECT_EQ(first.macdValues->at(QStringLiteral("m1")).at(QStringLiteral("other")), 3);
    // kdjA is requested first and holds 5, so it fills the fixed field even though kdjB's column
    // with 4 comes earlier.
    EXPECT_EQ(first.kdjK, 5);
    EXPECT_EQ(first.oscillatorValues->at(QStringLiteral("kdjB")).at(QStringLiteral("k")), 4);
    // The key is the period. The rsi14 column has no parameters, so 14 comes from the request;
    // rsi6 was requested with 6, but its column says 21 and the reply's figure wins.
    EXPECT_EQ(first.rsiByPeriod, (std::map<int, std::optional<double>>{{14, 6}, {21, 7}}));
    // Neither id is plain "rsi", so the single RSI field that the fixed set fills remains unset.
    EXPECT_FALSE(first.rsi.has_value());
    EXPECT_EQ(first.professionalValues->at(QStringLiteral("ema")).at(QStringLiteral("value")), 8);
    EXPECT_EQ(first.professionalValues->at(QStringLiteral("bands")).at(QStringLiteral("upper")), 9);
    // "ma7" counts as the one fixed line but names no index below one: its
    // values go to the instances and the fixed line stays at zero.
    EXPECT_EQ(first.professionalValues->at(QStringLiteral("ma7")).at(QStringLiteral("value")), 10);
    EXPECT_EQ(first.maValues, std::vector<double>{0.0});
    // The map is present but empty, since no column here with a labelled id brought parameters.
    EXPECT_TRUE(first.studyLabels->empty());
}

TEST_F(ChartStudyProjectionTest, RowTimesMayBeNumbers)
{
    const JsonArray studies{study("vol5", "volume")};
    JsonObject reply = studyReply(bars, JsonArray{studyColumn("vol5", "volume", "value")},
        [](qsizetype, qsizetype) { return JsonValue(" 2.5 "); });
    JsonArray rows;
    for (qsizetype i = 0; i < 3; ++i) {
        JsonObject row = reply.value(u"rows").asArray().at(i).asObject();
        // The candle's time goes in as an integer where the bar records hold a text; both have to
        // match the candle.
        row.insert(QStringLiteral("time"), candles->at(std::size_t(i))->time);
        rows.append(std::move(row));
    }
    reply.insert(QStringLiteral("rows"), std::move(rows));

    EXPECT_EQ(projectionFailure(*candles, reply, studies), std::nullopt);
    // The value was sent as " 2.5 ", so blanks around a number are accepted when it is read.
    EXPECT_EQ(candles->back()->volumeMa5, 2.5);
}

TEST_F(ChartStudyProjectionTest, EarlyPublicationWritesOnlyTheUnchangedLeadingCandles)
{
    const JsonArray studies{study("vol5", "volume")};
    const JsonObject reply = studyReply(bars, JsonArray{studyColumn("vol5", "volume", "value")},
        [](qsizetype bar, qsizetype) { return JsonValue(JsonNumber::fromInteger(bar)); });
    // The bars and the reply were made before this edit, so the live list now agrees with the
    // request in its first two candles only.
    candles->back()->close = 99;

    // True means that something was published. The values are the row numbers, so candle 1
    // receives 1, while the changed last candle keeps no value.
    EXPECT_TRUE(ChartStudyProjection::publishUnchangedPrefix(*candles, bars, reply, studies));
    EXPECT_EQ(candles->at(1)->volumeMa5, 1);
    EXPECT_FALSE(candles->back()->volumeMa5.has_value());

    const KLineListPtr others = test::studyCandles({10, 11, 12});
    // With the very first candle changed the common prefix is 0, so the call returns false. Candle
    // 1 stays empty although its own record still matches, because only an unbroken run from the
    // start counts.
    others->front()->open = 0;
    EXPECT_FALSE(ChartStudyProjection::publishUnchangedPrefix(*others, bars, reply, studies));
    EXPECT_FALSE(others->at(1)->volumeMa5.has_value());
}

} // namespace
} // namespace tavrin
