#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

class QKeyEvent;

namespace tavrin {

// Maps a key event to a selection step: -1 one candle back, +1 one
// forward, nothing for a key that moves nothing.
using ChartKeyDirection = std::function<std::optional<int>(const QKeyEvent &)>;

// Moving the chart's selection with keys, without a window.
class ChartKeySelection {
public:
    ChartKeySelection() = delete;

    // The step of a key-down event: the host's mapping when it gives one,
    // otherwise the left and right arrow keys. Auto-repeated presses and
    // key releases step nothing.
    static std::optional<int> direction(const QKeyEvent &event, const ChartKeyDirection &mapping);
    // The candle the step selects from current among count candles.
    static qint64 target(qint64 current, int direction, qint64 count);
};

} // namespace tavrin
