#pragma once

#include "quant_engine/arithmetic/series.h"

#include <QString>

namespace tavrin {

// The moving averages every study builds on, over a series of scaled
// values. A window that holds an absent value has no average, and the
// recursive averages start again (with a fresh simple-average seed) after
// an absent value; their first value is the simple average of the first
// `length` values.
class MovingAverages {
public:
    static Series simple(const Series &values, int length);
    // Weights 1 to length, the newest value weighing most.
    static Series weighted(const Series &values, int length);
    // Smoothing factor 2 / (length + 1).
    static Series exponential(const Series &values, int length);
    // Wilder's running average: smoothing factor 1 / length.
    static Series wilder(const Series &values, int length);

    // By name: "sma", "ema", "wma", "rma".
    static Series byName(const QString &type, const Series &values, int length);
};

} // namespace tavrin
