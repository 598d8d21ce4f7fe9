/*
 * Checks how the replay's terrain moves from one account state to the next. configure compares new
 * inputs with the last ones, computes a target terrain and either shows it at once or starts a
 * morph from the previous one. The tests read target, previous, frame and progress after each
 * step. A virtual clock takes the place of the real one, so time passes only when a test advances
 * it.
 */
#include "app/modules/home/widgets/quant_replay/controllers/quant_replay_surface_state.h"

#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// An account that starts at 100 and stands at 100 + i^2 after bar i.
ReplayTerrainInputs upTo(int bar)
{
    // The squares make every bar gain more than the one before: the account stands at 200 after
    // bar 10 and at 221 after bar 11. The terrain's newest value therefore always rises, which the
    // morph test needs.
    ReplayTerrainInputs inputs;
    for (int i = 1; i <= bar; ++i)
        inputs.samples.push_back({i, 100.0 + i * i});
    inputs.performance = JsonObject{{u"initial_equity"_s, u"100"_s}};
    inputs.currentBar = bar;
    return inputs;
}

double newestReturn(const OptimizationResults &results, int bar)
{
    for (const OptimizationResultPoint &point : results.points())
        if (point.id() == u"time-%1-1"_s.arg(bar))
            return *results.valueOf(point, OptimizationMetric::totalReturn);
    // NaN makes every comparison with it false, so a missing point fails the checks that use it.
    return std::nan("");
}

class QuantReplaySurfaceStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The callback is set before the first configure, and each test starts from bar 10 with
        // playback and motion on.
        state.onFrame([this] { ++frames; });
        state.configure(upTo(10), true, true);
    }

    // The order of these members matters. The override refers to the clock and must come after it,
    // and the state is created while the override is in force.
    VirtualClock clock;
    Clock::Override useClock{clock};
    QuantReplaySurfaceState state;
    int frames = 0;
};

TEST_F(QuantReplaySurfaceStateTest, AnAdvanceWhilePlayingMorphsOver280Milliseconds)
{
    EXPECT_EQ(state.previous(), nullptr) << "the first build shows its terrain at once";
    EXPECT_FALSE(state.morphing());
    const std::shared_ptr<const OptimizationResults> before = state.target();
    state.configure(upTo(11), true, true);
    ASSERT_TRUE(state.morphing());
    EXPECT_EQ(state.previous(), before);
    // Bar 11 is a new column: it rises from bar 10's value.
    const double from = newestReturn(*before, 10);
    const double to = newestReturn(*state.target(), 11);
    // The shares below divide by to - from, so the test stops here if the two are equal.
    ASSERT_GT(to, from);
    EXPECT_NEAR(newestReturn(*state.frame(), 11), from, 1e-9);

    clock.advanceBy(100ms);
    ASSERT_TRUE(state.morphing());
    EXPECT_GT(frames, 0);
    // Linear time would be at 100 / 280, about 0.36.
    const double eased = state.progress();
    EXPECT_GT(eased, 100.0 / 280) << "ease-out runs ahead of linear time";
    EXPECT_LT(eased, 1);
    // The frame of the last display frame stands between both.
    const double shown = newestReturn(*state.frame(), 11);
    // The bound is lower than the progress above because the frame dates from the last display
    // frame, which may lie a few milliseconds back.
    EXPECT_GT((shown - from) / (to - from), 0.3);
    EXPECT_LT((shown - from) / (to - from), 1);

    // This brings the morph to 279 ms, one short of its end. The next step reaches 299 and leaves
    // time for the display frame that finishes it.
    clock.advanceBy(179ms);
    EXPECT_TRUE(state.morphing());
    clock.advanceBy(20ms);
    EXPECT_FALSE(state.morphing());
    // Both pointers are the same object: once the morph ends, no blended terrain is left.
    EXPECT_EQ(state.frame(), state.target());
    EXPECT_EQ(state.progress(), 1);
}

TEST_F(QuantReplaySurfaceStateTest, OtherChangesShowTheNewTerrainAtOnce)
{
    struct Case {
        const char *what;
        ReplayTerrainInputs next;
        bool playing;
        bool motion;
    };
    // Only the samples are gone; the initial equity and the current bar of 12 stay, so this is a
    // forward step without points.
    ReplayTerrainInputs empty = upTo(12);
    empty.samples.clear();
    const Case cases[] = {{"a step while paused", upTo(11), false, true},
                          {"motion off or the view hidden", upTo(11), true, false},
                          {"a step back while playing", upTo(9), true, true},
                          {"a new result without points", empty, true, true}};
    for (const Case &c : cases) {
        QuantReplaySurfaceState fresh;
        fresh.configure(upTo(10), true, true);
        fresh.configure(c.next, c.playing, c.motion);
        EXPECT_FALSE(fresh.morphing()) << c.what;
        EXPECT_EQ(fresh.frame(), fresh.target()) << c.what;
        // The previous terrain is kept even when nothing moves, so a non-null previous does not
        // mean that a morph is running.
        EXPECT_NE(fresh.previous(), nullptr) << c.what;
    }
    // A result loaded over an empty terrain shows at once too.
    QuantReplaySurfaceState fromEmpty;
    fromEmpty.configure(empty, true, true);
    fromEmpty.configure(upTo(13), true, true);
    EXPECT_FALSE(fromEmpty.morphing());
}

TEST_F(QuantReplaySurfaceStateTest, UnchangedInputsKeepAMorphWhilePlayingAndEndItWhenPaused)
{
    state.configure(upTo(11), true, true);
    const std::shared_ptr<const OptimizationResults> target = state.target();
    clock.advanceBy(50ms);
    state.configure(upTo(11), true, true);
    EXPECT_TRUE(state.morphing());
    EXPECT_EQ(state.target(), target) << "the same inputs compute nothing";
    // Equal inputs skip the computation but not the check of the playing flag, so a pause ends the
    // morph at its target.
    state.configure(upTo(11), false, true);
    EXPECT_FALSE(state.morphing());
    EXPECT_EQ(state.frame(), target);
}

TEST_F(QuantReplaySurfaceStateTest, AResetStartsAFreshTerrain)
{
    state.configure(upTo(11), true, true);
    ASSERT_TRUE(state.morphing());
    state.reset();
    EXPECT_FALSE(state.configured());
    EXPECT_FALSE(state.morphing());
    // Without the reset, going from bar 11 to bar 12 while playing would morph; the null previous
    // shows that the old terrain is forgotten.
    state.configure(upTo(12), true, true);
    EXPECT_EQ(state.previous(), nullptr);
    EXPECT_FALSE(state.morphing());
    EXPECT_EQ(state.frame(), state.target());
}

} // namespace
} // namespace tavrin
