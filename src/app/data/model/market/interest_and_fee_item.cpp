#include "app/data/model/market/interest_and_fee_item.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject InterestAndFeeItem::toJson() const
{
    ModelWriter w;
    w.text(u"market", market)
        .text(u"buyFundRate", buyFundRate)
        .text(u"sellFundRate", sellFundRate)
        .decimal(u"fee", fee)
        .decimal(u"closeFee", closeFee);
    return w.object();
}

} // namespace tavrin
