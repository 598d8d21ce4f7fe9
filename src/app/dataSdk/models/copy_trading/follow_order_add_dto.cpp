#include "app/dataSdk/models/copy_trading/follow_order_add_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kFollowOrderAddDTOFields{
    field(u"userType", &FollowOrderAddDTO::userType),
    field(u"targetId", &FollowOrderAddDTO::targetId),
    field(u"marketType", &FollowOrderAddDTO::marketType),
    field(u"coinType", &FollowOrderAddDTO::coinType),
    field(u"orderSide", &FollowOrderAddDTO::orderSide),
    field(u"type", &FollowOrderAddDTO::type),
    field(u"walletType", &FollowOrderAddDTO::walletType),
    field(u"sharingRate", &FollowOrderAddDTO::sharingRate),
    field(u"amount", &FollowOrderAddDTO::amount),
    field(u"qtyRate", &FollowOrderAddDTO::qtyRate),
    field(u"marginRate", &FollowOrderAddDTO::marginRate),
    field(u"gmtStart", &FollowOrderAddDTO::gmtStart),
    field(u"gmtEnd", &FollowOrderAddDTO::gmtEnd),
};

} // namespace

JsonObject FollowOrderAddDTO::toJson() const
{
    return writeFields(kFollowOrderAddDTOFields, *this);
}

} // namespace tavrin
