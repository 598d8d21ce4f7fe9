#include "app/dataSdk/models/copy_trading/follow_order_list_item_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kFollowOrderListItemVOFields{
    field(u"id", &FollowOrderListItemVO::id),
    field(u"pilotId", &FollowOrderListItemVO::pilotId),
    field(u"pilotName", &FollowOrderListItemVO::pilotName),
    field(u"pilotAvatarUrl", &FollowOrderListItemVO::pilotAvatarUrl),
    field(u"totalProfit", &FollowOrderListItemVO::totalProfit),
    field(u"profitShareRate", &FollowOrderListItemVO::profitShareRate),
    field(u"walletType", &FollowOrderListItemVO::walletType),
    field(u"type", &FollowOrderListItemVO::type),
    field(u"amount", &FollowOrderListItemVO::amount),
    field(u"qtyRate", &FollowOrderListItemVO::qtyRate),
    field(u"marginRate", &FollowOrderListItemVO::marginRate),
    field(u"marketType", &FollowOrderListItemVO::marketType),
    field(u"coinType", &FollowOrderListItemVO::coinType),
    field(u"orderSide", &FollowOrderListItemVO::orderSide),
    field(u"status", &FollowOrderListItemVO::status),
    field(u"gmtStart", &FollowOrderListItemVO::gmtStart),
    field(u"gmtEnd", &FollowOrderListItemVO::gmtEnd),
    field(u"gmtCreate", &FollowOrderListItemVO::gmtCreate),
};

} // namespace

FollowOrderListItemVO FollowOrderListItemVO::fromJson(const JsonObject &json)
{
    return readFields<FollowOrderListItemVO>(kFollowOrderListItemVOFields, json);
}

JsonObject FollowOrderListItemVO::toJson() const
{
    return writeFields(kFollowOrderListItemVOFields, *this);
}

} // namespace tavrin
