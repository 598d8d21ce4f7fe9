#pragma once

#include <QString>

namespace tavrin {

// The content of a sub-chart pane; NONE shows no pane. ATR and ADX show the
// configured pane studies of that kind, PRO1 and PRO2 those assigned to the
// first or the second pane.
enum class SecondaryState { MACD, KDJ, RSI, WR, CCI, NONE, ATR, ADX, PRO1, PRO2 };

// The state's name: "MACD", "KDJ", ..., "PRO2".
QString secondaryStateName(SecondaryState state);

} // namespace tavrin
