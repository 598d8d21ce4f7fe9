#include "candlegraph/renderer/pane_value_ranges.h"

#include "candlegraph/entity/professional_configuration.h"
#include "frame_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

using test::frameCandles;
using test::laidOutFrame;

constexpr double kTiny = ValueRange::kTopStart;
constexpr double kHuge = ValueRange::kBottomStart;

PaneValueRanges rangesOf(KLineListPtr candles, ChartViewState view, std::vector<TradeMarkerPrice> markers = {})
{
    return PaneValueRanges::calculate(laidOutFrame(std::move(candles), std::move(view)), markers);
}

ChartViewState withSecondary(SecondaryState first, SecondaryState second = SecondaryState::NONE)
{
    ChartViewState view;
    view.secondaryState = first;
    view.secondaryState2 = second;
    return view;
}

// A sub-chart state over two candles shaped for it, and the range expected.
struct SubChartCase {
    const char *label;
    SecondaryState state;
    std::function<void(int, KLineEntity &)> shape;
    double top;
    double bottom;
};

void setStrategy(KLineEntity &candle, double value)
{
    candle.strategyIndicatorValues = std::make_shared<const std::vector<StrategyIndicatorValue>>(
        std::vector<StrategyIndicatorValue>{{u"n.v"_s, u"V"_s, value, false}});
}

TEST(PaneValueRangesTest, MovingAverageExtremesSkipEmptyListsAndZeroBottoms)
{
    struct Case {
        std::vector<double> values;
        double max;
        double min;
    };
    const Case cases[] = {
        {{}, kTiny, kHuge}, {{0, 0}, kTiny, kHuge}, {{0, -3}, kTiny, -3}, {{4, 0, 9}, 9, 4}, {{-2, -7}, kTiny, -7},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PaneValueRanges::findMaxMA(c.values), c.max);
        EXPECT_EQ(PaneValueRanges::findMinMA(c.values), c.min);
    }
}

TEST(PaneValueRangesTest, TheMainPaneFollowsPricesTheOverlayAndOverlayStudies)
{
    struct Case {
        const char *label;
        MainState mainState;
        std::vector<bool> maVisible;
        bool isLine;
        std::function<void(KLineEntity &)> shape;
        double top;
        double bottom;
    };
    const auto studies = [](KLineEntity &c) {
        c.professionalConfigurations = std::make_shared<const std::vector<ProfessionalConfiguration>>(
            std::vector<ProfessionalConfiguration>{ProfessionalConfiguration(u"m1"_s, u"MA"_s),
                                                   ProfessionalConfiguration(u"a1"_s, u"ATR"_s)});
        c.professionalValues =
            KLineEntity::InstanceValues{{u"m1"_s, {{u"value"_s, 15.0}}}, {u"a1"_s, {{u"value"_s, 100.0}}}};
    };
    const Case cases[] = {
        {"a hidden MA line does not widen", MainState::MA, {true, false, true}, false,
         [](KLineEntity &c) { c.maValues = std::vector<double>{12, 20, 3}; }, 12, 3},
        {"an MA of 0 is no bottom", MainState::MA, {true, true}, false,
         [](KLineEntity &c) { c.maValues = std::vector<double>{0, 4}; }, 10, 4},
        {"MA values past the visibility list are hidden", MainState::MA, {true}, false,
         [](KLineEntity &c) { c.maValues = std::vector<double>{12, 20}; }, 12, 5},
        {"without MA values the candle alone", MainState::MA, {true}, false, [](KLineEntity &) {}, 10, 5},
        {"BOLL without bands is the candle", MainState::BOLL, {}, false, [](KLineEntity &) {}, 10, 5},
        {"BOLL bands outside the candle", MainState::BOLL, {}, false,
         [](KLineEntity &c) {
             c.bollUpper = 14;
             c.bollLower = 2;
         },
         14, 2},
        {"BOLL bands inside the candle", MainState::BOLL, {}, false,
         [](KLineEntity &c) {
             c.bollUpper = 9;
             c.bollLower = 6;
         },
         10, 5},
        {"NONE ignores MA values", MainState::NONE, {true}, false,
         [](KLineEntity &c) { c.maValues = std::vector<double>{30}; }, 10, 5},
        {"overlay studies widen, pane studies do not", MainState::NONE, {}, false, studies, 15, 5},
        {"line mode widens by the close", MainState::NONE, {}, true, [](KLineEntity &c) { c.close = 12; }, 12, 5},
        {"candle mode does not", MainState::NONE, {}, false, [](KLineEntity &c) { c.close = 12; }, 10, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ChartViewState view;
        view.mainState = c.mainState;
        view.maVisibleList = c.maVisible;
        view.isLine = c.isLine;
        const PaneValueRanges ranges = rangesOf(frameCandles(1, [&c](int, KLineEntity &k) { c.shape(k); }), view);
        EXPECT_EQ(ranges.main.top, c.top);
        EXPECT_EQ(ranges.main.bottom, c.bottom);
    }
}

// A candle easing to a live quote: the main range has room for where it
// ends, in candle and line mode; the extremes, which the labels point at,
// are the candles as drawn.
TEST(PaneValueRangesTest, AnEasingCandleHasTheRoomOfWhereItEndsAndTheExtremesOfWhereItIs)
{
    for (const bool isLine : {false, true}) {
        SCOPED_TRACE(isLine ? "line" : "candles");
        const auto candles = frameCandles(2, [](int i, KLineEntity &c) {
            if (i == 1) {
                c.high = 11;
                c.low = 6;
                c.easingTo = KLineEntity::PriceSpan{14, 2};
            }
        });
        ChartViewState view;
        view.isLine = isLine;
        const PaneValueRanges ranges = rangesOf(candles, view);
        EXPECT_EQ(ranges.main.top, 14);
        EXPECT_EQ(ranges.main.bottom, 2);
        EXPECT_EQ(ranges.mainHighMaxValue, 11);
        EXPECT_EQ(ranges.mainMaxIndex, 1);
        EXPECT_EQ(ranges.mainLowMinValue, 5);
        EXPECT_EQ(ranges.mainMinIndex, 0);
    }
}

TEST(PaneValueRangesTest, TheEarliestOfEqualExtremesIsMarked)
{
    const double highs[] = {10, 12, 12, 9};
    const double lows[] = {5, 4, 3, 3};
    const auto candles = frameCandles(4, [&](int i, KLineEntity &c) {
        c.high = highs[i];
        c.low = lows[i];
    });
    const PaneValueRanges ranges = rangesOf(candles, ChartViewState{});

    EXPECT_EQ(ranges.mainHighMaxValue, 12);
    EXPECT_EQ(ranges.mainMaxIndex, 1);
    EXPECT_EQ(ranges.mainLowMinValue, 3);
    EXPECT_EQ(ranges.mainMinIndex, 2);
}

TEST(PaneValueRangesTest, OnlyVisibleCandlesCount)
{
    ChartViewState view;
    view.xFrontPadding = 100;
    // Candles 0 to 117 lie left of the view at scroll 0.
    const auto candles = frameCandles(200, [](int i, KLineEntity &c) {
        if (i < 118) {
            c.high = 1000;
            c.low = 1;
            c.vol = 5000;
        }
    });
    const PaneValueRanges ranges = rangesOf(candles, view);

    EXPECT_EQ(ranges.main.top, 10);
    EXPECT_EQ(ranges.main.bottom, 5);
    EXPECT_EQ(ranges.vol.top, 100);
    EXPECT_EQ(ranges.mainMaxIndex, 118);
    EXPECT_EQ(ranges.mainMinIndex, 118);
}

TEST(PaneValueRangesTest, TheVolumePaneFollowsVolumeAndItsAverages)
{
    const PaneValueRanges bare = rangesOf(frameCandles(2), ChartViewState{});
    EXPECT_EQ(bare.vol.top, 100);
    EXPECT_EQ(bare.vol.bottom, 0);

    const PaneValueRanges averaged = rangesOf(frameCandles(2, [](int i, KLineEntity &c) {
        c.volumeMa5 = 80 + i;
        c.volumeMa10 = 120;
    }), ChartViewState{});
    EXPECT_EQ(averaged.vol.top, 120);
    EXPECT_EQ(averaged.vol.bottom, 80);
}

TEST(PaneValueRangesTest, TheFirstSubChartClosesFlatAndEmptyRanges)
{
    const SubChartCase cases[] = {
        {"a flat strategy pane opens by 1 %", SecondaryState::RSI,
         [](int, KLineEntity &c) { setStrategy(c, 5); }, 5.05, 4.95},
        {"a flat strategy pane at 0 opens by 0.01", SecondaryState::RSI,
         [](int, KLineEntity &c) { setStrategy(c, 0); }, 0.01, -0.01},
        {"a flat negative strategy pane opens by 1 % of its size", SecondaryState::RSI,
         [](int, KLineEntity &c) { setStrategy(c, -200); }, -198, -202},
        {"a strategy pane only on a later candle stays flat", SecondaryState::CCI,
         [](int i, KLineEntity &c) {
             if (i > 0)
                 setStrategy(c, 5);
         },
         5, 5},
        {"MACD values all 5 span 0 to 5", SecondaryState::MACD,
         [](int, KLineEntity &c) {
             c.macdLine = 5;
             c.macdSignal = 5;
             c.macdHistogram = 5;
         },
         5, 0},
        {"MACD without values is 0 to 1", SecondaryState::MACD, [](int, KLineEntity &) {}, 1, 0},
        {"RSI without values is 0 to 1", SecondaryState::RSI, [](int, KLineEntity &) {}, 1, 0},
        {"CCI below 0 keeps its top just above 0", SecondaryState::CCI,
         [](int i, KLineEntity &c) { c.cci = i == 0 ? -150 : -20; }, kTiny, -150},
        {"an ATR pane from 2 to 3 spans 0 to 3", SecondaryState::ATR,
         [](int i, KLineEntity &c) {
             c.professionalConfigurations = std::make_shared<const std::vector<ProfessionalConfiguration>>(
                 std::vector<ProfessionalConfiguration>{ProfessionalConfiguration(u"a1"_s, u"ATR"_s)});
             c.professionalValues = KLineEntity::InstanceValues{{u"a1"_s, {{u"value"_s, 2.0 + i}}}};
         },
         3, 0},
    };
    for (const SubChartCase &c : cases) {
        SCOPED_TRACE(c.label);
        const PaneValueRanges ranges = rangesOf(frameCandles(2, c.shape), withSecondary(c.state));
        EXPECT_DOUBLE_EQ(ranges.secondary.top, c.top);
        EXPECT_DOUBLE_EQ(ranges.secondary.bottom, c.bottom);
        EXPECT_EQ(ranges.secondary2.top, 1);
        EXPECT_EQ(ranges.secondary2.bottom, 0);
    }
}

TEST(PaneValueRangesTest, TheSecondSubChartHasItsOwnRangeWithoutClosingRules)
{
    const SubChartCase cases[] = {
        {"CCI below 0 keeps a negative top", SecondaryState::CCI,
         [](int i, KLineEntity &c) { c.cci = i == 0 ? -150 : -20; }, -20, -150},
        {"a flat strategy pane stays flat", SecondaryState::MACD, [](int, KLineEntity &c) { setStrategy(c, 5); }, 5,
         5},
        {"without values 1 and 0", SecondaryState::KDJ, [](int, KLineEntity &) {}, 1, 0},
        {"NONE keeps 1 and 0", SecondaryState::NONE, [](int, KLineEntity &c) { c.rsi = 50; }, 1, 0},
    };
    for (const SubChartCase &c : cases) {
        SCOPED_TRACE(c.label);
        const auto candles = frameCandles(2, [&c](int i, KLineEntity &k) {
            c.shape(i, k);
            k.rsi = 40 + i;
        });
        // The first sub-chart shows RSI beside it and keeps its own range.
        const PaneValueRanges ranges = rangesOf(candles, withSecondary(SecondaryState::RSI, c.state));
        EXPECT_EQ(ranges.secondary2.top, c.top);
        EXPECT_EQ(ranges.secondary2.bottom, c.bottom);
    }
    const PaneValueRanges rsiBeside =
        rangesOf(frameCandles(2, [](int i, KLineEntity &k) {
                     k.rsi = 40 + i;
                     k.cci = -150;
                 }),
                 withSecondary(SecondaryState::RSI, SecondaryState::CCI));
    EXPECT_EQ(rsiBeside.secondary.top, 41);
    EXPECT_EQ(rsiBeside.secondary.bottom, 40);
}

TEST(PaneValueRangesTest, AnAbsentOrEmptySeriesKeepsTheStartRanges)
{
    for (const KLineListPtr &candles : {KLineListPtr{}, std::make_shared<KLineList>()}) {
        const PaneValueRanges ranges = rangesOf(candles, withSecondary(SecondaryState::MACD, SecondaryState::RSI),
                                                {{1704067200000, 9}});
        EXPECT_EQ(ranges.main.top, kTiny);
        EXPECT_EQ(ranges.main.bottom, kHuge);
        EXPECT_EQ(ranges.vol.top, kTiny);
        EXPECT_EQ(ranges.vol.bottom, kHuge);
        EXPECT_EQ(ranges.secondary.top, 1);
        EXPECT_EQ(ranges.secondary.bottom, 0);
        EXPECT_EQ(ranges.secondary2.top, 1);
        EXPECT_EQ(ranges.secondary2.bottom, 0);
    }
}

TEST(PaneValueRangesTest, TradeMarkersInViewWidenAndOpenTheMainRange)
{
    constexpr qint64 first = 1704067200000;
    struct Case {
        const char *label;
        std::vector<TradeMarkerPrice> markers;
        double top;
        double bottom;
    };
    const Case cases[] = {
        {"no marker", {}, 10, 5},
        // 5 to 20 widened, then 28 % of 15 above and 4 % below.
        {"a marker above every high", {{first + 60000, 20}}, 24.2, 4.4},
        {"a marker inside the range still opens it", {{first + 90000, 7}}, 11.4, 4.8},
        {"a marker before the first candle", {{first - 1, 20}}, 10, 5},
        {"a fill inside the live bar", {{first + 180001, 20}}, 24.2, 4.4},
        {"a marker beyond the live bar", {{first + 240000, 20}}, 10, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const PaneValueRanges ranges = rangesOf(frameCandles(4), ChartViewState{}, c.markers);
        EXPECT_DOUBLE_EQ(ranges.main.top, c.top);
        EXPECT_DOUBLE_EQ(ranges.main.bottom, c.bottom);
    }

    ChartViewState scrolled;
    scrolled.xFrontPadding = 100;
    const PaneValueRanges hidden = rangesOf(frameCandles(200), scrolled, {{first, 20}});
    EXPECT_EQ(hidden.main.top, 10);
    EXPECT_EQ(hidden.main.bottom, 5);
}

TEST(PaneValueRangesTest, ATimeViewportSetsTheMainRangeWhateverCandlesAndMarkersHold)
{
    constexpr qint64 first = 1704067200000;
    ChartViewState view;
    view.timeViewport = ChartTimeViewport(first, first + 180000, 6, 7.5);
    const PaneValueRanges ranges = rangesOf(frameCandles(4, [](int, KLineEntity &c) { c.high = 50; }), view,
                                            {{first + 60000, 90}});
    EXPECT_EQ(ranges.main.top, 7.5);
    EXPECT_EQ(ranges.main.bottom, 6);
    EXPECT_EQ(ranges.mainHighMaxValue, 50);

    const PaneValueRanges empty = rangesOf(std::make_shared<KLineList>(), view);
    EXPECT_EQ(empty.main.top, 7.5);
    EXPECT_EQ(empty.main.bottom, 6);
}

} // namespace
} // namespace tavrin
