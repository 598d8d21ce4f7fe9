#include "app/dataSdk/models/wallet/user_trans_order_list_item_dto.h"

#include "app/dataSdk/models/money/coin_keys.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kUserTransOrderListItemDTOFields{
    field(u"id", &UserTransOrderListItemDTO::id),
    field(u"coinType", &UserTransOrderListItemDTO::coinType),
    field(u"type", &UserTransOrderListItemDTO::type),
    field(u"status", &UserTransOrderListItemDTO::status),
    moneyField(u"amount", &UserTransOrderListItemDTO::amount, CoinCodeKey{u"coinType"}),
    field(u"gmtCreate", &UserTransOrderListItemDTO::gmtCreate),
};

} // namespace

UserTransOrderListItemDTO UserTransOrderListItemDTO::fromJson(const JsonObject &json, const NowSource &now)
{
    return readFields<UserTransOrderListItemDTO>(kUserTransOrderListItemDTOFields, json, now);
}

JsonObject UserTransOrderListItemDTO::toJson() const
{
    return writeFields(kUserTransOrderListItemDTOFields, *this);
}

} // namespace tavrin
