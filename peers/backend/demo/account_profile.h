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

// What an account says about its user and what the user may change: the
// identity (id, number), the profile, the bound e-mail and mobile, the
// privacy and notification switches, the bank card and the favourite
// instruments. The demo account is open and verified; a newly registered
// one has opened nothing yet.
struct AccountProfile {
    QString userId;
    QString userNumber;
    bool opened = false; // the trading account is open and identity verified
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

    // The demo account (DemoAccount's identity) with its seeded data.
    static AccountProfile seeded(const BackendSettings &settings);
    // A newly registered account: its identity and the one account it
    // signed up with, default texts and switches, nothing opened or bound.
    static AccountProfile registered(const QString &userId, const QString &userNumber, const QString &email,
                                     const QString &mobile);

    // UserInfoRootDTO.
    JsonObject userInfoRootJson() const;
    // UserStatusDTO: the demo account is open and verified; a registered
    // one has submitted no stage.
    JsonObject userStatusJson() const;
    // UserAuthInfoDTO.
    JsonObject userAuthInfoJson() const;
};

} // namespace tavrin
