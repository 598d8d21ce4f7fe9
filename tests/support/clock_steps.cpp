#include "support/clock_steps.h"

#include "app/utils/clock/virtual_clock.h"

#include <QCoreApplication>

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

void stepClock(VirtualClock &clock, std::chrono::milliseconds by, int turns)
{
    clock.advanceBy(by);
    settleClock(clock, turns);
}

} // namespace tavrin::test
