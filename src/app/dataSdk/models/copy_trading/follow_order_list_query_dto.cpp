#include "app/dataSdk/models/copy_trading/follow_order_list_query_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kFollowOrderListQueryDTOFields{
    field(u"orderSide", &FollowOrderListQueryDTO::orderSide),
    field(u"marketType", &FollowOrderListQueryDTO::marketType),
    field(u"coinType", &FollowOrderListQueryDTO::coinType),
    field(u"userIds", &FollowOrderListQueryDTO::userIds),
};

} // namespace

JsonObject FollowOrderListQueryDTO::toJson() const
{
    return writeFields(kFollowOrderListQueryDTOFields, *this);
}

} // namespace tavrin
