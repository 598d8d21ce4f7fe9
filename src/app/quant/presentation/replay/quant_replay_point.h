#pragma once

#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>
#include <vector>

namespace tavrin {

// An open position on an engine run's equity point: the engine's row
// ({"symbol", "side", "account"}) and the mark and open profit found for it.
struct QuantReplayPosition {
    JsonObject position;
    std::optional<QString> mark;
    // The open profit as text (the account's own), or as computed; none
    // when it cannot be told.
    std::optional<QString> unrealizedPnl;
    std::optional<QuantDecimal> computedPnl;

    // As the replay shows it: a copy of the position's account with
    // "symbol", "side", "mark" and, when told, "unrealized_pnl" set on top.
    JsonObject row() const;
};

// The profit split written onto a point, as decimal text when written.
struct QuantReplayPointPnl {
    QuantDecimal closed;
    QuantDecimal realized;
    QuantDecimal unrealized;
};

// An engine run's equity point: the engine's own point (shared with its
// report, never copied) and what the replay found for it. Its map is
// written only when a screen reads it.
struct QuantReplayPoint {
    JsonObject record;
    // Written as "bar_index" when set.
    std::optional<int> barIndex;
    // Written as "margin" when not null.
    JsonValue margin;
    // The point's rows in the positions of its list, [first, end); none
    // when first is negative.
    int positionsFirst = -1;
    int positionsEnd = -1;
    std::optional<QuantReplayPointPnl> pnl;
};

// The equity points of a run, with the position rows they name.
struct QuantReplayPoints {
    std::vector<QuantReplayPoint> points;
    std::vector<QuantReplayPosition> positions;

    // The point's map: its record with "bar_index", "margin", "positions",
    // "closed_pnl", "realized_pnl" and "unrealized_pnl" set on top, each
    // where the point has it, in that order.
    JsonObject values(size_t index) const;
};

} // namespace tavrin
