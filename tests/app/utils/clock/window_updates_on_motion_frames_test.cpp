#include "app/utils/clock/window_updates_on_motion_frames.h"

#include "app/utils/clock/frame_ticker.h"
#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <chrono>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// A top-level window as the toolkit drives it: an update posts one update
// request, and no other is posted until that one is served; each request
// served draws the window once.
class RequestingWindow final : public QObject {
public:
    void update()
    {
        if (requestOutstanding_)
            return;
        requestOutstanding_ = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }
    int drawn() const noexcept { return drawn_; }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return QObject::event(event);
        requestOutstanding_ = false;
        ++drawn_;
        return true;
    }

private:
    bool requestOutstanding_ = false;
    int drawn_ = 0;
};

struct UpdateCase {
    const char *name;
    // Something waits for the frames of slow motion.
    bool moving;
    // The window was drawn already in the frame under way.
    bool drawnThisFrame;
    bool drawnAtOnce;
};

class WindowUpdatesOnMotionFramesTest : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(WindowUpdatesOnMotionFramesTest, AnUpdateBetweenMotionFramesJoinsTheNextAndIsDrawnWithItsMotion)
{
    const UpdateCase &c = GetParam();
    VirtualClock clock;
    Clock::Override override(clock);
    RequestingWindow window;
    WindowUpdatesOnMotionFrames::install(window);
    // The motion updates the window on each of its frames once asked to,
    // as a rolling number does while its digits turn.
    bool motionUpdates = false;
    FrameTicker motion([&] {
        if (motionUpdates)
            window.update();
    }, FramePace::slowMotion);
    // Runs the clock a millisecond at a time to the next display frame.
    const auto toNextFrame = [&] {
        const quint64 frame = clock.displayFrame();
        while (clock.displayFrame() == frame)
            clock.advanceBy(1ms);
    };
    if (c.moving) {
        motion.start();
        // To the first frame of the motion, which draws nothing.
        toNextFrame();
        ASSERT_EQ(window.drawn(), 0);
    }
    if (c.drawnThisFrame) {
        window.update();
        clock.runPending();
        ASSERT_EQ(window.drawn(), 1);
    }
    const int before = window.drawn();

    // A view changes between two frames (a quote arrives).
    window.update();
    clock.runPending();
    EXPECT_EQ(window.drawn() - before, c.drawnAtOnce ? 1 : 0);
    if (c.drawnAtOnce)
        return;
    // Not before the next frame of slow motion; there, the change and the
    // motion's own step are drawn in one pass.
    motionUpdates = true;
    const quint64 frame = clock.displayFrame();
    while (clock.displayFrame() == frame) {
        EXPECT_EQ(window.drawn(), before);
        clock.advanceBy(1ms);
    }
    EXPECT_EQ(window.drawn(), before + 1);
    // Later frames of the motion are drawn as they come.
    toNextFrame();
    EXPECT_EQ(window.drawn(), before + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowUpdatesOnMotionFramesTest,
    ::testing::Values(UpdateCase{"NothingMovesFirstOfTheFrame", false, false, true},
                      UpdateCase{"NothingMovesDrawnThisFrame", false, true, true},
                      UpdateCase{"MovingFirstOfTheFrame", true, false, true},
                      UpdateCase{"MovingDrawnThisFrame", true, true, false}),
    [](const ::testing::TestParamInfo<UpdateCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
