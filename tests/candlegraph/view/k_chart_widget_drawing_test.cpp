/*
 * Sends synthetic mouse events to a shown KChartWidget and checks what reaches the draw
 * controller, the selection callback and the painter. Taps act as soon as their events are
 * delivered, while hover anchors and hovered markers are read after a further paintFrame. The last
 * test swaps inputs instead and compares buffer addresses to see that the marker list is shared.
 */
#include "candlegraph/view/k_chart_widget.h"

#include "app/utils/clock/virtual_clock.h"
#include "k_chart_test_support.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::paintFrame;
using test::sendMouse;
using test::shownChart;

// The selection callback captures this fixture, so a chart must not outlive it; the tests hold
// theirs in local variables, which are destroyed first.
class KChartWidgetDrawingTest : public testing::Test {
protected:
    std::unique_ptr<KChartWidget> chartWithTool(ChartDrawTool tool)
    {
        KChartInputs in = test::chartInputs(200);
        in.isTapShowInfoDialog = true;
        in.drawController = controller;
        // Counts every report whatever candle it carries, so a report without a candle would show
        // up as well.
        in.onSelectedChanged = [this](std::shared_ptr<const KLineEntity>) { ++selections; };
        controller->setTool(tool);
        auto chart = shownChart(std::move(in));
        // The tests ask painter() for anchors right away, so a first frame has to be painted
        // before the chart is handed out.
        paintFrame(*chart);
        return chart;
    }
    static void tap(KChartWidget &chart, QPointF point)
    {
        // The times 0 and 20 are event timestamps only. The virtual clock stands still between
        // press and release, so no long press can fall due during a tap.
        sendMouse(chart, QEvent::MouseButtonPress, point, 0);
        sendMouse(chart, QEvent::MouseButtonRelease, point, 20);
    }
    // The empty button set matters: sendMouse defaults to the left button held, which would make
    // this move part of a drag.
    static void hover(KChartWidget &chart, QPointF point) { sendMouse(chart, QEvent::MouseMove, point, 0, {}); }

    VirtualClock clock;
    // Declared after clock, so it is set up once the clock exists and is undone before the clock
    // is destroyed.
    Clock::Override useClock{clock};
    std::shared_ptr<ChartDrawController> controller = std::make_shared<ChartDrawController>();
    int selections = 0;
};

TEST_F(KChartWidgetDrawingTest, WithAToolTapsInTheMainPaneDrawAndSelectNothing)
{
    auto chart = chartWithTool(ChartDrawTool::horizontalLine);
    // Taken from the painter before the tap, as the chart position that the same pixel should give
    // the drawing.
    const std::optional<ChartDrawAnchor> anchor = chart->painter()->createDrawAnchor({400, 150});
    ASSERT_TRUE(anchor);
    tap(*chart, {400, 150});
    ASSERT_EQ(controller->drawings().size(), 1u);
    EXPECT_EQ(controller->drawings()[0].start, *anchor);
    EXPECT_FALSE(chart->isOnTap());
    // In the date band the tap does nothing at all.
    tap(*chart, {400, 545});
    EXPECT_EQ(controller->drawings().size(), 1u);
    // A long press selects nothing either.
    sendMouse(*chart, QEvent::MouseButtonPress, {300, 150}, 0);
    // The delay has to pass while the button is still down. Moving the virtual clock does this
    // without a real wait; the event times 600 and 700 do not advance it.
    clock.advanceBy(KChartWidget::longPressDelay);
    sendMouse(*chart, QEvent::MouseMove, {320, 160}, 600);
    EXPECT_FALSE(chart->isLongPress());
    sendMouse(*chart, QEvent::MouseButtonRelease, {320, 160}, 700);
    EXPECT_EQ(selections, 0);
    // The next frame shows the drawing.
    paintFrame(*chart);
    // Still the one line from the first tap: neither the date band nor the release after the long
    // press has added another.
    EXPECT_EQ(controller->drawings().size(), 1u);
}

TEST_F(KChartWidgetDrawingTest, WithoutAToolTapsSelectAgainAfterTheToolIsDropped)
{
    auto chart = chartWithTool(ChartDrawTool::verticalLine);
    // Changed on the controller alone, without new inputs, so the chart has to learn of it from
    // there.
    controller->setTool(ChartDrawTool::none);
    paintFrame(*chart);
    tap(*chart, {400, 150});
    EXPECT_TRUE(controller->drawings().empty());
    EXPECT_TRUE(chart->isOnTap());
    EXPECT_EQ(selections, 1);
}

TEST_F(KChartWidgetDrawingTest, TheHoverAnchorReachesTheControllerOncePerFrame)
{
    auto chart = chartWithTool(ChartDrawTool::trendLine);
    hover(*chart, {300, 150});
    hover(*chart, {500, 180});
    EXPECT_FALSE(controller->hoverAnchor()) << "it waits for the next frame";
    int notified = 0;
    // Subscribed after both hovers so that only the frame's own notifications count. The counter
    // is declared before the subscription and therefore outlives the callback that refers to it.
    const Subscription counting = controller->changed().subscribe([&notified] { ++notified; });
    paintFrame(*chart);
    ASSERT_TRUE(controller->hoverAnchor());
    EXPECT_EQ(*controller->hoverAnchor(), *chart->painter()->createDrawAnchor({500, 180}));
    EXPECT_EQ(notified, 1) << "only the last anchor before the frame";

    // Leaving the pane (here: into the date band) clears it.
    hover(*chart, {500, 545});
    paintFrame(*chart);
    EXPECT_FALSE(controller->hoverAnchor());
}

TEST_F(KChartWidgetDrawingTest, TheViewFollowsOnlyItsCurrentController)
{
    auto chart = chartWithTool(ChartDrawTool::none);
    // The chart listens even while no tool is set; otherwise a tool chosen later would go
    // unnoticed.
    EXPECT_EQ(controller->changed().listenerCount(), 1u);
    auto other = std::make_shared<ChartDrawController>();
    KChartInputs in = chart->inputs();
    in.drawController = other;
    chart->setInputs(in);
    EXPECT_EQ(controller->changed().listenerCount(), 0u);
    EXPECT_EQ(other->changed().listenerCount(), 1u);
    // A change of the new controller's tool reaches the next tap.
    other->setTool(ChartDrawTool::verticalLine);
    paintFrame(*chart);
    tap(*chart, {400, 150});
    EXPECT_EQ(other->drawings().size(), 1u);
    chart.reset();
    EXPECT_EQ(other->changed().listenerCount(), 0u);
    // The view is gone by now, so this change must find no listener that still points to it.
    other->setTool(ChartDrawTool::none);
}

TEST_F(KChartWidgetDrawingTest, HoveringRecordsThePositionOnlyWithTradeMarkers)
{
    KChartInputs in = test::chartInputs(200);
    auto plain = shownChart(in);
    paintFrame(*plain);
    hover(*plain, {300, 150});
    EXPECT_FALSE(plain->hoverPosition());

    ChartTradeMarker marker;
    marker.id = QStringLiteral("fill-1");
    // Takes the time of an existing candle, ten places from the newest end, which is where an
    // unscrolled chart starts.
    marker.time = in.candles->at(190)->time;
    marker.price = 8;
    in.tradeMarkers = {marker};
    auto marked = shownChart(std::move(in));
    paintFrame(*marked);
    const std::optional<QPointF> at = marked->painter()->tradeMarkerOffset(marker);
    ASSERT_TRUE(at);
    hover(*marked, *at);
    // The widget records the position as the event arrives; which marker lies under it is asked of
    // the painter only after the next frame. Leaving, below, follows the same two steps.
    EXPECT_EQ(marked->hoverPosition(), *at);
    paintFrame(*marked);
    const std::optional<ChartTradeMarker> hovered = marked->painter()->hoveredTradeMarker();
    ASSERT_TRUE(hovered);
    EXPECT_EQ(hovered->id, marker.id);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(marked.get(), &leave);
    EXPECT_FALSE(marked->hoverPosition());
    paintFrame(*marked);
    EXPECT_FALSE(marked->painter()->hoveredTradeMarker());
}

// A host that hands its kept marker list with each new input gives the
// painter that list itself: no input and no frame copies a marker.
TEST_F(KChartWidgetDrawingTest, ANewInputOverTheSameKeptMarkersCopiesNone)
{
    KChartInputs in = test::chartInputs(200);
    std::vector<ChartTradeMarker> made;
    for (int i = 0; i < 20; ++i) {
        ChartTradeMarker marker;
        marker.id = QString::number(i);
        // The markers sit on candles 100, 105 and so on up to 195, inside the 200 candles, and
        // their ids equal their indexes.
        marker.time = in.candles->at(std::size_t(100 + i * 5))->time;
        marker.price = 8;
        made.push_back(marker);
    }
    const auto kept = std::make_shared<const std::vector<ChartTradeMarker>>(std::move(made));
    in.tradeMarkers = ChartTradeMarkers(kept);
    auto chart = shownChart(in);
    paintFrame(*chart);
    ASSERT_TRUE(chart->painter());
    // Equal data() pointers mean the same buffer; a copied vector would have an address of its
    // own.
    EXPECT_EQ(chart->painter()->tradeMarkers().given().data(), kept->data());
    for (const double reveal : {0.2, 1.0}) {
        SCOPED_TRACE(reveal);
        KChartInputs next = in;
        next.tradeMarkers = ChartTradeMarkers(kept, {{{QStringLiteral("19"), reveal}}});
        chart->setInputs(std::move(next));
        paintFrame(*chart);
        EXPECT_EQ(chart->inputs().tradeMarkers.given().data(), kept->data());
        EXPECT_EQ(chart->painter()->tradeMarkers().given().data(), kept->data());
        // Index 19 is the marker with id "19". Its reveal comes from the override passed beside
        // the list, which leaves the shared markers themselves untouched.
        EXPECT_EQ(chart->painter()->tradeMarkers()[19].reveal, reveal);
    }
}

} // namespace
} // namespace tavrin
