/*
 * Paints sub-chart panes into small images and checks the colour of chosen pixels, next to direct
 * checks of bar geometry, palettes and grid lines. Nearly everything rests on one shared pane
 * whose scale maps whole values to whole pixel rows, so a test can name the row where a line or
 * bar must appear. The state table draws one step from a previous candle to a current one and
 * probes both what must be painted and what must stay background. Later tests cover the value
 * labels, the grid, the wrapped legend and a full run of candles drawn in layers.
 */
#include "candlegraph/renderer/secondary_renderer.h"

#include "candlegraph/renderer/renderer_geometry.h"
#include "candlegraph/renderer/secondary_palette.h"
#include "pane_image_support.h"
#include "secondary_test_support.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace tavrin {
namespace {

using test::kGreyGround;

using namespace Qt::StringLiterals;
using test::shared;

// A pane 400 wide and 200 high below a header band of 12, over -50 to 50:
// y = 120 - 2 v, so a value k - 0.25 lies on the centre of pixel row
// 120 - 2 k and a 1 px line covers that row.
const QRectF kPane(0, 20, 400, 200);
// Distinct colours let a probe tell which field a line was painted from; with equal colours, a
// line drawn with the wrong one would still pass.
const ChartColors kColors = test::distinctChartColors();
const QList<quint32> kInstance = test::instanceColors();

// The range is fixed at 50 to -50, so the value scale follows from the pane alone. Only the legend
// test passes another pane and header padding.
SecondaryRenderer makeRenderer(SecondaryState state, QRectF pane = kPane, double headerPadding = 12)
{
    return SecondaryRenderer(pane, state, 2, ChartStyle{}, kColors, 50, -50, headerPadding);
}

// Builds the values of a single instance. Cases that need a second one add it afterwards through
// operator[].
KLineEntity::InstanceValues instance(const QString &id, KLineEntity::PortValues ports)
{
    return {{id, std::move(ports)}};
}

TEST(SecondaryRendererTest, HistogramBarsReachHalfTheirWidthEachSideFromZero)
{
    const SecondaryRenderer renderer = makeRenderer(SecondaryState::MACD);
    // On this scale 20 lies at y 120 - 40 = 80, so the bar runs from there down to the zero line
    // at 120. At 3 wide, it reaches 1.5 to each side of x 200.
    EXPECT_EQ(renderer.histogramBarOf(20, 200), QRectF(QPointF(198.5, 80), QPointF(201.5, 120)));
    // A negative value hangs below zero: the rectangle's top is the zero line and its bottom is
    // 120 + 20 = 140, which keeps the height positive.
    EXPECT_EQ(renderer.histogramBarOf(-10, 200), QRectF(QPointF(198.5, 120), QPointF(201.5, 140)));
    EXPECT_EQ(renderer.histogramBarOf(0, 200).height(), 0);
}

TEST(SecondaryRendererTest, PalettesRepeat)
{
    EXPECT_EQ(_rsiColor(kColors, 1), kColors.deaColor);
    EXPECT_EQ(_rsiColor(kColors, 3), 0xFF55B8F3u);
    EXPECT_EQ(_rsiColor(kColors, 7), 0xFFD9E5F2u);
    // Index 8 gives the same colour as the first period, so the RSI palette repeats after eight
    // entries.
    EXPECT_EQ(_rsiColor(kColors, 8), kColors.rsiLineColor);
    EXPECT_EQ(_strategyColor(kColors, 2), kColors.macdHistogramColor);
    // The strategy palette is shorter: index 5 is back at the colour of the first entry.
    EXPECT_EQ(_strategyColor(kColors, 5), kColors.difColor);
}

// A colour expected at a pixel.
struct Probe {
    int x;
    int y;
    quint32 color;
};

// One row of the drawing table. The name also goes into the name passed along with the painted
// image, so it should be unique and usable there.
struct StateCase {
    const char *name;
    SecondaryState state;
    // Sets up the previous candle (drawn at x 100) and the current one (at
    // x 200.5); lines are probed half-way, at x 150, bars at x 200.
    std::function<void(KLineEntity &last, KLineEntity &cur)> setup;
    std::vector<Probe> probes;
};

void both(KLineEntity &last, KLineEntity &cur, const std::function<void(KLineEntity &)> &set)
{
    set(last);
    set(cur);
}

void fixedKdj(KLineEntity &d)
{
    // The values land on rows 80, 160 and 40. For K, 120 - 2 * 19.75 = 80.5, the centre of row 80.
    d.kdjK = 19.75;
    d.kdjD = -20.25;
    d.kdjJ = 39.75;
}

void strategyLines(KLineEntity &last, KLineEntity &cur)
{
    // The first two keys match those of the current candle, while the third differs. A line needs
    // the same key on both candles, so n.x and n.c must leave row 160 empty although they hold the
    // same value at the same position.
    last.strategyIndicatorValues = shared(std::vector<StrategyIndicatorValue>{
        {u"n.a"_s, u"A"_s, 19.75, false}, {u"n.h"_s, u"H"_s, 5, true}, {u"n.x"_s, u"X"_s, -20.25, false}});
    cur.strategyIndicatorValues = shared(std::vector<StrategyIndicatorValue>{
        {u"n.a"_s, u"A"_s, 19.75, false}, {u"n.h"_s, u"H"_s, 20, true}, {u"n.c"_s, u"C"_s, -20.25, false}});
}

ProfessionalConfiguration adx(double lineWidth)
{
    ProfessionalConfiguration::Options options;
    options.lineWidth = lineWidth;
    // The level 25 belongs at y 120 - 50 = 70. The second level is text that is no number; reading
    // it as 0 would put a line at y 120, which the first ADX case probes.
    options.levels = {{u"reference_level"_s, u"25"_s}, {u"note"_s, u"high"_s}};
    return test::paneStudy(u"a1"_s, u"ADX"_s, options);
}

MacdConfiguration macdInstance(const QString &id)
{
    // None of these colours is the chart colour used for the matching fixed MACD part, so a probe
    // shows whether the instance's own options were applied.
    MacdConfiguration::Options options;
    options.macdColor = 0xffff0000;
    options.signalColor = 0xff00ff00;
    options.positiveColor = 0xff0000ff;
    options.negativeColor = 0xffffff80;
    options.lineWidth = 2;
    return MacdConfiguration(id, options);
}

OscillatorConfiguration quietOscillator(const QString &id, const QString &kind)
{
    OscillatorConfiguration::Options options;
    options.referenceLinesVisible = false;
    return test::oscillator(id, kind, options);
}

TEST(SecondaryRendererTest, EachStateDrawsItsLinesAndBars)
{
    const StateCase cases[] = {
        {"macd_fixed",
         SecondaryState::MACD,
         [](KLineEntity &last, KLineEntity &cur) {
             // Both candles get the same values, so the lines run level and a probe half-way
             // between them meets the same row as at either end.
             both(last, cur, [](KLineEntity &d) {
                 d.macdLine = 29.75;
                 d.macdSignal = -20.25;
             });
             // Set on the current candle alone, since the bar is drawn at the current x. It fills
             // y 80 to 120, so row 100 is coloured and row 130, beyond zero, is not.
             cur.macdHistogram = 20;
         },
         {{150, 60, kColors.difColor}, {150, 160, kColors.deaColor}, {200, 100, kColors.upColor},
          {150, 100, kGreyGround}, {200, 130, kGreyGround}}},
        {"macd_fixed_falling_bar",
         SecondaryState::MACD,
         [](KLineEntity &, KLineEntity &cur) { cur.macdHistogram = -10; },
         {{200, 130, kColors.downColor}, {200, 110, kGreyGround}}},
        {"macd_configured",
         SecondaryState::MACD,
         [](KLineEntity &last, KLineEntity &cur) {
             both(last, cur, [](KLineEntity &d) {
                 // Two instances are configured but only m1 has values, so a missing entry for m2
                 // must not disturb the drawing of m1.
                 d.macdConfigurations = shared(std::vector{macdInstance(u"m1"_s), macdInstance(u"m2"_s)});
                 d.macdValues = instance(u"m1"_s, {{u"macd_line"_s, 19.75}, {u"signal_line"_s, -20.25}});
                 // A decoy: the legacy line would fall on row 40, which must stay background while
                 // configurations are present.
                 d.macdLine = 39.75;
             });
             (*cur.macdValues)[u"m1"_s][u"histogram"_s] = -10;
         },
         // Lines 2 px wide; the zero line covers rows 119 and 120.
         {{150, 80, 0xffff0000}, {150, 160, 0xff00ff00}, {200, 130, 0xffffff80}, {150, 119, kColors.gridColor},
          {150, 120, kColors.gridColor}, {150, 40, kGreyGround}}},
        {"macd_instance_without_values",
         SecondaryState::MACD,
         [](KLineEntity &last, KLineEntity &cur) {
             both(last, cur, [](KLineEntity &d) {
                 d.macdConfigurations = shared(std::vector{macdInstance(u"m1"_s)});
                 // The values belong to an id that is not configured. Nothing may appear, neither
                 // the bar of 20, nor the legacy line, nor the zero line that an instance with
                 // values brings along.
                 d.macdValues = instance(u"other"_s, {{u"histogram"_s, 20.0}});
                 d.macdLine = 39.75;
             });
         },
         {{150, 119, kGreyGround}, {150, 120, kGreyGround}, {150, 40, kGreyGround}, {200, 100, kGreyGround}}},
        {"kdj_fixed",
         SecondaryState::KDJ,
         [](KLineEntity &last, KLineEntity &cur) { both(last, cur, fixedKdj); },
         {{150, 80, kColors.kColor}, {150, 160, kColors.dColor}, {150, 40, kColors.jColor}, {150, 100, kGreyGround}}},
        {"kdj_empty_oscillator_list",
         SecondaryState::KDJ,
         [](KLineEntity &last, KLineEntity &cur) {
             both(last, cur, [](KLineEntity &d) {
                 fixedKdj(d);
                 // A list that is present but empty still counts as configured, so the fixed K, D
                 // and J set just before must not be drawn.
                 d.oscillatorConfigurations = shared(std::vector<OscillatorConfiguration>{});
             });
         },
         {{150, 80, kGreyGround}, {150, 160, kGreyGround}, {150, 40, kGreyGround}}},
        {"kdj_configured",
         SecondaryState::KDJ,
         [](KLineEntity &last, KLineEntity &cur) {
             both(last, cur, [](KLineEntity &d) {
                 fixedKdj(d);
                 // Differs from the configured k on purpose. The legacy value would paint row 60,
                 // the configured one paints row 80, so the two sources cannot be confused.
                 d.kdjK = 29.75;
                 d.oscillatorConfigurations =
                     shared(std::vector{quietOscillator(u"c1"_s, u"cci"_s), quietOscillator(u"k1"_s, u"kdj"_s)});
                 // The cci instance precedes the kdj one and gets the value 9.75, which would fall
                 // on row 100. That row must stay empty, as a KDJ pane draws only instances of its
                 // own kind.
                 d.oscillatorValues = instance(u"k1"_s, {{u"k"_s, 19.75}, {u"d"_s, -20.25}, {u"j"_s, 39.75}});
                 (*d.oscillatorValues)[u"c1"_s][u"cci"_s] = 9.75;
             });
         },
         {{150, 80, kInstance[0]}, {150, 160, kInstance[1]}, {150, 40, kInstance[2]}, {150, 100, kGreyGround},
          {150, 60, kGreyGround}}},
        {"wr_configured",
         SecondaryState::WR,
         [](KLineEntity &last, KLineEntity &cur) {
             both(last, cur, [](KLineEntity &d) {
                 d.oscillatorConfigurations = shared(std::vector{quietOscillator(u"w1"_s, u"WILLR"_s)});
                 d.oscillatorValues = instance(u"w1"_s, {{u"williams_r"_s, -30.25}});
                 // Would fall on row 60 if the legacy value were drawn beside the configured one,
                 // which belongs on row 180.
                 d.williamsR = 29.75;
             });
         },
         {{150, 180, kInstance[0]}, {150, 60, kGreyGround}}},
        {"rsi_fixed",
         SecondaryState::RSI,
         [](KLineEntity &last, KLineEntity &cur) { both(last, cur, [](KLineEntity &d) { d.rsi = 9.75; }); },
         {{150, 100, kColors.rsiLineColor}, {150, 80, kGreyGround}}},
        {"rsi_by_period",
         SecondaryState::RSI,
         [](KLineEntity &last, KLineEntity &cur) {
             both(last, cur, [](KLineEntity &d) {
                 // Listed out of order, but std::map sorts by period, and the palette follows that
                 // order: 6 takes the first colour on row 80, 12 the second on row 160, 24 the
                 // third on row 40.
                 d.rsiByPeriod = std::map<int, std::optional<double>>{{24, 39.75}, {6, 19.75}, {12, -20.25}};
                 d.rsi = 9.75;
             });
             // A period the previous candle lacks draws no segment.
             (*cur.rsiByPeriod)[30] = -30.25;
         },
         {{150, 80, kColors.rsiLineColor}, {150, 160, kColors.deaColor}, {150, 40, kColors.jColor},
          {150, 100, kGreyGround}, {150, 180, kGreyGround}}},
        {"wr_fixed",
         SecondaryState::WR,
         [](KLineEntity &last, KLineEntity &cur) { both(last, cur, [](KLineEntity &d) { d.williamsR = -30.25; }); },
         {{150, 180, kColors.rsiLineColor}, {150, 100, kGreyGround}}},
        {"cci_fixed",
         SecondaryState::CCI,
         [](KLineEntity &last, KLineEntity &cur) { both(last, cur, [](KLineEntity &d) { d.cci = 29.75; }); },
         {{150, 60, kColors.rsiLineColor}, {150, 100, kGreyGround}}},
        {"none",
         SecondaryState::NONE,
         [](KLineEntity &last, KLineEntity &cur) { both(last, cur, fixedKdj); },
         {{150, 80, kGreyGround}}},
        {"adx_instance_with_level",
         SecondaryState::ADX,
         [](KLineEntity &last, KLineEntity &cur) {
             both(last, cur, [](KLineEntity &d) {
                 d.professionalConfigurations = shared(std::vector{adx(2)});
                 d.professionalValues =
                     instance(u"a1"_s, {{u"adx"_s, 19.75}, {u"plus_di"_s, -20.25}, {u"minus_di"_s, 39.75}});
             });
         },
         // The level 25 at y 70 in the grid colour at the instance's width;
         // the level that is no number is not drawn (not even at 0, y 120).
         {{150, 80, kInstance[0]}, {150, 160, kInstance[1]}, {150, 40, kInstance[2]}, {150, 69, kColors.gridColor},
          {150, 70, kColors.gridColor}, {150, 100, kGreyGround}, {150, 120, kGreyGround}}},
        {"adx_level_without_values",
         SecondaryState::ADX,
         [](KLineEntity &last, KLineEntity &cur) {
             // Unlike the MACD zero line, the reference level does not depend on values. It is
             // drawn from the configuration alone, 2 px wide around y 70, and so covers rows 69
             // and 70.
             both(last, cur, [](KLineEntity &d) { d.professionalConfigurations = shared(std::vector{adx(2)}); });
         },
         {{150, 69, kColors.gridColor}, {150, 70, kColors.gridColor}, {150, 80, kGreyGround}}},
        {"pro1_filters_its_instances",
         SecondaryState::PRO1,
         [](KLineEntity &last, KLineEntity &cur) {
             both(last, cur, [](KLineEntity &d) {
                 // Only the ATR instance belongs to this pane. The ADX line would fall on row 80
                 // and its level around row 70, and both places are probed for background.
                 d.professionalConfigurations = shared(std::vector{adx(1), test::paneStudy(u"t1"_s, u"ATR"_s)});
                 d.professionalValues = instance(u"a1"_s, {{u"adx"_s, 19.75}});
                 (*d.professionalValues)[u"t1"_s][u"atr"_s] = 9.75;
             });
         },
         {{150, 100, kInstance[0]}, {150, 80, kGreyGround}, {150, 70, kGreyGround}}},
        {"atr_keeps_instances_over_strategy_values",
         SecondaryState::ATR,
         [](KLineEntity &last, KLineEntity &cur) {
             both(last, cur, [](KLineEntity &d) {
                 d.professionalConfigurations = shared(std::vector{test::paneStudy(u"t1"_s, u"ATR"_s)});
                 d.professionalValues = instance(u"t1"_s, {{u"atr"_s, 9.75}});
             });
             // Adds strategy values next to a configured study. In this pane the study wins:
             // neither the strategy line on row 80 nor the bar up to y 80 at x 200 may appear.
             strategyLines(last, cur);
         },
         {{150, 100, kInstance[0]}, {150, 80, kGreyGround}, {200, 90, kGreyGround}}},
        {"strategy_values_replace_macd",
         SecondaryState::MACD,
         [](KLineEntity &last, KLineEntity &cur) {
             // Would fall on row 60. In the MACD pane the strategy values take its place, the
             // reverse of what the ATR case expects.
             both(last, cur, [](KLineEntity &d) { d.macdLine = 29.75; });
             strategyLines(last, cur);
         },
         // The third entry's key differs from the previous candle's.
         {{150, 80, kColors.difColor}, {200, 100, kColors.upColor}, {150, 160, kGreyGround},
          {150, 60, kGreyGround}}},
    };
    for (const StateCase &c : cases) {
        SCOPED_TRACE(c.name);
        KLineEntity last = KLineEntity::fromCustom(0, 1, 2, 0.5, 1.5, 100);
        // Starting as a copy, the current candle differs from the previous one only by what setup
        // does, so a case can change one of them or both.
        KLineEntity cur = last;
        c.setup(last, cur);
        SecondaryRenderer renderer = makeRenderer(c.state);
        // The image ends 10 px below the pane's bottom at 220. The current x of 200.5 centres the
        // 3 px bar on a pixel, so it covers columns 199 to 201 in full.
        const QImage image =
            test::paintedImage(400, 230, kGreyGround, u"secondary_"_s + QString::fromLatin1(c.name),
                               [&](QPainter &painter) { renderer.drawChart(last, cur, painter, 100, 200.5); });
        for (const Probe &probe : c.probes) {
            SCOPED_TRACE(testing::Message() << "at " << probe.x << "," << probe.y);
            // The match is exact, so a probe must hit a pixel that is covered completely; a partly
            // covered edge would blend with the background.
            EXPECT_EQ(image.pixel(probe.x, probe.y), probe.color);
        }
        // Nothing lands outside the pane's band of values.
        EXPECT_EQ(image.pixel(300, 150), kGreyGround);
    }
}

TEST(SecondaryRendererTest, ValueLabelsStandAtTheRightEdge)
{
    SecondaryRenderer renderer = makeRenderer(SecondaryState::MACD);
    const QImage image = test::paintedImage(400, 230, kGreyGround, u"secondary_labels"_s, [&](QPainter &painter) {
        renderer.drawVerticalText(painter, chartTextStyle(0xffffffff), 4);
    });
    // "50.00" in the header band, "-50.00" standing on the pane's bottom.
    for (auto [top, bottom] : {std::pair{8, 20}, std::pair{205, 220}}) {
        SCOPED_TRACE(top);
        test::expectRightAlignedIn400(image, top, bottom, kGreyGround);
    }
    // Only the two ends of the range get a label, so the rows between them hold no ink.
    EXPECT_TRUE(test::inkedColumns(image, 40, 190, kGreyGround).empty());
    // The lower label has to end at the pane's bottom edge, y 220, without spilling below it.
    EXPECT_TRUE(test::inkedColumns(image, 221, 230, kGreyGround).empty());
}

TEST(SecondaryRendererTest, GridHasRowsAtTopAndBottomAndFiveColumns)
{
    // Four columns need five vertical lines, 400 / 4 = 100 apart. They begin at y 20 - 12 = 8 and
    // so cross the header band, while the horizontal lines stay at the pane's own top and bottom.
    const std::vector<QLineF> lines = paneGridLines(kPane, 12, 4, {kPane.top(), kPane.bottom()});
    const std::vector<QLineF> expected{{0, 20, 400, 20},   {0, 220, 400, 220}, {0, 8, 0, 220},    {100, 8, 100, 220},
                                       {200, 8, 200, 220}, {300, 8, 300, 220}, {400, 8, 400, 220}};
    EXPECT_EQ(lines, expected);

    SecondaryRenderer renderer = makeRenderer(SecondaryState::KDJ);
    const QImage image = test::paintedImage(400, 230, kGreyGround, u"secondary_grid"_s,
                                            [&](QPainter &painter) { renderer.drawGrid(painter, 4, 4); });
    EXPECT_EQ(test::inkedColumns(image, 100, 101, kGreyGround), test::kFourGridColumnsOf400);
    EXPECT_NE(image.pixel(50, 20), kGreyGround);
    EXPECT_NE(image.pixel(50, 219), kGreyGround);
    // The call asks for four rows, yet this pane has lines only at its edges, so the middle at y
    // 120 stays empty.
    EXPECT_EQ(image.pixel(50, 120), kGreyGround);
    EXPECT_EQ(image.pixel(50, 8), kGreyGround);
}

TEST(SecondaryRendererTest, LegendWrapsToItsLineLimit)
{
    QFont font;
    font.setPixelSize(10);
    // Measured instead of written as a number, because the height of a 10 px font depends on the
    // font installed.
    const double lineHeight = QFontMetricsF(font).height();
    // A narrow pane with a tall header band so that every line would fit.
    const QRectF pane(0, 80, 120, 100);
    // The header band is 80 high and the pane starts at y 80, so the legend has all rows from 0
    // down. With that much room, only the line limit can stop it after two lines.
    SecondaryRenderer renderer = makeRenderer(SecondaryState::RSI, pane, 80);
    KLineEntity data;
    std::vector<StrategyIndicatorValue> values;
    // Eight entries are far too wide for 120 px, so the text has to wrap and would need more lines
    // than the limit allows.
    for (int i = 0; i < 8; ++i)
        values.push_back({QString::number(i), u"Value%1"_s.arg(i), 12.5, false});
    data.strategyIndicatorValues = shared(std::move(values));
    const QImage image = test::paintedImage(120, 180, kGreyGround, u"secondary_legend_wrapped"_s,
                                            [&](QPainter &painter) { renderer.drawText(painter, data, 5); });
    const int firstLine = int(lineHeight);
    EXPECT_FALSE(test::inkedColumns(image, 0, firstLine, kGreyGround).empty());
    EXPECT_FALSE(test::inkedColumns(image, firstLine, 2 * firstLine, kGreyGround).empty());
    // The 2 px of slack absorbs the fractional line height and soft glyph edges, while a third
    // line would still be noticed.
    EXPECT_TRUE(test::inkedColumns(image, int(2 * lineHeight) + 2, 180, kGreyGround).empty());
    // Within the pane's width less 5.
    EXPECT_LE(test::inkedColumns(image, 0, 2 * firstLine, kGreyGround).back(), 115);
}

TEST(SecondaryRendererTest, WholeMacdPaneAsThePainterDrawsIt)
{
    // 36 candles 11 px apart, a histogram swinging between -40 and 40.
    std::vector<KLineEntity> candles;
    for (int i = 0; i < 36; ++i) {
        KLineEntity candle = KLineEntity::fromCustom(0, 1, 2, 0.5, 1.5, 100);
        // The swing of 40 stays inside the range of 50, so no bar reaches the pane's edge. Candle
        // 6 gives 40 * sin(1.5) = 39.9.
        const double h = 40 * std::sin(i / 4.0);
        candle.macdHistogram = h;
        // The offsets of 10 here and in the signal keep the lines off the bar tips. At candle 6
        // the lines pass y 60.1 and 113.4 while the bar starts at 40.2, so a probe at y 45 meets
        // the bar alone.
        candle.macdLine = h / 2 + 10;
        candle.macdSignal = h / 3 - 10;
        candles.push_back(candle);
    }
    // Puts each candle on a pixel centre, the first at 5.5 and the last at 390.5, which leaves the
    // whole run inside the 400 px pane.
    const auto x = [](std::size_t i) { return 5.5 + 11.0 * double(i); };
    SecondaryRenderer renderer = makeRenderer(SecondaryState::MACD);
    const QImage image = test::paintedImage(400, 230, kGreyGround, u"secondary_macd_pane"_s, [&](QPainter &painter) {
        // Later calls paint over earlier ones, so the grid comes first and the labels and legend
        // last.
        renderer.drawGrid(painter, 4, 4);
        // The first candle has no predecessor and is paired with itself at its own x, so its line
        // segments have no length but its bar is still drawn.
        for (std::size_t i = 0; i < candles.size(); ++i)
            renderer.drawChart(candles[i == 0 ? 0 : i - 1], candles[i], painter, x(i == 0 ? 0 : i - 1), x(i));
        renderer.drawVerticalText(painter, chartTextStyle(kColors.defaultTextColor), 4);
        renderer.drawText(painter, candles.back(), 5);
    });
    // Candle 6 (h = 39.9) rises to y 40 and candle 19 (h = -39.97) falls to
    // y 200; both bars are probed between their lines and zero.
    EXPECT_EQ(image.pixel(int(x(6)), 45), kColors.upColor);
    EXPECT_EQ(image.pixel(int(x(19)), 195), kColors.downColor);
    // The legend stands in the header band from its left edge (the top
    // value label is at the right).
    const std::vector<int> header = test::inkedColumns(image, 8, 20, kGreyGround);
    // Stops the test here when nothing was found, because front() on an empty vector is undefined.
    ASSERT_FALSE(header.empty());
    EXPECT_LE(header.front(), 8);
}

} // namespace
} // namespace tavrin
