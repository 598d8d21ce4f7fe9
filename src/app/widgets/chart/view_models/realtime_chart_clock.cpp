/*
 * Reads the wall clock once as an origin and adds elapsed stopwatch time to it on each call.
 */
#include "app/widgets/chart/view_models/realtime_chart_clock.h"

#include "app/utils/clock/clock.h"

#include <QElapsedTimer>

#include <memory>

namespace tavrin {

RealtimeChartClock monotonicRealtimeChartClock()
{
    const double origin = double(Clock::current().nowMs());
    auto stopwatch = std::make_shared<QElapsedTimer>();
    stopwatch->start();
    // Copies of the clock share the stopwatch. The integer division drops part microseconds:
    // 1234567 ns becomes 1234, then 1.234 ms.
    return [origin, stopwatch] { return origin + double(stopwatch->nsecsElapsed() / 1000) / 1000.0; };
}

} // namespace tavrin
