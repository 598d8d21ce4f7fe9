#pragma once

#include "app/utils/money/decimal_value.h"
#include "app/utils/money/quantity.h"

namespace tavrin {

// The price of one unit of an instrument, exact.
class Price : public DecimalValue<Price> {
public:
    using DecimalValue::DecimalValue;
};

// What a quantity at a price comes to, in the price's currency (which the
// caller names when it makes money of it).
inline Decimal operator*(const Price &price, const Quantity &quantity)
{
    return price.decimal() * quantity.decimal();
}
inline Decimal operator*(const Quantity &quantity, const Price &price)
{
    return price * quantity;
}

} // namespace tavrin
