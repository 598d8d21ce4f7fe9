#pragma once

#include <chrono>

namespace tavrin {
class VirtualClock;
}

namespace tavrin::test {

// Lets what is due on the virtual clock run, and then the events it queued,
// `turns` times over (a resumption may queue the next one).
void settleClock(VirtualClock &clock, int turns = 1);

// Delivers the posted events and then processes what they bring, `turns`
// times over.
void settleEvents(int turns);

// Moves the virtual clock on by `by` and then settles it as above.
void stepClock(VirtualClock &clock, std::chrono::milliseconds by, int turns = 1);

} // namespace tavrin::test
