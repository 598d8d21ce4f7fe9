/*
 * Runs a test's pending work in counted rounds, so that the test sets the order of clock, events
 * and repaints. The step functions advance the virtual clock and settle after it, while
 * settleDisplayFrames settles first, so that work already asked for is queued before time moves.
 */
#include "support/clock_steps.h"

#include "app/utils/clock/virtual_clock.h"

#include <QCoreApplication>
#include <QEvent>

namespace tavrin::test {

void settleClock(VirtualClock &clock, int turns)
{
    for (int turn = 0; turn < turns; ++turn) {
        clock.runPending();
        QCoreApplication::processEvents();
    }
}

void settleEvents(int turns)
{
    for (int turn = 0; turn < turns; ++turn) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void settleFrames(int turns)
{
    for (int turn = 0; turn < turns; ++turn) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Outside a running event loop the two calls above leave deferred deletions pending, so
        // these are asked for by type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void settlePaints(int turns)
{
    for (int turn = 0; turn < turns; ++turn) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}

void settleDisplayFrames(VirtualClock &clock, const std::function<void()> &settle, int frames,
                         std::chrono::milliseconds frame)
{
    for (int turn = 0; turn < frames; ++turn) {
        settle();
        clock.advanceBy(frame);
    }
}

void stepClock(VirtualClock &clock, std::chrono::milliseconds by, int turns)
{
    clock.advanceBy(by);
    settleClock(clock, turns);
}

bool stepClockUntil(VirtualClock &clock, const std::function<bool()> &condition, const std::function<void()> &settle,
                    std::chrono::milliseconds step, int steps)
{
    // The condition is tested before the first step, so one that already holds leaves the clock
    // unmoved.
    for (int i = 0; i < steps && !condition(); ++i) {
        clock.advanceBy(step);
        settle();
    }
    // Tested again so that a condition met by the last step still counts.
    return condition();
}

} // namespace tavrin::test
