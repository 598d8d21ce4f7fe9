#pragma once

#include "candlegraph/chart_time_viewport.h"
#include "candlegraph/main_state.h"
#include "candlegraph/secondary_state.h"

#include <optional>
#include <vector>

namespace tavrin {

// What the chart view hands to each new painter besides the candles and
// the style: the panes shown, zoom, scroll and the selection.
struct ChartViewState {
    MainState mainState = MainState::MA;
    // The first and the second sub-chart pane.
    SecondaryState secondaryState = SecondaryState::MACD;
    SecondaryState secondaryState2 = SecondaryState::NONE;
    bool volHidden = false;
    // A tap selection shows the cross line and its boxes.
    bool isTapShowInfoDialog = false;
    // Chart space to view space.
    double zoomX = 1;
    // Chart units; 0 keeps the newest candle at the right edge.
    double scrollX = 0;
    // View x of the selection.
    double selectX = 0;
    bool isLongPress = false;
    bool isOnTap = false;
    // The close price as a line instead of candles.
    bool isLine = false;
    // Which moving-average lines are shown, by position.
    std::vector<bool> maVisibleList;
    // When present, x follows time instead of index.
    std::optional<ChartTimeViewport> timeViewport;
    // Free chart-space margin to the right of the newest candle.
    double xFrontPadding = 0;

    // A long press, or a tap while taps show the info window.
    bool selectionShown() const noexcept { return isLongPress || (isTapShowInfoDialog && isOnTap); }

    friend bool operator==(const ChartViewState &, const ChartViewState &) = default;
};

} // namespace tavrin
