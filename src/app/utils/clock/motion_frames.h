#pragma once

#include "app/utils/clock/clock.h"
#include "app/utils/clock/display_frames.h"

#include <chrono>

namespace tavrin {

// Slow motion steps on every second display frame of the current clock
// only, a fade (a fading tint, a rolling number, an easing candle) on every
// fourth. From one of its frames to the next it moves by a level, a digit or
// a pixel that the eye does not follow, and views that started moving apart
// still paint in the same frames, so the window is not kept painting on
// every frame.
inline constexpr quint64 motionFrameStride = DisplayFrames::motionStride;

inline bool isMotionFrame() { return Clock::current().displayFrame() % motionFrameStride == 0; }

// Whether a motion that has `remaining` to run ends on this frame of its
// pace (slow motion unless told): its end would otherwise fall between two
// of them and paint a frame of its own. What is left of an eased move by then is a fraction
// of a pixel or a digit.
inline bool endsOnThisMotionFrame(std::chrono::milliseconds remaining, FramePace pace = FramePace::slowMotion)
{
    return remaining < DisplayFrames::interval * qint64(DisplayFrames::strideOf(pace));
}

} // namespace tavrin
