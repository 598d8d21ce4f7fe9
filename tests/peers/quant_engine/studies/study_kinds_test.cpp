// Every kind on six hand-checkable bars: the values (exact, truncated at 18
// fraction digits at each documented step), the nulls of the warm-up and
// the parameters echoed with the defaults filled in.

#include "quant_engine/protocol/describe_method.h"

#include "peers/quant_engine/engine_test_support.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using Values = std::vector<std::optional<QString>>;

// open 9 9 11 10 13 12; high 10 12 11 14 13 15; low 8 9 9 10 11 12;
// close 9 11 10 13 12 14; volume 1 to 6.
JsonArray sixBars()
{
    // Each row is open, high, low, close and volume, kept as texts so that no binary floating
    // point comes into the input.
    const char *rows[6][5] = {{"9", "10", "8", "9", "1"},    {"9", "12", "9", "11", "2"},
                              {"11", "11", "9", "10", "3"},  {"10", "14", "10", "13", "4"},
                              {"13", "13", "11", "12", "5"}, {"12", "15", "12", "14", "6"}};
    JsonArray bars;
    for (int i = 0; i < 6; ++i) {
        // The bars are a minute apart, so the sixth opens at 1700000300000, a time that a test
        // below checks.
        bars.append(test::bar(QString::number(1700000000000 + 60000 * i), QString::fromUtf8(rows[i][0]),
                              QString::fromUtf8(rows[i][1]), QString::fromUtf8(rows[i][2]),
                              QString::fromUtf8(rows[i][3]), QString::fromUtf8(rows[i][4])));
    }
    return bars;
}

Values values(std::initializer_list<const char *> texts)
{
    Values out;
    // The null pointer has to be caught here: fromUtf8 would turn it into a null QString, which is
    // still a value and would not equal a missing cell.
    for (const char *text : texts)
        out.push_back(text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt);
    return out;
}

// A row checks a single port, so a kind with several ports takes several rows with the same
// parameters.
struct KindCase {
    const char *kind;
    JsonObject given;
    const char *port;
    // One entry per bar, with the warm-up as nullopt. A moving average of length 3 has two of
    // them, while rsi of period 3 has three because it needs three changes between closes. ADX
    // with di_length 2 and adx_smoothing 3 has four: its first directional value is on bar 3, and
    // three of those are needed.
    Values expected;
};

// Names the row in the test's name instead of its bytes.
void PrintTo(const KindCase &row, std::ostream *out)
{
    *out << row.kind << " " << row.port << " " << Json::compact(row.given).toStdString();
}

class StudyKinds : public ::testing::TestWithParam<KindCase> {};

// The catalogue's defaults of a kind with the given texts laid over them.
JsonObject usedParameters(const QString &kind, const JsonObject &given)
{
    // Reads the defaults from the engine's own description, so the table doesn't have to repeat
    // them. A changed default therefore passes here and shows up in the StudyColumns test that
    // spells them out.
    for (const JsonValue &definition : DescribeMethod::answer({}).value(u"definitions").toArray()) {
        // The match is exact, including case, so a kind must be written as the catalogue has it,
        // "BOLL" but "macd".
        if (definition.toObject().value(u"kind") != JsonValue(kind))
            continue;
        JsonObject used = definition.toObject().value(u"parameters").toObject();
        // For rsi with {"period": "3"} the default of 14 gives way to 3; for BOLL with {"length":
        // "3"} the length changes and the source stays "close".
        for (const JsonMember &member : given)
            used.insert(member.key, member.value);
        return used;
    }
    // Reached when the catalogue lacks the kind. The empty object lets the test run on to its
    // comparison after the failure is recorded.
    ADD_FAILURE() << "no definition of " << kind.toStdString();
    return {};
}

TEST_P(StudyKinds, ValuesAndWarmUpOnSixBars)
{
    const KindCase &row = GetParam();
    const QString kind = QString::fromUtf8(row.kind);
    const JsonObject answer = test::calculate(sixBars(), {test::study(QStringLiteral("s"), kind, row.given)});
    // The texts are compared digit for digit, without a tolerance, so the truncation of each step
    // is part of the expected value. In rsi the first averages are 1.666666666666666666 and
    // 0.333333333333333333, whose sum falls just short of 2. The ratio then comes out as
    // 83.333333333333333341 and not as a row of threes.
    EXPECT_EQ(test::columnOf(answer, QStringLiteral("s"), QString::fromUtf8(row.port)), row.expected);
    // Each port of the study gets its own column, and each one has to carry the full set of
    // parameters.
    for (const JsonValue &column : answer.value(u"columns").toArray())
        EXPECT_EQ(column.toObject().value(u"parameters"), JsonValue(usedParameters(kind, row.given)));
}

// Marks a bar without a value in the tables below and becomes a null const char pointer in the
// call to values.
const auto n = nullptr;

// Two rows traced by hand. For kdj the third bar has range 8 to 12 and close 10, a raw value of
// 50; the fourth has 9 to 14 and close 13, so 80. Then k is (2 * 50 + 80) / 3 = 60, d is (2 * 50 +
// 60) / 3 = 53.33 and j is 3k - 2d = 73.33. For macd the fourth bar has a fast average of (2 * 13
// + 10) / 3 = 12 and a slow one of 11.5, so the line is 0.5.
INSTANTIATE_TEST_SUITE_P(
    Table, StudyKinds,
    ::testing::Values(
        KindCase{"MA", test::texts({{"type", "sma"}, {"length", "3"}}), "value",
                 values({n, n, "10", "11.333333333333333333", "11.666666666666666666", "13"})},
        // Seeded by the simple average, then (2 * close + 2 * previous) / 4.
        KindCase{"MA", test::texts({{"type", "ema"}, {"length", "3"}}), "value",
                 values({n, n, "10", "11.5", "11.75", "12.875"})},
        KindCase{"MA", test::texts({{"type", "wma"}, {"length", "3"}}), "value",
                 values({n, n, "10.166666666666666666", "11.666666666666666666", "12", "13.166666666666666666"})},
        // hl2: 9 10.5 10 12 12 13.5.
        KindCase{"MA", test::texts({{"type", "sma"}, {"length", "2"}, {"source", "hl2"}}), "value",
                 values({n, "9.75", "10.25", "11", "12", "12.75"})},
        KindCase{"MA", test::texts({{"type", "sma"}, {"length", "7"}}), "value", values({n, n, n, n, n, n})},
        KindCase{"volume", test::texts({{"period", "2"}}), "value", values({n, "1.5", "2.5", "3.5", "4.5", "5.5"})},
        // Population deviation of 9 11 10 is sqrt(2/3).
        KindCase{"BOLL", test::texts({{"length", "3"}}), "upper",
                 values({n, n, "11.632993161855452064", "13.827771591182627589", "14.161104924515960922",
                         "14.632993161855452064"})},
        KindCase{"BOLL", test::texts({{"length", "3"}}), "middle",
                 values({n, n, "10", "11.333333333333333333", "11.666666666666666666", "13"})},
        KindCase{"BOLL", test::texts({{"length", "3"}}), "lower",
                 values({n, n, "8.367006838144547936", "8.838895075484039077", "9.17222840881737241",
                         "11.367006838144547936"})},
        KindCase{"macd", test::texts({{"fast", "2"}, {"slow", "3"}, {"signal", "2"}}), "line",
                 values({n, n, "0", "0.5", "0.25", "0.458333333333333333"})},
        KindCase{"macd", test::texts({{"fast", "2"}, {"slow", "3"}, {"signal", "2"}}), "signal",
                 values({n, n, n, "0.25", "0.25", "0.388888888888888888"})},
        KindCase{"macd", test::texts({{"fast", "2"}, {"slow", "3"}, {"signal", "2"}}), "histogram",
                 values({n, n, n, "0.25", "0", "0.069444444444444445"})},
        KindCase{"macd", test::texts({{"fast", "2"}, {"slow", "3"}, {"signal", "2"}, {"histogram_multiplier", "2.0"}}),
                 "histogram", values({n, n, n, "0.5", "0", "0.13888888888888889"})},
        // Simple averages: line = sma2 - sma3 of the closes.
        KindCase{"macd",
                 test::texts({{"fast", "2"}, {"slow", "3"}, {"signal", "2"}, {"oscillator_ma_type", "sma"},
                              {"signal_ma_type", "sma"}}),
                 "signal", values({n, n, n, "0.333333333333333333", "0.5", "0.416666666666666667"})},
        // Wilder averages of the gains and losses over three changes.
        KindCase{"rsi", test::texts({{"period", "3"}}), "rsi",
                 values({n, n, n, "83.333333333333333341", "66.666666666666666666", "79.166666666666666666"})},
        KindCase{"kdj", test::texts({{"length", "3"}}), "k", values({n, n, "50", "60", "60", "66.666666666666666666"})},
        KindCase{"kdj", test::texts({{"length", "3"}}), "d",
                 values({n, n, "50", "53.333333333333333333", "55.555555555555555555", "59.259259259259259258"})},
        KindCase{"kdj", test::texts({{"length", "3"}}), "j",
                 values({n, n, "50", "73.333333333333333334", "68.88888888888888889", "81.481481481481481482"})},
        // The smoothing starts from initial_k and initial_d.
        KindCase{"kdj", test::texts({{"length", "3"}, {"initial_k", "20"}, {"initial_d", "80"}}), "d",
                 values({n, n, "63.333333333333333333", "57.777777777777777777", "55.555555555555555554",
                         "57.283950617283950616"})},
        KindCase{"WILLR", test::texts({{"length", "3"}}), "williams_r", values({n, n, "-50", "-20", "-40", "-20"})},
        KindCase{"cci", test::texts({{"length", "3"}}), "cci",
                 values({n, n, "12.500000000000000028", "100", "38.461538461538461549", "100"})},
        // True range from the second bar: 3 2 4 2 3.
        KindCase{"ATR", test::texts({{"length", "2"}}), "atr", values({n, n, "2.5", "3.25", "2.625", "2.8125"})},
        KindCase{"ATR", test::texts({{"length", "2"}, {"smoothing", "sma"}}), "atr", values({n, n, "2.5", "3", "3", "2.5"})},
        KindCase{"ATR", test::texts({{"length", "2"}, {"smoothing", "ema"}}), "atr",
                 values({n, n, "2.5", "3.5", "2.5", "2.833333333333333333"})},
        KindCase{"ADX", test::texts({{"di_length", "2"}, {"adx_smoothing", "2"}}), "plus_di",
                 values({n, n, "40", "61.538461538461538461", "38.095238095238095238", "53.333333333333333333"})},
        KindCase{"ADX", test::texts({{"di_length", "2"}, {"adx_smoothing", "2"}}), "minus_di",
                 values({n, n, "0", "0", "0", "0"})},
        KindCase{"ADX", test::texts({{"di_length", "2"}, {"adx_smoothing", "3"}}), "adx", values({n, n, n, n, "100", "100"})}));

TEST(StudyColumns, EchoTheParametersUsedWithDefaultsFilledInAndKeepRequestOrder)
{
    // Six bars are fewer than the default lengths of 20 and 14, so this test is about the columns
    // and leaves the cells empty.
    const JsonObject answer = test::calculate(
        sixBars(), {test::study(QStringLiteral("b"), QStringLiteral("BOLL"), test::texts({{"stddev_multiplier", "2"}})),
                    test::study(QStringLiteral("r"), QStringLiteral("rsi"))});
    // The columns follow the order of the studies in the request and, within BOLL, the order
    // upper, middle, lower.
    const JsonArray expected = Json::parse(QByteArrayLiteral(
        R"([{"id":"b","kind":"BOLL","port":"upper","parameters":{"length":"20","source":"close","ma_type":"sma","stddev_multiplier":"2"}},)"
        R"({"id":"b","kind":"BOLL","port":"middle","parameters":{"length":"20","source":"close","ma_type":"sma","stddev_multiplier":"2"}},)"
        R"({"id":"b","kind":"BOLL","port":"lower","parameters":{"length":"20","source":"close","ma_type":"sma","stddev_multiplier":"2"}},)"
        R"({"id":"r","kind":"rsi","port":"rsi","parameters":{"period":"14"}}])")).asArray();
    EXPECT_EQ(answer.value(u"columns").asArray(), expected);
    const JsonArray rows = answer.value(u"rows").asArray();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.at(5).toObject().value(u"time"), JsonValue(QStringLiteral("1700000300000")));
    // One cell per column, three for BOLL and one for rsi. A study still warming up keeps its
    // places as nulls.
    EXPECT_EQ(rows.at(5).toObject().value(u"values").toArray(), (JsonArray{JsonValue(), JsonValue(), JsonValue(), JsonValue()}));
}

TEST(StudyColumns, NoBarsGiveColumnsWithoutRows)
{
    // The columns come from the request and not from the bars, so the three macd ports appear even
    // without input.
    const JsonObject answer = test::calculate({}, {test::study(QStringLiteral("m"), QStringLiteral("macd"))});
    EXPECT_EQ(answer.value(u"columns").toArray().size(), 3);
    EXPECT_TRUE(answer.value(u"rows").toArray().isEmpty());
}

TEST(StudyColumns, FlatRangesGiveNoRatioButKeepTheKdjLine)
{
    JsonArray flat;
    // Open, high, low and close are equal and the volume is zero, which makes the divisor of each
    // study below zero.
    for (int i = 0; i < 4; ++i)
        flat.append(test::bar(QString::number(i), QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("5"),
                              QStringLiteral("5"), QStringLiteral("0")));
    const JsonObject answer = test::calculate(
        flat, {test::study(QStringLiteral("w"), QStringLiteral("WILLR"), test::texts({{"length", "2"}})),
               test::study(QStringLiteral("c"), QStringLiteral("cci"), test::texts({{"length", "2"}})),
               test::study(QStringLiteral("k"), QStringLiteral("kdj"), test::texts({{"length", "2"}, {"initial_k", "30"}})),
               test::study(QStringLiteral("r"), QStringLiteral("rsi"), test::texts({{"period", "2"}})),
               test::study(QStringLiteral("x"), QStringLiteral("ADX"), test::texts({{"di_length", "2"}, {"adx_smoothing", "1"}})),
               test::study(QStringLiteral("v"), QStringLiteral("VWAP"))});
    EXPECT_EQ(test::columnOf(answer, QStringLiteral("w"), QStringLiteral("williams_r")), values({n, n, n, n}));
    EXPECT_EQ(test::columnOf(answer, QStringLiteral("c"), QStringLiteral("cci")), values({n, n, n, n}));
    // The line keeps its previous value when the range is zero. Feeding in a middle value of 50
    // instead would move it to (2 * 30 + 50) / 3 = 36.67.
    EXPECT_EQ(test::columnOf(answer, QStringLiteral("k"), QStringLiteral("k")), values({n, "30", "30", "30"}));
    // With neither gains nor losses rsi takes its midpoint, after two bars of warm-up for its two
    // changes.
    EXPECT_EQ(test::columnOf(answer, QStringLiteral("r"), QStringLiteral("rsi")), values({n, n, "50", "50"}));
    // ADX is 0 and not null here: no directional movement counts as no trend, unlike the missing
    // ratios of WILLR and cci.
    EXPECT_EQ(test::columnOf(answer, QStringLiteral("x"), QStringLiteral("adx")), values({n, n, "0", "0"}));
    EXPECT_EQ(test::columnOf(answer, QStringLiteral("v"), QStringLiteral("vwap")), values({n, n, n, n}));
}

} // namespace
} // namespace tavrin
