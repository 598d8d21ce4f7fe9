/*
 * Moves a virtual clock by hand and checks which callbacks and coroutines have run at each virtual
 * millisecond, so hours could pass without real waiting. The tests schedule timers or start
 * coroutines first, then call advanceBy, which also delivers queued event-loop calls and resumes
 * coroutines before it returns; the expectations can therefore follow it directly. Callbacks
 * record into a list or vector, with times counted from the clock's start. Timer handles must be
 * kept in variables, because a destroyed handle cancels its timer.
 */
#include "app/utils/clock/virtual_clock.h"

#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <QMetaObject>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <optional>
#include <vector>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

class VirtualClockTest : public ::testing::Test {
protected:
    qint64 elapsed() const { return clock.nowMs() - VirtualClock::defaultStartMs; }

    // Timer handles are locals of the test bodies, so they are gone before the clock and the list
    // that their callbacks use.
    VirtualClock clock;
    QStringList fired;
};

TEST_F(VirtualClockTest, TimersFireAtTheirDueTimeInOrderTiesInSchedulingOrder)
{
    // Scheduled first but due last, so scheduling order alone cannot give the expected result; it
    // decides only between the two timers due at 100 ms.
    const Timer late = clock.singleShot(300ms, [&] { fired << QStringLiteral("late at %1").arg(elapsed()); });
    const Timer first = clock.singleShot(100ms, [&] { fired << QStringLiteral("first at %1").arg(elapsed()); });
    const Timer tie = clock.singleShot(100ms, [&] { fired << QStringLiteral("tie at %1").arg(elapsed()); });

    clock.advanceBy(99ms);
    EXPECT_TRUE(fired.isEmpty());
    EXPECT_TRUE(first.isActive());
    // Ends at 99 + 250 = 349 ms, yet the callbacks read 100 and 300: the clock stands at a timer's
    // own due time while its callback runs.
    clock.advanceBy(250ms);
    EXPECT_EQ(fired, QStringList({QStringLiteral("first at 100"), QStringLiteral("tie at 100"), QStringLiteral("late at 300")}));
    EXPECT_FALSE(first.isActive());
    EXPECT_EQ(elapsed(), 349);
    EXPECT_EQ(clock.now().toMSecsSinceEpoch(), clock.nowMs());
    EXPECT_EQ(clock.now().timeSpec(), Qt::UTC);
}

TEST_F(VirtualClockTest, RepeatingTimersRunUntilCancelledAndHandlesCancelOnDestruction)
{
    std::vector<qint64> ticks;
    Timer keepAlive = clock.repeating(10s, [&] { ticks.push_back(elapsed()); });
    {
        // The handle dies at the closing brace before any time has passed, which cancels the shot.
        const Timer dropped = clock.singleShot(5s, [&] { fired << QStringLiteral("dropped"); });
    }
    // Three periods of 10 s fit into 35 s. A fourth tick would be due at 40 s, inside the later
    // advance from 35 s to 55 s, so a cancel without effect would show up there.
    clock.advanceBy(35s);
    EXPECT_EQ(ticks, (std::vector<qint64>{10000, 20000, 30000}));
    EXPECT_TRUE(keepAlive.isActive());
    keepAlive.cancel();
    clock.advanceBy(20s);
    EXPECT_EQ(ticks.size(), 3U);
    EXPECT_TRUE(fired.isEmpty());
    EXPECT_EQ(clock.pendingTimers(), 0U);

    // A period of zero is refused, although a single shot of 0 ms is allowed, as the chain test
    // below uses one.
    EXPECT_THROW(static_cast<void>(clock.repeating(0ms, [] {})), ArgumentError);
    EXPECT_THROW(clock.advanceBy(-1ms), ArgumentError);
}

TEST_F(VirtualClockTest, ACallbackMayStopItsOwnRepeatingTimer)
{
    int ticks = 0;
    // Declared before it is assigned because the callback cancels through this variable. The 200
    // ms advance has room for eight ticks, so a count of two shows that the cancel took hold from
    // inside the callback.
    Timer throttle;
    throttle = clock.repeating(25ms, [&] {
        if (++ticks == 2)
            throttle.cancel();
    });
    clock.advanceBy(200ms);
    EXPECT_EQ(ticks, 2);
}

TEST_F(VirtualClockTest, ChainsThroughTheEventLoopRunWithinOneAdvance)
{
    QObject context;
    // Lives outside the callbacks: a handle local to the queued call would cancel the second shot
    // as soon as that call returned.
    Timer second;
    const Timer first = clock.singleShot(50ms, [&] {
        fired << QStringLiteral("first at %1").arg(elapsed());
        // A queued call (as the event bus makes) that starts another wait.
        QMetaObject::invokeMethod(&context, [&] {
            second = clock.singleShot(0ms, [&] { fired << QStringLiteral("second at %1").arg(elapsed()); });
        }, Qt::QueuedConnection);
    });
    // Stops exactly at 50 ms, so the second shot fires only if the queued call is delivered and
    // newly due timers are looked for again before this returns.
    clock.advanceBy(50ms);
    EXPECT_EQ(fired, QStringList({QStringLiteral("first at 50"), QStringLiteral("second at 50")}));
}

TEST_F(VirtualClockTest, AdvancingFromInsideACallbackIsRefused)
{
    bool refused = false;
    const Timer timer = clock.singleShot(1ms, [&] {
        // Caught inside the callback, so the refusal does not travel out through the outer
        // advance; the flag carries the result to the test.
        try {
            clock.advanceBy(1ms);
        } catch (const StateError &) {
            refused = true;
        }
    });
    clock.advanceBy(1ms);
    EXPECT_TRUE(refused);
}

// The clock and the vector are held by reference across suspensions, so both must outlive the
// task. The second wait counts from the first resumption: 300 + 3300 = 3600.
QCoro::Task<> startScreen(Clock &clock, std::vector<qint64> &resumedAt, qint64 start)
{
    co_await clock.delay(300ms);
    resumedAt.push_back(clock.nowMs() - start);
    co_await clock.delay(3300ms);
    resumedAt.push_back(clock.nowMs() - start);
}

TEST_F(VirtualClockTest, CoroutinesResumeAtTheEndOfEachWait)
{
    std::vector<qint64> resumedAt;
    QCoro::Task<> task = startScreen(clock, resumedAt, clock.nowMs());
    // Stops one millisecond short of each deadline and then steps onto it, to catch a resumption
    // that comes early as well as one that comes late.
    clock.advanceBy(299ms);
    EXPECT_TRUE(resumedAt.empty());
    clock.advanceBy(1ms);
    EXPECT_EQ(resumedAt, std::vector<qint64>{300});
    clock.advanceBy(3299ms);
    EXPECT_EQ(resumedAt.size(), 1U);
    clock.advanceBy(1ms);
    EXPECT_EQ(resumedAt, (std::vector<qint64>{300, 3600}));
    EXPECT_TRUE(task.isReady());
}

// Tries once at the start and once after each wait, at 0, 500, 1500 and 3500 ms, and so returns 4.
QCoro::Task<int> retryWithBackoff(Clock &clock, std::vector<qint64> &attemptsAt, qint64 start)
{
    const std::chrono::milliseconds waits[] = {500ms, 1000ms, 2000ms};
    attemptsAt.push_back(clock.nowMs() - start);
    for (const auto wait : waits) {
        co_await clock.delay(wait);
        attemptsAt.push_back(clock.nowMs() - start);
    }
    co_return static_cast<int>(attemptsAt.size());
}

TEST_F(VirtualClockTest, OneAdvanceRunsAWholeChainOfWaits)
{
    std::vector<qint64> attemptsAt;
    std::optional<int> attempts;
    // Two coroutines interleave by due time.
    std::vector<qint64> screen;
    // The closure has a name because the coroutine reaches its captures through the closure
    // object, which must still exist when it resumes.
    auto retries = [&]() -> QCoro::Task<> { attempts = co_await retryWithBackoff(clock, attemptsAt, clock.nowMs()); };
    QCoro::Task<> running = retries();
    QCoro::Task<> start = startScreen(clock, screen, clock.nowMs());
    clock.advanceBy(10s);
    EXPECT_EQ(attemptsAt, (std::vector<qint64>{0, 500, 1500, 3500}));
    EXPECT_EQ(attempts, 4);
    EXPECT_EQ(screen, (std::vector<qint64>{300, 3600}));
}

TEST_F(VirtualClockTest, AZeroDelayStillWaitsForALaterTurn)
{
    bool resumed = false;
    auto waiter = [&]() -> QCoro::Task<> {
        co_await clock.delay(0ms);
        resumed = true;
    };
    QCoro::Task<> task = waiter();
    EXPECT_FALSE(resumed);
    clock.runPending();
    EXPECT_TRUE(resumed);
}

TEST_F(VirtualClockTest, OverrideMakesItTheCurrentClockForItsLifetime)
{
    Clock &real = Clock::current();
    EXPECT_NE(&real, &clock);
    {
        const Clock::Override useVirtual(clock);
        EXPECT_EQ(&Clock::current(), &clock);
        VirtualClock inner;
        // Destroyed before the inner clock, being declared after it, so the current clock does not
        // refer to a dead object; overrides unwind in reverse order.
        const Clock::Override nested(inner);
        EXPECT_EQ(&Clock::current(), &inner);
    }
    EXPECT_EQ(&Clock::current(), &real);
}

} // namespace
} // namespace tavrin
