#include "app/utils/clock/frame_repaint_gate.h"

#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

TEST(FrameRepaintGateTest, RepaintsAtOnceThenFoldsABurstIntoOneRepaintPerFrame)
{
    VirtualClock clock;
    Clock::Override override(clock);
    int repaints = 0;
    FrameRepaintGate gate([&] { ++repaints; });

    gate.request();
    EXPECT_EQ(repaints, 1);
    for (int i = 0; i < 1000; ++i)
        gate.request();
    EXPECT_EQ(repaints, 1);
    EXPECT_TRUE(gate.isPending());
    clock.advanceBy(15ms);
    EXPECT_EQ(repaints, 1);
    clock.advanceBy(1ms);
    EXPECT_EQ(repaints, 2);
    EXPECT_FALSE(gate.isPending());

    // A frame without requests ends quietly; the next request repaints at once.
    clock.advanceBy(16ms);
    EXPECT_EQ(repaints, 2);
    gate.request();
    EXPECT_EQ(repaints, 3);
}

TEST(FrameRepaintGateTest, SteadyRequestsRepaintOncePerFrame)
{
    VirtualClock clock;
    Clock::Override override(clock);
    int repaints = 0;
    FrameRepaintGate gate([&] { ++repaints; });
    // A request every 2 ms from 0 to 158 ms: repaints at 0, 16, ..., 160.
    for (int i = 0; i < 80; ++i) {
        gate.request();
        clock.advanceBy(2ms);
    }
    EXPECT_EQ(repaints, 11);
}

TEST(FrameRepaintGateTest, ARequestFromTheRepaintItselfWaitsForTheNextFrame)
{
    VirtualClock clock;
    Clock::Override override(clock);
    int repaints = 0;
    // An animation of three steps that asks for each next step while painting.
    std::function<void()> ask;
    FrameRepaintGate gate([&] {
        if (++repaints < 3)
            ask();
    });
    ask = [&] { gate.request(); };

    gate.request();
    EXPECT_EQ(repaints, 1);
    EXPECT_TRUE(gate.isPending());
    clock.advanceBy(16ms);
    EXPECT_EQ(repaints, 2);
    clock.advanceBy(16ms);
    EXPECT_EQ(repaints, 3);
    clock.advanceBy(64ms);
    EXPECT_EQ(repaints, 3);
}

TEST(FrameRepaintGateTest, APaintFromElsewhereIsItsFramesRepaint)
{
    VirtualClock clock;
    Clock::Override override(clock);
    int repaints = 0;
    FrameRepaintGate gate([&] { ++repaints; });

    gate.paintedElsewhere();
    gate.request();
    EXPECT_EQ(repaints, 0);
    EXPECT_TRUE(gate.isPending());
    clock.advanceBy(16ms);
    EXPECT_EQ(repaints, 1);
    // Within a frame the gate already repainted, it changes nothing.
    gate.paintedElsewhere();
    gate.request();
    clock.advanceBy(16ms);
    EXPECT_EQ(repaints, 2);
    // A paint from elsewhere with nothing asked for leaves no repaint behind.
    clock.advanceBy(32ms);
    gate.paintedElsewhere();
    clock.advanceBy(32ms);
    EXPECT_EQ(repaints, 2);
    gate.request();
    EXPECT_EQ(repaints, 3);
}

// While something moves on frames of slow motion, a change joins the next
// of them rather than painting a frame of its own just before it; a view
// that repaints at once does not hold back another's first repaint.
TEST(FrameRepaintGateTest, WhileSomethingMovesTheFirstRequestJoinsTheNextFrameOfSlowMotion)
{
    VirtualClock clock;
    Clock::Override override(clock);
    std::vector<quint64> ladderFrames;
    std::vector<quint64> tapeFrames;
    FrameRepaintGate ladder([&] { ladderFrames.push_back(clock.displayFrame()); });
    FrameRepaintGate tape([&] { tapeFrames.push_back(clock.displayFrame()); });

    ladder.request();
    tape.request();
    EXPECT_EQ(ladderFrames.size(), 1U);
    EXPECT_EQ(tapeFrames.size(), 1U) << "a gate's own wait for the next frame is no motion";
    clock.advanceBy(64ms);

    // A number rolling on frames of slow motion.
    bool moving = true;
    Timer keep;
    std::function<void()> step = [&] {
        if (moving)
            keep = clock.atNextFrame(step, FramePace::slowMotion);
    };
    keep = clock.atNextFrame(step, FramePace::slowMotion);
    clock.advanceBy(8ms);
    ladder.request();
    tape.request();
    EXPECT_EQ(ladderFrames.size(), 1U) << "waits for the frame the motion steps on";
    clock.advanceBy(40ms);
    ASSERT_EQ(ladderFrames.size(), 2U);
    ASSERT_EQ(tapeFrames.size(), 2U);
    EXPECT_EQ(ladderFrames.back() % DisplayFrames::motionStride, 0U);
    EXPECT_EQ(ladderFrames.back(), tapeFrames.back());
    moving = false;
    keep.cancel();
}

// A fade on screen steps every fourth frame while something else waits on
// frames of slow motion and paints nothing: a burst of changes to the
// ladder and the tape repaints them on the fade's frames only, so that
// they add no window frame of their own.
TEST(FrameRepaintGateTest, WhileAFadeMovesABurstRepaintsOnlyOnTheFadesFrames)
{
    VirtualClock clock;
    Clock::Override override(clock);
    std::vector<quint64> fadeFrames;
    std::vector<quint64> repaintFrames;
    FrameRepaintGate ladder([&] { repaintFrames.push_back(clock.displayFrame()); });
    FrameRepaintGate tape([&] { repaintFrames.push_back(clock.displayFrame()); });

    bool moving = true;
    Timer fade;
    Timer slow;
    std::function<void()> fadeStep = [&] {
        fadeFrames.push_back(clock.displayFrame());
        if (moving)
            fade = clock.atNextFrame(fadeStep, FramePace::fade);
    };
    std::function<void()> slowStep = [&] {
        if (moving)
            slow = clock.atNextFrame(slowStep, FramePace::slowMotion);
    };
    fade = clock.atNextFrame(fadeStep, FramePace::fade);
    slow = clock.atNextFrame(slowStep, FramePace::slowMotion);
    // Ticks every 7 ms for a second, off the frames' grid.
    for (int tick = 0; tick < 140; ++tick) {
        clock.advanceBy(7ms);
        ladder.request();
        tape.request();
    }
    clock.advanceBy(80ms);
    moving = false;
    fade.cancel();
    slow.cancel();

    ASSERT_GE(repaintFrames.size(), 20U);
    for (const quint64 frame : repaintFrames) {
        EXPECT_EQ(frame % DisplayFrames::strideOf(FramePace::fade), 0U) << "frame " << frame;
        EXPECT_TRUE(std::find(fadeFrames.begin(), fadeFrames.end(), frame) != fadeFrames.end())
            << "frame " << frame << " is no frame the fade painted";
    }
}

// A view fed at the pace of ticks folds nothing while nothing moves (each
// change paints at once: no other view paints a frame it could join), and
// while a fade moves joins its frames as every gate does.
TEST(FrameRepaintGateTest, AGateThatFoldsOnlyWhileSomethingMovesRepaintsAtOnceWhenAllIsStill)
{
    VirtualClock clock;
    Clock::Override override(clock);
    std::vector<quint64> repaintFrames;
    FrameRepaintGate gate([&] { repaintFrames.push_back(clock.displayFrame()); },
                          FrameRepaintGate::Folding::whileMoving);

    for (int tick = 0; tick < 3; ++tick)
        gate.request();
    EXPECT_EQ(repaintFrames.size(), 3U);
    EXPECT_FALSE(gate.isPending());

    Timer fade;
    std::function<void()> fadeStep = [&] { fade = clock.atNextFrame(fadeStep, FramePace::fade); };
    fade = clock.atNextFrame(fadeStep, FramePace::fade);
    clock.advanceBy(7ms);
    for (int tick = 0; tick < 3; ++tick)
        gate.request();
    EXPECT_EQ(repaintFrames.size(), 3U) << "waits for the fade's frame";
    clock.advanceBy(64ms);
    ASSERT_EQ(repaintFrames.size(), 4U);
    EXPECT_EQ(repaintFrames.back() % DisplayFrames::strideOf(FramePace::fade), 0U);
    fade.cancel();
}

// A change that waited for a frame of slow motion (a tick's quotes) asks a
// gate fed at the pace of ticks on that frame's beat: while a fade moves,
// no fade paints on it, so the repaint waits for the fade's next frame;
// with nothing else moving it repaints on that beat at once.
TEST(FrameRepaintGateTest, AGateFedAtThePaceOfTicksAskedOnABeatOfSlowMotionJoinsTheFadesFrame)
{
    VirtualClock clock;
    Clock::Override override(clock);
    std::vector<quint64> repaintFrames;
    FrameRepaintGate gate([&] { repaintFrames.push_back(clock.displayFrame()); },
                          FrameRepaintGate::Folding::whileMoving);
    const quint64 fadeStride = DisplayFrames::strideOf(FramePace::fade);
    for (const bool fading : {true, false}) {
        SCOPED_TRACE(fading ? "a fade moves" : "nothing else moves");
        repaintFrames.clear();
        int fadeFrames = 0;
        Timer fade;
        std::function<void()> fadeStep = [&] {
            ++fadeFrames;
            fade = clock.atNextFrame(fadeStep, FramePace::fade);
        };
        if (fading) {
            fade = clock.atNextFrame(fadeStep, FramePace::fade);
            while (fadeFrames == 0)
                clock.advanceBy(1ms);
        }
        std::optional<quint64> askedOn;
        Timer slow = clock.atNextFrame(
            [&] {
                askedOn = clock.displayFrame();
                gate.request();
            },
            FramePace::slowMotion);
        clock.advanceBy(100ms);
        ASSERT_TRUE(askedOn);
        ASSERT_EQ(repaintFrames.size(), 1U);
        if (fading) {
            ASSERT_NE(*askedOn % fadeStride, 0U) << "asked on a beat no fade steps on";
            EXPECT_EQ(repaintFrames.front(), *askedOn + fadeStride - *askedOn % fadeStride);
        } else {
            EXPECT_EQ(repaintFrames.front(), *askedOn);
        }
        fade.cancel();
        clock.advanceBy(100ms);
    }
}

// Views fed by one source change together, many times a second; given
// the phases after the fade's own frame, their repaints spread over the
// fade's frames (each on its phase's, never two on one frame) instead of
// all landing on one, whether something else moves or not, and none waits
// longer for its frame than the fade's stride. A change after a quiet
// while repaints at once.
TEST(FrameRepaintGateTest, GatesOfTheFadesPhasesSpreadAStreamOfChangesOverItsFrames)
{
    const quint64 fadeStride = DisplayFrames::strideOf(FramePace::fade);
    for (const bool fading : {false, true}) {
        SCOPED_TRACE(fading ? "a fade moves" : "nothing else moves");
        VirtualClock clock;
        Clock::Override override(clock);
        struct Repaint {
            quint64 phase;
            quint64 frame;
            qint64 waitedMs;
        };
        std::vector<Repaint> repaints;
        qint64 askedAtMs = clock.nowMs();
        std::vector<std::unique_ptr<FrameRepaintGate>> gates;
        for (quint64 phase = 1; phase < fadeStride; ++phase) {
            gates.push_back(std::make_unique<FrameRepaintGate>(
                [&, phase] { repaints.push_back({phase, clock.displayFrame(), clock.nowMs() - askedAtMs}); }));
            gates.back()->setFadePhase(FadePhase{phase});
        }
        Timer fade;
        std::function<void()> fadeStep = [&] { fade = clock.atNextFrame(fadeStep, FramePace::fade); };
        if (fading)
            fade = clock.atNextFrame(fadeStep, FramePace::fade);
        else
            for (const auto &gate : gates)
                gate->request();
        if (!fading) {
            EXPECT_EQ(repaints.size(), gates.size()) << "a change after a quiet while repaints at once";
            repaints.clear();
        }

        // A change of all every 50 ms for two seconds, off the frames' grid.
        for (int change = 0; change < 40; ++change) {
            clock.advanceBy(50ms);
            askedAtMs = clock.nowMs();
            for (const auto &gate : gates)
                gate->request();
        }
        clock.advanceBy(100ms);
        fade.cancel();

        ASSERT_GE(repaints.size(), 3U * 28U);
        std::map<quint64, int> viewsOnFrame;
        for (const Repaint &repaint : repaints) {
            EXPECT_EQ(repaint.frame % fadeStride, repaint.phase) << "frame " << repaint.frame;
            EXPECT_LE(repaint.waitedMs, qint64(fadeStride) * DisplayFrames::interval.count());
            ++viewsOnFrame[repaint.frame];
        }
        for (const auto &[frame, views] : viewsOnFrame)
            EXPECT_EQ(views, 1) << "frame " << frame;
    }
}

} // namespace
} // namespace tavrin
