/*
 * Checks how indicator settings typed as text are turned into values, and how sets of such texts
 * are merged and read from JSON. Integer parameters are held to one exact spelling, while general
 * numbers accept the usual decimal forms; both answer nullopt for text they refuse. Line widths
 * instead give an error text, or nullopt when valid.
 */
#include "candlegraph/entity/configuration_checks.h"
#include "candlegraph/entity/indicator_text_map.h"
#include "configuration_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavrin {
namespace {

using test::q;

TEST(ConfigurationChecks, IntegerParametersAreExactDecimalForms)
{
    struct Case {
        const char *text;
        qint64 maximum;
        std::optional<qint64> value;
    };
    // The maximum is inclusive: 86399 passes against 86399 and 86400 does not. A leading zero, a
    // sign, spaces, a fraction or an exponent is refused even where the value would be in range,
    // as are digits outside ASCII. The twenty-digit row exceeds what qint64 can hold and must give
    // nullopt, not a wrapped value.
    const Case cases[] = {
        {"1", 10000, 1},         {"10000", 10000, 10000}, {"10001", 10000, std::nullopt},
        {"0", 10000, std::nullopt}, {"012", 10000, std::nullopt}, {"+12", 10000, std::nullopt},
        {"-3", 10000, std::nullopt}, {" 12", 10000, std::nullopt}, {"12 ", 10000, std::nullopt},
        {"1.0", 10000, std::nullopt}, {"1e2", 10000, std::nullopt}, {"", 10000, std::nullopt},
        {"١٢", 10000, std::nullopt}, {"99999999999999999999", 10000, std::nullopt},
        {"86399", 86399, 86399}, {"86400", 86399, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ConfigurationChecks::integerParameter(q(c.text), c.maximum), c.value) << c.text;
    EXPECT_EQ(ConfigurationChecks::integerMessage(q("length")).toStdString(), "length: enter a positive integer (1–10000).");
}

TEST(ConfigurationChecks, NumberTextsReadAsDecimalLiterals)
{
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char *text;
        std::optional<double> value;
    };
    // Outer whitespace, a plus sign and a missing digit on one side of the point are accepted
    // here, unlike for integers. Magnitudes beyond a double still parse: 1e400 becomes infinity
    // and 1e-400 becomes 0. The words NaN and Infinity are refused, so infinity arises only
    // through overflow.
    const Case cases[] = {
        {"1", 1.0},   {"-2.5", -2.5},      {"+3", 3.0},     {".5", 0.5},          {"5.", 5.0},
        {"1e3", 1000.0}, {"2E-2", 0.02},   {" 7\t", 7.0},   {"1e400", infinity},  {"-1e400", -infinity},
        {"1e-400", 0.0}, {"", std::nullopt}, {"abc", std::nullopt}, {"1,5", std::nullopt},
        {"0x10", std::nullopt}, {"NaN", std::nullopt}, {"Infinity", std::nullopt}, {"1e", std::nullopt},
        {".", std::nullopt}, {"--1", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ConfigurationChecks::number(q(c.text)), c.value) << c.text;
    // finiteNumber() turns the overflow into nullopt but keeps the underflow, since 0 is finite.
    EXPECT_EQ(ConfigurationChecks::finiteNumber(q("1e400")), std::nullopt);
    EXPECT_EQ(ConfigurationChecks::finiteNumber(q("1e-400")), 0.0);
}

TEST(ConfigurationChecks, LineWidthLiesFromHalfToFour)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    for (const double width : {0.5, 1.0, 4.0})
        EXPECT_EQ(ConfigurationChecks::lineWidthError(width), std::nullopt) << width;
    // NaN needs its own row: comparisons such as width < 0.5 and width > 4 are both false for it,
    // so a check written that way would accept it.
    for (const double width : {0.49, 4.01, 0.0, -1.0, nan, infinity})
        EXPECT_EQ(test::errorText(ConfigurationChecks::lineWidthError(width)), "Line Width must be 0.5–4.") << width;
}

TEST(IndicatorTextMap, OverlayReplacesInPlaceAndAppendsNewKeys)
{
    const IndicatorTextMap defaults{{q("a"), q("1")}, {q("b"), q("2")}, {q("c"), q("3")}};
    // The known key b takes the value 20 but keeps its second place, and the new key z goes last
    // although it comes first in the overlay.
    const IndicatorTextMap merged = defaults.overlaidBy({{q("z"), q("9")}, {q("b"), q("20")}});
    EXPECT_EQ(merged.keys(), (QStringList{q("a"), q("b"), q("c"), q("z")}));
    EXPECT_EQ(merged.values(), (QStringList{q("1"), q("20"), q("3"), q("9")}));
    EXPECT_EQ(defaults.value(u"b"), q("2")) << "the defaults are not changed";
    EXPECT_EQ(test::compactText(merged.toJson()), R"({"a":"1","b":"20","c":"3","z":"9"})");
}

TEST(IndicatorTextMap, FromJsonTakesOnlyTextValues)
{
    const std::optional<IndicatorTextMap> texts = IndicatorTextMap::fromJson(test::parsed(R"({"y":"1","x":"2"})").asObject());
    ASSERT_TRUE(texts);
    // Keys keep the order of the JSON text, y before x, and are not sorted.
    EXPECT_EQ(texts->keys(), (QStringList{q("y"), q("x")}));
    // One value that is not text refuses the whole map; the valid y in the first row is not kept.
    for (const char *json : {R"({"y":"1","x":2})", R"({"y":null})", R"({"y":["1"]})"})
        EXPECT_EQ(IndicatorTextMap::fromJson(test::parsed(json).asObject()), std::nullopt) << json;
}

} // namespace
} // namespace tavrin
