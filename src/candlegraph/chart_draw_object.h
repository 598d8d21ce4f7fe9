#pragma once

#include "candlegraph/chart_draw_tool.h"

#include <QtGlobal>

#include <optional>

namespace tavrin {

// A point of a drawing: the time of the candle it was placed on and a free
// price. Holding a time rather than an index keeps a drawing on its candle
// when older history is paged in, and moves it to the nearest candle when
// the period changes.
struct ChartDrawAnchor {
    // Milliseconds since the epoch, the `time` of a candle.
    qint64 time = 0;
    double price = 0;

    // Equal times and prices equal as numbers (so a price that is not a
    // number never equals anything).
    friend bool operator==(const ChartDrawAnchor &, const ChartDrawAnchor &) = default;
};

// One drawing: a trend line from start to end, or a horizontal or vertical
// line through start.
struct ChartDrawObject {
    ChartDrawTool tool = ChartDrawTool::none;
    ChartDrawAnchor start;
    // The second point of a trend line.
    std::optional<ChartDrawAnchor> end;

    // A copy that keeps the end.
    ChartDrawObject copyWith() const { return *this; }
    // A copy that takes the given end, even none; tool and start stay.
    ChartDrawObject copyWith(std::optional<ChartDrawAnchor> newEnd) const { return {tool, start, newEnd}; }

    friend bool operator==(const ChartDrawObject &, const ChartDrawObject &) = default;
};

} // namespace tavrin
