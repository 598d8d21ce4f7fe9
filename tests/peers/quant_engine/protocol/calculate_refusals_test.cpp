// Requests "chart.calculate" refuses, each with the code and the path of
// the faulty value, before any bar is computed.

#include "quant_engine/protocol/calculate_method.h"

#include "peers/quant_engine/engine_test_support.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace tavrin {
namespace {

// A single valid bar held as JSON text, because the method takes "bars" as a string that contains
// an array. An actual array there is refused as invalid_type.
const char *const kBars = R"([{"time":"1","open":"1","high":"2","low":"1","close":"1","volume":"1"}])";

// Sends one study at index 0 with a null profile and a valid bar, so that the parameters are the
// only thing left to refuse. This is why the paths in the table start with "studies.0.parameters".
QStringList refusalFor(const char *kind, const JsonObject &parameters)
{
    const JsonObject params{{QStringLiteral("profile"), JsonValue()},
                            {QStringLiteral("bars"), QString::fromUtf8(kBars)},
                            {QStringLiteral("studies"), JsonArray{test::study(QStringLiteral("s"), QString::fromUtf8(kind), parameters)}}};
    return test::refusalOf([&] { CalculateMethod::answer(params); });
}

// The code and path are plain pointers and the row owns neither, so the text behind them must
// outlive the table. String literals do, and invalid() keeps the paths it builds.
struct ParameterCase {
    const char *kind;
    JsonObject parameters;
    const char *code;
    const char *path;
};

// Names the row in the test's name instead of its bytes.
void PrintTo(const ParameterCase &row, std::ostream *out)
{
    *out << row.kind << " " << row.path;
}

class ParameterRefusals : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(ParameterRefusals, NameTheParameter)
{
    const ParameterCase &row = GetParam();
    EXPECT_EQ(refusalFor(row.kind, row.parameters), test::refusal(row.code, row.path));
}

// The 0 is the position of the one study that refusalFor sends.
const char *const kPrefix = "studies.0.parameters.";

// Builds a row for the code invalid_value from the bare parameter name: "length" becomes the path
// "studies.0.parameters.length".
ParameterCase invalid(const char *kind, JsonObject parameters, const char *key)
{
    // The row keeps only the pointer from c_str(), so the strings are static and are never
    // removed. Appending to a deque leaves its existing elements where they are; a growing vector
    // would move them, and the bytes of a short string can move with it.
    static std::deque<std::string> paths; // stable addresses
    paths.push_back(std::string(kPrefix) + key);
    return {kind, std::move(parameters), "invalid_value", paths.back().c_str()};
}

// An invalid row sets one parameter and leaves the rest out. "012", "+12" and " 12" would all read
// as twelve in a lenient parser, so they pin the strict spelling of numbers. The number 14 is an
// invalid_type because parameters are texts, and "period" is an unknown_key for MA, whose
// parameter is "length". A fast of 26 fails without a slow in the request because slow then
// defaults to 26, and 25 passes.
INSTANTIATE_TEST_SUITE_P(
    Table, ParameterRefusals,
    ::testing::Values(
        ParameterCase{"MA", test::texts({{"period", "3"}}), "unknown_key", "studies.0.parameters.period"},
        ParameterCase{"rsi", JsonObject{{QStringLiteral("period"), 14}}, "invalid_type", "studies.0.parameters.period"},
        invalid("MA", test::texts({{"length", "0"}}), "length"),
        invalid("MA", test::texts({{"length", "10001"}}), "length"),
        invalid("MA", test::texts({{"length", "012"}}), "length"),
        invalid("MA", test::texts({{"length", "+12"}}), "length"),
        invalid("MA", test::texts({{"length", " 12"}}), "length"),
        invalid("MA", test::texts({{"type", "hma"}}), "type"),
        invalid("MA", test::texts({{"source", "hlcc4"}}), "source"),
        invalid("volume", test::texts({{"period", ""}}), "period"),
        invalid("BOLL", test::texts({{"ma_type", "ema"}}), "ma_type"),
        invalid("BOLL", test::texts({{"stddev_multiplier", "0"}}), "stddev_multiplier"),
        invalid("BOLL", test::texts({{"stddev_multiplier", "100.5"}}), "stddev_multiplier"),
        invalid("BOLL", test::texts({{"stddev_multiplier", "2e0"}}), "stddev_multiplier"),
        invalid("macd", test::texts({{"fast", "26"}}), "fast"),
        invalid("macd", test::texts({{"oscillator_ma_type", "wma"}}), "oscillator_ma_type"),
        invalid("macd", test::texts({{"histogram_multiplier", "3"}}), "histogram_multiplier"),
        invalid("kdj", test::texts({{"smoothing_method", "ema"}}), "smoothing_method"),
        invalid("kdj", test::texts({{"initial_k", "100.1"}}), "initial_k"),
        invalid("kdj", test::texts({{"initial_d", "-1"}}), "initial_d"),
        invalid("cci", test::texts({{"constant", "0"}}), "constant"),
        invalid("ATR", test::texts({{"smoothing", "wma"}}), "smoothing"),
        invalid("ADX", test::texts({{"adx_smoothing", "0"}}), "adx_smoothing"),
        invalid("VWAP", test::texts({{"anchor", "daily"}}), "anchor"),
        invalid("VWAP", test::texts({{"timezone", "UTC+14:30"}}), "timezone"),
        invalid("VWAP", test::texts({{"timezone", "UTC+5:30"}}), "timezone"),
        invalid("VWAP", test::texts({{"timezone", "Europe/Berlin"}}), "timezone"),
        invalid("VWAP", test::texts({{"bar_interval_seconds", "7"}}), "bar_interval_seconds"),
        invalid("VWAP", test::texts({{"bar_interval_seconds", "86400"}}), "bar_interval_seconds"),
        invalid("VWAP", test::texts({{"calendar", "nyse"}}), "calendar"),
        invalid("VWAP", test::texts({{"volume_type", "quote"}}), "volume_type")));

// The counterpart of the table above: 10000 passes where 10001 fails, a multiplier of 100 where
// 100.5 fails, an initial_k of 100 where 100.1 fails, an initial_d of 0 where -1 fails, and
// UTC+14:00 where UTC+14:30 fails. Move a limit in both places.
TEST(CalculateRefusals, AcceptTheEdgesOfEachRange)
{
    const struct {
        const char *kind;
        JsonObject parameters;
    } accepted[] = {
        {"MA", test::texts({{"length", "10000"}})},
        {"BOLL", test::texts({{"stddev_multiplier", "100"}})},
        {"macd", test::texts({{"fast", "25"}, {"histogram_multiplier", "2"}})},
        {"kdj", test::texts({{"initial_k", "100"}, {"initial_d", "0"}})},
        {"VWAP", test::texts({{"timezone", "UTC-03:30"}, {"bar_interval_seconds", "90"}})},
        {"VWAP", test::texts({{"timezone", "UTC+14:00"}, {"calendar", "24x7"}, {"volume_type", "tick"}})},
    };
    for (const auto &row : accepted) {
        // This helper takes the bars as an array, unlike the method itself, so the text is parsed
        // first.
        const JsonObject answer = test::calculate(Json::parse(QByteArray(kBars)).asArray(),
                                                  {test::study(QStringLiteral("s"), QString::fromUtf8(row.kind), row.parameters)});
        // With one bar there is little to compute, so only the presence of columns is checked and
        // not their values.
        EXPECT_FALSE(answer.value(u"columns").toArray().isEmpty()) << row.kind;
    }
}

TEST(CalculateRefusals, NameTheFaultyPartOfTheRequest)
{
    const JsonValue bars = QString::fromUtf8(kBars);
    const JsonObject ma = test::study(QStringLiteral("a"), QStringLiteral("MA"));
    // Always sets all three keys. Rows about a missing or an extra key at the top level therefore
    // write their object by hand.
    const auto params = [&](JsonValue profile, JsonValue barsValue, JsonValue studies) {
        return JsonObject{{QStringLiteral("profile"), profile}, {QStringLiteral("bars"), barsValue}, {QStringLiteral("studies"), studies}};
    };
    // Paths are counted from zero and point at the innermost faulty value. For a repeated id that
    // is the second study, "studies.1.id", and for the text "[1]" it is the first bar, "bars.0".
    // Text that does not parse has no such part, so the path stays at "bars" with the code
    // invalid_bars. Kinds are matched by exact case: "MA" is known and "ma" is not.
    const struct {
        JsonObject params;
        const char *code;
        const char *path;
    } cases[] = {
        {params(QStringLiteral("tavrin.indicators/5"), bars, JsonArray{ma}), "unsupported_profile", "profile"},
        {params(4, bars, JsonArray{ma}), "invalid_type", "profile"},
        {params(JsonValue(), JsonArray{}, JsonArray{ma}), "invalid_type", "bars"},
        {params(JsonValue(), QStringLiteral("[{\"time\":\"1\""), JsonArray{ma}), "invalid_bars", "bars"},
        {params(JsonValue(), QStringLiteral("[1]"), JsonArray{ma}), "invalid_type", "bars.0"},
        {params(JsonValue(), bars, JsonObject{}), "invalid_type", "studies"},
        {params(JsonValue(), bars, JsonArray{ma, 7}), "invalid_type", "studies.1"},
        {params(JsonValue(), bars, JsonArray{ma, ma}), "duplicate_id", "studies.1.id"},
        {params(JsonValue(), bars, JsonArray{test::study(QStringLiteral("b"), QStringLiteral("wr"))}), "unsupported_kind", "studies.0.kind"},
        {params(JsonValue(), bars, JsonArray{test::study(QStringLiteral("b"), QStringLiteral("ma"))}), "unsupported_kind", "studies.0.kind"},
        {params(JsonValue(), bars, JsonArray{JsonObject{{QStringLiteral("kind"), QStringLiteral("MA")}}}), "missing_key", "studies.0.id"},
        {params(JsonValue(), bars, JsonArray{JsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("kind"), QStringLiteral("MA")}}}),
         "invalid_type", "studies.0.id"},
        {params(JsonValue(), bars,
                JsonArray{JsonObject{{QStringLiteral("id"), QStringLiteral("x")}, {QStringLiteral("kind"), QStringLiteral("MA")},
                                     {QStringLiteral("colour"), QStringLiteral("red")}}}),
         "unknown_key", "studies.0.colour"},
        {params(JsonValue(), bars,
                JsonArray{JsonObject{{QStringLiteral("id"), QStringLiteral("x")}, {QStringLiteral("kind"), QStringLiteral("MA")},
                                     {QStringLiteral("parameters"), JsonArray{}}}}),
         "invalid_type", "studies.0.parameters"},
        {JsonObject{{QStringLiteral("bars"), bars}}, "missing_key", "studies"},
        {JsonObject{{QStringLiteral("studies"), JsonArray{}}}, "missing_key", "bars"},
        {JsonObject{{QStringLiteral("bars"), bars}, {QStringLiteral("studies"), JsonArray{}}, {QStringLiteral("limit"), 5}},
         "unknown_key", "limit"},
    };
    for (const auto &row : cases) {
        EXPECT_EQ(test::refusalOf([&] { CalculateMethod::answer(row.params); }), test::refusal(row.code, row.path))
            << Json::compact(row.params).toStdString();
    }
}

// At three columns each, 334 macd studies give 1,002 columns, or 15,030,000 values for 15,000
// bars. 64 MiB leaves about 4.5 bytes for a value, while even a null with its comma takes five.
TEST(CalculateRefusals, RefusesAnAnswerTooLargeForOneFrameBeforeComputingIt)
{
    // 15,000 bars times 1,000 columns could never fit 64 MiB.
    QByteArray text = "[";
    for (int i = 0; i < 15000; ++i) {
        // JSON allows no comma before the closing bracket, so one is written only ahead of the
        // second and later bars. A stray comma would get the bars refused instead of the size.
        if (i > 0)
            text += ',';
        text += R"({"time":"1","open":"1","high":"1","low":"1","close":"1","volume":"1"})";
    }
    text += ']';
    JsonArray studies;
    // The ids m0 to m333 differ, because a repeated id is a refusal of its own and would hide the
    // one tested here.
    for (int i = 0; i < 334; ++i)
        studies.append(test::study(QStringLiteral("m") + QString::number(i), QStringLiteral("macd")));
    const JsonObject params{{QStringLiteral("bars"), QString::fromUtf8(text)}, {QStringLiteral("studies"), studies}};
    EXPECT_EQ(test::refusalOf([&] { CalculateMethod::answer(params); }), test::refusal("response_too_large", "studies"));
}

} // namespace
} // namespace tavrin
