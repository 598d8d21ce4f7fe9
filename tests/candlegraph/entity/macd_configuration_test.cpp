/*
 * Checks the settings object of one MACD indicator: how given values merge with the defaults,
 * which labels result, when it is visible, and how it travels to JSON and back. Each test builds
 * its own instances, so no state passes between tests. Two kinds of bad input are kept apart. The
 * constructor takes a value such as a zero length and leaves it to validationError, which names
 * the first problem, whereas restore throws FormatException when a JSON value has the wrong type.
 */
#include "app/utils/errors/exceptions.h"
#include "candlegraph/entity/macd_configuration.h"
#include "configuration_test_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavrin {
namespace {

using test::q;

TEST(MacdConfiguration, DefaultInstanceHasTheSevenDefaultsInOrder)
{
    const MacdConfiguration macd(q("macd"));
    EXPECT_EQ(test::compactText(macd.parameters().toJson()),
              R"({"fast":"12","slow":"26","signal":"9","source":"close","oscillator_ma_type":"ema",)"
              R"("signal_ma_type":"ema","histogram_multiplier":"1.0"})");
    // The full label prints the multiplier in every case tested here, while the compact one leaves
    // it out as long as it is one.
    EXPECT_EQ(macd.label().toStdString(), "MACD(12,26,9,1.0×)");
    EXPECT_EQ(macd.compactLabel().toStdString(), "MACD(12,26,9)");
    EXPECT_EQ(macd.validationError(), std::nullopt);
}

TEST(MacdConfiguration, GivenParametersReplaceDefaultsInPlaceAndAppendNewKeys)
{
    // "extra" is given before "slow", yet "slow" keeps its default second place and "extra" goes
    // to the end. The order matters because toJson writes the parameters in it.
    const MacdConfiguration macd(q("m2"), {.parameters = {{q("extra"), q("x")}, {q("slow"), q("30")}}});
    EXPECT_EQ(macd.parameters().keys(),
              (QStringList{q("fast"), q("slow"), q("signal"), q("source"), q("oscillator_ma_type"), q("signal_ma_type"),
                           q("histogram_multiplier"), q("extra")}));
    EXPECT_EQ(macd.label().toStdString(), "MACD(12,30,9,1.0×)");
}

TEST(MacdConfiguration, CompactLabelShowsAMultiplierOtherThanOne)
{
    // "1" and "1.0" both count as the plain case and are hidden. Other texts are shown as typed,
    // so "2" does not become "2.0". "abc" would fail validation, but a label must still be built
    // for it.
    const std::pair<const char *, const char *> cases[] = {
        {"1.0", "MACD(12,26,9)"}, {"1", "MACD(12,26,9)"}, {"2.0", "MACD(12,26,9) ×2.0"},
        {"2", "MACD(12,26,9) ×2"}, {"abc", "MACD(12,26,9) ×abc"},
    };
    for (const auto &[multiplier, label] : cases) {
        const MacdConfiguration macd(q("macd"), {.parameters = {{q("histogram_multiplier"), q(multiplier)}}});
        EXPECT_EQ(macd.compactLabel().toStdString(), label) << multiplier;
    }
}

TEST(MacdConfiguration, ValidationReportsTheFirstProblemInOrder)
{
    struct Case {
        const char *label;
        IndicatorTextMap parameters;
        double lineWidth;
        const char *error; // "" when valid
    };
    const char *const integerFast = "fast: enter a positive integer (1–10000).";
    // The rows fix the order of the checks: the three lengths, then fast below slow, then source,
    // the two average types, the multiplier and last the line width. With fast "30", slow still
    // "26" and signal "0", two rules are broken and the signal text wins. Numbers are judged as
    // text: "012" and "+12" are refused, and so is the multiplier "2.00" although "2" passes. Fast
    // stops at 9999 in the first row because it must stay strictly below slow. NaN needs its row
    // because every ordered comparison with it is false.
    const Case cases[] = {
        {"largest lengths", {{q("fast"), q("9999")}, {q("slow"), q("10000")}, {q("signal"), q("10000")}}, 1.0, ""},
        {"leading zero", {{q("fast"), q("012")}}, 1.0, integerFast},
        {"plus sign", {{q("fast"), q("+12")}}, 1.0, integerFast},
        {"slow above the bound", {{q("slow"), q("10001")}}, 1.0, "slow: enter a positive integer (1–10000)."},
        {"signal zero", {{q("signal"), q("0")}}, 1.0, "signal: enter a positive integer (1–10000)."},
        {"fast before slow", {{q("fast"), q("x")}, {q("slow"), q("y")}}, 1.0, integerFast},
        {"integers before their order", {{q("fast"), q("30")}, {q("signal"), q("0")}}, 1.0,
         "signal: enter a positive integer (1–10000)."},
        {"fast equal to slow", {{q("fast"), q("26")}, {q("slow"), q("26")}}, 1.0, "Fast Length must be less than Slow Length."},
        {"fast above slow", {{q("fast"), q("27")}}, 1.0, "Fast Length must be less than Slow Length."},
        {"lengths before choices", {{q("fast"), q("26")}, {q("source"), q("vwap")}}, 1.0,
         "Fast Length must be less than Slow Length."},
        {"unknown source", {{q("source"), q("vwap")}}, 1.0, "Invalid source."},
        {"every price source", {{q("source"), q("ohlc4")}}, 1.0, ""},
        {"oscillator average", {{q("oscillator_ma_type"), q("wma")}}, 1.0, "Invalid oscillator_ma_type."},
        {"signal average", {{q("signal_ma_type"), q("EMA")}}, 1.0, "Invalid signal_ma_type."},
        {"multiplier 3", {{q("histogram_multiplier"), q("3")}}, 1.0, "Invalid histogram_multiplier."},
        {"multiplier 2.00", {{q("histogram_multiplier"), q("2.00")}}, 1.0, "Invalid histogram_multiplier."},
        {"multiplier 2", {{q("histogram_multiplier"), q("2")}}, 1.0, ""},
        {"choices in order", {{q("signal_ma_type"), q("x")}, {q("oscillator_ma_type"), q("x")}}, 1.0,
         "Invalid oscillator_ma_type."},
        {"thin line", {}, 0.4, "Line Width must be 0.5–4."},
        {"not a width", {}, std::numeric_limits<double>::quiet_NaN(), "Line Width must be 0.5–4."},
        {"choices before the line", {{q("histogram_multiplier"), q("3")}}, 9.0, "Invalid histogram_multiplier."},
    };
    for (const Case &c : cases) {
        // Building the instance must succeed even for the bad rows, since the problem is expected
        // from validationError and not as an exception.
        const MacdConfiguration macd(q("macd"), {.parameters = c.parameters, .lineWidth = c.lineWidth});
        EXPECT_EQ(test::errorText(macd.validationError()), c.error) << c.label;
    }
}

TEST(MacdConfiguration, VisibleAtEveryTimeframeUnlessListed)
{
    // An empty timeframe list means no restriction, so even an empty code is visible. One entry is
    // enough to turn the list into a filter.
    const MacdConfiguration everywhere(q("macd"));
    for (const char *code : {"rt", "1m", "1d", "1y", ""})
        EXPECT_TRUE(everywhere.visibleAt(q(code))) << code;
    const MacdConfiguration listed(q("macd"), {.timeframes = {q("1h"), q("1d")}});
    EXPECT_TRUE(listed.visibleAt(u"1h"));
    EXPECT_TRUE(listed.visibleAt(u"1d"));
    EXPECT_FALSE(listed.visibleAt(u"5m"));
}

TEST(MacdConfiguration, JsonKeepsKeyOrderAndRoundTrips)
{
    // The colours sit at the edges of an unsigned 32-bit value. 0 must not be mistaken for a
    // missing colour, and 0x80000000 must come out as 2147483648, not as a negative number.
    const MacdConfiguration macd(q("m2"), {.parameters = {{q("fast"), q("5")}, {q("note"), q("n")}},
                                           .macdColor = 0x11223344,
                                           .signalColor = 0,
                                           .positiveColor = 0xFFFFFFFF,
                                           .negativeColor = 0x80000000,
                                           .lineWidth = 2,
                                           .zeroLineVisible = false,
                                           .timeframes = {q("1h"), q("4h")}});
    const JsonObject json = macd.toJson();
    EXPECT_EQ(test::compactText(json),
              R"({"id":"m2","parameters":{"fast":"5","slow":"26","signal":"9","source":"close",)"
              R"("oscillator_ma_type":"ema","signal_ma_type":"ema","histogram_multiplier":"1.0","note":"n"},)"
              R"("macdColor":287454020,"signalColor":0,"positiveColor":4294967295,"negativeColor":2147483648,)"
              R"("lineWidth":2.0,"zeroLineVisible":false,"timeframes":["1h","4h"]})");
    const MacdConfiguration restored = MacdConfiguration::restore(json);
    EXPECT_EQ(restored, macd);
    // Comparing the texts as well also covers the order of the keys, whatever the equality
    // operator looks at.
    EXPECT_EQ(test::compactText(restored.toJson()), test::compactText(json));
}

TEST(MacdConfiguration, RestoreFillsWhatIsMissing)
{
    // The id alone is enough; everything else falls back to what the constructor would give.
    const MacdConfiguration bare = MacdConfiguration::restore(test::parsed(R"({"id":"m3"})"));
    EXPECT_EQ(bare, MacdConfiguration(q("m3")));
    EXPECT_EQ(bare.macdColor(), 0xFF55B8F3);
    EXPECT_EQ(bare.signalColor(), 0xFFFFC857);
    EXPECT_EQ(bare.positiveColor(), 0xFF22C984);
    EXPECT_EQ(bare.negativeColor(), 0xFFEF5366);
    EXPECT_EQ(bare.lineWidth(), 1.0);
    EXPECT_TRUE(bare.zeroLineVisible());
    EXPECT_TRUE(bare.timeframes().isEmpty());

    // An explicit null counts as a missing key, not as a wrong type.
    const MacdConfiguration nulls = MacdConfiguration::restore(test::parsed(
        R"({"id":"m3","parameters":null,"macdColor":null,"lineWidth":null,"zeroLineVisible":null,"timeframes":null})"));
    EXPECT_EQ(nulls, bare);

    struct Case {
        const char *json;
        bool zeroLine;
        double lineWidth;
    };
    // Just the JSON value false hides the zero line here; 0 and "false" are ignored and leave it
    // shown. The width takes any JSON number, whole or with an exponent.
    const Case cases[] = {
        {R"({"id":"m","zeroLineVisible":false})", false, 1.0},
        {R"({"id":"m","zeroLineVisible":0})", true, 1.0},
        {R"({"id":"m","zeroLineVisible":"false"})", true, 1.0},
        {R"({"id":"m","lineWidth":3})", true, 3.0},
        {R"({"id":"m","lineWidth":2.5e0})", true, 2.5},
    };
    for (const Case &c : cases) {
        const MacdConfiguration macd = MacdConfiguration::restore(test::parsed(c.json));
        EXPECT_EQ(macd.zeroLineVisible(), c.zeroLine) << c.json;
        EXPECT_EQ(macd.lineWidth(), c.lineWidth) << c.json;
    }
}

TEST(MacdConfiguration, RestoreFailsOnValuesOfTheWrongType)
{
    // Besides wrong types, the list holds colours that are numbers but do not fit: a fraction, a
    // negative, and 4294967296, which is one more than 32 bits can hold. One wrong element, like
    // the 4 among the timeframes, fails the whole restore.
    for (const char *json : {
             R"([])",
             R"({})",
             R"({"id":5})",
             R"({"id":null})",
             R"({"id":"m","parameters":{"fast":12}})",
             R"({"id":"m","parameters":["12"]})",
             R"({"id":"m","macdColor":"red"})",
             R"({"id":"m","signalColor":1.5})",
             R"({"id":"m","positiveColor":-1})",
             R"({"id":"m","negativeColor":4294967296})",
             R"({"id":"m","lineWidth":"2"})",
             R"({"id":"m","timeframes":"1h"})",
             R"({"id":"m","timeframes":["1h",4]})",
         })
        EXPECT_THROW(MacdConfiguration::restore(test::parsed(json)), FormatException) << json;
    // Caught by hand because the message must name the offending key, which EXPECT_THROW cannot
    // check.
    try {
        MacdConfiguration::restore(test::parsed(R"({"id":"m","parameters":{},"signalColor":"gold"})"));
        ADD_FAILURE() << "a text colour was accepted";
    } catch (const FormatException &error) {
        EXPECT_TRUE(error.message().contains(u"\"signalColor\"")) << error.toString().toStdString();
    }
}

TEST(MacdConfiguration, AWidthJsonCannotCarryIsWrittenAsNull)
{
    // JSON has no infinity, so the width is written as null, and restore reads null as missing and
    // returns the default 1.0. This value therefore does not survive a round trip, unlike the
    // finite ones.
    const MacdConfiguration macd(q("macd"), {.lineWidth = std::numeric_limits<double>::infinity()});
    ASSERT_TRUE(macd.validationError());
    EXPECT_TRUE(macd.toJson().value(u"lineWidth").isNull());
    EXPECT_EQ(MacdConfiguration::restore(macd.toJson()).lineWidth(), 1.0);
}

} // namespace
} // namespace tavrin
