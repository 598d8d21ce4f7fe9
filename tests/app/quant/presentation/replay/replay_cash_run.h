#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin::replaytest {

// A verified cash result as the host reads it back ({"performance",
// "replay", "state", "complete"}), made by the real cash book and its report
// over one-minute BTCUSDT bars from 2024-01-01T00:00:00Z: the close of bar i
// is 100 + (i mod 10) (ten rising bars, then back); the script buys
// quantity 2 at the close of every bar with i mod 10 = 1 and sells 1 at
// i mod 10 = 5 and 1 at i mod 10 = 8. Cash 100000, fees 0.001, no slippage.
// With a cycle above 10 it trades so only in the first ten bars of every
// cycle bars (a book holds at most 1,000 orders).
JsonObject replayCashRun(int bars, bool finished = true, int cycle = 10);

} // namespace tavrin::replaytest
