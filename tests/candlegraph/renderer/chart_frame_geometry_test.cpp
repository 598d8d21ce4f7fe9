/*
 * Checks the numbers a laid-out frame gives: pane rectangles, candle positions, the scroll limit
 * and the range of visible candles. Candles sit in slots on a chart axis; translation and zoom
 * take a chart x to a view x, and the inverse takes a pointer back to a candle. With a time
 * viewport, a candle's time sets its x instead and the translation stays 0. Layout has to run
 * before positions and panes are read, while the date pattern is there after construction. Most
 * frames are 1000 by 550 with slots 11 wide, which makes the expected values easy to work out by
 * hand.
 */
#include "candlegraph/renderer/chart_frame_geometry.h"

#include "frame_test_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

using test::frameCandles;
using test::laidOutFrame;

// The margin of 100 is in chart units: zoom does not shrink it, as the limit of 2200 + 105.5 - 500
// = 1805.5 at zoom 2 shows.
ChartViewState frontPadded(double zoomX = 1, double scrollX = 0)
{
    ChartViewState view;
    view.zoomX = zoomX;
    view.scrollX = scrollX;
    view.xFrontPadding = 100;
    return view;
}

TEST(ChartFrameGeometryTest, TwoHundredCandlesScrollUpToTheirOverhang)
{
    const ChartFrameGeometry frame = laidOutFrame(frameCandles(200), frontPadded());

    EXPECT_DOUBLE_EQ(frame.dataLen(), 2200);
    // The series needs 2200 + 5.5 + 100 = 2305.5 units and the view shows 1000, so 1305.5 hang
    // over. With no scroll the chart is moved left by all of it, which brings the newest candles
    // into view.
    EXPECT_DOUBLE_EQ(frame.getMinTranslateX(), -1305.5);
    EXPECT_EQ(frame.maxScrollOffset(), 1305.5);
    EXPECT_DOUBLE_EQ(frame.translateX(), -1305.5);
    // The right edge lies half a slot past the newest slot plus the margin.
    EXPECT_DOUBLE_EQ(frame.toChartX(1000), 2200 + 5.5 + 100);
    EXPECT_DOUBLE_EQ(frame.toViewX(frame.getX(199)), 1000 - 100 - 11);
    // The left edge is at chart x 1305.5, and 1305.5 / 11 is 118.7: slot 118 is cut by the edge
    // and still counts.
    EXPECT_EQ(frame.startIndex(), 118);
    EXPECT_EQ(frame.stopIndex(), 199);
}

TEST(ChartFrameGeometryTest, ScrollAndZoomMoveTheTranslationAndTheVisibleRange)
{
    struct Case {
        const char *label;
        double zoomX;
        double scrollX;
        double translateX;
        double maxScroll;
        qint64 start;
        qint64 stop;
    };
    // The translation is the scroll less the limit: 110 - 1305.5 = -1195.5. At zoom 0.4 the view
    // spans 2500 units, more than the 2305.5 needed, so both limit and translation are 0.
    const Case cases[] = {
        {"fully scrolled back shows the oldest candle at the left", 1, 1305.5, 0, 1305.5, 0, 90},
        {"a scroll of 110 moves ten slots", 1, 110, -1195.5, 1305.5, 108, 199},
        // 1000 / 2 view pixels are 500 chart units.
        {"zoom 2 halves the view in chart space", 2, 0, -1805.5, 1805.5, 164, 199},
        {"zoom 0.4 shows the whole series", 0.4, 0, 0, 0, 0, 199},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const ChartFrameGeometry frame = laidOutFrame(frameCandles(200), frontPadded(c.zoomX, c.scrollX));
        EXPECT_DOUBLE_EQ(frame.translateX(), c.translateX);
        EXPECT_EQ(frame.maxScrollOffset(), c.maxScroll);
        EXPECT_EQ(frame.startIndex(), c.start);
        EXPECT_EQ(frame.stopIndex(), c.stop);
        EXPECT_DOUBLE_EQ(frame.toChartX(frame.toViewX(123.25)), 123.25);
    }
}

TEST(ChartFrameGeometryTest, ASeriesNarrowerThanTheViewStartsAtTheLeftAndCannotScroll)
{
    const ChartFrameGeometry frame = laidOutFrame(frameCandles(10), frontPadded());

    EXPECT_DOUBLE_EQ(frame.getMinTranslateX(), 0);
    EXPECT_EQ(frame.maxScrollOffset(), 0.0);
    // The translation stays 0 instead of pushing a short series to the right edge, so the first
    // candle's centre is half a slot in.
    EXPECT_DOUBLE_EQ(frame.toViewX(frame.getX(0)), 5.5);
    EXPECT_EQ(frame.stopIndex(), 9);
}

TEST(ChartFrameGeometryTest, AnAbsentOrEmptySeriesLaysOutPanesButNoScroll)
{
    for (const KLineListPtr &candles : {KLineListPtr{}, std::make_shared<KLineList>()}) {
        const ChartFrameGeometry frame = laidOutFrame(candles, frontPadded(1, 40));
        EXPECT_FALSE(frame.hasCandles());
        EXPECT_EQ(frame.itemCount(), 0);
        // The view keeps the offset it had.
        EXPECT_EQ(frame.maxScrollOffset(), std::nullopt);
        EXPECT_DOUBLE_EQ(frame.translateX(), 0);
        EXPECT_EQ(frame.startIndex(), 0);
        EXPECT_EQ(frame.stopIndex(), 0);
        // Panes do not depend on candles: of the 500 between the paddings, two lower panes take
        // 100 each and leave 300.
        EXPECT_EQ(frame.mainRect(), QRectF(0, 30, 1000, 300));
    }
}

TEST(ChartFrameGeometryTest, TwoChartsKeepTheirOwnScrollLimits)
{
    ChartFrameGeometry longer(frameCandles(200), ChartStyle{}, frontPadded());
    // A scroll of 1000 is past this chart's limit of 1650 + 105.5 - 1000 = 755.5. Layout does not
    // clamp it, so the translation turns positive, 244.5.
    ChartFrameGeometry shorter(frameCandles(150), ChartStyle{}, frontPadded(1, 1000));
    // Both frames are laid out before either is checked, so that a limit shared between them would
    // show.
    longer.layout({1000, 550});
    shorter.layout({1000, 550});

    EXPECT_EQ(longer.maxScrollOffset(), 1305.5);
    EXPECT_EQ(shorter.maxScrollOffset(), 755.5);
    // The later layout did not clamp the longer chart's translation.
    EXPECT_DOUBLE_EQ(longer.translateX(), -1305.5);
    EXPECT_DOUBLE_EQ(shorter.translateX(), 1000 - 755.5);
}

TEST(ChartFrameGeometryTest, LowerPanesTakeAFifthEachBelowTheMainPane)
{
    struct Case {
        const char *label;
        bool volHidden;
        SecondaryState first;
        SecondaryState second;
        QRectF main;
        std::optional<QRectF> vol;
        std::optional<QRectF> secondary;
        std::optional<QRectF> secondary2;
    };
    // 550 less 30 above and 20 below leaves 500, and each lower pane takes 100 of it from the
    // bottom up. The first 12 of a lower pane are padding, so its rectangle is 88 high: volume
    // alone runs from 430 + 12 = 442 to 530.
    const Case cases[] = {
        {"no lower pane: the main pane fills the display", true, SecondaryState::NONE, SecondaryState::NONE,
         QRectF(0, 30, 1000, 500), std::nullopt, std::nullopt, std::nullopt},
        {"volume only", false, SecondaryState::NONE, SecondaryState::NONE, QRectF(0, 30, 1000, 400),
         QRectF(0, 442, 1000, 88), std::nullopt, std::nullopt},
        {"all three: the main pane keeps 40 %", false, SecondaryState::MACD, SecondaryState::RSI,
         QRectF(0, 30, 1000, 200), QRectF(0, 242, 1000, 88), QRectF(0, 342, 1000, 88), QRectF(0, 442, 1000, 88)},
        {"only the second sub-chart sits right under the main pane", true, SecondaryState::NONE,
         SecondaryState::KDJ, QRectF(0, 30, 1000, 400), std::nullopt, std::nullopt, QRectF(0, 442, 1000, 88)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ChartViewState view;
        view.volHidden = c.volHidden;
        view.secondaryState = c.first;
        view.secondaryState2 = c.second;
        const ChartFrameGeometry frame = laidOutFrame(frameCandles(3), view);
        EXPECT_DOUBLE_EQ(frame.displayHeight(), 500);
        EXPECT_EQ(frame.mainRect(), c.main);
        EXPECT_EQ(frame.volRect(), c.vol);
        EXPECT_EQ(frame.secondaryRect(), c.secondary);
        EXPECT_EQ(frame.secondaryRect2(), c.secondary2);
    }
}

TEST(ChartFrameGeometryTest, TheStyleSetsSlotPaddingsAndGrid)
{
    ChartStyle style;
    style.candleSpacing = 8;
    style.topPadding = 10;
    style.bottomPadding = 40;
    style.paneTopPadding = 5;
    style.gridRows = 3;
    style.gridColumns = 6;
    ChartViewState view;
    view.secondaryState = SecondaryState::NONE;
    const ChartFrameGeometry frame = laidOutFrame(frameCandles(4), view, {600, 550}, style);

    // Centres lie at (index + 0.5) * spacing, here 2.5 * 8.
    EXPECT_DOUBLE_EQ(frame.getX(2), 20);
    EXPECT_DOUBLE_EQ(frame.dataLen(), 32);
    EXPECT_EQ(frame.gridRows(), 3);
    EXPECT_EQ(frame.gridColumns(), 6);
    EXPECT_DOUBLE_EQ(frame.displayHeight(), 500);
    EXPECT_EQ(frame.mainRect(), QRectF(0, 10, 600, 400));
    // The volume pane's fifth starts at 410; its padding of 5 leaves 95 from 415 down.
    EXPECT_EQ(frame.volRect(), QRectF(0, 415, 600, 95));
}

TEST(ChartFrameGeometryTest, SecondaryHitTestCoversBothSubCharts)
{
    ChartViewState view;
    view.secondaryState2 = SecondaryState::RSI;
    // The sub-charts lie at 342 to 430 and 442 to 530, so y 400 and y 500 test one each.
    const ChartFrameGeometry both = laidOutFrame(frameCandles(3), view);
    view.secondaryState = SecondaryState::NONE;
    view.secondaryState2 = SecondaryState::NONE;
    const ChartFrameGeometry none = laidOutFrame(frameCandles(3), view);

    EXPECT_TRUE(both.isInMainRect({10, 100}));
    EXPECT_FALSE(both.isInSecondaryRect({10, 100}));
    EXPECT_TRUE(both.isInSecondaryRect({10, 400}));
    EXPECT_TRUE(both.isInSecondaryRect({10, 500}));
    // Without sub-charts y 500 falls in the volume pane, which does not count as secondary.
    EXPECT_FALSE(none.isInSecondaryRect({10, 500}));
}

TEST(ChartFrameGeometryTest, TheNearestCandleWinsAndATieGoesToTheLaterOne)
{
    const ChartFrameGeometry frame = laidOutFrame(frameCandles(7), ChartViewState{});
    struct Case {
        double chartX;
        qint64 index;
    };
    // Centres run from 5.5 to 71.5 in steps of 11, so 11 is exactly between candles 0 and 1 and
    // gives 1. An x beyond either end gives the end candle.
    const Case cases[] = {{-50, 0}, {5.5, 0}, {10.9, 0}, {11, 1}, {16.5, 1}, {22, 2},
                          {60.5, 5}, {66, 6}, {500, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chartX);
        EXPECT_EQ(frame.indexOfTranslateX(c.chartX), c.index);
    }
    const ChartFrameGeometry single = laidOutFrame(frameCandles(1), ChartViewState{});
    EXPECT_EQ(single.indexOfTranslateX(900), 0);
}

TEST(ChartFrameGeometryTest, ASelectionIsClampedToTheVisibleCandles)
{
    const ChartFrameGeometry frame = laidOutFrame(frameCandles(200), frontPadded(1, 110));
    ASSERT_EQ(frame.startIndex(), 108);

    // This lookup takes a view x and stays within the visible range: far left gives 108, not
    // candle 0. Half a slot past candle 150 is a tie and goes to 151.
    EXPECT_EQ(frame.calculateSelectedX(-300), 108);
    EXPECT_EQ(frame.calculateSelectedX(frame.toViewX(frame.getX(150))), 150);
    EXPECT_EQ(frame.calculateSelectedX(frame.toViewX(frame.getX(150) + 5.5)), 151);
    EXPECT_EQ(frame.calculateSelectedX(5000), 199);
}

TEST(ChartFrameGeometryTest, ATimeViewportPlacesCandlesByTimeWithoutTranslation)
{
    // Candles at 0, 60, ... 540 s; the window shows 120 s to 480 s.
    const auto candles = frameCandles(10, [](int i, KLineEntity &candle) { candle.time = i * 60000; });
    ChartViewState view = frontPadded(1, 300);
    // The 360 s map onto 1000 - 100 = 900 units, so candle 5 at 300 s stands at 180 / 360 * 900 =
    // 450. The scroll of 300 has no effect.
    view.timeViewport = ChartTimeViewport(120000, 480000, 1, 2);
    const ChartFrameGeometry frame = laidOutFrame(candles, view);

    EXPECT_DOUBLE_EQ(frame.getMinTranslateX(), 0);
    EXPECT_DOUBLE_EQ(frame.translateX(), 0);
    EXPECT_DOUBLE_EQ(frame.getX(2), 0);
    EXPECT_DOUBLE_EQ(frame.getX(8), 900);
    EXPECT_DOUBLE_EQ(frame.getX(5), 450);
    // One candle before the one nearest the left edge.
    EXPECT_EQ(frame.startIndex(), 1);
    // Candle 9 stands at 1050, past the right edge, and still belongs to the range.
    EXPECT_EQ(frame.stopIndex(), 9);
}

TEST(ChartFrameGeometryTest, ATimeViewportNeverStartsBeforeTheFirstCandleAndMapsOntoAtLeastOneUnit)
{
    const auto candles = frameCandles(3, [](int i, KLineEntity &candle) { candle.time = i * 1000; });
    ChartViewState view;
    // 100 - 99.5 leaves half a unit, which is raised to 1, so the window's end maps to 1 and its
    // middle to 0.5.
    view.xFrontPadding = 99.5;
    view.timeViewport = ChartTimeViewport(0, 2000, 1, 2);
    const ChartFrameGeometry frame = laidOutFrame(candles, view, {100, 550});

    EXPECT_DOUBLE_EQ(frame.getX(1), 0.5);
    EXPECT_DOUBLE_EQ(frame.getX(2), 1);
    // One candle before the left edge would be index -1 here, so the range is held at 0.
    EXPECT_EQ(frame.startIndex(), 0);
    EXPECT_EQ(frame.stopIndex(), 2);
}

TEST(ChartFrameGeometryTest, TheDatePatternFollowsTheSpacingOfTheFirstTwoCandles)
{
    const QStringList full{u"yyyy"_s, u"-"_s, u"mm"_s, u"-"_s, u"dd"_s, u" "_s, u"HH"_s, u":"_s, u"nn"_s};
    const QStringList minutes{u"mm"_s, u"-"_s, u"dd"_s, u" "_s, u"HH"_s, u":"_s, u"nn"_s};
    const QStringList days{u"yy"_s, u"-"_s, u"mm"_s, u"-"_s, u"dd"_s};
    const QStringList months{u"yy"_s, u"-"_s, u"mm"_s};
    struct Case {
        const char *label;
        int count;
        qint64 spacingMs;
        QStringList formats;
    };
    // Below a day the pattern keeps the time of day, from exactly a day only the date, and from
    // exactly 28 days, the shortest month, only year and month. With fewer than two candles there
    // is no spacing to go by, and the full pattern is used.
    const Case cases[] = {
        {"no candle", 0, 0, full},
        {"a single candle", 1, 0, full},
        {"one minute", 2, 60000, minutes},
        {"just under a day", 2, 86399999, minutes},
        {"exactly a day", 2, 86400000, days},
        {"just under 28 days", 2, 2419199999, days},
        {"exactly 28 days", 2, 2419200000, months},
        {"a month", 3, 2678400000, months},
        {"backwards times count as short", 2, -86400000, minutes},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const auto candles =
            frameCandles(c.count, [&c](int i, KLineEntity &candle) { candle.time = 1704067200000 + i * c.spacingMs; });
        const ChartFrameGeometry frame(candles, ChartStyle{}, ChartViewState{});
        EXPECT_EQ(frame.formats(), c.formats);
    }
    ChartStyle style;
    // Minute candles would give the minute pattern, but one set in the style wins.
    style.dateTimeFormat = QStringList{u"HH"_s, u":"_s, u"nn"_s, u":"_s, u"ss"_s};
    const ChartFrameGeometry styled(frameCandles(2), style, ChartViewState{});
    EXPECT_EQ(styled.formats(), *style.dateTimeFormat);
}

TEST(ChartFrameGeometryTest, ASelectionShowsOnLongPressOrOnATapThatShowsTheInfo)
{
    struct Case {
        bool longPress;
        bool tapShowsInfo;
        bool onTap;
        bool shown;
    };
    // A tap and the info setting count only together, while a long press is enough by itself.
    const Case cases[] = {{false, false, false, false}, {true, false, false, true}, {false, true, false, false},
                          {false, false, true, false},  {false, true, true, true}};
    for (const Case &c : cases) {
        ChartViewState view;
        view.isLongPress = c.longPress;
        view.isTapShowInfoDialog = c.tapShowsInfo;
        view.isOnTap = c.onTap;
        EXPECT_EQ(view.selectionShown(), c.shown) << c.longPress << c.tapShowsInfo << c.onTap;
    }
}

} // namespace
} // namespace tavrin
