#include "app/utils/clock/frame_ticker.h"
#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <chrono>
#include <optional>
#include <vector>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

class DisplayFramesTest : public ::testing::Test {
protected:
    qint64 elapsed() const { return clock.nowMs() - VirtualClock::defaultStartMs; }

    // Runs the clock a millisecond at a time to ms, noting in beats each
    // display frame beaten on the way ("<frame> at <ms>").
    void advanceTo(qint64 ms)
    {
        while (elapsed() < ms) {
            clock.advanceBy(1ms);
            if (clock.displayFrame() != seenFrame) {
                seenFrame = clock.displayFrame();
                beats << QStringLiteral("%1 at %2").arg(seenFrame).arg(elapsed());
            }
        }
    }

    VirtualClock clock;
    QStringList called;
    QStringList beats;
    quint64 seenFrame = 0;
};

TEST_F(DisplayFramesTest, WaitersOfAFrameAreCalledTogetherInAskingOrderAndLaterAsksWaitForTheNext)
{
    EXPECT_EQ(clock.displayFrame(), 0u);
    Timer again;
    const Timer first = clock.atNextFrame([&] {
        called << QStringLiteral("first at %1").arg(elapsed());
        again = clock.atNextFrame([&] { called << QStringLiteral("again at %1").arg(elapsed()); });
    });
    clock.advanceBy(5ms);
    const Timer second = clock.atNextFrame([&] { called << QStringLiteral("second at %1").arg(elapsed()); });
    const quint64 frameAsked = clock.displayFrame();
    EXPECT_GT(frameAsked, 0u);

    clock.advanceBy(10ms);
    EXPECT_TRUE(called.isEmpty());
    clock.advanceBy(1ms);
    EXPECT_EQ(called, QStringList({QStringLiteral("first at 16"), QStringLiteral("second at 16")}));
    EXPECT_EQ(clock.displayFrame(), frameAsked + 1);
    clock.advanceBy(16ms);
    EXPECT_EQ(called.last(), QStringLiteral("again at 32"));
    EXPECT_FALSE(again.isActive());
}

TEST_F(DisplayFramesTest, ACancelledWaiterIsNeverCalledEvenByTheBeatItWasDueIn)
{
    std::optional<Timer> later;
    const Timer first = clock.atNextFrame([&] {
        called << QStringLiteral("first");
        later.reset(); // its owner goes in the same frame
    });
    later = clock.atNextFrame([&] { called << QStringLiteral("later"); });
    Timer cancelled = clock.atNextFrame([&] { called << QStringLiteral("cancelled"); });
    cancelled.cancel();

    clock.advanceBy(48ms);
    EXPECT_EQ(called, QStringList({QStringLiteral("first")}));
}

TEST_F(DisplayFramesTest, TheBeatStopsWhenNobodyWaitsAndAFrameAfterAPauseIsANewOne)
{
    const Timer once = clock.atNextFrame([&] { called << QStringLiteral("once"); });
    clock.advanceBy(16ms);
    EXPECT_EQ(called.size(), 1);
    EXPECT_EQ(clock.pendingTimers(), 0u);
    const quint64 paused = clock.displayFrame();
    clock.advanceBy(100ms);
    EXPECT_EQ(clock.displayFrame(), paused);

    const Timer next = clock.atNextFrame([&] { called << QStringLiteral("next at %1").arg(elapsed()); });
    EXPECT_EQ(clock.displayFrame(), paused + 1);
    clock.advanceBy(16ms);
    EXPECT_EQ(called.last(), QStringLiteral("next at 132"));
}

// While only slow motion waits, the frames between its own are not beaten
// (no wake-up of the event loop for them); a waiter for every frame brings
// them back, and slow motion still steps on its own frames only.
TEST_F(DisplayFramesTest, SlowMotionAloneIsBeatenOnItsOwnFramesAndAWaiterForEveryFrameBringsTheOnesBetween)
{
    const Clock::Override current(clock);
    FrameTicker slow([&] { called << QStringLiteral("slow %1").arg(clock.displayFrame()); }, FramePace::slowMotion);
    slow.start();
    EXPECT_EQ(clock.displayFrame(), 1u);
    seenFrame = clock.displayFrame();
    advanceTo(90);
    EXPECT_EQ(beats, QStringList({QStringLiteral("2 at 16"), QStringLiteral("4 at 48"), QStringLiteral("6 at 80")}));

    beats.clear();
    called.clear();
    FrameTicker frames([&] { called << QStringLiteral("every %1").arg(clock.displayFrame()); });
    frames.start();
    advanceTo(130);
    EXPECT_EQ(beats, QStringList({QStringLiteral("7 at 96"), QStringLiteral("8 at 112"), QStringLiteral("9 at 128")}));
    EXPECT_EQ(called, QStringList({QStringLiteral("every 7"), QStringLiteral("slow 8"), QStringLiteral("every 8"),
                                   QStringLiteral("every 9")}));

    beats.clear();
    frames.stop();
    advanceTo(180);
    EXPECT_EQ(beats, QStringList({QStringLiteral("10 at 144"), QStringLiteral("12 at 176")}));

    // Asked after the time of the frame left out, a waiter for every frame
    // takes the next frame of slow motion, on time.
    beats.clear();
    advanceTo(195);
    const Timer late = clock.atNextFrame([&] { called << QStringLiteral("late %1").arg(clock.displayFrame()); });
    advanceTo(210);
    EXPECT_EQ(beats, QStringList({QStringLiteral("14 at 208")}));
    EXPECT_EQ(called.last(), QStringLiteral("late 14"));
}

// A fade alone is beaten on every fourth frame only; a waiter of a quicker
// pace brings its own next frame forward, the first of them still to come
// (one whose time has passed is left out), and the fade still steps on its
// own frames only.
TEST_F(DisplayFramesTest, AFadeAloneIsBeatenOnEveryFourthFrameAndAQuickerWaiterBringsItsNextStillToCome)
{
    const Clock::Override current(clock);
    FrameTicker fade([&] { called << QStringLiteral("fade %1").arg(clock.displayFrame()); }, FramePace::fade);
    fade.start();
    EXPECT_EQ(clock.displayFrame(), 1u);
    seenFrame = clock.displayFrame();
    advanceTo(120);
    EXPECT_EQ(beats, QStringList({QStringLiteral("4 at 48"), QStringLiteral("8 at 112")}));

    struct Case {
        const char *name;
        FramePace pace;
        qint64 askedAt;
        qint64 until;
        QStringList beats;
        QStringList called;
    };
    const Case cases[] = {
        {"slow motion takes its next frame, not the fade's", FramePace::slowMotion, 120, 150,
         {QStringLiteral("10 at 144")}, {QStringLiteral("asked 10")}},
        {"back to the fade's own frames", FramePace::fade, 150, 180, {QStringLiteral("12 at 176")},
         {QStringLiteral("fade 12"), QStringLiteral("asked 12")}},
        {"every frame, asked after the time of frame 13", FramePace::everyFrame, 200, 215,
         {QStringLiteral("14 at 208")}, {QStringLiteral("asked 14")}},
        {"the fade steps on frame 16, not before", FramePace::fade, 215, 250, {QStringLiteral("16 at 240")},
         {QStringLiteral("fade 16"), QStringLiteral("asked 16")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        advanceTo(c.askedAt);
        beats.clear();
        called.clear();
        const Timer asked =
            clock.atNextFrame([&] { called << QStringLiteral("asked %1").arg(clock.displayFrame()); }, c.pace);
        advanceTo(c.until);
        EXPECT_EQ(beats, c.beats);
        EXPECT_EQ(called, c.called);
    }
}

// A waiter of a phase is called on its pace's frames of that phase only,
// and the beat comes on them though no other waiter needs them.
TEST_F(DisplayFramesTest, AWaiterOfAPhaseIsBeatenOnlyOnItsPacesFramesOfThatPhase)
{
    const Clock::Override current(clock);
    struct Case {
        FramePace pace;
        quint64 phase;
        quint64 frameAfter5;
    };
    for (const Case &c : {Case{FramePace::fade, 0, 8}, Case{FramePace::fade, 1, 9}, Case{FramePace::fade, 2, 6},
                          Case{FramePace::fade, 3, 7}, Case{FramePace::slowMotion, 1, 7}, Case{FramePace::everyFrame, 0, 6}})
        EXPECT_EQ(DisplayFrames::frameOfPaceAfter(5, c.pace, c.phase), c.frameAfter5);

    std::vector<quint64> phaseTwo;
    Timer waiter;
    std::function<void()> step = [&] {
        phaseTwo.push_back(clock.displayFrame());
        waiter = clock.atNextFrame(step, FramePace::fade, 2);
    };
    waiter = clock.atNextFrame(step, FramePace::fade, 2);
    seenFrame = clock.displayFrame();
    advanceTo(200);
    waiter.cancel();
    ASSERT_GE(phaseTwo.size(), 3U);
    for (const quint64 frame : phaseTwo)
        EXPECT_EQ(frame % 4, 2U) << "frame " << frame;
    EXPECT_EQ(beats.size(), phaseTwo.size()) << "no beat on frames nobody waits for: " << beats.join(u", ").toStdString();
}

// The virtual clock's time, with timers that fire late by what the test
// sets when they are asked for, as those of a busy event loop do.
class LateTimersClock final : public Clock {
public:
    qint64 nowMs() const override { return time.nowMs(); }
    Timer singleShot(std::chrono::milliseconds delay, Callback callback) override
    {
        return time.singleShot(delay + lateness, std::move(callback));
    }
    Timer repeating(std::chrono::milliseconds interval, Callback callback) override
    {
        return time.repeating(interval, std::move(callback));
    }

    VirtualClock time;
    std::chrono::milliseconds lateness{0};
};

// A late beat does not catch up on the frames' grid (the next one would
// come less than an interval after it, and two would paint in one frame's
// time): the next comes an interval after it, and the beat keeps that new
// grid while on time. A beat read a millisecond late, as every second beat
// of the real clock's timers reads, keeps the grid, or the beat would fall
// behind time.
TEST(DisplayFramesLateBeatTest, TheBeatAfterALateOneComesAWholeIntervalLaterAndThenKeepsTime)
{
    for (const qint64 late : {1, 2, 5, 15, 16, 40}) {
        SCOPED_TRACE(late);
        LateTimersClock clock;
        const Clock::Override current(clock);
        const qint64 start = clock.nowMs();
        std::vector<qint64> beats;
        FrameTicker frames([&] {
            beats.push_back(clock.nowMs() - start);
            // The beat after the second is late; the others are on time.
            clock.lateness = std::chrono::milliseconds(beats.size() == 2 ? late : 0);
        });
        frames.start();
        clock.time.advanceBy(std::chrono::milliseconds(200));

        ASSERT_GE(beats.size(), 6u);
        const qint64 moved = late > 1 ? late : 0;
        const std::vector<qint64> expected{16, 32, 48 + late, 64 + moved, 80 + moved, 96 + moved};
        EXPECT_EQ(std::vector<qint64>(beats.begin(), beats.begin() + 6), expected);
    }
}

} // namespace
} // namespace tavrin
