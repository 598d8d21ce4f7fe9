/*
 * Checks how a chart selects candles by long press, tap, hover and arrow keys, and what the host
 * hears of it. The fixture's inputs record each selection callback, and the tests compare the last
 * one with the candle that the painted frame places under the pointer. Long presses run on a
 * virtual clock that the fixture installs, while mouse events carry timestamps of their own.
 * Frames are painted between steps because the info window's state and the candle lookup are read
 * from a painted chart.
 */
#include "candlegraph/view/k_chart_widget.h"

#include "app/utils/clock/virtual_clock.h"
#include "candlegraph/view/chart_info_window.h"
#include "k_chart_test_support.h"

#include <gtest/gtest.h>

#include <QTest>

#include <vector>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::chartInputs;
using test::paintFrame;
using test::sendMouse;
using test::shownChart;

class KChartWidgetSelectionTest : public testing::Test {
protected:
    KChartInputs inputs(int count)
    {
        KChartInputs in = chartInputs(count);
        // Remembers the list of the latest call, which indexOf searches. A test that compares
        // indices must therefore give its chart this same list.
        candles = in.candles;
        in.onSelectedChanged = [this](std::shared_ptr<const KLineEntity> candle) { heard.push_back(candle); };
        return in;
    }
    // The index of a candle the host heard of; -1 for the end of a
    // selection.
    qint64 indexOf(const std::shared_ptr<const KLineEntity> &candle) const
    {
        // Compares pointers, not prices, so two candles with equal values stay distinct. A null
        // candle matches none and ends as -1.
        for (std::size_t i = 0; i < candles->size(); ++i)
            if (candles->at(i) == candle)
                return static_cast<qint64>(i);
        return -1;
    }
    // -2 means that the host has heard nothing at all, which keeps it apart from the -1 of an
    // ended selection.
    qint64 lastHeard() const { return heard.empty() ? -2 : indexOf(heard.back()); }
    // The candle under view x in the chart's last frame.
    static qint64 candleUnder(const KChartWidget &chart, double x)
    {
        // Uses the scroll and zoom of the last paint, so a chart must be painted before it is
        // asked.
        return chart.painter()->frame().calculateSelectedX(x);
    }
    void longPressAt(KChartWidget &chart, QPointF point)
    {
        // Leaves the button down: the long press lasts until the caller sends the release. The
        // timestamp 0 belongs to the event alone; it is the advance of the clock that lets the
        // delay run out.
        sendMouse(chart, QEvent::MouseButtonPress, point, 0);
        clock.advanceBy(KChartWidget::longPressDelay);
    }

    VirtualClock clock;
    // Must stay below clock: it is built from it, and members are destroyed in reverse order, so
    // the override ends before the clock it refers to.
    Clock::Override useClock{clock};
    std::shared_ptr<const KLineList> candles;
    std::vector<std::shared_ptr<const KLineEntity>> heard;
};

TEST_F(KChartWidgetSelectionTest, ALongPressSelectsAndItsEndClearsTheSelection)
{
    auto chart = shownChart(inputs(200));
    paintFrame(*chart);
    sendMouse(*chart, QEvent::MouseButtonPress, {300, 200}, 0);
    // One millisecond short of the delay and then exactly at it, which pins the boundary without
    // real waiting.
    clock.advanceBy(KChartWidget::longPressDelay - 1ms);
    EXPECT_FALSE(chart->isLongPress());
    clock.advanceBy(1ms);
    ASSERT_TRUE(chart->isLongPress());
    EXPECT_EQ(lastHeard(), candleUnder(*chart, 300));

    // Once the long press holds, moving the pointer changes the selected candle where a plain drag
    // would scroll.
    sendMouse(*chart, QEvent::MouseMove, {620, 240}, 600);
    EXPECT_EQ(lastHeard(), candleUnder(*chart, 620));
    EXPECT_DOUBLE_EQ(chart->scrollX(), 0) << "a long press does not scroll";
    paintFrame(*chart);

    sendMouse(*chart, QEvent::MouseButtonRelease, {620, 240}, 700);
    paintFrame(*chart);
    EXPECT_FALSE(chart->isLongPress());
    EXPECT_EQ(lastHeard(), -1) << "the end of the selection reaches the host as nothing";
}

TEST_F(KChartWidgetSelectionTest, TheInfoWindowShowsTheLongPressedCandleAwayFromIt)
{
    struct Case {
        const char *label;
        double x;
        double panelLeft;
    };
    // The panel is a third of the 1000 px wide chart and keeps 4 px from the edge: 1000 - 333.3 -
    // 4 puts its left side at about 662.7.
    const Case cases[] = {
        {"a selection on the left puts it at the right edge", 200, 1000 - 1000 / 3.0 - 4},
        {"one on the right puts it at the left edge", 800, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        auto chart = shownChart(inputs(200));
        paintFrame(*chart);
        longPressAt(*chart, {c.x, 200});
        paintFrame(*chart);
        const ChartInfoWindow *panel = chart->infoWindow();
        ASSERT_TRUE(panel);
        ASSERT_TRUE(panel->isVisible());
        // Widget positions are whole pixels, so the fraction in 662.7 needs a tolerance of 1.
        EXPECT_NEAR(panel->x(), c.panelLeft, 1);
        EXPECT_EQ(panel->y(), 25);
        EXPECT_EQ(panel->infos().size(), 7) << "the demo candles carry no amount";
        // value() gives a default for a missing entry, so a shorter list fails this check instead
        // of reading out of range.
        EXPECT_EQ(panel->infos().value(4), QStringLiteral("8.00"));
        sendMouse(*chart, QEvent::MouseButtonRelease, {c.x, 200}, 900);
        paintFrame(*chart);
        // The same panel pointer is used after the release: the window is hidden, not destroyed.
        EXPECT_FALSE(panel->isVisible());
    }
}

TEST_F(KChartWidgetSelectionTest, TheInfoWindowNeverShowsInLineModeOrWhenNotAskedFor)
{
    KChartInputs line = inputs(200);
    line.isLine = true;
    auto lineChart = shownChart(std::move(line));
    paintFrame(*lineChart);
    longPressAt(*lineChart, {300, 200});
    paintFrame(*lineChart);
    ASSERT_TRUE(lineChart->isLongPress());
    // In line mode the window exists but stays hidden, whereas with showInfoDialog off there is
    // none at all and infoWindow() is null.
    ASSERT_TRUE(lineChart->infoWindow());
    EXPECT_FALSE(lineChart->infoWindow()->isVisible());

    KChartInputs none = inputs(200);
    none.showInfoDialog = false;
    auto bare = shownChart(std::move(none));
    EXPECT_EQ(bare->infoWindow(), nullptr);
}

TEST_F(KChartWidgetSelectionTest, ADragEndsATapSelection)
{
    KChartInputs in = inputs(200);
    in.isTapShowInfoDialog = true;
    auto chart = shownChart(std::move(in));
    paintFrame(*chart);
    sendMouse(*chart, QEvent::MouseButtonPress, {400, 200}, 0);
    sendMouse(*chart, QEvent::MouseButtonRelease, {400, 200}, 50);
    ASSERT_TRUE(chart->isOnTap());
    EXPECT_EQ(lastHeard(), candleUnder(*chart, 400));
    paintFrame(*chart);
    EXPECT_TRUE(chart->infoWindow()->isVisible());

    // Three steps of 20 px from the tapped point, with a start time well after the tap's release
    // at 50.
    test::drag(*chart, 400, 20, 3, 1000);
    paintFrame(*chart);
    EXPECT_FALSE(chart->isOnTap());
    EXPECT_EQ(lastHeard(), -1);
    EXPECT_FALSE(chart->infoWindow()->isVisible());
}

TEST_F(KChartWidgetSelectionTest, ArrowKeysWalkTheSelectionWithinTheVisibleCandles)
{
    KChartInputs in = inputs(200);
    in.isTapShowInfoDialog = true;
    auto chart = shownChart(std::move(in));
    paintFrame(*chart);
    // The scroll never changes in this test, so these two bounds hold for all the key presses
    // below.
    const qint64 first = chart->painter()->frame().startIndex();
    const qint64 last = chart->painter()->frame().stopIndex();

    // Before any selection the selection x of 0 is the first visible one.
    QTest::keyClick(chart.get(), Qt::Key_Right);
    EXPECT_EQ(lastHeard(), first + 1);
    EXPECT_TRUE(chart->isOnTap());
    paintFrame(*chart);
    QTest::keyClick(chart.get(), Qt::Key_Left);
    // The first press goes back from first + 1 to first; the second has nowhere to go and must
    // stay there.
    QTest::keyClick(chart.get(), Qt::Key_Left);
    EXPECT_EQ(lastHeard(), first) << "never a hidden candle";
    paintFrame(*chart);
    QTest::keyClick(chart.get(), Qt::Key_Left);
    EXPECT_EQ(lastHeard(), first);

    // Runs last - first + 3 times. From first, last - first presses reach the last visible candle,
    // so three more push against that end.
    for (qint64 i = first; i <= last + 2; ++i) {
        QTest::keyClick(chart.get(), Qt::Key_Right);
        paintFrame(*chart);
    }
    EXPECT_EQ(lastHeard(), last);
    EXPECT_DOUBLE_EQ(chart->scrollX(), 0) << "keys do not scroll";

    const std::size_t count = heard.size();
    QTest::keyClick(chart.get(), Qt::Key_Up);
    EXPECT_EQ(heard.size(), count) << "other keys select nothing";
}

TEST_F(KChartWidgetSelectionTest, KeysFollowTheHostsMappingAndOnlyWhenAllowed)
{
    struct Case {
        const char *label;
        void (*change)(KChartInputs &);
        bool moves;
    };
    const Case cases[] = {
        {"the host's keys step", [](KChartInputs &in) {
             in.selectionKeyDirection = [](const QKeyEvent &e) -> std::optional<int> {
                 // The explicit optional gives both branches a common type; a bare 1 and nullopt
                 // have none. An empty result means that the key is not one for the selection.
                 return e.key() == Qt::Key_J ? std::optional<int>(1) : std::nullopt;
             };
         },
         true},
        {"not with taps showing nothing", [](KChartInputs &in) { in.isTapShowInfoDialog = false; }, false},
        {"not with gestures off", [](KChartInputs &in) { in.gesturesEnabled = false; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        heard.clear();
        KChartInputs in = inputs(200);
        in.isTapShowInfoDialog = true;
        in.selectionKeyDirection = [](const QKeyEvent &e) -> std::optional<int> {
            return e.key() == Qt::Key_J ? std::optional<int>(1) : std::nullopt;
        };
        // Applied after the settings above, so that a case can switch off what they switched on.
        c.change(in);
        auto chart = shownChart(std::move(in));
        paintFrame(*chart);
        // Right steps the selection under the default mapping, so silence here shows that the
        // host's mapping replaces the default and does not add to it.
        QTest::keyClick(chart.get(), Qt::Key_Right);
        EXPECT_TRUE(heard.empty()) << "the arrows are not the host's keys";
        QTest::keyClick(chart.get(), Qt::Key_J);
        EXPECT_EQ(!heard.empty(), c.moves);
    }
}

TEST_F(KChartWidgetSelectionTest, InLineModeHoverFollowsATap)
{
    KChartInputs in = inputs(200);
    in.isLine = true;
    in.isTapShowInfoDialog = true;
    auto chart = shownChart(std::move(in));
    paintFrame(*chart);
    // NoButton makes this a hover and not a drag.
    sendMouse(*chart, QEvent::MouseMove, {600, 200}, 0, Qt::NoButton);
    EXPECT_TRUE(heard.empty()) << "hover alone selects nothing";

    sendMouse(*chart, QEvent::MouseButtonPress, {400, 200}, 10);
    sendMouse(*chart, QEvent::MouseButtonRelease, {400, 200}, 20);
    sendMouse(*chart, QEvent::MouseMove, {650, 200}, 30, Qt::NoButton);
    EXPECT_DOUBLE_EQ(chart->selectX(), 650);
    EXPECT_EQ(lastHeard(), candleUnder(*chart, 650));
    paintFrame(*chart);
    EXPECT_FALSE(chart->infoWindow()->isVisible());

    // Outside the main pane (in the date band) the selection stays.
    sendMouse(*chart, QEvent::MouseMove, {300, 545}, 40, Qt::NoButton);
    EXPECT_DOUBLE_EQ(chart->selectX(), 650);
}

TEST_F(KChartWidgetSelectionTest, ATapInASubChartTellsTheHost)
{
    // The callback refers to this local, so it is declared before the chart and outlives it.
    int secondaryTaps = 0;
    KChartInputs in = inputs(200);
    in.secondaryState = SecondaryState::MACD;
    in.onSecondaryTap = [&secondaryTaps] { ++secondaryTaps; };
    auto chart = shownChart(std::move(in));
    paintFrame(*chart);
    // There is a sub-chart pane to dereference only because secondaryState is set and a frame has
    // been painted. The rectangle is copied, so later paints cannot change it.
    const QRectF pane = *chart->painter()->frame().secondaryRect();
    sendMouse(*chart, QEvent::MouseButtonPress, pane.center(), 0);
    sendMouse(*chart, QEvent::MouseButtonRelease, pane.center(), 10);
    EXPECT_EQ(secondaryTaps, 1);
    EXPECT_FALSE(chart->isOnTap()) << "a sub-chart tap is no selection";
    sendMouse(*chart, QEvent::MouseButtonPress, {300, 100}, 20);
    sendMouse(*chart, QEvent::MouseButtonRelease, {300, 100}, 30);
    EXPECT_EQ(secondaryTaps, 1);
    EXPECT_TRUE(chart->isOnTap());
}

TEST_F(KChartWidgetSelectionTest, EmptyAndTinyChartsTakeEveryGesture)
{
    struct Case {
        const char *label;
        std::shared_ptr<const KLineList> candles;
        QSize size;
    };
    const Case cases[] = {
        {"no series", nullptr, {1000, 550}},
        {"an empty list", std::make_shared<KLineList>(), {1000, 550}},
        {"one candle", test::frameCandles(1), {1000, 550}},
        {"a window of 3 by 3", test::frameCandles(20), {3, 3}},
        {"a window of no size", test::frameCandles(20), {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        KChartInputs in = inputs(0);
        // Replaces the list from inputs(0) without touching the fixture's own, so indexOf is of no
        // use in this test.
        in.candles = c.candles;
        in.isTapShowInfoDialog = true;
        auto chart = shownChart(std::move(in), c.size);
        paintFrame(*chart);
        test::sendWheel(*chart, 1, 1);
        QTest::keyClick(chart.get(), Qt::Key_Left);
        sendMouse(*chart, QEvent::MouseButtonPress, {1, 1}, 0);
        sendMouse(*chart, QEvent::MouseButtonRelease, {1, 1}, 10);
        longPressAt(*chart, {2, 2});
        sendMouse(*chart, QEvent::MouseMove, {1, 2}, 600);
        paintFrame(*chart);
        sendMouse(*chart, QEvent::MouseButtonRelease, {1, 2}, 700);
        test::drag(*chart, 1, 30, 5, 1000, 1);
        paintFrame(*chart);
        // The scroll must stay between 0 and the limit whatever the gestures did; where the limit
        // is 0, the two checks together pin it to 0.
        EXPECT_GE(chart->scrollX(), 0);
        EXPECT_LE(chart->scrollX(), chart->maxScrollOffset());
    }
}

} // namespace
} // namespace tavrin
