/*
 * Checks the settings of five indicator kinds, MA, BOLL, ATR, ADX and VWAP, which either lie over
 * the price chart or take one of two panes below it. The kind picks the defaults, and given
 * parameters, levels and options are merged over them. Checking then happens on two levels:
 * validationError looks at one instance alone, while validateLayout looks at a whole set for rules
 * that no single instance can break. Restoring also accepts older parameter names for some kinds.
 * An unknown kind throws ArgumentError and a wrong JSON type FormatException.
 */
#include "app/utils/errors/exceptions.h"
#include "candlegraph/entity/professional_configuration.h"
#include "configuration_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrin {
namespace {

using test::q;
using Options = ProfessionalConfiguration::Options;

TEST(ProfessionalConfiguration, KindsHaveTheirDefaultsTitlesAndPanes)
{
    struct Case {
        const char *kind;
        const char *title;
        const char *label;
        QStringList ports;
        bool overlay;
        int pane;
    };
    // ATR and ADX are the two kinds that are not overlays. ADX starts in pane 1 and ATR in pane 0,
    // so one of each can be added without breaking the layout rule that keeps them apart. Overlays
    // also carry a pane number, though it has no effect on the layout.
    const Case cases[] = {
        {"MA", "Moving Average", "MA(ema,20,close)", {q("value")}, true, 0},
        {"BOLL", "Bollinger Bands", "BOLL(20,close,sma,2.0)", {q("upper"), q("middle"), q("lower")}, true, 0},
        {"ATR", "Average True Range", "ATR(14,rma)", {q("atr")}, false, 0},
        {"ADX", "ADX / DMI", "ADX(14,14)", {q("adx"), q("plus_di"), q("minus_di")}, false, 1},
        {"VWAP", "VWAP", "VWAP(hlc3,session,unknown,UTC,unknown,60)", {q("vwap")}, true, 0},
    };
    // The kinds share one palette and take as many colours from its start as they have ports, so
    // MA gets one and BOLL three.
    const QList<quint32> palette{0xFF55B8F3, 0xFFFFC857, 0xFFAB7CF6};
    for (const Case &c : cases) {
        const ProfessionalConfiguration instance(q("p"), q(c.kind));
        EXPECT_EQ(instance.title().toStdString(), c.title);
        EXPECT_EQ(instance.label().toStdString(), c.label);
        EXPECT_EQ(ProfessionalConfiguration::ports(q(c.kind)), c.ports) << c.kind;
        EXPECT_EQ(instance.colors(), palette.first(c.ports.size())) << c.kind;
        EXPECT_EQ(instance.overlay(), c.overlay) << c.kind;
        EXPECT_EQ(instance.pane(), c.pane) << c.kind;
        EXPECT_EQ(instance.parameters(), ProfessionalConfiguration::defaults(q(c.kind))) << c.kind;
        // The band fill flag is on for each kind, including those without bands.
        EXPECT_TRUE(instance.bandFill()) << c.kind;
        EXPECT_EQ(instance.validationError(), std::nullopt) << c.kind;
    }
}

TEST(ProfessionalConfiguration, UnknownKindsFailAndHaveNoChoices)
{
    // Kinds are matched exactly, so "ma" is as unknown as "RSI".
    for (const char *kind : {"ma", "RSI", "macd", ""}) {
        try {
            ProfessionalConfiguration(q("p"), q(kind));
            ADD_FAILURE() << "accepted " << kind;
        } catch (const ArgumentError &error) {
            EXPECT_TRUE(error.toString().contains(QStringLiteral("\"%1\"").arg(q(kind)))) << error.toString().toStdString();
        }
        // The static lookups differ for an unknown kind: defaults throws, choices returns an empty
        // result, and ports falls back to a single "value" port.
        EXPECT_THROW(ProfessionalConfiguration::defaults(q(kind)), ArgumentError) << kind;
        EXPECT_TRUE(ProfessionalConfiguration::choices(q(kind)).isEmpty()) << kind;
        EXPECT_EQ(ProfessionalConfiguration::ports(q(kind)), QStringList{q("value")}) << kind;
    }
}

TEST(ProfessionalConfiguration, ChoicesListTheAllowedValuesInOrder)
{
    const QStringList sources{q("open"), q("high"), q("low"), q("close"), q("hl2"), q("hlc3"), q("ohlc4")};
    // Only parameters with a closed set of values are listed. The VWAP timezone and bar interval
    // are missing because they are checked by form and by arithmetic instead. ADX has just two
    // lengths and so nothing to choose.
    const std::pair<const char *, ProfessionalConfiguration::Choices> cases[] = {
        {"MA", {{q("source"), sources}, {q("type"), {q("sma"), q("ema"), q("wma")}}}},
        {"BOLL", {{q("source"), sources}, {q("ma_type"), {q("sma")}}}},
        {"ATR", {{q("smoothing"), {q("rma"), q("sma"), q("ema")}}}},
        {"ADX", {}},
        {"VWAP",
         {{q("source"), sources},
          {q("anchor"), {q("session"), q("weekly"), q("monthly")}},
          {q("calendar"), {q("unknown"), q("24x7")}},
          {q("volume_type"), {q("unknown"), q("real"), q("tick")}}}},
    };
    for (const auto &[kind, choices] : cases)
        EXPECT_EQ(ProfessionalConfiguration::choices(q(kind)), choices) << kind;
}

TEST(ProfessionalConfiguration, OnlyAdxHasADefaultLevel)
{
    EXPECT_EQ(test::compactText(ProfessionalConfiguration(q("a"), q("ADX")).levels().toJson()), R"({"reference_level":"25"})");
    // The default level keeps first place although it is given second, and the added one follows
    // it, the same merge as for parameters.
    const ProfessionalConfiguration adx(q("a"), q("ADX"), {.levels = {{q("extra"), q("5")}, {q("reference_level"), q("30")}}});
    EXPECT_EQ(test::compactText(adx.levels().toJson()), R"({"reference_level":"30","extra":"5"})");
    EXPECT_TRUE(ProfessionalConfiguration(q("m"), q("MA")).levels().isEmpty());
    // A kind without default levels still keeps the ones it is given.
    const ProfessionalConfiguration atr(q("t"), q("ATR"), {.levels = {{q("line"), q("1.5")}}});
    EXPECT_EQ(test::compactText(atr.levels().toJson()), R"({"line":"1.5"})");
}

TEST(ProfessionalConfiguration, RestoreRenamesOlderParameterKeys)
{
    struct Case {
        const char *label;
        const char *json;
        const char *parameters;
    };
    // For BOLL, "period" becomes "length" and "deviation" becomes "stddev_multiplier", and the old
    // keys disappear. If the new key is stored too, its value wins: period "30" with length "25"
    // gives "25". The renaming depends on the kind. ATR renames only "period" and keeps
    // "deviation" as an added key, and MA renames neither, so its length stays "20" beside a
    // leftover "period".
    const Case cases[] = {
        {"BOLL period and deviation", R"({"id":"b","kind":"BOLL","parameters":{"period":"30","deviation":"2.5"}})",
         R"({"length":"30","source":"close","ma_type":"sma","stddev_multiplier":"2.5"})"},
        {"a stored length wins", R"({"id":"b","kind":"BOLL","parameters":{"period":"30","length":"25"}})",
         R"({"length":"25","source":"close","ma_type":"sma","stddev_multiplier":"2.0"})"},
        {"a stored multiplier wins",
         R"({"id":"b","kind":"BOLL","parameters":{"stddev_multiplier":"3","deviation":"2.5"}})",
         R"({"length":"20","source":"close","ma_type":"sma","stddev_multiplier":"3"})"},
        {"ATR period", R"({"id":"t","kind":"ATR","parameters":{"period":"7"}})", R"({"length":"7","smoothing":"rma"})"},
        {"ATR has no deviation", R"({"id":"t","kind":"ATR","parameters":{"deviation":"2"}})",
         R"({"length":"14","smoothing":"rma","deviation":"2"})"},
        {"MA keeps period", R"({"id":"m","kind":"MA","parameters":{"period":"7"}})",
         R"({"type":"ema","length":"20","source":"close","period":"7"})"},
    };
    for (const Case &c : cases) {
        const ProfessionalConfiguration instance = ProfessionalConfiguration::restore(test::parsed(c.json));
        EXPECT_EQ(test::compactText(instance.parameters().toJson()), c.parameters) << c.label;
    }
}

TEST(ProfessionalConfiguration, RestoreTakesThePaneOrTheKindsDefault)
{
    struct Case {
        const char *json;
        int pane;
    };
    // Null and a missing pane give the kind's default, but a stored 0 is a real choice and must
    // override the 1 of ADX. The 7 shows that restore checks the type and not the range; the range
    // is left to validationError.
    const Case cases[] = {
        {R"({"id":"a","kind":"ADX"})", 1},         {R"({"id":"t","kind":"ATR"})", 0},
        {R"({"id":"a","kind":"ADX","pane":null})", 1}, {R"({"id":"a","kind":"ADX","pane":0})", 0},
        {R"({"id":"t","kind":"ATR","pane":1})", 1},  {R"({"id":"t","kind":"ATR","pane":7})", 7},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProfessionalConfiguration::restore(test::parsed(c.json)).pane(), c.pane) << c.json;
    // The pane must be a JSON integer, so 1.0 is refused although its value is whole. 99999999999
    // is an integer but does not fit into a 32-bit int.
    for (const char *json : {R"({"id":"t","kind":"ATR","pane":1.0})", R"({"id":"t","kind":"ATR","pane":"1"})",
                             R"({"id":"t","kind":"ATR","pane":99999999999})"})
        EXPECT_THROW(ProfessionalConfiguration::restore(test::parsed(json)), FormatException) << json;
}

TEST(ProfessionalConfiguration, RestoreIsLenientAboutWhatIsMissing)
{
    const ProfessionalConfiguration bare = ProfessionalConfiguration::restore(test::parsed(R"({"id":"b","kind":"BOLL"})"));
    EXPECT_EQ(bare, ProfessionalConfiguration(q("b"), q("BOLL")));
    // "visible" holds a string, which is ignored and leaves the instance visible, while a real
    // false switches the other two flags off.
    const ProfessionalConfiguration switches = ProfessionalConfiguration::restore(
        test::parsed(R"({"id":"b","kind":"BOLL","bandFill":false,"visible":"no","referenceLinesVisible":false})"));
    EXPECT_FALSE(switches.bandFill());
    EXPECT_TRUE(switches.visible());
    EXPECT_FALSE(switches.referenceLinesVisible());
    // The colour list has one good entry and one bad one, and the bad one is enough to fail the
    // restore.
    for (const char *json : {R"({"id":"b"})", R"({"id":1,"kind":"MA"})", R"({"id":"b","kind":"MA","parameters":{"length":20}})",
                             R"({"id":"b","kind":"MA","colors":[4283807987,"x"]})", R"(null)"})
        EXPECT_THROW(ProfessionalConfiguration::restore(test::parsed(json)), FormatException) << json;
    // The kind is read correctly but not known, hence the other exception type.
    EXPECT_THROW(ProfessionalConfiguration::restore(test::parsed(R"({"id":"r","kind":"RSI"})")), ArgumentError);
}

TEST(ProfessionalConfiguration, JsonKeepsKeyOrderAndRoundTrips)
{
    const ProfessionalConfiguration boll(q("b1"), q("BOLL"));
    EXPECT_EQ(test::compactText(boll.toJson()),
              R"({"id":"b1","kind":"BOLL","parameters":{"length":"20","source":"close","ma_type":"sma",)"
              R"("stddev_multiplier":"2.0"},"levels":{},"colors":[4283807987,4294953047,4289428726],"lineWidth":1.0,)"
              R"("referenceLinesVisible":true,"visible":true,"timeframes":[],"bandFill":true,"pane":0})");
    // The study form holds just id, kind and parameters, leaving out the display settings such as
    // colours, levels and pane.
    EXPECT_EQ(test::compactText(boll.study()),
              R"({"id":"b1","kind":"BOLL","parameters":{"length":"20","source":"close","ma_type":"sma",)"
              R"("stddev_multiplier":"2.0"}})");

    // Every option is set away from its default, so a field dropped by either direction would
    // show. The level keys "z" and "a" are out of alphabetical order, which would expose a restore
    // that sorted them. In C++20 the designated initialisers must follow the order in which
    // Options declares its members, so keep that order when adding one.
    const ProfessionalConfiguration vwap(q("v"), q("VWAP"),
                                         {.bandFill = false,
                                          .colors = QList<quint32>{0x11223344},
                                          .levels = {{q("z"), q("1")}, {q("a"), q("2")}},
                                          .lineWidth = 3.25,
                                          .pane = 1,
                                          .parameters = {{q("timezone"), q("UTC+08:00")}, {q("custom"), q("c")}},
                                          .referenceLinesVisible = false,
                                          .timeframes = {q("5m"), q("1m")},
                                          .visible = false});
    const ProfessionalConfiguration restored = ProfessionalConfiguration::restore(vwap.toJson());
    EXPECT_EQ(restored, vwap);
    EXPECT_EQ(test::compactText(restored.toJson()), test::compactText(vwap.toJson()));
    // "timezone" replaces a default in place, so the added "custom" is the last key.
    EXPECT_EQ(restored.parameters().keys().last(), q("custom"));
}

TEST(ProfessionalConfiguration, PaneStudiesMatchTheirKindAndPaneStates)
{
    struct Case {
        const char *kind;
        std::optional<int> pane;
        const char *matching; // the states among ATR, ADX, PRO1, PRO2 it matches
    };
    // A pane study matches two states, its own kind and its pane. Pane 0 is PRO1, and the panes 1
    // and 5 both give PRO2, so a number out of range still lands somewhere. Overlays match
    // nothing, even with a pane set.
    const Case cases[] = {
        {"ATR", std::nullopt, "ATR PRO1"}, {"ATR", 1, "ATR PRO2"}, {"ADX", std::nullopt, "ADX PRO2"},
        {"ADX", 0, "ADX PRO1"},           {"ATR", 5, "ATR PRO2"}, {"MA", 1, ""},
        {"BOLL", 0, ""},                  {"VWAP", std::nullopt, ""},
    };
    for (const Case &c : cases) {
        const ProfessionalConfiguration instance(q("p"), q(c.kind), {.pane = c.pane});
        QStringList matched;
        // "MA" and "NONE" are tried as well, so an overlay that matched the name of its own kind
        // would be noticed.
        for (const QString &state : {q("ATR"), q("ADX"), q("PRO1"), q("PRO2"), q("MA"), q("NONE")}) {
            if (instance.matchesPane(state))
                matched.append(state);
        }
        // The -1 only labels a failed row whose pane was left unset; it is never passed to the
        // instance.
        EXPECT_EQ(matched.join(QLatin1Char(' ')).toStdString(), c.matching) << c.kind << " " << c.pane.value_or(-1);
    }
}

TEST(ProfessionalConfiguration, ValidationReportsTheFirstProblemInOrder)
{
    struct Case {
        const char *label;
        const char *kind;
        Options options;
        const char *error; // "" when valid
    };
    const char *const timezone = "Use UTC or a fixed UTC±HH:MM offset; exchange/DST calendars are unavailable.";
    const char *const session = "Use intraday bars that divide a 24-hour session.";
    const char *const multiplier = "Standard Deviation Multiplier must be greater than 0 and at most 100.";
    // Shortens the many rows that change a single parameter; rows that need more spell out their
    // options.
    const auto with = [](const char *key, const char *value) { return Options{.parameters = {{q(key), q(value)}}}; };
    // The rows fix the order: integers, choices, the BOLL multiplier or the VWAP timezone and
    // bars, then line width, colours, pane and finally levels. Integers follow the default order,
    // so di_length is reported before adx_smoothing. A "length" is checked even on VWAP, which has
    // none by default. Choices follow their own list, where MA has source before type, although
    // its defaults start with type.
    const Case cases[] = {
        {"MA length zero", "MA", with("length", "0"), "length: enter a positive integer (1–10000)."},
        {"ADX in map order", "ADX", {.parameters = {{q("adx_smoothing"), q("0")}, {q("di_length"), q("0")}}},
         "di_length: enter a positive integer (1–10000)."},
        {"ADX smoothing sign", "ADX", with("adx_smoothing", "+5"), "adx_smoothing: enter a positive integer (1–10000)."},
        {"an added length", "VWAP", with("length", "01"), "length: enter a positive integer (1–10000)."},
        {"a day of bars", "VWAP", with("bar_interval_seconds", "86400"),
         "bar_interval_seconds: enter a positive integer (1–86399)."},
        {"no bars", "VWAP", with("bar_interval_seconds", "0"), "bar_interval_seconds: enter a positive integer (1–86399)."},
        {"integers before choices", "MA", {.parameters = {{q("source"), q("x")}, {q("length"), q("0")}}},
         "length: enter a positive integer (1–10000)."},
        {"MA source", "MA", with("source", "vwap"), "Invalid source."},
        {"MA type", "MA", with("type", "hma"), "Invalid type."},
        {"MA choices in order", "MA", {.parameters = {{q("type"), q("x")}, {q("source"), q("x")}}}, "Invalid source."},
        {"BOLL average", "BOLL", with("ma_type", "ema"), "Invalid ma_type."},
        {"ATR smoothing", "ATR", with("smoothing", "wilder"), "Invalid smoothing."},
        {"VWAP anchor", "VWAP", with("anchor", "yearly"), "Invalid anchor."},
        {"VWAP calendar", "VWAP", with("calendar", "24x7"), ""},
        {"VWAP volume", "VWAP", with("volume_type", "Real"), "Invalid volume_type."},
        {"BOLL multiplier zero", "BOLL", with("stddev_multiplier", "0"), multiplier},
        {"BOLL multiplier 100", "BOLL", with("stddev_multiplier", "100"), ""},
        {"BOLL multiplier above", "BOLL", with("stddev_multiplier", "100.5"), multiplier},
        {"BOLL multiplier text", "BOLL", with("stddev_multiplier", "two"), multiplier},
        {"choices before the multiplier", "BOLL", {.parameters = {{q("stddev_multiplier"), q("0")}, {q("ma_type"), q("x")}}},
         "Invalid ma_type."},
        {"UTC+14:30", "VWAP", with("timezone", "UTC+14:30"), timezone},
        {"UTC+5:30", "VWAP", with("timezone", "UTC+5:30"), timezone},
        {"UTC+13:60", "VWAP", with("timezone", "UTC+13:60"), timezone},
        {"utc", "VWAP", with("timezone", "utc"), timezone},
        {"a line break after the offset", "VWAP", with("timezone", "UTC+01:00\n"), timezone},
        {"a zone name", "VWAP", with("timezone", "Asia/Shanghai"), timezone},
        {"UTC-03:30", "VWAP", with("timezone", "UTC-03:30"), ""},
        {"UTC+14:00", "VWAP", with("timezone", "UTC+14:00"), ""},
        {"UTC-14:00", "VWAP", with("timezone", "UTC-14:00"), ""},
        {"7 second bars", "VWAP", with("bar_interval_seconds", "7"), session},
        {"90 second bars", "VWAP", with("bar_interval_seconds", "90"), ""},
        {"timezone before bars", "VWAP",
         {.parameters = {{q("bar_interval_seconds"), q("7")}, {q("timezone"), q("CET")}}}, timezone},
        {"line width", "ATR", {.lineWidth = 0.25}, "Line Width must be 0.5–4."},
        {"parameters before the line", "VWAP", {.lineWidth = 0.25, .parameters = {{q("bar_interval_seconds"), q("7")}}},
         session},
        {"BOLL two colours", "BOLL", {.colors = QList<quint32>{1, 2}}, "Every output needs a color."},
        {"MA no colour", "MA", {.colors = QList<quint32>{}}, "Every output needs a color."},
        {"line before colours", "MA", {.colors = QList<quint32>{}, .lineWidth = 5}, "Line Width must be 0.5–4."},
        {"pane 2", "ATR", {.pane = 2}, "Choose pane 1 or 2."},
        {"pane -1 of an overlay", "MA", {.pane = -1}, "Choose pane 1 or 2."},
        {"colours before the pane", "ADX", {.colors = QList<quint32>{1}, .pane = 2}, "Every output needs a color."},
        {"level not a number", "ADX", {.levels = {{q("reference_level"), q("abc")}}}, "Reference Level must be finite."},
        {"level infinite", "MA", {.levels = {{q("line"), q("-1e999")}}}, "Reference Level must be finite."},
        {"levels have no range", "ATR", {.levels = {{q("line"), q("-123456.5")}}}, ""},
        {"pane before levels", "ADX", {.levels = {{q("reference_level"), q("x")}}, .pane = 3}, "Choose pane 1 or 2."},
    };
    // Bars must divide the 86400 seconds of a day: 86400 / 90 is 960, while 86400 / 7 leaves a
    // rest. Offsets need two digits for the hour and end at 14:00 on both sides, so "UTC+14:30"
    // fails. The row with the line break matters because in many regex dialects a closing $ also
    // matches before a final newline. The multiplier excludes 0 but includes 100.
    for (const Case &c : cases) {
        // Stored panes count from 0 while the message counts from 1, so "pane 1 or 2" stands for
        // the values 0 and 1, and 2 is already too high. The pane is checked for overlays too.
        const ProfessionalConfiguration instance(q("p"), q(c.kind), c.options);
        EXPECT_EQ(test::errorText(instance.validationError()), c.error) << c.label;
    }
}

TEST(ProfessionalConfiguration, HiddenInstancesShowNowhere)
{
    const ProfessionalConfiguration hidden(q("m"), q("MA"), {.visible = false});
    // Of the three codes tried, "1h" is the one not listed, which is why the expected value below
    // is a simple inequality.
    const ProfessionalConfiguration listed(q("m"), q("MA"), {.timeframes = {q("1d"), q("1w")}});
    for (const char *code : {"1h", "1d", "1w"}) {
        EXPECT_FALSE(hidden.visibleAt(q(code))) << code;
        EXPECT_EQ(listed.visibleAt(q(code)), q(code) != u"1h") << code;
    }
}

TEST(ProfessionalConfiguration, LayoutRulesCoverTheWholeSet)
{
    // The options are taken by value, so the shared constants below are copied for each instance
    // and stay unchanged when the copy is moved on.
    const auto make = [](const char *id, const char *kind, Options options = {}) {
        return ProfessionalConfiguration(q(id), q(kind), std::move(options));
    };
    const Options hidden{.visible = false};
    const Options pane0{.pane = 0};
    const Options pane1{.pane = 1};
    struct Case {
        const char *label;
        std::vector<ProfessionalConfiguration> instances;
        const char *error;
    };
    const char *const unique = "Indicator instance IDs must be unique.";
    const char *const family = "At most 3 independent instances per family.";
    const char *const panes = "ATR and ADX need separate panes because their units differ.";
    // The rows fix the order: unique ids, then the limit per family, then the panes. Ids must
    // differ across kinds too. Hidden instances still count towards the limit of 3, so four hidden
    // VWAP fail, but they take no room in a pane, so a hidden ADX may share pane 0 with ATR. The
    // pane rule concerns ATR against ADX, not two of the same kind.
    const Case cases[] = {
        {"empty", {}, ""},
        {"three of every family",
         {make("m1", "MA"), make("m2", "MA"), make("m3", "MA"), make("b1", "BOLL"), make("b2", "BOLL"), make("b3", "BOLL"),
          make("v1", "VWAP"), make("v2", "VWAP"), make("v3", "VWAP"), make("t1", "ATR"), make("t2", "ATR"),
          make("t3", "ATR"), make("a1", "ADX"), make("a2", "ADX"), make("a3", "ADX")},
         ""},
        {"ids across kinds", {make("x", "MA"), make("x", "ATR")}, unique},
        {"four MA with one hidden", {make("m1", "MA"), make("m2", "MA"), make("m3", "MA"), make("m4", "MA", hidden)}, family},
        {"four hidden VWAP", {make("v1", "VWAP", hidden), make("v2", "VWAP", hidden), make("v3", "VWAP", hidden),
                              make("v4", "VWAP", hidden)},
         family},
        {"ids before families", {make("m", "MA"), make("m2", "MA"), make("m3", "MA"), make("m4", "MA"), make("m", "BOLL")},
         unique},
        {"ATR and ADX in pane 0", {make("t", "ATR"), make("a", "ADX", pane0)}, panes},
        {"ATR and ADX in pane 1", {make("a", "ADX"), make("t", "ATR", pane1)}, panes},
        {"a hidden ADX beside ATR", {make("t", "ATR"), make("a", "ADX", {.pane = 0, .visible = false})}, ""},
        {"ATR and ADX apart", {make("t", "ATR"), make("a", "ADX")}, ""},
        {"two ATR in one pane", {make("t1", "ATR"), make("t2", "ATR", pane0)}, ""},
        {"overlays take no pane", {make("m", "MA", pane0), make("b", "BOLL", pane1), make("t", "ATR"), make("a", "ADX")}, ""},
        {"families before panes",
         {make("t", "ATR"), make("a", "ADX", pane0), make("v1", "VWAP"), make("v2", "VWAP"), make("v3", "VWAP"),
          make("v4", "VWAP")},
         family},
        {"a pane outside 0 and 1 is no pane", {make("t", "ATR", {.pane = 4}), make("a", "ADX", {.pane = 4})}, ""},
    };
    // Only relations between instances are judged here. ATR and ADX both in pane 4 pass, because a
    // pane number out of range is for validationError to report. A set therefore needs both
    // checks, each instance by itself and then the whole.
    for (const Case &c : cases)
        EXPECT_EQ(test::errorText(ProfessionalConfiguration::validateLayout(c.instances)), c.error) << c.label;
}

} // namespace
} // namespace tavrin
