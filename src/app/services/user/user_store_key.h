#pragma once

#include <QString>

#include <array>

namespace tavrin {

// The stored fields of the signed-in user, each under its own key of the
// key-value store. Declaration order matters: the record is written and
// removed in it.
enum class UserStoreKey {
    // "token." section
    token,
    refreshToken,
    tokenType,
    tokenExpiresIn,
    // "userInfo." section
    id,
    avatar,
    nickName,
    title,
    titleIcon,
    role,
    language,
    exp,
    openStatus,
    kycStatus,
    shortId,
    openPilotStatus,
    hasBindBank,
    // no section
    coinType,
    // "securitySetting." section
    agree,
    agreePilot,
    twoStep,
    ip,
    hostName,
    publicEmail,
    publicInfo,
    publicTradingHistory,
    publicTrading,
    isQuestionCompleted,
    friendSearch,
    addFriend,
    verificationFriend,
    unreadMessageNotice,
    tradeOrderBy,
    acceptAdvertising,
    acceptWaveWarning,
    acceptBillNotice,
    loginNotice,
    focusPriceNotice,
    tradingNotice,
    exceptionLogin,
    // "personalInfo." section
    email,
    mobile,
    qrcode,
    description,
    birth,
    gender,
    country,
    countryText,
    city,
    cityText,
    backgroundImg,
    fansNumber,
    focusNumber,
    articleNumber,
};

inline constexpr std::size_t userStoreKeyCount = 54;

// Every member in declaration order.
const std::array<UserStoreKey, userStoreKeyCount> &userStoreKeys();
// The member's key in the store, such as "token.accessToken" or "userInfo.userNumber".
QString userStoreKeyValue(UserStoreKey key);

} // namespace tavrin
