/*
 * Checks how loosely typed result JSON is turned into numbers, maps, rows, display texts and a
 * one-line history summary, and how the run summary and trial types read their rows. Most tests
 * send a table of inputs through one function and compare each answer exactly, so a table row is
 * the specification of one edge case. Number reading and money formatting keep different rules:
 * the first accepts outer spaces, exponents and a bare point, while the second shows a dash for
 * them. Input that can't be read gives an empty optional, an empty container, a dash or the word
 * null, depending on the reader.
 */
#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/ziv_run_summary.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Goes through the parser so that the value is a JSON number: number("12") and u"12"_s are
// different kinds of value, and the tables need both.
JsonValue number(const char *text)
{
    return Json::parse(QByteArray(text));
}

TEST(ResultProjection, NumbersReadFromTextsAndNumbersAndNothingElse)
{
    const struct {
        JsonValue value;
        std::optional<double> expected;
    } rows[] = {
        {number("12"), 12},          {u"12"_s, 12},        {u"1.5e3"_s, 1500}, {u" 0.25 "_s, 0.25},
        {u" 42 "_s, 42},             {u"abc"_s, {}},       {u"NaN"_s, {}},     {u"Infinity"_s, {}},
        {u"1e400"_s, {}},            {u""_s, {}},          {true, {}},         {JsonObject{{u"a"_s, 1}}, {}},
        {JsonValue(), {}},           {u".5"_s, 0.5},       {u"5."_s, 5},       {u"+3"_s, 3},
        {u"-2E+2"_s, -200},          {u"1e"_s, {}},        {u"-"_s, {}},       {u"."_s, {}},
        {u"1.2.3"_s, {}},            {u"1 2"_s, {}},       {u"\u0661"_s, {}}, {u"1e-400"_s, 0},
        {u"0.1"_s, 0.1},             {u"123456789.123456789"_s, 123456789.123456789},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(resultText(row.value).toStdString());
        // Compared without a tolerance, so "0.1" must give exactly the double that the literal 0.1
        // has.
        EXPECT_EQ(resultNumber(row.value), row.expected);
        // Only strings have a second form to try. None of the texts holds a quote or a backslash,
        // so joining them between quotes gives valid JSON without escaping.
        if (!row.value.isString())
            continue;
        // The same texts as a parser hands them out, read from their bytes.
        const JsonValue parsed =
            Json::parse(QByteArray("[\"" + row.value.asString().toUtf8() + "\"]")).asArray().at(0);
        EXPECT_EQ(resultNumber(parsed), row.expected);
    }
    const JsonValue parsed = Json::parse(QByteArray(R"(["123456789.123456789", "-1e400", "-.5"])"));
    // Makes sure the value really is held as bytes; otherwise the next check could pass through
    // the ordinary string reading and say nothing about the byte one.
    ASSERT_TRUE(parsed.asArray().at(0).textBytes()) << "a long numeral is kept as its bytes";
    EXPECT_EQ(resultNumber(parsed.asArray().at(0)), 123456789.123456789);
    EXPECT_EQ(resultNumber(parsed.asArray().at(1)), std::nullopt);
    EXPECT_EQ(resultNumber(parsed.asArray().at(2)), -0.5);
}

TEST(ResultProjection, MapsAndRowsAreFreshCopiesOrEmpty)
{
    EXPECT_EQ(resultMap(JsonObject{{u"a"_s, 1}}), (JsonObject{{u"a"_s, 1}}));
    // A container of the wrong kind counts as empty: an array is no map, and in the next check an
    // object is no list of rows.
    EXPECT_TRUE(resultMap(JsonArray{1}).isEmpty());
    EXPECT_TRUE(resultRows(JsonObject{{u"a"_s, 1}}).isEmpty());
    // An element that is no object becomes an empty object rather than being dropped, so row 1 of
    // the source is still row 1 of the result.
    EXPECT_EQ(resultRows(JsonArray{1, JsonObject{{u"a"_s, 2}}}), (JsonArray{JsonObject(), JsonObject{{u"a"_s, 2}}}));
}

// Money rounds halves away from zero on the decimal digits: 0.005 gives 0.01, -0.005 gives -0.01,
// 2.0049 gives 2.00, and 999.995 carries into 1,000.00. An amount that rounds to zero loses its
// minus, while a percentage keeps it as -0.00%. The twenty-digit amount keeps its digits, which a
// double could not hold.
TEST(ResultProjection, DisplayTexts)
{
    // Times are nanoseconds since 1970, and zero or less shows a dash. A fraction appears as
    // milliseconds or microseconds, and 999 ns is too small to show. The last moment given a date
    // is 8640000000000000000000 ns; one millisecond later the count itself is shown with its unit.
    // Both exceed a 64-bit integer, so the text can't simply be read into one.
    const struct {
        QString (*format)(const JsonValue &);
        JsonValue value;
        QString expected;
    } rows[] = {
        {resultMoneyText, u"1234567.891"_s, u"1,234,567.89"_s},
        {resultMoneyText, u"0.005"_s, u"0.01"_s},
        {resultMoneyText, u"2.0049"_s, u"2.00"_s},
        {resultMoneyText, u"-0.004"_s, u"0.00"_s},
        {resultMoneyText, u"-1234.5"_s, u"-1,234.50"_s},
        {resultMoneyText, u"12"_s, u"12.00"_s},
        {resultMoneyText, u"007.1"_s, u"7.10"_s},
        {resultMoneyText, number("250"), u"250.00"_s},
        {resultMoneyText, u"-0.005"_s, u"-0.01"_s},
        {resultMoneyText, u"-0.0049"_s, u"0.00"_s},
        {resultMoneyText, u"999.995"_s, u"1,000.00"_s},
        {resultMoneyText, u"1.5e3"_s, u"—"_s},
        {resultMoneyText, u"12345678901234567890.129"_s, u"12,345,678,901,234,567,890.13"_s},
        {resultMoneyText, u" 1"_s, u"—"_s},
        {resultMoneyText, u"1."_s, u"—"_s},
        {resultMoneyText, u".5"_s, u"—"_s},
        {resultMoneyText, u"-"_s, u"—"_s},
        {resultMoneyText, u"1.2.3"_s, u"—"_s},
        {resultMoneyText, u"1,000.5"_s, u"—"_s},
        {resultMoneyText, u"\u0661\u0662"_s, u"—"_s},
        {resultMoneyText, JsonValue(), u"—"_s},
        {resultPercent, number("0.1234"), u"12.34%"_s},
        {resultPercent, u"-0.05"_s, u"-5.00%"_s},
        {resultPercent, number("1"), u"100.00%"_s},
        {resultPercent, number("-0.00001"), u"-0.00%"_s},
        {resultPercent, u"0.5"_s, u"50.00%"_s},
        {resultPercent, true, u"—"_s},
        {resultTime, number("0"), u"—"_s},
        {resultTime, number("-5"), u"—"_s},
        {resultTime, u"abc"_s, u"—"_s},
        {resultTime, number("1000000000000000000"), u"2001-09-09 01:46:40 UTC"_s},
        {resultTime, u"1000000000000000999"_s, u"2001-09-09 01:46:40 UTC"_s},
        {resultTime, u"1709285400250000000"_s, u"2024-03-01 09:30:00.250Z"_s},
        {resultTime, u"1709285400000500000"_s, u"2024-03-01 09:30:00.000500Z"_s},
        {resultTime, u"8640000000000000000000"_s, u"+275760-09-13 00:00:00 UTC"_s},
        {resultTime, u"8640000000000001000000"_s, u"8640000000000001000000 ns"_s},
        {resultTime, u"253402300800000000000"_s, u"+010000-01-01 00:00:00 UTC"_s},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(resultText(row.value).toStdString());
        EXPECT_EQ(row.format(row.value), row.expected);
    }
    // Zeros at the end of a fraction go, and the point goes with them when nothing is left: 3.000
    // gives 3. The 10 has no fraction and keeps its zero, and -0.0 keeps its minus. Texts with an
    // exponent, a leading point or a plus stay unchanged, so +1.50 is not shortened.
    const struct {
        QString text, expected;
    } decimals[] = {{u"1.2500"_s, u"1.25"_s}, {u"3.000"_s, u"3"_s}, {u"-0.50"_s, u"-0.5"_s}, {u"-0.0"_s, u"-0"_s},
                    {u"10"_s, u"10"_s},       {u"1e-3"_s, u"1e-3"_s}, {u".5"_s, u".5"_s},     {u"+1.50"_s, u"+1.50"_s}};
    for (const auto &row : decimals)
        EXPECT_EQ(resultDecimalText(row.text), row.expected) << row.text.toStdString();
}

TEST(ResultProjection, HistorySummaryOfAFrozenInput)
{
    // Counts as 2 bars: the first line is the header and the empty line is skipped.
    const QString csv = u"instrument_id,timeframe\nBTC,1m\n\nBTC,1m\n"_s;
    // The table passes this spec both as an object and as its compact JSON text, since either form
    // must be read.
    const JsonObject spec{{u"instrument"_s, JsonObject{{u"id"_s, u"BTC"_s}}},
                          {u"timeframe"_s, JsonObject{{u"id"_s, u"1m"_s}}}};
    const struct {
        const char *name;
        // The csv and the spec may sit in the input itself, in the stream whose id equals main, or
        // in the training part. The csv decides whether there is a summary at all: without it the
        // text says the market data is not frozen yet, whereas an unreadable spec still gives the
        // bar count, with null for both names.
        JsonObject input;
        QString expected;
    } rows[] = {
        {"one stream with a spec text",
         JsonObject{{u"csv"_s, csv}, {u"history_spec"_s, QString::fromUtf8(Json::compact(spec))}}, u"BTC · 1m · 2 根"_s},
        {"streams with the main one",
         JsonObject{{u"streams"_s, JsonArray{JsonObject{{u"id"_s, u"x"_s}}, JsonObject{{u"id"_s, u"m"_s}, {u"csv"_s, csv}, {u"history_spec"_s, spec}}}},
                    {u"main"_s, u"m"_s}},
         u"BTC · 1m · 2 根"_s},
        {"the training part of an optimisation",
         JsonObject{{u"training"_s, JsonObject{{u"csv"_s, u"h\n"_s}, {u"history_spec"_s, spec}}}}, u"BTC · 1m · 0 根"_s},
        {"no stream of the main id", JsonObject{{u"streams"_s, JsonArray{JsonObject{{u"id"_s, u"x"_s}, {u"csv"_s, csv}}}}, {u"main"_s, u"m"_s}},
         u"本次行情尚未冻结"_s},
        {"no csv", JsonObject{{u"history_spec"_s, spec}}, u"本次行情尚未冻结"_s},
        {"a spec text that does not read", JsonObject{{u"csv"_s, csv}, {u"history_spec"_s, u"{bad"_s}},
         u"null · null · 2 根"_s},
        {"white-space lines, CRLF ends and no last line end",
         JsonObject{{u"csv"_s, u"h\r\nBTC,1m\r\n \t\r\n\r\n\u3000\nBTC,1m"_s}, {u"history_spec"_s, spec}},
         u"BTC · 1m · 2 根"_s},
    };
    for (const auto &row : rows)
        EXPECT_EQ(zivHistorySummary(row.input), row.expected) << row.name;
}

TEST(ResultProjection, RunSummaryAndTrialReadTheirRows)
{
    const ZivRunSummary typed = ZivRunSummary::fromIndex(
        JsonObject{{u"id"_s, u"run:1:2"_s}, {u"revision"_s, 3}, {u"optimized"_s, true}, {u"metrics"_s, JsonObject{{u"x"_s, 1}}}});
    EXPECT_EQ(typed.id(), u"run:1:2"_s);
    EXPECT_EQ(typed.revision(), u"3"_s);
    // An absent field reads as the text null, not as an empty string.
    EXPECT_EQ(typed.created(), u"null"_s);
    EXPECT_TRUE(typed.optimized());
    EXPECT_EQ(typed.metrics(), (JsonObject{{u"x"_s, 1}}));
    const ZivRunSummary loose = ZivRunSummary::fromIndex(JsonObject{{u"optimized"_s, u"true"_s}});
    // The flag needs a JSON true; the string "true" does not set it.
    EXPECT_FALSE(loose.optimized());
    EXPECT_EQ(loose.id(), u"null"_s);

    const ZivResultTrial trial(JsonObject{{u"trial"_s, 7},
                                          {u"parameters"_s, JsonObject{{u"b"_s, 2}, {u"a"_s, u"x"_s}, {u"c"_s, true}}},
                                          {u"result_id"_s, u"r"_s}});
    EXPECT_EQ(trial.trial(), u"7"_s);
    // The order b, a, c is that of the JSON object, so the pairs must not pass through a sorted
    // map.
    const std::vector<std::pair<QString, QString>> parameters = {{u"b"_s, u"2"_s}, {u"a"_s, u"x"_s}, {u"c"_s, u"true"_s}};
    EXPECT_EQ(trial.parameters(), parameters);
    EXPECT_TRUE(trial.metrics().isEmpty());
}

} // namespace
} // namespace tavrin
