#pragma once

#include "quant_engine/arithmetic/series.h"

#include <QString>

namespace tavrin {

// The moving averages of MovingAverages, one bar at a time: stepping
// through a series bar by bar gives exactly the values the whole-series
// functions give (the same truncations in the same order). The state is a
// few integers, copied to go back one bar.
class RunningAverage {
public:
    enum class Type { Simple, Weighted, Exponential, Wilder };

    RunningAverage(Type type, int length);
    // By name: "sma", "ema", "wma", "rma".
    static Type typeNamed(const QString &name);

    // The average at bar i of values, whose bars up to i are known (the
    // windowed averages read the value leaving the window): true with the
    // value in out, false while there is none.
    bool step(const Series &values, qsizetype i, mpz_class &out);
    // The same into bar i of a series (cleared when there is no value).
    void stepInto(const Series &values, qsizetype i, Series &out);

private:
    Type type_;
    int length_;
    int run_ = 0;
    mpz_class sum_;      // of the window, or the seed of a recursive average
    mpz_class weighted_; // weight times value over the window
    mpz_class average_;  // the last recursive average
    mpz_class value_;    // scratch
};

} // namespace tavrin
