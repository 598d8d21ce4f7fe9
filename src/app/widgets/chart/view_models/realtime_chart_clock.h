#pragma once

#include <functional>

namespace tavrin {

// The clock of a live price line: milliseconds since the epoch as a real.
using RealtimeChartClock = std::function<double()>;

// Starts at the current time of the process clock and then runs on a
// monotonic stopwatch with microsecond steps: it never goes back and does
// not follow later changes of the wall clock.
RealtimeChartClock monotonicRealtimeChartClock();

} // namespace tavrin
