#pragma once

#include "app/utils/clock/clock.h"

namespace tavrin {

// Slow motion (a fading tint, a rolling number) steps on every second
// display frame of the current clock only. From one frame to the next it
// moves by a level or a digit that the eye does not follow, and views that
// started moving apart still paint in the same frames, so the window is not
// kept painting on every frame.
inline constexpr quint64 motionFrameStride = 2;

inline bool isMotionFrame() { return Clock::current().displayFrame() % motionFrameStride == 0; }

} // namespace tavrin
