#include "app/dataSdk/models/account/user_social_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kUserSocialDTOFields{
    field(u"publicEmail", &UserSocialDTO::publicEmail),
    field(u"publicTradingHistory", &UserSocialDTO::publicTradingHistory),
    field(u"verificationFriend", &UserSocialDTO::verificationFriend),
    field(u"addFriend", &UserSocialDTO::addFriend),
    field(u"friendSearch", &UserSocialDTO::friendSearch),
    field(u"loginNotice", &UserSocialDTO::loginNotice),
    field(u"focusPriceNotice", &UserSocialDTO::focusPriceNotice),
    field(u"tradingNotice", &UserSocialDTO::tradingNotice),
    field(u"acceptBillNotice", &UserSocialDTO::acceptBillNotice),
    field(u"acceptWaveWarning", &UserSocialDTO::acceptWaveWarning),
    field(u"acceptAdvertising", &UserSocialDTO::acceptAdvertising),
};

} // namespace

JsonObject UserSocialDTO::toJson() const
{
    return writeFields(kUserSocialDTOFields, *this);
}

} // namespace tavrin
