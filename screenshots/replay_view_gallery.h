#pragma once

#include <QList>

namespace tavrin {

struct ScreenEntry;

// The replay workspace's seven panels over one replay controller: idle,
// while a backtest executes, and a finished run half-way through its replay
// (markers, the newest candle growing, the equity ridge, the figures, the
// trades and the log); the stop confirmation over it.
QList<ScreenEntry> replayViewScreens();

} // namespace tavrin
