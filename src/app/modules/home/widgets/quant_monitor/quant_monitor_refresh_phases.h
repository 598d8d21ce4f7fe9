#pragma once

#include "app/utils/clock/display_frames.h"

namespace tavrin::QuantMonitorRefreshPhase {

// The run monitor's panels follow one run: at each wallet push its figures
// change together, and the positions and the log many times a second. The
// panels that refresh and roll their figures on such a feed take a frame of
// a fade each (see FadePhase), so that no frame paints them all; the live
// chart and the equity curve, which move on every frame, take none.
inline constexpr FadePhase figures{1};
inline constexpr FadePhase positions{2};
inline constexpr FadePhase log{3};

} // namespace tavrin::QuantMonitorRefreshPhase
