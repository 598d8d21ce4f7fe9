#pragma once

#include "candlegraph/entity/k_line_entity.h"
#include "candlegraph/secondary_state.h"
#include "candlegraph/renderer/value_range.h"

namespace tavrin {

// Widens a sub-chart's range by one candle for the pane's state: a
// strategy's own values first whatever the state, then the configured pane
// studies, the configured oscillators, MACD, RSI and the fixed oscillators.
void collectSecondaryRange(const KLineEntity &candle, SecondaryState state, ValueRange &range);

} // namespace tavrin
