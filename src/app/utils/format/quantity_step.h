#pragma once

#include "app/utils/decimal/decimal.h"

#include <QtGlobal>

#include <optional>

namespace tavrin {

// The grid an instrument's order quantities lie on: whole units, or as many
// decimal places as the instrument's detail names (a coin traded in
// hundredths has 2). Everything here is exact.
class QuantityStep {
public:
    // Whole units.
    QuantityStep() = default;
    // The detail's quantity precision; absent or negative gives whole
    // units, a precision beyond what a decimal holds is cut to that.
    static QuantityStep ofPrecision(const std::optional<qint64> &precision);

    int decimals() const noexcept { return decimals_; }
    // The smallest quantity: 10^-decimals.
    Decimal unit() const;
    // The largest quantity on the grid not above a non-negative value (a
    // negative value gives 0).
    Decimal floor(const Decimal &value) const;
    // The value is a whole number of steps.
    bool holds(const Decimal &value) const;

    friend bool operator==(const QuantityStep &, const QuantityStep &) = default;

private:
    explicit QuantityStep(int decimals) : decimals_(decimals) {}

    int decimals_ = 0;
};

} // namespace tavrin
