#pragma once

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"

namespace tavrin {

// A finished engine run over hourly BTC-USDT bars from 2026-01-01: a buy of
// 0.5 every 16 bars and its sell 8 bars later, the account sampled at every
// bar, one log row per bar and per fill (the screenshots and the replay
// view's benchmark play it).
BacktestReplayController::NativeReplay replayDemoRun(int barCount);

} // namespace tavrin
