#include "app/data/model/trade/decimal_number.h"

namespace tavrin {

JsonValue decimalNumber(const Decimal &value)
{
    // The plain decimal text (digits, an optional sign and fraction, no
    // exponent) is always a valid JSON number.
    return JsonValue(*JsonNumber::fromText(value.toString()));
}

} // namespace tavrin
