/*
 * Pins down how collectSecondaryRange turns one candle into the value range of a sub-chart, state
 * by state. Each row of the table fills a fresh candle through its shape function, hands over a
 * starting range and states the exact top and bottom the call must leave in it. The starting range
 * matters as much as the values, because a state that only widens can raise the top and lower the
 * bottom but not pull them in. The builders before the test store configurations and per-instance
 * values in separate fields, so a row can supply one without the other.
 */
#include "candlegraph/renderer/secondary_range_collector.h"

#include "candlegraph/entity/macd_configuration.h"
#include "candlegraph/entity/oscillator_configuration.h"
#include "candlegraph/entity/professional_configuration.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The top starts just above 0, so a range that meets only negative values keeps kTiny as its top.
// A row that expects kTiny and kHuge together says that nothing was added at all.
constexpr double kTiny = ValueRange::kTopStart;
constexpr double kHuge = ValueRange::kBottomStart;
// Where the second sub-chart starts: below every value.
constexpr ValueRange kSecondStart{-kHuge, kHuge};

// Reference lines are shown unless the caller passes false, so a row that names just an id and a
// kind also takes in that kind's levels: cci with the single value 30 spans 100 to -100, but 30 to
// 30 once they are hidden.
OscillatorConfiguration oscillator(const QString &id, const QString &kind, bool referenceLines = true,
                                   IndicatorTextMap levels = {})
{
    OscillatorConfiguration::Options options;
    options.referenceLinesVisible = referenceLines;
    options.levels = std::move(levels);
    return OscillatorConfiguration(id, kind, {}, options);
}

ProfessionalConfiguration paneStudy(const QString &id, const QString &kind, bool referenceLines = true)
{
    ProfessionalConfiguration::Options options;
    options.referenceLinesVisible = referenceLines;
    return ProfessionalConfiguration(id, kind, options);
}

void setOscillators(KLineEntity &candle, std::vector<OscillatorConfiguration> configurations,
                    KLineEntity::InstanceValues values)
{
    // An empty vector still gives a non-null pointer. The KDJ row with an empty list depends on
    // that: a list that is present but empty switches the legacy values off, while a candle
    // without a list reads them.
    candle.oscillatorConfigurations = std::make_shared<const std::vector<OscillatorConfiguration>>(std::move(configurations));
    candle.oscillatorValues = std::move(values);
}

void setPaneStudies(KLineEntity &candle, std::vector<ProfessionalConfiguration> configurations,
                    KLineEntity::InstanceValues values)
{
    candle.professionalConfigurations =
        std::make_shared<const std::vector<ProfessionalConfiguration>>(std::move(configurations));
    candle.professionalValues = std::move(values);
}

void setStrategy(KLineEntity &candle, std::vector<StrategyIndicatorValue> values)
{
    candle.strategyIndicatorValues = std::make_shared<const std::vector<StrategyIndicatorValue>>(std::move(values));
}

TEST(SecondaryRangeCollectorTest, EachStateWidensByItsOwnValues)
{
    struct Case {
        const char *label;
        SecondaryState state;
        std::function<void(KLineEntity &)> shape;
        // Left as {}, it is the untouched range, kTiny over kHuge. A row with its own start shows
        // whether the state widens that range or overwrites it.
        ValueRange start;
        double top;
        double bottom;
    };
    const Case cases[] = {
        {"MACD all negative keeps the top just above 0", SecondaryState::MACD,
         [](KLineEntity &c) {
             c.macdLine = -1;
             c.macdSignal = -2;
             c.macdHistogram = -3;
         },
         {}, kTiny, -3},
        {"MACD configurations replace the legacy values", SecondaryState::MACD,
         [](KLineEntity &c) {
             // Would make the top 50 if the legacy line were still read. With the configuration
             // present, 5.0 gives the top, the signal without a value is skipped, and the bottom
             // is 0 because an instance that has values brings 0 in.
             c.macdLine = 50;
             c.macdConfigurations = std::make_shared<const std::vector<MacdConfiguration>>(
                 std::vector<MacdConfiguration>{MacdConfiguration(u"m2"_s)});
             c.macdValues = KLineEntity::InstanceValues{{u"m2"_s, {{u"macd"_s, 5.0}, {u"signal"_s, std::nullopt}}}};
         },
         {}, 5, 0},
        {"MACD configuration without values adds nothing, not even 0", SecondaryState::MACD,
         [](KLineEntity &c) {
             c.macdConfigurations = std::make_shared<const std::vector<MacdConfiguration>>(
                 std::vector<MacdConfiguration>{MacdConfiguration(u"m2"_s)});
         },
         {}, kTiny, kHuge},
        {"RSI reads every period, skipping absent ones", SecondaryState::RSI,
         [](KLineEntity &c) {
             c.rsi = 99;
             c.rsiByPeriod = std::map<int, std::optional<double>>{{6, 30.0}, {12, 70.0}, {24, std::nullopt}};
         },
         {}, 70, 30},
        {"RSI without periods reads rsi", SecondaryState::RSI, [](KLineEntity &c) { c.rsi = 55; }, {}, 55, 55},
        {"WR without configurations is set, not widened", SecondaryState::WR, [](KLineEntity &c) { c.williamsR = -300; },
         {5, -200}, 0, -100},
        {"WR configured values inside the bands span 0 to -100", SecondaryState::WR,
         [](KLineEntity &c) {
             // From kSecondStart the top can settle at 0, so both bands show exactly; -50 lies
             // between them and moves neither end.
             setOscillators(c, {oscillator(u"w1"_s, u"WILLR"_s, false)}, {{u"w1"_s, {{u"williams_r"_s, -50.0}}}});
         },
         kSecondStart, 0, -100},
        {"WR configured in the first sub-chart keeps its top just above 0", SecondaryState::WR,
         [](KLineEntity &c) {
             // The same candle from the default start: 0 is lower than kTiny, so only the bottom
             // moves, to -100.
             setOscillators(c, {oscillator(u"w1"_s, u"WILLR"_s, false)}, {{u"w1"_s, {{u"williams_r"_s, -50.0}}}});
         },
         {}, kTiny, -100},
        {"WR configured levels widen when shown", SecondaryState::WR,
         [](KLineEntity &c) {
             // The level is given as text and counts as a number. At -120 it lies below the -100
             // band, so it sets the bottom.
             setOscillators(c, {oscillator(u"w1"_s, u"WILLR"_s, true, {{u"oversold"_s, u"-120"_s}})},
                            {{u"w1"_s, {{u"williams_r"_s, -50.0}}}});
         },
         kSecondStart, 0, -120},
        {"CCI without configurations widens by cci", SecondaryState::CCI, [](KLineEntity &c) { c.cci = -150; }, {},
         kTiny, -150},
        {"CCI ignores configurations of another kind and the legacy value", SecondaryState::CCI,
         [](KLineEntity &c) {
             c.cci = 10;
             setOscillators(c, {oscillator(u"k1"_s, u"kdj"_s)}, {{u"k1"_s, {{u"k"_s, 50.0}}}});
         },
         {}, kTiny, kHuge},
        {"CCI configured with its reference levels", SecondaryState::CCI,
         [](KLineEntity &c) { setOscillators(c, {oscillator(u"c1"_s, u"cci"_s)}, {{u"c1"_s, {{u"cci"_s, 30.0}}}}); }, {}, 100,
         -100},
        {"CCI configured with the reference lines hidden", SecondaryState::CCI,
         [](KLineEntity &c) { setOscillators(c, {oscillator(u"c1"_s, u"cci"_s, false)}, {{u"c1"_s, {{u"cci"_s, 30.0}}}}); }, {},
         30, 30},
        {"KDJ legacy widens by all three", SecondaryState::KDJ,
         [](KLineEntity &c) {
             c.kdjK = 20;
             c.kdjD = 50;
             c.kdjJ = 110;
         },
         {}, 110, 20},
        {"KDJ legacy without D adds nothing", SecondaryState::KDJ,
         [](KLineEntity &c) {
             // K and J alone would give 110 and 20. The three legacy values count as one set, so
             // without D none of them is used.
             c.kdjK = 20;
             c.kdjJ = 110;
         },
         {}, kTiny, kHuge},
        {"KDJ with an empty configuration list ignores the legacy values", SecondaryState::KDJ,
         [](KLineEntity &c) {
             c.kdjK = 20;
             c.kdjD = 50;
             c.kdjJ = 110;
             setOscillators(c, {}, {});
         },
         {}, kTiny, kHuge},
        {"an ATR pane includes 0", SecondaryState::ATR,
         [](KLineEntity &c) { setPaneStudies(c, {paneStudy(u"a1"_s, u"ATR"_s)}, {{u"a1"_s, {{u"value"_s, 2.0}}}}); }, {}, 2, 0},
        {"PRO1 shows the first pane's studies only", SecondaryState::PRO1,
         [](KLineEntity &c) {
             // The two studies belong to different panes. If both counted, the adx value 40 would
             // be the top; the expected top is the ATR value 2, and 0 joins as the bottom.
             setPaneStudies(c, {paneStudy(u"a1"_s, u"ATR"_s), paneStudy(u"d1"_s, u"ADX"_s)},
                            {{u"a1"_s, {{u"value"_s, 2.0}}}, {u"d1"_s, {{u"adx"_s, 40.0}}}});
         },
         {}, 2, 0},
        {"an ADX pane widens by its reference level", SecondaryState::ADX,
         [](KLineEntity &c) { setPaneStudies(c, {paneStudy(u"d1"_s, u"ADX"_s)}, {{u"d1"_s, {{u"adx"_s, 20.0}}}}); }, {}, 25, 0},
        {"an ADX pane with the reference lines hidden", SecondaryState::PRO2,
         [](KLineEntity &c) { setPaneStudies(c, {paneStudy(u"d1"_s, u"ADX"_s, false)}, {{u"d1"_s, {{u"adx"_s, 20.0}}}}); }, {},
         20, 0},
        {"overlay studies never show in a pane", SecondaryState::PRO1,
         [](KLineEntity &c) { setPaneStudies(c, {paneStudy(u"m1"_s, u"MA"_s)}, {{u"m1"_s, {{u"value"_s, 70.0}}}}); }, {}, kTiny,
         0},
        {"an empty pane in the second sub-chart opens to 0 to 1", SecondaryState::ATR, [](KLineEntity &) {},
         kSecondStart, 1, 0},
        {"NONE is 0 to 0", SecondaryState::NONE, [](KLineEntity &c) { c.rsi = 50; }, {5, -5}, 0, 0},
        {"strategy values come first whatever the state", SecondaryState::RSI,
         [](KLineEntity &c) {
             // Ignored once strategy values exist. The top ends at -3, which is below kTiny, so
             // the first strategy value has to replace an untouched range; plain widening would
             // leave kTiny in place.
             c.rsi = 50;
             setStrategy(c, {{u"n.a"_s, u"A"_s, -5.0, false}, {u"n.b"_s, u"B"_s, -3.0, false}, {u"n.c"_s, u"C"_s, std::nullopt, false}});
         },
         {}, -3, -5},
        {"a strategy histogram includes 0", SecondaryState::MACD,
         [](KLineEntity &c) { setStrategy(c, {{u"n.h"_s, u"H"_s, -5.0, true}}); }, {}, 0, -5},
        {"a later strategy value widens an opened range", SecondaryState::MACD,
         [](KLineEntity &c) { setStrategy(c, {{u"n.a"_s, u"A"_s, 5.0, false}}); }, {10, 2}, 10, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // A new candle for each row keeps one shape from leaking into the next. The rows that
        // expect an unchanged start also show that the numbers given here do not enter the range.
        KLineEntity candle = KLineEntity::fromCustom(0, 7, 10, 5, 8, 100);
        c.shape(candle);
        // The call changes the range in place, so it works on a copy of the row's start.
        ValueRange range = c.start;
        collectSecondaryRange(candle, c.state, range);
        // Exact comparison is sound here because the ends are picked from the given values and
        // bounds, not calculated from them.
        EXPECT_EQ(range.top, c.top);
        EXPECT_EQ(range.bottom, c.bottom);
    }
}

} // namespace
} // namespace tavrin
