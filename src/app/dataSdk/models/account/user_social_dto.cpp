#include "app/dataSdk/models/account/user_social_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject UserSocialDTO::toJson() const
{
    ModelWriter w;
    w.boolean(u"publicEmail", publicEmail)
        .boolean(u"publicTradingHistory", publicTradingHistory)
        .boolean(u"verificationFriend", verificationFriend)
        .boolean(u"addFriend", addFriend)
        .boolean(u"friendSearch", friendSearch)
        .boolean(u"loginNotice", loginNotice)
        .boolean(u"focusPriceNotice", focusPriceNotice)
        .boolean(u"tradingNotice", tradingNotice)
        .boolean(u"acceptBillNotice", acceptBillNotice)
        .boolean(u"acceptWaveWarning", acceptWaveWarning)
        .boolean(u"acceptAdvertising", acceptAdvertising);
    return w.object();
}

} // namespace tavrin
