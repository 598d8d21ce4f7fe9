#pragma once

#include "quant_engine/arithmetic/series.h"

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

} // namespace tavrin
