#pragma once

#include "quant_engine/arithmetic/series.h"

#include <deque>

namespace tavrin {

// The highest and the lowest value of each window of `length` bars,
// present once `length` values without an absent one have been seen. Each bar
// enters and leaves a monotonic queue once, so long windows cost no more
// than short ones.
class WindowExtremes {
public:
    static Series highest(const Series &values, int length);
    static Series lowest(const Series &values, int length);
};

// The same one bar at a time: stepping through a series bar by bar gives
// exactly the values of the whole-series functions.
class RunningExtreme {
public:
    RunningExtreme(int length, bool highest);

    // The extreme of the window that ends at bar i of values, whose bars
    // up to i are known: true with it in out, false while there is none.
    bool step(const Series &values, qsizetype i, mpz_class &out);

private:
    int length_;
    bool highest_;
    std::deque<qsizetype> queue_; // falling from front to back for the highest, else rising
    qsizetype runStart_ = 0;      // a window never reaches over an absent value
    mpz_class value_;
    mpz_class last_;
};

} // namespace tavrin
