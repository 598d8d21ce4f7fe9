#include "app/modules/market/list/detail/controllers/detail_order_texts.h"

#include "app/utils/format/decimal_text.h"
#include "app/utils/json/json_value.h"

namespace tavrin {

Decimal decimalOfShortestText(double value)
{
    return Decimal::fromJsonNumber(JsonNumber::fromDouble(value));
}

QString feeAmountText(const Decimal &fee)
{
    Decimal cut = decimalTruncated(fee, 2);
    if (fee > cut)
        cut = cut + Decimal::parse(u"0.01");
    return decimalFixedText(cut, 2);
}

} // namespace tavrin
