/*
 * Turns a precision into a grid of decimal places, and cuts values to that grid or tests them
 * against it by their scale.
 */
#include "app/utils/format/quantity_step.h"

#include "app/utils/format/decimal_text.h"

#include <algorithm>

namespace tavrin {

QuantityStep QuantityStep::ofPrecision(const std::optional<qint64> &precision)
{
    if (!precision || *precision <= 0)
        return {};
    // Cut while still 64 bits wide, so that a huge precision cannot wrap in the narrowing to int.
    return QuantityStep(int(std::min<qint64>(*precision, Decimal::kMaxScale)));
}

Decimal QuantityStep::unit() const
{
    return Decimal::fromScaled(1, decimals_);
}

Decimal QuantityStep::floor(const Decimal &value) const
{
    if (value.sign() <= 0)
        return {};
    return decimalTruncated(value, decimals_);
}

bool QuantityStep::holds(const Decimal &value) const
{
    return value.scale() <= decimals_;
}

} // namespace tavrin
