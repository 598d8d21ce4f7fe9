#include "app/modules/market/list/detail/controllers/detail_order_texts.h"

#include "app/utils/format/decimal_text.h"

namespace tavrin {

QString feeAmountText(const Decimal &fee)
{
    Decimal cut = decimalTruncated(fee, 2);
    if (fee > cut)
        cut = cut + Decimal::parse(u"0.01");
    return decimalFixedText(cut, 2);
}

} // namespace tavrin
