#include "app/dataSdk/models/order/order_query_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kOrderQueryDTOFields{
    field(u"walletType", &OrderQueryDTO::walletType),
    field(u"marketType", &OrderQueryDTO::marketType),
    field(u"orderType", &OrderQueryDTO::orderType),
    field(u"coinType", &OrderQueryDTO::coinType),
    field(u"orderSide", &OrderQueryDTO::orderSide),
    field(u"startTime", &OrderQueryDTO::startTime),
    field(u"endTime", &OrderQueryDTO::endTime),
};

} // namespace

JsonObject OrderQueryDTO::toJson() const
{
    return writeFields(kOrderQueryDTOFields, *this);
}

} // namespace tavrin
