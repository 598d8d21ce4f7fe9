#pragma once

#include <QtGlobal>

#include <optional>

namespace tavrin {

// The market figures of one replay candle, without the chart engine's
// indicator fields: a million of them are what a long replay holds and
// folds into longer periods.
struct ReplayCandle {
    // Opening time in milliseconds since the epoch (UTC).
    qint64 time = 0;
    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
    double vol = 0;
    std::optional<double> amount;
};

} // namespace tavrin
