#pragma once

#include "app/utils/decimal/decimal.h"

namespace tavrin {

// A tween over exact decimals: the value at a progress between its begin
// and its end. Only the progress is a double; the amounts never are.
class DecimalTween {
public:
    DecimalTween() = default;
    DecimalTween(Decimal begin, Decimal end) : begin_(std::move(begin)), end_(std::move(end)) {}

    const Decimal &begin() const noexcept { return begin_; }
    const Decimal &end() const noexcept { return end_; }

    // begin + (end - begin) * t, with t read exactly from its shortest
    // decimal text; t at or below 0 gives begin, at or above 1 (and NaN)
    // gives end itself.
    Decimal lerp(double t) const;

private:
    Decimal begin_;
    Decimal end_;
};

} // namespace tavrin
