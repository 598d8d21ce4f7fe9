#pragma once

#include "candlegraph/chart_colors.h"
#include "candlegraph/entity/k_line_entity.h"
#include "candlegraph/renderer/chart_text_lines.h"
#include "candlegraph/renderer/chart_text_span.h"
#include "candlegraph/secondary_state.h"

namespace tavrin {

// The legend above a secondary pane for one candle: its spans and how far
// it may spread.
struct SecondaryHeaderText {
    ChartTextSpans spans;
    ChartTextLimits limits;
};

// What the legend depends on besides the candle.
struct SecondaryHeaderContext {
    SecondaryState state = SecondaryState::MACD;
    int fixedLength = 2;
    ChartColors colors{};
    double paneWidth = 0;
};

// Composes the legend of a candle for the pane: its pane studies, its
// configured oscillators, the fixed study of the state, or the strategy's
// own values, whichever comes first.
SecondaryHeaderText secondaryHeaderText(const KLineEntity &data, const SecondaryHeaderContext &context);

} // namespace tavrin
