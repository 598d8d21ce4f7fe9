#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// One value of a backtest strategy's own indicator at one candle, written
// by the engine's trace projection of a run.
struct StrategyIndicatorValue {
    // The strategy node id, "." and the output port.
    QString key;
    // Shown in the sub-chart legend before ": ".
    QString label;
    // Absent when the trace has no value for the candle.
    std::optional<double> value;
    // Drawn as bars instead of a line (the histogram of a MACD node).
    bool histogram = false;

    friend bool operator==(const StrategyIndicatorValue &, const StrategyIndicatorValue &) = default;
};

} // namespace tavrin
