/*
 * Checks how a chart widget turns drags, flings, wheel notches and trackpad pinches into a scroll
 * offset and a zoom. The tests build a chart from the fixture's inputs, paint a frame, send events
 * with chosen timestamps and read the widget's state back. Painting is part of the order: limits
 * are read after a paint, and chart-space positions come from the last painted frame. Flings are
 * played by stepping the fixture's animation driver, while requests for more candles collect in
 * one vector that the cases of a test share.
 */
#include "candlegraph/view/k_chart_widget.h"

#include "candlegraph/view/chart_fling.h"
#include "k_chart_test_support.h"

#include <gtest/gtest.h>

#include <QNativeGestureEvent>
#include <QPointingDevice>

#include <cmath>
#include <vector>

namespace tavrin {
namespace {

using test::chartInputs;
using test::drag;
using test::paintFrame;
using test::sendWheel;
using test::shownChart;

// A drag of dx that rests before its release, so that it leaves at speed
// 0 and the fling stays where the drag ended.
void dragAndRest(KChartWidget &chart, double dx)
{
    test::sendMouse(chart, QEvent::MouseButtonPress, {300, 200}, 0);
    test::sendMouse(chart, QEvent::MouseMove, {300 + dx, 200}, 500);
    test::sendMouse(chart, QEvent::MouseButtonRelease, {300 + dx, 200}, 2000);
}

// The chart-space x that view x lies over in the chart's last frame.
double chartXAt(const KChartWidget &chart, double viewX)
{
    // Answers for the last painted frame, so a caller must paint again after a zoom or scroll or
    // it gets a position in the old view.
    return chart.painter()->frame().toChartX(viewX);
}

class KChartWidgetScrollTest : public testing::Test {
protected:
    KChartInputs inputs(int count)
    {
        KChartInputs in = chartInputs(count);
        // The callback holds this, so a chart must not outlive the fixture; the tests keep theirs
        // in local variables. True stands for the newest end, false for the oldest.
        in.onLoadMore = [this](bool newest) { loadMore.push_back(newest); };
        return in;
    }
    // Runs the fling to its end in animation time.
    void finishFling()
    {
        // A fling is half done after 300 ms (see AFlingDeceleratesToItsTarget), so it takes 600 ms
        // and seven steps of 100 ms run past its end.
        for (int i = 0; i < 7; ++i)
            driver.advanceBy(100);
    }

    test::SteppedAnimationDriver driver;
    std::vector<bool> loadMore;
};

TEST_F(KChartWidgetScrollTest, DragsScrollWithinTheSeriesLimit)
{
    auto chart = shownChart(inputs(200));
    paintFrame(*chart);
    ASSERT_DOUBLE_EQ(chart->maxScrollOffset(), 1305.5);

    // 30 px right at zoom 1 shows 30 chart units of older candles.
    test::sendMouse(*chart, QEvent::MouseButtonPress, {300, 200}, 0);
    test::sendMouse(*chart, QEvent::MouseMove, {330, 200}, 500);
    EXPECT_DOUBLE_EQ(chart->scrollX(), 30);
    EXPECT_TRUE(chart->isDragging());
    // Far past the oldest end the drag stops at the limit.
    test::sendMouse(*chart, QEvent::MouseMove, {3300, 200}, 510);
    // The pointer is now 3000 px right of the press, so without the limit the scroll would be
    // 3000.
    EXPECT_DOUBLE_EQ(chart->scrollX(), 1305.5);
    // And back past the newest end at 0.
    test::sendMouse(*chart, QEvent::MouseMove, {-3000, 200}, 520);
    EXPECT_DOUBLE_EQ(chart->scrollX(), 0);
    EXPECT_TRUE(loadMore.empty()) << "drags alone never page";
}

TEST_F(KChartWidgetScrollTest, AFlingDeceleratesToItsTarget)
{
    auto chart = shownChart(inputs(200));
    paintFrame(*chart);
    // 200 px in the last 100 ms: 2000 px/s, half of it as fling distance.
    drag(*chart, 300, 20, 10);
    // Ten steps of 20 px make the 200. No animation time has passed, so the released fling has
    // added nothing yet.
    ASSERT_DOUBLE_EQ(chart->scrollX(), 200);

    driver.advanceBy(300);
    // 300 ms is half of the fling's time, and its distance is 2000 / 2 = 1000 on top of the 200
    // dragged. The target of 1200 is below the limit of 1305.5, so this fling ends without asking
    // for more candles.
    EXPECT_NEAR(chart->scrollX(), 200 + 1000 * ChartFling::curve(0.5), 1e-6);
    // A running fling still counts as dragging; the flag drops once it has ended.
    EXPECT_TRUE(chart->isDragging());
    finishFling();
    EXPECT_DOUBLE_EQ(chart->scrollX(), 1200);
    EXPECT_FALSE(chart->isDragging());
    EXPECT_TRUE(loadMore.empty());
}

TEST_F(KChartWidgetScrollTest, AFlingPastAnEndStopsThereAndPagesOnce)
{
    struct Case {
        const char *label;
        double startScroll;
        double dx;
        double endScroll;
        bool newest;
    };
    // Both drags cover 10 * 40 = 400 px in 100 ms, which is 4000 px/s and a fling of 2000. From
    // 600 the first is released at 1000 and aims for 3000, beyond 1305.5; the second is released
    // at 200 and aims for -1800, below 0.
    const Case cases[] = {
        {"towards older candles", 600, 40, 1305.5, false},
        {"towards newer candles", 600, -40, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        loadMore.clear();
        auto chart = shownChart(inputs(200));
        paintFrame(*chart);
        dragAndRest(*chart, c.startScroll);
        finishFling();
        // Coming to rest between the two ends asks for nothing, so whatever is recorded later
        // comes from the second drag.
        ASSERT_TRUE(loadMore.empty());
        ASSERT_DOUBLE_EQ(chart->scrollX(), c.startScroll);
        drag(*chart, 500, c.dx, 10, 5000);
        for (int i = 0; i < 7; ++i) {
            driver.advanceBy(100);
            paintFrame(*chart);
        }
        EXPECT_DOUBLE_EQ(chart->scrollX(), c.endScroll);
        // Comparing the whole vector checks both the end that was reached and that it was reported
        // a single time over all seven steps.
        EXPECT_EQ(loadMore, std::vector<bool>{c.newest});
        EXPECT_FALSE(chart->isDragging());
    }
}

TEST_F(KChartWidgetScrollTest, AReleaseAtAnEndPagesEvenWithoutSpeed)
{
    auto chart = shownChart(inputs(200));
    paintFrame(*chart);
    // A drag towards newer candles that cannot move, held still before
    // its release.
    test::sendMouse(*chart, QEvent::MouseButtonPress, {500, 200}, 0);
    // The scroll is already 0, the newest end, so these 30 px to the left leave it there. The
    // release comes 390 ms later, so no speed is left.
    test::sendMouse(*chart, QEvent::MouseMove, {470, 200}, 10);
    test::sendMouse(*chart, QEvent::MouseButtonRelease, {470, 200}, 400);
    EXPECT_EQ(loadMore, std::vector<bool>{true}) << "released at the newest end";
    finishFling();
    // The request came with the release; letting animation time pass must not add a second one.
    EXPECT_EQ(loadMore, std::vector<bool>{true});
}

TEST_F(KChartWidgetScrollTest, TwoChartsKeepTheirOwnLimits)
{
    auto wide = shownChart(inputs(200));
    auto narrow = shownChart(inputs(50));
    // Both charts are painted before either limit is read, so a limit kept in shared state would
    // show up as the narrow chart's 0 in the wide one.
    paintFrame(*wide);
    paintFrame(*narrow);
    EXPECT_DOUBLE_EQ(wide->maxScrollOffset(), 1305.5);
    EXPECT_DOUBLE_EQ(narrow->maxScrollOffset(), 0);

    test::sendMouse(*wide, QEvent::MouseButtonPress, {300, 200}, 0);
    test::sendMouse(*wide, QEvent::MouseMove, {600, 200}, 500);
    test::sendMouse(*narrow, QEvent::MouseButtonPress, {300, 200}, 0);
    test::sendMouse(*narrow, QEvent::MouseMove, {600, 200}, 500);
    EXPECT_DOUBLE_EQ(wide->scrollX(), 300);
    EXPECT_DOUBLE_EQ(narrow->scrollX(), 0);
}

TEST_F(KChartWidgetScrollTest, AWheelNotchZoomsAroundThePointer)
{
    auto chart = shownChart(inputs(200));
    paintFrame(*chart);
    // 400 lies well inside the range from 0 to 1305.5, which leaves the scroll room to shift both
    // ways while the point under the pointer stays put. Near an end the limit could get in the
    // way.
    dragAndRest(*chart, 400);
    finishFling();
    ASSERT_DOUBLE_EQ(chart->scrollX(), 400);
    paintFrame(*chart);
    const double under = chartXAt(*chart, 700);

    // A notch towards the user scrolls down by 100: out by e^-0.1.
    EXPECT_TRUE(sendWheel(*chart, 700, -1));
    EXPECT_DOUBLE_EQ(chart->zoomX(), std::exp(-0.1));
    paintFrame(*chart);
    EXPECT_NEAR(chartXAt(*chart, 700), under, 1e-9);
    // Two notches away zoom in by e^0.2 in all.
    EXPECT_TRUE(sendWheel(*chart, 700, 2));
    // The exponents add up: -0.1 from the first notch and 0.2 from these two give 0.1.
    EXPECT_NEAR(chart->zoomX(), std::exp(0.1), 1e-12);
    paintFrame(*chart);
    EXPECT_NEAR(chartXAt(*chart, 700), under, 1e-9);
}

TEST_F(KChartWidgetScrollTest, TheZoomStaysWithinItsBoundsAndTheClaimedWheelChangesNothingThere)
{
    auto chart = shownChart(inputs(200));
    paintFrame(*chart);
    // Eight notches already pass the bound, as e^0.8 is about 2.23, so the rest push against it.
    for (int i = 0; i < 20; ++i)
        sendWheel(*chart, 500, 1);
    EXPECT_DOUBLE_EQ(chart->zoomX(), 2.2);
    // Zooming around the pointer also moves the scroll, so at the bound both must hold still.
    const double scroll = chart->scrollX();
    EXPECT_TRUE(sendWheel(*chart, 500, 1)) << "still claimed";
    EXPECT_DOUBLE_EQ(chart->zoomX(), 2.2);
    EXPECT_DOUBLE_EQ(chart->scrollX(), scroll);
    // From 2.2 down to 0.5 takes 15 notches, as ln(4.4) is about 1.48; the other 25 test the lower
    // bound.
    for (int i = 0; i < 40; ++i)
        sendWheel(*chart, 500, -1);
    EXPECT_DOUBLE_EQ(chart->zoomX(), 0.5);
}

TEST_F(KChartWidgetScrollTest, TheWheelPassesOnWhenItMayNotZoom)
{
    struct Case {
        const char *label;
        void (*change)(KChartInputs &);
    };
    const Case cases[] = {
        {"wheel zoom off", [](KChartInputs &in) { in.mouseWheelZoom = false; }},
        {"scaling off", [](KChartInputs &in) { in.canScale = false; }},
        {"no candles", [](KChartInputs &in) { in.candles = std::make_shared<KLineList>(); }},
        {"no series", [](KChartInputs &in) { in.candles = nullptr; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        KChartInputs in = inputs(200);
        c.change(in);
        auto chart = shownChart(std::move(in));
        paintFrame(*chart);
        // False means that the chart left the event unaccepted, so a parent could still use it to
        // scroll.
        EXPECT_FALSE(sendWheel(*chart, 500, 1));
        EXPECT_DOUBLE_EQ(chart->zoomX(), 1);
    }
    // With gestures off the wheel still zooms.
    KChartInputs off = inputs(200);
    off.gesturesEnabled = false;
    auto chart = shownChart(std::move(off));
    paintFrame(*chart);
    EXPECT_TRUE(sendWheel(*chart, 500, 1));
    EXPECT_GT(chart->zoomX(), 1);
    // The zoom around x 500 may have moved the scroll itself, so the drag is compared with this
    // value and not with 0.
    const double zoomedScroll = chart->scrollX();
    drag(*chart, 300, 20, 10);
    EXPECT_DOUBLE_EQ(chart->scrollX(), zoomedScroll) << "but drags do nothing";
}

// A trackpad pinch step: value is the change of scale.
void sendPinch(KChartWidget &chart, Qt::NativeGestureType type, double value = 0)
{
    QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, {500, 200}, {500, 200},
                              chart.mapToGlobal(QPointF(500, 200)), value, {});
    // sendEvent delivers before it returns, so the event can live on the stack and callers can
    // check the zoom at once.
    QApplication::sendEvent(&chart, &event);
}

TEST_F(KChartWidgetScrollTest, PinchesScaleFromTheLastZoomWithinTheBounds)
{
    auto chart = shownChart(inputs(200));
    paintFrame(*chart);
    sendPinch(*chart, Qt::BeginNativeGesture);
    sendPinch(*chart, Qt::ZoomNativeGesture, 0.5);
    EXPECT_DOUBLE_EQ(chart->zoomX(), 1.5);
    EXPECT_DOUBLE_EQ(chart->scrollX(), 0) << "a pinch does not scroll";
    sendPinch(*chart, Qt::ZoomNativeGesture, 0.5);
    // Steps multiply: 1 * 1.5 * 1.5 = 2.25, cut to 2.2. Adding them up would give 2, inside the
    // bounds.
    EXPECT_DOUBLE_EQ(chart->zoomX(), 2.2);
    sendPinch(*chart, Qt::EndNativeGesture);
    // The next pinch starts from where the last one ended.
    sendPinch(*chart, Qt::BeginNativeGesture);
    sendPinch(*chart, Qt::ZoomNativeGesture, -0.5);
    // Half of the bounded 2.2 is 1.1; a base of the uncut 2.25 would give 1.125.
    EXPECT_DOUBLE_EQ(chart->zoomX(), 1.1);
    sendPinch(*chart, Qt::EndNativeGesture);
    // A wheel zoom is the base of the next pinch too.
    sendWheel(*chart, 500, 1);
    const double wheeled = chart->zoomX();
    sendPinch(*chart, Qt::BeginNativeGesture);
    sendPinch(*chart, Qt::ZoomNativeGesture, 0.25);
    EXPECT_DOUBLE_EQ(chart->zoomX(), wheeled * 1.25);
    sendPinch(*chart, Qt::EndNativeGesture);

    // Pinches scale nothing during a drag or when scaling is off.
    test::sendMouse(*chart, QEvent::MouseButtonPress, {300, 200}, 0);
    // The button stays down through the whole pinch below, which is what makes the chart ignore
    // it.
    test::sendMouse(*chart, QEvent::MouseMove, {340, 200}, 10);
    sendPinch(*chart, Qt::BeginNativeGesture);
    sendPinch(*chart, Qt::ZoomNativeGesture, 0.5);
    EXPECT_DOUBLE_EQ(chart->zoomX(), wheeled * 1.25);
    sendPinch(*chart, Qt::EndNativeGesture);
    test::sendMouse(*chart, QEvent::MouseButtonRelease, {340, 200}, 900);
    // Lets any fling end first, so that the last check depends on canScale alone.
    finishFling();
    KChartInputs fixed = inputs(200);
    fixed.canScale = false;
    chart->setInputs(std::move(fixed));
    sendPinch(*chart, Qt::BeginNativeGesture);
    sendPinch(*chart, Qt::ZoomNativeGesture, 0.5);
    EXPECT_DOUBLE_EQ(chart->zoomX(), wheeled * 1.25);
}

TEST_F(KChartWidgetScrollTest, ATimeViewportPaintsAtScaleOneAndNoScroll)
{
    KChartInputs in = inputs(200);
    in.timeViewport = ChartTimeViewport(1704067200000, 1704067200000 + 200 * 60000, 0, 20);
    auto chart = shownChart(std::move(in));
    paintFrame(*chart);
    for (int i = 0; i < 3; ++i)
        sendWheel(*chart, 500, 1);
    paintFrame(*chart);
    EXPECT_GT(chart->zoomX(), 1);
    // The widget keeps its own zoom, here about e^0.3 = 1.35 after three notches, but the painted
    // view must not take it over.
    EXPECT_DOUBLE_EQ(chart->painter()->frame().view().zoomX, 1);
    EXPECT_DOUBLE_EQ(chart->painter()->frame().view().scrollX, 0);
}

TEST_F(KChartWidgetScrollTest, AnEmptyListResetsZoomAndScroll)
{
    auto chart = shownChart(inputs(200));
    paintFrame(*chart);
    // The drag is released at speed and no animation time passes, so the list is emptied with
    // scroll, zoom and a fling target all set.
    drag(*chart, 300, 20, 10);
    sendWheel(*chart, 500, 1);
    ASSERT_NE(chart->zoomX(), 1);
    KChartInputs empty = inputs(0);
    chart->setInputs(std::move(empty));
    paintFrame(*chart);
    EXPECT_DOUBLE_EQ(chart->zoomX(), 1);
    EXPECT_DOUBLE_EQ(chart->scrollX(), 0);
    EXPECT_DOUBLE_EQ(chart->selectX(), 0);
}

} // namespace
} // namespace tavrin
