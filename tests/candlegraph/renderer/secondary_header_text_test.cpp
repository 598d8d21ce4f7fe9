/*
 * Checks which texts and colours head a secondary pane, and the limits they are to be laid out
 * with. Each case fills one candle entity, asks for the legend of one pane state and compares the
 * spans in order. A candle can carry several sources at once: configured instances, fixed study
 * values and strategy values. Many cases therefore set a second source that must not show, which
 * pins the precedence between them. The last test also runs the legend through the line layout to
 * see it cut.
 */
#include "candlegraph/renderer/secondary_header_text.h"

#include "secondary_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::distinctChartColors;
using test::instanceColors;
using test::shared;

// Spans are compared by colour value, so two roles with the same colour here would let a mix-up
// between them pass.
const ChartColors kColors = distinctChartColors();
constexpr double kPaneWidth = 400;

// The setup adds to a fresh candle only what the case is about; whatever it leaves unset counts as
// absent. Span texts are compared exactly, including the trailing spaces that separate the
// entries.
struct Case {
    const char *name;
    SecondaryState state;
    std::function<void(KLineEntity &)> setup;
    // Each span's text and colour.
    std::vector<std::pair<QString, quint32>> spans;
    ChartTextLimits limits;
};

// One line with no width limit. The fixed MACD legend differs from this only in the last flag,
// which it sets.
const ChartTextLimits kOneLine{std::nullopt, 1, false};

// Values for a single instance, keyed by its id. The id has to equal that of the configuration in
// the same case, or the legend has no values to show for it.
KLineEntity::InstanceValues instance(const QString &id, KLineEntity::PortValues ports)
{
    return {{id, std::move(ports)}};
}

// Sets the configuration but no values. Its signature is that of a case's setup, so it also serves
// directly as one, where the ports then print dashes.
void adxInstance(KLineEntity &data)
{
    data.professionalConfigurations = shared(std::vector{test::paneStudy(u"x1"_s, u"ADX"_s)});
}

// One value present, one absent and one with its flag set. The flagged one is expected in the
// histogram colour.
void strategyValues(KLineEntity &data)
{
    data.strategyIndicatorValues = shared(std::vector<StrategyIndicatorValue>{
        {u"n1.fast"_s, u"Fast"_s, 1.5, false},
        {u"n1.slow"_s, u"Slow"_s, std::nullopt, false},
        {u"n2.hist"_s, u"Hist"_s, -2, true},
    });
    data.strategyIndicatorCaption = u"EMA cross"_s;
}

// Reduces spans to what the cases list. The font size is the same for all, so it is checked here;
// a wrong size is reported without stopping the comparison.
std::vector<std::pair<QString, quint32>> spansOf(const ChartTextSpans &spans)
{
    std::vector<std::pair<QString, quint32>> result;
    for (const ChartTextSpan &span : spans) {
        EXPECT_EQ(span.style.fontSize, 10);
        result.emplace_back(span.text, span.style.color);
    }
    return result;
}

// Where sources compete, a pane's own professional instances win over strategy values, while
// strategy values win over fixed studies and configured oscillators.
TEST(SecondaryHeaderTextTest, LegendOfEachPaneKind)
{
    const QList<quint32> c = instanceColors();
    const Case cases[] = {
        {"ADX instance with its values",
         SecondaryState::ADX,
         [](KLineEntity &d) {
             adxInstance(d);
             // The port order comes from the study and not from this list: the next case has no
             // values and still expects adx, plus_di, minus_di.
             d.professionalValues =
                 instance(u"x1"_s, {{u"adx"_s, 21.5}, {u"plus_di"_s, 30.0}, {u"minus_di"_s, 12.0}});
         },
         {{u"ADX adx: 21.50  "_s, c[0]}, {u"ADX plus_di: 30.00  "_s, c[1]}, {u"ADX minus_di: 12.00  "_s, c[2]}},
         {kPaneWidth, 0, false}},
        {"ADX instance without values for the candle",
         SecondaryState::ADX,
         adxInstance,
         {{u"ADX adx: —  "_s, c[0]}, {u"ADX plus_di: —  "_s, c[1]}, {u"ADX minus_di: —  "_s, c[2]}},
         {kPaneWidth, 0, false}},
        {"a pane keeps its instances over strategy values; another pane's instance is left out",
         SecondaryState::PRO1,
         [](KLineEntity &d) {
             // The ADX instance shows in PRO2 by default.
             std::vector list{test::paneStudy(u"x1"_s, u"ADX"_s), test::paneStudy(u"t1"_s, u"ATR"_s)};
             d.professionalConfigurations = shared(std::move(list));
             // NaN counts as a value and prints 0.00, unlike a missing port, which prints a dash.
             d.professionalValues = instance(u"t1"_s, {{u"atr"_s, std::numeric_limits<double>::quiet_NaN()}});
             strategyValues(d);
         },
         {{u"ATR atr: 0.00  "_s, c[0]}},
         {kPaneWidth, 0, false}},
        {"an instance with fewer colours than ports lists the coloured ports",
         SecondaryState::ADX,
         [](KLineEntity &d) {
             ProfessionalConfiguration::Options options;
             // One colour for three ports: the legend stops after adx and doesn't reuse the colour
             // for the other two.
             options.colors = QList<quint32>{0xff123456};
             d.professionalConfigurations = shared(std::vector{test::paneStudy(u"x1"_s, u"ADX"_s, options)});
         },
         {{u"ADX adx: —  "_s, 0xff123456}},
         {kPaneWidth, 0, false}},
        {"configured Williams %R",
         SecondaryState::WR,
         [](KLineEntity &d) {
             d.oscillatorConfigurations = shared(std::vector{test::oscillator(u"w1"_s, u"WILLR"_s)});
             d.oscillatorValues = instance(u"w1"_s, {{u"williams_r"_s, -20.0}});
             // The fixed value must lose to the configured instance, so -20.00 is expected and -55
             // must not appear.
             d.williamsR = -55;
         },
         {{u"Williams %R(14)  "_s, c[0]}, {u"WILLIAMS_R: -20.00    "_s, c[0]}},
         {kPaneWidth - 5, 3, false}},
        {"configured KDJ: only that kind, absent values as a dash; no colours: left out",
         SecondaryState::KDJ,
         [](KLineEntity &d) {
             OscillatorConfiguration::Options none;
             // An empty list differs from options left alone: k1 gets the instance colours, while
             // k2 disappears along with its title.
             none.colors = QList<quint32>{};
             d.oscillatorConfigurations = shared(std::vector{test::oscillator(u"c1"_s, u"cci"_s),
                                                             test::oscillator(u"k1"_s, u"kdj"_s),
                                                             test::oscillator(u"k2"_s, u"kdj"_s, none)});
             // The d port is missing on purpose and prints a dash. 70.125 is exact in binary, so
             // this also pins that a tie rounds up, to 70.13.
             d.oscillatorValues = instance(u"k1"_s, {{u"k"_s, 50.0}, {u"j"_s, 70.125}});
         },
         {{u"KDJ(9)  "_s, c[0]}, {u"K: 50.00    "_s, c[0]}, {u"D: —    "_s, c[1]}, {u"J: 70.13    "_s, c[2]}},
         {kPaneWidth - 5, 3, false}},
        {"KDJ pane whose oscillators hold no KDJ",
         SecondaryState::KDJ,
         [](KLineEntity &d) {
             d.oscillatorConfigurations = shared(std::vector{test::oscillator(u"c1"_s, u"cci"_s)});
             // The fixed value is no fallback here: once the oscillator list holds anything, a
             // pane without a matching kind stays empty.
             d.kdjK = 10;
         },
         {},
         {kPaneWidth - 5, 3, false}},
        {"fixed MACD without labels lists only present values",
         SecondaryState::MACD,
         [](KLineEntity &d) {
             // The MACD line is left unset, so its entry is missing altogether, while the title
             // stays.
             d.macdHistogram = -0.5;
             d.macdSignal = 1.25;
         },
         {{u"MACD(12,26,9)    "_s, kColors.defaultTextColor},
          {u"Histogram:-0.50    "_s, kColors.macdHistogramColor},
          {u"Signal Line:1.25    "_s, kColors.deaColor}},
         {std::nullopt, 1, true}},
        {"fixed MACD under an empty instance list, with its label",
         SecondaryState::MACD,
         [](KLineEntity &d) {
             // An empty list counts as no configuration, so the fixed study shows. The label
             // stored under its key then replaces the whole default title, parameters included.
             d.macdConfigurations = shared(std::vector<MacdConfiguration>{});
             d.studyLabels = std::make_shared<std::map<QString, QString>>(
                 std::map<QString, QString>{{u"macd"_s, u"MACD(5,10,3)"_s}});
             d.macdLine = 2;
         },
         {{u"MACD(5,10,3)    "_s, kColors.defaultTextColor}, {u"MACD Line:2.00    "_s, kColors.difColor}},
         {std::nullopt, 1, true}},
        {"configured MACD instances, one line cut to the pane",
         SecondaryState::MACD,
         [](KLineEntity &d) {
             MacdConfiguration::Options fast;
             // Only the given parameters change: 5 replaces 12, while 26 and 9 remain. The
             // multiplier is printed as written, and the instance without one shows none.
             fast.parameters = {{u"fast"_s, u"5"_s}, {u"histogram_multiplier"_s, u"2.0"_s}};
             fast.macdColor = 0xff112233;
             d.macdConfigurations = shared(std::vector{MacdConfiguration(u"macd"_s), MacdConfiguration(u"m2"_s, fast)});
             // Only the first instance has values, and its signal is missing, so a dash can stand
             // for one port or for all. Each instance is a single span in its own colour.
             d.macdValues = instance(u"macd"_s, {{u"macd_line"_s, 1.0}, {u"histogram"_s, -0.25}});
         },
         {{u"MACD(12,26,9) DIF:1.00 DEA:— MACD:-0.25    "_s, MacdConfiguration::kMacdColor},
          {u"MACD(5,26,9) ×2.0 DIF:— DEA:— MACD:—    "_s, 0xff112233}},
         {kPaneWidth - 5, 1, true}},
        {"fixed KDJ: a value of exactly 0 is left out, an absent one prints 0.00",
         SecondaryState::KDJ,
         [](KLineEntity &d) {
             d.kdjK = 0;
             d.kdjD = 33.333;
         },
         {{u"KDJ(9,3,3)    "_s, kColors.defaultTextColor},
          {u"D:33.33    "_s, kColors.dColor},
          {u"J:0.00    "_s, kColors.jColor}},
         kOneLine},
        {"fixed RSI without a value and without labels",
         SecondaryState::RSI,
         [](KLineEntity &) {},
         {{u"RSI(14):未就绪    "_s, kColors.rsiLineColor}},
         kOneLine},
        {"RSI by period in the palette's colours",
         SecondaryState::RSI,
         [](KLineEntity &d) {
             // Written out of order on purpose: the map sorts by period, so the legend runs 6, 12,
             // 24. A period without a value keeps its place and its colour.
             d.rsiByPeriod = std::map<int, std::optional<double>>{{24, 40.0}, {6, 60.5}, {12, std::nullopt}};
             // Must not show, because values by period take the place of the single one.
             d.rsi = 99;
         },
         {{u"RSI(6):60.50    "_s, kColors.rsiLineColor},
          {u"RSI(12):未就绪    "_s, kColors.deaColor},
          {u"RSI(24):40.00    "_s, kColors.jColor}},
         kOneLine},
        {"WR and its label",
         SecondaryState::WR,
         [](KLineEntity &d) {
             d.studyLabels =
                 std::make_shared<std::map<QString, QString>>(std::map<QString, QString>{{u"wr"_s, u"WR(10)"_s}});
             d.williamsR = -12.5;
         },
         {{u"WR(10):-12.50    "_s, kColors.rsiLineColor}},
         kOneLine},
        {"CCI without a value",
         SecondaryState::CCI,
         [](KLineEntity &) {},
         {{u"CCI(14):0.00    "_s, kColors.rsiLineColor}},
         kOneLine},
        {"NONE", SecondaryState::NONE, [](KLineEntity &d) { d.macdLine = 1; }, {}, kOneLine},
        {"strategy values replace a fixed study, the caption follows",
         SecondaryState::MACD,
         [](KLineEntity &d) {
             strategyValues(d);
             // Present only to prove that the fixed study gives way to the strategy values.
             d.macdLine = 1;
         },
         {{u"Fast: 1.50    "_s, kColors.difColor},
          {u"Slow: 未就绪    "_s, kColors.deaColor},
          {u"Hist: -2.00    "_s, kColors.macdHistogramColor},
          {u"EMA cross"_s, kColors.defaultTextColor}},
         {kPaneWidth - 5, 2, false}},
        {"strategy values replace configured oscillators; no caption is an empty text",
         SecondaryState::KDJ,
         [](KLineEntity &d) {
             d.oscillatorConfigurations = shared(std::vector{test::oscillator(u"k1"_s, u"kdj"_s)});
             // With no caption set, an empty span still closes the legend, so there is always one
             // span more than there are strategy values here.
             d.strategyIndicatorValues =
                 shared(std::vector<StrategyIndicatorValue>{{u"n.a"_s, u"A"_s, 3.0, false}});
         },
         {{u"A: 3.00    "_s, kColors.difColor}, {QString(), kColors.defaultTextColor}},
         {kPaneWidth - 5, 2, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new candle for each case, so nothing set by one setup reaches the next.
        KLineEntity data = KLineEntity::fromCustom(0, 1, 2, 0.5, 1.5, 100);
        c.setup(data);
        // The 2 is the number of decimals; the palette test below passes 0 and gets "5" without a
        // point.
        const SecondaryHeaderText legend = secondaryHeaderText(data, {c.state, 2, kColors, kPaneWidth});
        EXPECT_EQ(spansOf(legend.spans), c.spans);
        EXPECT_EQ(legend.limits, c.limits);
    }
}

TEST(SecondaryHeaderTextTest, StrategyPaletteRepeatsEveryFiveValues)
{
    KLineEntity data;
    std::vector<StrategyIndicatorValue> values;
    // Six values are one more than the palette holds, so the sixth must take the first one's
    // colour again.
    for (int i = 0; i < 6; ++i)
        values.push_back({QString::number(i), QString::number(i), double(i), false});
    data.strategyIndicatorValues = shared(std::move(values));
    const ChartTextSpans spans = secondaryHeaderText(data, {SecondaryState::RSI, 0, kColors, kPaneWidth}).spans;
    // Six values and the closing caption span. It has to be an assertion, as the lines below index
    // into the spans.
    ASSERT_EQ(spans.size(), 7u);
    EXPECT_EQ(spans[3].style.color, kColors.kColor);
    EXPECT_EQ(spans[4].style.color, kColors.rsiLineColor);
    EXPECT_EQ(spans[5].style.color, kColors.difColor);
    EXPECT_EQ(spans[5].text, u"5: 5    "_s);
}

TEST(SecondaryHeaderTextTest, LongConfiguredMacdLegendIsCutToOneLineWithAnEllipsis)
{
    KLineEntity data;
    std::vector<MacdConfiguration> instances;
    // Each default instance without values takes 36 characters, so four make 144, well over the 95
    // that fit.
    for (int i = 0; i < 4; ++i)
        instances.emplace_back(u"m%1"_s.arg(i));
    data.macdConfigurations = shared(std::move(instances));
    const SecondaryHeaderText legend = secondaryHeaderText(data, {SecondaryState::MACD, 2, kColors, 100});
    // Every UTF-16 unit counts as one wide, so the width limit can be read as a number of
    // characters without any font. The dash and the ellipsis are one unit each.
    const auto charCount = [](const QString &text) { return double(text.size()); };
    const std::vector<ChartTextSpans> lines = layoutChartTextLines(legend.spans, legend.limits, charCount);
    ASSERT_EQ(lines.size(), 1u);
    // The cut line spans several instances, 36 + 36 and part of a third, so its spans are joined
    // before measuring.
    QString text;
    for (const ChartTextSpan &span : lines.front())
        text += span.text;
    // The pane width of 100 less 5 gives 95, and the ellipsis is counted in it: 94 characters of
    // legend and the mark itself.
    EXPECT_EQ(text.size(), 95);
    EXPECT_TRUE(text.startsWith(u"MACD(12,26,9) DIF:— DEA:— MACD:—    MACD(12,26,9)"_s));
    EXPECT_TRUE(text.endsWith(u"…"_s));
}

} // namespace
} // namespace tavrin
