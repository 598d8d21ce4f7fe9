/*
 * Steps a virtual clock past a shown placeholder box and reads the phase of its sweep, a fraction
 * from 0 up to 1. The first test checks the phase against elapsed time; the second stops and
 * resumes the sweep in several ways and counts the clock's pending timers to see that no frame is
 * still asked for.
 */
#include "app/widgets/shimmer/shimmer_box.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/chart/view_models/motion_preference.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace tavrin::test {
namespace {

using namespace std::chrono_literals;

class ShimmerBoxTest : public ::testing::Test {
protected:
    // The setting is static and would carry over into later tests, so it is put back even when a
    // failed assertion leaves a test early.
    void TearDown() override { MotionPreference::setReduceMotion(false); }

    // A shown window holding one placeholder box.
    struct Shown {
        std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
        // Owned by the window through its layout; the pointer is good only while the window lives.
        ShimmerBox *box = nullptr;
    };
    static Shown show()
    {
        Shown shown;
        auto *column = new QVBoxLayout(shown.window.get());
        shown.box = new ShimmerBox;
        shown.box->setFixedHeight(90);
        column->addWidget(shown.box);
        shown.window->resize(300, 120);
        shown.window->show();
        return shown;
    }

    // The clock comes before the override that refers to it, and both exist before a test body
    // creates a box.
    VirtualClock clock;
    Clock::Override useClock{clock};
};

// The band crosses a block once every 3 s and starts over at once; it moves
// on slow-motion frames (32 ms), so it may lag its time by one of them.
TEST_F(ShimmerBoxTest, TheBandSweepsOnceEveryThreeSecondsWithNoPause)
{
    struct Case {
        std::chrono::milliseconds shownFor;
        double phase;
    };
    // The phase is the time left over after whole periods, divided by 3000 ms: 7650 ms is two
    // periods and 1650 ms, which gives 0.55.
    const Case cases[] = {
        {0ms, 0}, {750ms, 0.25}, {1500ms, 0.5}, {2990ms, 0.9967}, {3100ms, 0.0333}, {4500ms, 0.5}, {7650ms, 0.55},
    };
    constexpr double oneFrame = 32.0 / Shimmer::periodMs;
    for (const Case &each : cases) {
        SCOPED_TRACE(each.shownFor.count());
        // Each pass makes a new box, so its sweep starts at the clock's present time and not at
        // zero.
        const Shown shown = show();
        ASSERT_TRUE(shown.box->shimmer().isSweeping());
        clock.advanceBy(each.shownFor);
        const double phase = shown.box->shimmer().phase();
        EXPECT_LE(phase, each.phase + 1e-9);
        // One frame is 32 / 3000, about 0.0107, so at 750 ms a phase from 0.2393 to 0.25 passes.
        EXPECT_GE(phase, each.phase - oneFrame - 1e-9);
    }
}

TEST_F(ShimmerBoxTest, AHiddenOrStillPlaceholderAsksForNoFramesAndSweepsAfreshWhenShown)
{
    // Taken before the box exists, so that later counts are compared with what the clock held
    // without it.
    const std::size_t idle = clock.pendingTimers();
    Shown shown = show();
    const Shimmer &shimmer = shown.box->shimmer();
    clock.advanceBy(1000ms);
    // The sweep must be well under way (1000 / 3000, less a frame, is about 0.32), or the zero
    // phase after a stop would prove nothing.
    ASSERT_GT(shimmer.phase(), 0.3);

    struct Case {
        const char *name;
        std::function<void()> stop;
        std::function<void()> resume;
    };
    QWidget *window = shown.window.get();
    // Each stop is paired with the step that undoes it, so the next case again starts from a
    // sweeping box.
    const Case cases[] = {
        {"its window hidden", [window] { window->hide(); }, [window] { window->show(); }},
        {"the box hidden", [&shown] { shown.box->hide(); }, [&shown] { shown.box->show(); }},
        {"motion reduced", [] { MotionPreference::setReduceMotion(true); },
         [] { MotionPreference::setReduceMotion(false); }},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        each.stop();
        EXPECT_FALSE(shimmer.isSweeping());
        // The beat asked for last runs out, and nothing asks for another.
        clock.advanceBy(1000ms);
        EXPECT_EQ(clock.pendingTimers(), idle) << "nothing waits for a frame";
        EXPECT_EQ(shimmer.phase(), 0);

        each.resume();
        EXPECT_TRUE(shimmer.isSweeping());
        EXPECT_EQ(shimmer.phase(), 0) << "a sweep starts at the left edge";
        clock.advanceBy(1500ms);
        EXPECT_NEAR(shimmer.phase(), 0.5, 32.0 / Shimmer::periodMs);
    }
    // This deletes the box too, so the shimmer reference must not be used from here on.
    shown.window.reset();
    clock.advanceBy(100ms);
    EXPECT_EQ(clock.pendingTimers(), idle) << "a placeholder gone asks for nothing";
}

} // namespace
} // namespace tavrin::test
