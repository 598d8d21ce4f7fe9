#pragma once

#include "candlegraph/renderer/frame_test_support.h"
#include "candlegraph/view/k_chart_widget.h"

#include "app/utils/clock/virtual_clock.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace tavrin::test {

// A chart view of count demo candles on a window 1000 wide and 550 high.
inline std::unique_ptr<KChartWidget> shownChart(KChartInputs inputs, QSize size = {1000, 550})
{
    auto chart = std::make_unique<KChartWidget>(std::move(inputs));
    chart->resize(size);
    chart->show();
    // A window of no size is never exposed.
    if (!size.isEmpty()) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    }
    return chart;
}

// How many pixels of two images differ; every one when their sizes do.
inline int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return count;
}

inline KChartInputs chartInputs(int count)
{
    KChartInputs inputs;
    inputs.candles = frameCandles(count);
    inputs.mouseWheelZoom = true;
    inputs.secondaryState = SecondaryState::NONE;
    return inputs;
}

// Paints a frame now and delivers what it sent to the info stream.
inline void paintFrame(KChartWidget &chart)
{
    chart.repaint();
    QCoreApplication::sendPostedEvents();
}

// A pointer event at an event time, as the window system would send it.
inline void sendMouse(KChartWidget &chart, QEvent::Type type, QPointF point, qint64 timeMs,
                      Qt::MouseButtons buttons = Qt::LeftButton)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    if (type == QEvent::MouseButtonRelease)
        buttons = Qt::NoButton;
    QMouseEvent event(type, point, chart.mapToGlobal(point), button, buttons, Qt::NoModifier);
    event.setTimestamp(static_cast<quint64>(timeMs));
    QApplication::sendEvent(&chart, &event);
}

// A horizontal drag from x in steps of dx every 10 ms, released where the
// last step ended; answers the time after the release.
inline qint64 drag(KChartWidget &chart, double x, double dx, int steps, qint64 startMs = 1000, double y = 200)
{
    sendMouse(chart, QEvent::MouseButtonPress, {x, y}, startMs);
    for (int step = 1; step <= steps; ++step)
        sendMouse(chart, QEvent::MouseMove, {x + dx * step, y}, startMs + step * 10);
    const qint64 end = startMs + steps * 10;
    sendMouse(chart, QEvent::MouseButtonRelease, {x + dx * steps, y}, end);
    return end;
}

// One wheel step of notches (positive: away from the user) at x.
inline bool sendWheel(KChartWidget &chart, double x, int notches)
{
    QWheelEvent event({x, 200}, chart.mapToGlobal(QPointF(x, 200)), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&chart, &event);
    return event.isAccepted();
}

// Animation time that moves only when the test says: the current clock is
// a virtual one while this lives.
class SteppedAnimationDriver {
public:
    SteppedAnimationDriver() : onVirtualTime_(clock_) {}

    void advanceBy(qint64 ms) { clock_.advanceBy(std::chrono::milliseconds(ms)); }

private:
    VirtualClock clock_;
    Clock::Override onVirtualTime_;
};

} // namespace tavrin::test
