#include "app/dataSdk/models/wallet/user_trans_order_query_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kUserTransOrderQueryDTOFields{
    field(u"coinType", &UserTransOrderQueryDTO::coinType),
    field(u"status", &UserTransOrderQueryDTO::status),
    field(u"inPending", &UserTransOrderQueryDTO::inPending),
    field(u"type", &UserTransOrderQueryDTO::type),
    field(u"startTime", &UserTransOrderQueryDTO::startTime),
    field(u"endTime", &UserTransOrderQueryDTO::endTime),
};

} // namespace

JsonObject UserTransOrderQueryDTO::toJson() const
{
    return writeFields(kUserTransOrderQueryDTOFields, *this);
}

} // namespace tavrin
