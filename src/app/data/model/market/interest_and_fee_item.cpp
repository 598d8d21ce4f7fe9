/*
 * Writes the funding and fee line as JSON from a field table.
 */
#include "app/data/model/market/interest_and_fee_item.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// The two rates are texts and go out as they were set, so whoever fills them does the rounding to
// two places.
constexpr FieldTable kInterestAndFeeItemFields{
    field(u"market", &InterestAndFeeItem::market),
    field(u"buyFundRate", &InterestAndFeeItem::buyFundRate),
    field(u"sellFundRate", &InterestAndFeeItem::sellFundRate),
    field(u"fee", &InterestAndFeeItem::fee),
    field(u"closeFee", &InterestAndFeeItem::closeFee),
};

} // namespace

JsonObject InterestAndFeeItem::toJson() const { return writeFields(kInterestAndFeeItemFields, *this); }

} // namespace tavrin
