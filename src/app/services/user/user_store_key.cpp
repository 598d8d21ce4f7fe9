/*
 * Ties each UserStoreKey member to its key text by position: the member's number is the index into
 * the text table. The list of all members is built from the same numbers at compile time, so the
 * enum, the count and the table have to change together.
 */
#include "app/services/user/user_store_key.h"

namespace tavrin {

namespace {

// Must follow the enum's order, because a member's name may differ from its text: shortId is
// number 14 and finds "userInfo.userNumber". Two swapped texts still compile. saveUserInfo splits
// these texts at the dot to find a field in the record, so a changed text moves both the stored
// entry and the place it is read from.
constexpr std::array<const char *, userStoreKeyCount> keyTexts = {
    "token.accessToken",
    "token.refreshToken",
    "token.tokenType",
    "token.expiresIn",
    "userInfo.id",
    "userInfo.avatar",
    "userInfo.nickName",
    "userInfo.title",
    "userInfo.titleIcon",
    "userInfo.role",
    "userInfo.language",
    "userInfo.exp",
    "userInfo.openStatus",
    "userInfo.kycStatus",
    "userInfo.userNumber",
    "userInfo.openPilotStatus",
    "userInfo.hasBindBank",
    "coinType",
    "securitySetting.agree",
    "securitySetting.agreePilot",
    "securitySetting.twoStep",
    "securitySetting.ip",
    "securitySetting.hostName",
    "securitySetting.publicEmail",
    "securitySetting.publicInfo",
    "securitySetting.publicTradingHistory",
    "securitySetting.publicTrading",
    "securitySetting.isQuestionCompleted",
    "securitySetting.friendSearch",
    "securitySetting.addFriend",
    "securitySetting.verificationFriend",
    "securitySetting.unreadMessageNotice",
    "securitySetting.tradeOrderBy",
    "securitySetting.acceptAdvertising",
    "securitySetting.acceptWaveWarning",
    "securitySetting.acceptBillNotice",
    "securitySetting.loginNotice",
    "securitySetting.focusPriceNotice",
    "securitySetting.tradingNotice",
    "securitySetting.exceptionLogin",
    "personalInfo.email",
    "personalInfo.mobile",
    "personalInfo.qrcode",
    "personalInfo.description",
    "personalInfo.birth",
    "personalInfo.gender",
    "personalInfo.country",
    "personalInfo.countryText",
    "personalInfo.city",
    "personalInfo.cityText",
    "personalInfo.backgroundImg",
    "personalInfo.fansNumber",
    "personalInfo.focusNumber",
    "personalInfo.articleNumber",
};

// The last member is number 53, which matches the count of 54. A member added or dropped without
// changing the count stops the build here.
static_assert(static_cast<std::size_t>(UserStoreKey::articleNumber) + 1 == userStoreKeyCount);

// Relies on the members being numbered from 0 without gaps, so none of them may be given an
// explicit value.
constexpr std::array<UserStoreKey, userStoreKeyCount> makeAll()
{
    std::array<UserStoreKey, userStoreKeyCount> all{};
    for (std::size_t i = 0; i < userStoreKeyCount; ++i)
        all[i] = static_cast<UserStoreKey>(i);
    return all;
}

} // namespace

const std::array<UserStoreKey, userStoreKeyCount> &userStoreKeys()
{
    static constexpr std::array<UserStoreKey, userStoreKeyCount> all = makeAll();
    return all;
}

QString userStoreKeyValue(UserStoreKey key)
{
    return QLatin1String(keyTexts[static_cast<std::size_t>(key)]);
}

} // namespace tavrin
