/*
 * Drives a real-time chart by hand and looks at the frames it asks its builder for. The recorder
 * keeps the samples and viewport of each build, while two virtual clocks stand in for real time:
 * one gives the chart its present, the other moves the display frames. Tests change fields, step
 * both clocks through frameAfter, then read the last recorded frame or the chart's motion.
 */
#include "app/widgets/chart/financial_realtime_chart.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/chart/test_animation_driver.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

std::shared_ptr<KLineEntity> sample(qint64 time, double close)
{
    return std::make_shared<KLineEntity>(KLineEntity::fromCustom(time, close, close, close, close, 0));
}

class FinancialRealtimeChartTest : public ::testing::Test {
protected:
    struct Frame {
        KLineList samples;
        ChartTimeViewport viewport;
    };

    FinancialRealtimeChartBuilder recorder()
    {
        return [this](const KLineList &samples, const ChartTimeViewport &viewport) {
            // The list is copied but its entries are shared pointers, so a recorded frame keeps
            // its own length and order, not its own copies of the samples.
            built_.push_back({samples, viewport});
            // One chart updated in place, owned by the view it is shown in.
            if (!canvas_)
                canvas_ = new QWidget;
            return canvas_.data();
        };
    }

    RealtimeChartClock virtualTime()
    {
        return [this] { return double(clock_.nowMs()); };
    }

    // One display frame, after the clock has moved.
    void frameAfter(std::chrono::milliseconds step)
    {
        // The chart's present moves first, so that a frame fired by the second line already reads
        // the new time. In the other order a frame would show the time of the step before.
        clock_.advanceBy(step);
        frames_.advanceBy(step.count());
    }

    VirtualClock clock_;
    TestAnimationDriver frames_;
    // Turns null by itself when the widget is deleted, which lets the recorder build a new one
    // instead of returning a dangling pointer.
    QPointer<QWidget> canvas_;
    std::vector<Frame> built_;
    const qint64 t0 = VirtualClock::defaultStartMs;
};

TEST_F(FinancialRealtimeChartTest, LiveFramesSlideTheWindowWithTheClockAndGlideThePrice)
{
    FinancialRealtimeChart chart({.samples = {sample(t0, 100.0)}, .windowSeconds = 8}, recorder(), nullptr,
                                 virtualTime());
    ASSERT_EQ(built_.size(), 1u);
    EXPECT_EQ(chart.chart(), canvas_.data());
    EXPECT_EQ(built_.back().viewport.endTime(), double(t0));
    // The window ends at the present and reaches back 8 s, so it starts at t0 - 8000.
    EXPECT_EQ(built_.back().viewport.startTime(), double(t0 - 8000));
    EXPECT_TRUE(chart.isTicking());

    chart.setFields({.samples = {sample(t0, 100.0), sample(t0 + 500, 100.05)}, .windowSeconds = 8});
    const int before = chart.frames();
    // 40 steps of 16 ms move the present to t0 + 640, past the second sample at t0 + 500. The line
    // therefore gets a third point at the present.
    for (int i = 0; i < 40; ++i)
        frameAfter(16ms);
    EXPECT_GE(chart.frames(), before + 39);
    // A reference into the vector: it holds only as long as no further frame is recorded, so take
    // it after the last step.
    const Frame &last = built_.back();
    EXPECT_EQ(last.viewport.endTime(), double(clock_.nowMs()));
    // The line reaches the present at the glided price.
    ASSERT_EQ(last.samples.size(), 3u);
    EXPECT_EQ(last.samples.back()->time, clock_.nowMs());
    EXPECT_NEAR(last.samples.back()->close, 100.05, 1e-9);
}

TEST_F(FinancialRealtimeChartTest, AHeldClockTakesANewTargetWithoutShowingIt)
{
    FinancialRealtimeChart chart({.samples = {sample(t0, 100.0)}, .live = false}, recorder(), nullptr,
                                 virtualTime());
    EXPECT_FALSE(chart.isTicking());
    clock_.advanceBy(1000ms);
    chart.setFields({.samples = {sample(t0, 100.0), sample(t0 + 1000, 100.05)}, .live = false});
    // The clock stands at t0 + 1000, yet the held motion stays at t0 and at price 100.0; only the
    // target moves to 100.05.
    EXPECT_EQ(*chart.motion().now(), double(t0));
    EXPECT_EQ(*chart.motion().targetPrice(), 100.05);
    EXPECT_EQ(*chart.motion().price(), 100.0);
    const int held = chart.frames();
    frameAfter(16ms);
    EXPECT_EQ(chart.frames(), held);

    chart.setFields({.samples = {sample(t0, 100.0), sample(t0 + 1000, 100.05)}, .live = true});
    EXPECT_TRUE(chart.isTicking());
    // One long step is enough: after 600 ms the glide has reached its target.
    frameAfter(600ms);
    EXPECT_NEAR(*chart.motion().price(), 100.05, 1e-9);
}

TEST_F(FinancialRealtimeChartTest, ANewlyBuiltChartReplacesThePreviousOne)
{
    QPointer<QWidget> first;
    FinancialRealtimeChart chart(
        {.samples = {sample(t0, 100.0)}},
        [&first](const KLineList &, const ChartTimeViewport &) -> QWidget * {
            auto *built = new QWidget;
            if (!first)
                first = built;
            return built;
        },
        nullptr, virtualTime());
    ASSERT_TRUE(first);
    EXPECT_EQ(chart.chart(), first.data());
    frameAfter(16ms);
    EXPECT_NE(chart.chart(), first.data());
    EXPECT_EQ(chart.chart()->parentWidget(), &chart);
    // No event loop runs in this test, so pending deferred deletions happen only when sent by
    // hand. The tracked pointer must read null afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
}

} // namespace
} // namespace tavrin
