#include "app/dataSdk/models/user/security_setting_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kSecuritySettingDTOFields{
    field(u"twoStep", &SecuritySettingDTO::twoStep),
    field(u"ip", &SecuritySettingDTO::ip),
    field(u"hostName", &SecuritySettingDTO::hostName),
    field(u"acceptAdvertising", &SecuritySettingDTO::acceptAdvertising),
    field(u"acceptWaveWarning", &SecuritySettingDTO::acceptWaveWarning),
    field(u"acceptBillNotice", &SecuritySettingDTO::acceptBillNotice),
    field(u"loginNotice", &SecuritySettingDTO::loginNotice),
    field(u"focusPriceNotice", &SecuritySettingDTO::focusPriceNotice),
    field(u"tradingNotice", &SecuritySettingDTO::tradingNotice),
    field(u"exceptionLogin", &SecuritySettingDTO::exceptionLogin),
    field(u"publicEmail", &SecuritySettingDTO::publicEmail),
    field(u"publicInfo", &SecuritySettingDTO::publicInfo),
    field(u"publicTradingHistory", &SecuritySettingDTO::publicTradingHistory),
    field(u"publicTrading", &SecuritySettingDTO::publicTrading),
    field(u"isQuestionCompleted", &SecuritySettingDTO::isQuestionCompleted),
    field(u"friendSearch", &SecuritySettingDTO::friendSearch),
    field(u"addFriend", &SecuritySettingDTO::addFriend),
    field(u"verificationFriend", &SecuritySettingDTO::verificationFriend),
    field(u"tradeOrderBy", &SecuritySettingDTO::tradeOrderBy),
    field(u"questionCompleted", &SecuritySettingDTO::questionCompleted),
};

} // namespace

SecuritySettingDTO SecuritySettingDTO::fromJson(const JsonObject &json)
{
    return readFields<SecuritySettingDTO>(kSecuritySettingDTOFields, json);
}

JsonObject SecuritySettingDTO::toJson() const
{
    return writeFields(kSecuritySettingDTOFields, *this);
}

} // namespace tavrin
