#pragma once

#include <chrono>
#include <functional>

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

// Delivers the posted events, processes what they bring and deletes what
// asked to be deleted later, as the event loop does between frames, `turns`
// times over.
void settleFrames(int turns = 3);

// Delivers the posted events and the repaints they asked for, `turns` times
// over.
void settlePaints(int turns = 1);

// Settles as `settle` does and then moves the virtual clock on by a
// display frame, `frames` times over: the frames the views' animations and
// repaint gates asked for run out.
void settleDisplayFrames(VirtualClock &clock, const std::function<void()> &settle, int frames = 3,
                         std::chrono::milliseconds frame = std::chrono::milliseconds(20));

// Moves the virtual clock on by `by` and then settles it as above.
void stepClock(VirtualClock &clock, std::chrono::milliseconds by, int turns = 1);

// Moves the virtual clock on a step at a time, calling `settle` after each,
// until the condition holds; false when it still does not after `steps`
// steps (by default a minute of the clock's time).
bool stepClockUntil(VirtualClock &clock, const std::function<bool()> &condition, const std::function<void()> &settle,
                    std::chrono::milliseconds step = std::chrono::milliseconds(100), int steps = 600);

} // namespace tavrin::test
