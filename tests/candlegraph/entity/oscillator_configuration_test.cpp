/*
 * Checks the settings shared by three oscillator kinds, "kdj", "WILLR" and "cci", where the kind
 * decides the default parameters, levels, ports and colours. Given values are merged over those
 * defaults, and validationError then reports the first broken rule as text. An unknown kind is
 * stricter: the constructor throws ArgumentError, so no instance of it exists. Older spellings
 * have to go through canonical first, because neither the constructor nor restore does that step.
 * The JSON tests cover the same merge when settings are read back.
 */
#include "app/utils/errors/exceptions.h"
#include "candlegraph/entity/oscillator_configuration.h"
#include "configuration_test_support.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::q;

TEST(OscillatorConfiguration, KindsHaveTheirDefaultsTitlesLabelsAndColours)
{
    struct Case {
        const char *kind;
        const char *title;
        const char *label;
        const char *levels;
        QStringList ports;
        QList<quint32> colors;
    };
    // Each kind has as many default colours as ports, one per line drawn, which is the rule
    // validation enforces later. Levels do not appear in the labels. The spelling of the kind is
    // exact, with "WILLR" in capitals and the other two in small letters.
    const Case cases[] = {
        {"kdj", "KDJ", "KDJ(9,3,3,smma,50,50)", R"({"overbought":"80","oversold":"20"})",
         {q("k"), q("d"), q("j")}, {0xFF55B8F3, 0xFFFFC857, 0xFFAB7CF6}},
        {"WILLR", "Williams %R", "Williams %R(14)", R"({"overbought":"-20","oversold":"-80"})", {q("williams_r")},
         {0xFF55B8F3}},
        {"cci", "CCI", "CCI(20,hlc3,0.015)", R"({"upper_level":"100","lower_level":"-100","midline":"0"})", {q("cci")},
         {0xFF55B8F3}},
    };
    for (const Case &c : cases) {
        const OscillatorConfiguration oscillator(q(c.kind), q(c.kind), {});
        EXPECT_EQ(oscillator.title().toStdString(), c.title);
        EXPECT_EQ(oscillator.label().toStdString(), c.label);
        EXPECT_EQ(test::compactText(oscillator.levels().toJson()), c.levels) << c.kind;
        EXPECT_EQ(oscillator.parameters(), OscillatorConfiguration::defaults(q(c.kind))) << c.kind;
        EXPECT_EQ(oscillator.levels(), OscillatorConfiguration::defaultLevels(q(c.kind))) << c.kind;
        EXPECT_EQ(OscillatorConfiguration::ports(q(c.kind)), c.ports) << c.kind;
        EXPECT_EQ(oscillator.colors(), c.colors) << c.kind;
        EXPECT_EQ(oscillator.validationError(), std::nullopt) << c.kind;
    }
}

TEST(OscillatorConfiguration, GivenLengthKeepsTheDefaultOrder)
{
    // Replacing the length must not move it: the label lists the parameter values in map order, so
    // "9" simply becomes "5" in first place.
    const OscillatorConfiguration kdj(q("kdj"), q("kdj"), {{q("length"), q("5")}});
    EXPECT_EQ(kdj.parameters().keys(),
              (QStringList{q("length"), q("k_smoothing"), q("d_smoothing"), q("smoothing_method"), q("initial_k"),
                           q("initial_d")}));
    EXPECT_EQ(kdj.colors().size(), 3);
    EXPECT_EQ(kdj.label().toStdString(), "KDJ(5,3,3,smma,50,50)");
}

TEST(OscillatorConfiguration, OnlyTheThreeKindsAreAccepted)
{
    // "wr" is the one spelling tested here that gets translated. Others come back unchanged, even
    // "rsi", so a result from canonical is not proof that the kind is supported.
    EXPECT_EQ(OscillatorConfiguration::canonical(q("wr")), q("WILLR"));
    for (const char *kind : {"kdj", "WILLR", "cci", "WR", "rsi"})
        EXPECT_EQ(OscillatorConfiguration::canonical(q(kind)), q(kind));
    for (const char *kind : {"wr", "KDJ", "rsi", ""}) {
        // The message has to quote the refused kind, so the exception is caught and inspected. For
        // the empty kind that means a bare pair of quotes.
        try {
            OscillatorConfiguration(q("x"), q(kind), {});
            ADD_FAILURE() << "accepted " << kind;
        } catch (const ArgumentError &error) {
            EXPECT_TRUE(error.toString().contains(QStringLiteral("\"%1\"").arg(q(kind)))) << error.toString().toStdString();
        }
        EXPECT_THROW(OscillatorConfiguration::defaults(q(kind)), ArgumentError) << kind;
        EXPECT_THROW(OscillatorConfiguration::defaultLevels(q(kind)), ArgumentError) << kind;
    }
    // Unlike defaults and defaultLevels, ports does not throw for an unknown kind but falls back
    // to the cci port.
    EXPECT_EQ(OscillatorConfiguration::ports(u"wr"), QStringList{q("cci")}) << "any other kind has the cci port";
    EXPECT_EQ(OscillatorConfiguration(q("wr"), OscillatorConfiguration::canonical(q("wr")), {}).kind(), q("WILLR"));
}

TEST(OscillatorConfiguration, ValidationReportsTheFirstProblemInOrder)
{
    struct Case {
        const char *label;
        const char *kind;
        IndicatorTextMap parameters;
        IndicatorTextMap levels;
        double lineWidth;
        qsizetype colors; // -1: the kind's default colours
        const char *error; // "" when valid
    };
    // The rows fix the order: parameters, then levels, then how the levels relate, then line
    // width, then colours. Within kdj the lengths come first, then the smoothing method, then the
    // initial values. WILLR passes over a k_smoothing of "0", a key it does not use. The initial
    // values may be reals, so "0.0" passes where a smoothing of "3.0" fails.
    const Case cases[] = {
        {"kdj length zero", "kdj", {{q("length"), q("0")}}, {}, 1.0, -1, "length: enter a positive integer (1–10000)."},
        {"kdj smoothing real", "kdj", {{q("k_smoothing"), q("3.0")}}, {}, 1.0, -1,
         "k_smoothing: enter a positive integer (1–10000)."},
        {"kdj integers in order", "kdj", {{q("d_smoothing"), q("0")}, {q("k_smoothing"), q("0")}}, {}, 1.0, -1,
         "k_smoothing: enter a positive integer (1–10000)."},
        {"WILLR length", "WILLR", {{q("length"), q("10001")}}, {}, 1.0, -1, "length: enter a positive integer (1–10000)."},
        {"WILLR ignores smoothing", "WILLR", {{q("k_smoothing"), q("0")}}, {}, 1.0, -1, ""},
        {"integers before the method", "kdj", {{q("length"), q("x")}, {q("smoothing_method"), q("sma")}}, {}, 1.0, -1,
         "length: enter a positive integer (1–10000)."},
        {"kdj method", "kdj", {{q("smoothing_method"), q("sma")}}, {}, 1.0, -1, "Smoothing Method must be SMMA."},
        {"kdj initial k above", "kdj", {{q("initial_k"), q("101")}}, {}, 1.0, -1, "initial_k must be between 0 and 100."},
        {"kdj initial d below", "kdj", {{q("initial_d"), q("-1")}}, {}, 1.0, -1, "initial_d must be between 0 and 100."},
        {"kdj initial not a number", "kdj", {{q("initial_k"), q("abc")}}, {}, 1.0, -1,
         "initial_k must be between 0 and 100."},
        {"kdj initial bounds", "kdj", {{q("initial_k"), q("100")}, {q("initial_d"), q("0.0")}}, {}, 1.0, -1, ""},
        {"cci source", "cci", {{q("source"), q("vwap")}}, {}, 1.0, -1, "Invalid Source."},
        {"cci constant zero", "cci", {{q("constant"), q("0")}}, {}, 1.0, -1, "Constant must be greater than zero."},
        {"cci constant negative", "cci", {{q("constant"), q("-0.1")}}, {}, 1.0, -1, "Constant must be greater than zero."},
        {"cci constant text", "cci", {{q("constant"), q("x")}}, {}, 1.0, -1, "Constant must be greater than zero."},
        {"WILLR level above zero", "WILLR", {}, {{q("overbought"), q("10")}}, 1.0, -1,
         "overbought must be between -100 and 0."},
        {"WILLR level bounds", "WILLR", {}, {{q("overbought"), q("0")}, {q("oversold"), q("-100")}}, 1.0, -1, ""},
        {"kdj level below zero", "kdj", {}, {{q("oversold"), q("-5")}}, 1.0, -1, "oversold must be between 0 and 100."},
        {"cci levels have no range", "cci", {}, {{q("upper_level"), q("1000")}, {q("lower_level"), q("-1000")}}, 1.0, -1,
         ""},
        {"level not a number", "kdj", {}, {{q("oversold"), q("abc")}}, 1.0, -1, "oversold: enter a finite number."},
        {"level infinite", "cci", {}, {{q("midline"), q("1e400")}}, 1.0, -1, "midline: enter a finite number."},
        {"levels in map order", "kdj", {}, {{q("oversold"), q("x")}, {q("overbought"), q("200")}}, 1.0, -1,
         "overbought must be between 0 and 100."},
        {"an added level", "WILLR", {}, {{q("middle"), q("x")}}, 1.0, -1, "middle: enter a finite number."},
        {"parameters before levels", "cci", {{q("constant"), q("0")}}, {{q("midline"), q("x")}}, 1.0, -1,
         "Constant must be greater than zero."},
        {"kdj levels equal", "kdj", {}, {{q("overbought"), q("20")}}, 1.0, -1, "Lower level must be less than upper level."},
        {"WILLR levels crossed", "WILLR", {}, {{q("overbought"), q("-90")}}, 1.0, -1,
         "Lower level must be less than upper level."},
        {"cci levels crossed", "cci", {}, {{q("lower_level"), q("100")}}, 1.0, -1,
         "Lower level must be less than upper level."},
        {"cci midline outside", "cci", {}, {{q("midline"), q("150")}}, 1.0, -1,
         "Midline must lie between Lower Level and Upper Level."},
        {"cci midline on the bound", "cci", {}, {{q("midline"), q("100")}}, 1.0, -1, ""},
        {"line width", "WILLR", {}, {}, 4.5, -1, "Line Width must be 0.5–4."},
        {"levels before the line", "cci", {}, {{q("midline"), q("150")}}, 0.0, -1,
         "Midline must lie between Lower Level and Upper Level."},
        {"kdj two colours", "kdj", {}, {}, 1.0, 2, "Every line needs its own color."},
        {"cci three colours", "cci", {}, {}, 1.0, 3, "Every line needs its own color."},
        {"line before colours", "kdj", {}, {}, 0.1, 0, "Line Width must be 0.5–4."},
    };
    // Levels are checked one after another in merged order, each for being finite and in range.
    // With oversold "x" and overbought "200", overbought is first in the defaults, so its range
    // error is reported. The order rule is strict: overbought "20" meets the default oversold "20"
    // and fails. The cci midline may touch a bound, so "100" passes against an upper level of 100.
    // "1e400" is too large for a double and counts as not finite.
    for (const Case &c : cases) {
        OscillatorConfiguration::Options options{.levels = c.levels, .lineWidth = c.lineWidth};
        // Colours are set only when the row asks for them, because an unset option means the
        // kind's defaults. A count of 0 is different: it gives an explicit empty list, which
        // validation refuses.
        if (c.colors >= 0)
            options.colors = QList<quint32>(c.colors, 0xFF000000u);
        const OscillatorConfiguration oscillator(q("o"), q(c.kind), c.parameters, options);
        EXPECT_EQ(test::errorText(oscillator.validationError()), c.error) << c.label;
    }
}

TEST(OscillatorConfiguration, HiddenInstancesShowNowhere)
{
    // This instance has no timeframe list, which would normally mean visible everywhere, so the
    // switch alone has to hide it.
    const OscillatorConfiguration hidden(q("kdj"), q("kdj"), {}, {.visible = false});
    const OscillatorConfiguration listed(q("kdj"), q("kdj"), {}, {.timeframes = {q("1h")}});
    for (const char *code : {"1m", "1h", "1d"}) {
        EXPECT_FALSE(hidden.visibleAt(q(code))) << code;
        EXPECT_EQ(listed.visibleAt(q(code)), q(code) == u"1h") << code;
    }
}

TEST(OscillatorConfiguration, JsonKeepsKeyOrderAndRoundTrips)
{
    // The options differ from their defaults so that a field lost on the way would show up in the
    // comparison. Only oversold is given, and overbought is still written with its default "-20",
    // ahead of it. The colour 0xFF010203 is 4278256131 in the JSON.
    const OscillatorConfiguration oscillator(q("w2"), q("WILLR"), {{q("length"), q("21")}},
                                             {.colors = QList<quint32>{0xFF010203},
                                              .levels = {{q("oversold"), q("-90")}},
                                              .lineWidth = 1.5,
                                              .referenceLinesVisible = false,
                                              .timeframes = {q("15m")},
                                              .visible = false});
    const JsonObject json = oscillator.toJson();
    EXPECT_EQ(test::compactText(json),
              R"({"id":"w2","kind":"WILLR","parameters":{"length":"21"},"levels":{"overbought":"-20","oversold":"-90"},)"
              R"("colors":[4278256131],"lineWidth":1.5,"referenceLinesVisible":false,"visible":false,)"
              R"("timeframes":["15m"]})");
    EXPECT_EQ(OscillatorConfiguration::restore(json), oscillator);
}

TEST(OscillatorConfiguration, RestoreFillsWhatIsMissing)
{
    // Id and kind are the two keys that must be present; the kind is needed to know which defaults
    // to fill in.
    const OscillatorConfiguration bare = OscillatorConfiguration::restore(test::parsed(R"({"id":"k","kind":"kdj"})"));
    EXPECT_EQ(bare, OscillatorConfiguration(q("k"), q("kdj"), {}));
    EXPECT_EQ(bare.colors().size(), 3);
    EXPECT_EQ(bare.lineWidth(), 1.0);
    EXPECT_TRUE(bare.visible());
    EXPECT_TRUE(bare.referenceLinesVisible());

    // Neither null nor 0 switches anything off; the round trip above shows that a real false does.
    // Null colours and levels bring back the kind's own defaults, not empty lists.
    const OscillatorConfiguration switches = OscillatorConfiguration::restore(
        test::parsed(R"({"id":"c","kind":"cci","visible":null,"referenceLinesVisible":0,"colors":null,"levels":null})"));
    EXPECT_TRUE(switches.visible());
    EXPECT_TRUE(switches.referenceLinesVisible());
    EXPECT_EQ(switches.colors(), QList<quint32>{0xFF55B8F3});
    EXPECT_EQ(switches.levels(), OscillatorConfiguration::defaultLevels(u"cci"));
}

TEST(OscillatorConfiguration, RestoreFailsOnWrongTypesAndUnknownKinds)
{
    // The first row is valid JSON but a string instead of an object. The others leave out the id
    // or the kind, or put a wrong type in one field. A level of 80 fails because levels are kept
    // as text, so it has to be "80".
    for (const char *json : {
             R"("kdj")",
             R"({"kind":"kdj"})",
             R"({"id":"k"})",
             R"({"id":"k","kind":3})",
             R"({"id":"k","kind":"kdj","levels":{"overbought":80}})",
             R"({"id":"k","kind":"kdj","colors":[1.5]})",
             R"({"id":"k","kind":"kdj","colors":{"k":1}})",
             R"({"id":"k","kind":"kdj","lineWidth":true})",
             R"({"id":"k","kind":"kdj","timeframes":[null]})",
         })
        EXPECT_THROW(OscillatorConfiguration::restore(test::parsed(json)), FormatException) << json;
    // The JSON is well formed here and only the kind is unknown, so the error is ArgumentError.
    // Code that restores stored settings has to expect both exception types, and has to translate
    // "wr" itself beforehand.
    EXPECT_THROW(OscillatorConfiguration::restore(test::parsed(R"({"id":"wr","kind":"wr"})")), ArgumentError);
}

} // namespace
} // namespace tavrin
