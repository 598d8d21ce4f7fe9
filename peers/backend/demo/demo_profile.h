#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

struct BackendSettings;

// The bank card bound to the demo account.
struct DemoBankCard {
    QString countryText;
    QString countryCode;
    QString cityText;
    QString bankName;
    QString address;
    QString swiftCode;
    QString account;
    QString holderName;
    QString holderAddress;
};

// What the demo account says about its user and what the user may change:
// the profile, the bound e-mail and mobile, the privacy and notification
// switches, the bank card and the favourite instruments. The identity
// (id, number) is DemoAccount's.
struct DemoProfile {
    QString nickname;
    QString avatar;
    QString backgroundImg;
    QString description;
    QString language;
    qint64 gender = 1; // 1 male, 2 female
    QString email;
    QString mobile;
    // The switches of the user record's security section, all keys.
    JsonObject securitySetting;
    std::optional<DemoBankCard> bankCard;
    QStringList favourites; // tickers, in the order they were marked

    static DemoProfile seeded(const BackendSettings &settings);

    // UserInfoRootDTO.
    JsonObject userInfoRootJson() const;
    // UserStatusDTO: the account is open and verified.
    JsonObject userStatusJson() const;
    // UserAuthInfoDTO.
    JsonObject userAuthInfoJson() const;
};

} // namespace tavrin
