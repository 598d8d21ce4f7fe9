#include "app/dataSdk/models/user/security_setting_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

SecuritySettingDTO SecuritySettingDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return SecuritySettingDTO{
        .twoStep = r.boolean(u"twoStep"),
        .ip = r.text(u"ip"),
        .hostName = r.text(u"hostName"),
        .acceptAdvertising = r.boolean(u"acceptAdvertising"),
        .acceptWaveWarning = r.boolean(u"acceptWaveWarning"),
        .acceptBillNotice = r.boolean(u"acceptBillNotice"),
        .loginNotice = r.boolean(u"loginNotice"),
        .focusPriceNotice = r.boolean(u"focusPriceNotice"),
        .tradingNotice = r.boolean(u"tradingNotice"),
        .exceptionLogin = r.boolean(u"exceptionLogin"),
        .publicEmail = r.boolean(u"publicEmail"),
        .publicInfo = r.boolean(u"publicInfo"),
        .publicTradingHistory = r.boolean(u"publicTradingHistory"),
        .publicTrading = r.boolean(u"publicTrading"),
        .isQuestionCompleted = r.boolean(u"isQuestionCompleted"),
        .friendSearch = r.boolean(u"friendSearch"),
        .addFriend = r.boolean(u"addFriend"),
        .verificationFriend = r.boolean(u"verificationFriend"),
        .tradeOrderBy = r.textList(u"tradeOrderBy"),
        .questionCompleted = r.boolean(u"questionCompleted"),
    };
}

JsonObject SecuritySettingDTO::toJson() const
{
    ModelWriter w;
    w.boolean(u"twoStep", twoStep)
        .text(u"ip", ip)
        .text(u"hostName", hostName)
        .boolean(u"acceptAdvertising", acceptAdvertising)
        .boolean(u"acceptWaveWarning", acceptWaveWarning)
        .boolean(u"acceptBillNotice", acceptBillNotice)
        .boolean(u"loginNotice", loginNotice)
        .boolean(u"focusPriceNotice", focusPriceNotice)
        .boolean(u"tradingNotice", tradingNotice)
        .boolean(u"exceptionLogin", exceptionLogin)
        .boolean(u"publicEmail", publicEmail)
        .boolean(u"publicInfo", publicInfo)
        .boolean(u"publicTradingHistory", publicTradingHistory)
        .boolean(u"publicTrading", publicTrading)
        .boolean(u"isQuestionCompleted", isQuestionCompleted)
        .boolean(u"friendSearch", friendSearch)
        .boolean(u"addFriend", addFriend)
        .boolean(u"verificationFriend", verificationFriend)
        .textList(u"tradeOrderBy", tradeOrderBy)
        .boolean(u"questionCompleted", questionCompleted);
    return w.object();
}

} // namespace tavrin
