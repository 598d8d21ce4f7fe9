#pragma once

#include "app/utils/clock/clock.h"

namespace tavrin {

// The time the trading books stamp on orders, closes, fills and their
// seeded history: the clock service's, which the candles follow too, so
// that fills fall on their candles also on a test's virtual time.
inline qint64 orderTimeMs()
{
    return Clock::current().nowMs();
}

} // namespace tavrin
