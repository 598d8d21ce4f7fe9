#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

struct BackendSettings;

// A review record the user status answers in place of the one that the
// account's opened flag implies: a StageStatusEnum value and the
// reviewer's remark (none is null).
struct DemoReviewStage {
    qint64 status = 4;
    std::optional<QString> remark;
};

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
    // Review records set for the identity check and the account opening;
    // while either is set, the account counts as open only when both are
    // approved.
    std::optional<DemoReviewStage> kycStage;
    std::optional<DemoReviewStage> accountStage;

    // The demo account (DemoAccount's identity) with its seeded data.
    static AccountProfile seeded(const BackendSettings &settings);
    // A newly registered account: its identity and the one account it
    // signed up with, default texts and switches, nothing opened or bound.
    static AccountProfile registered(const QString &userId, const QString &userNumber, const QString &email,
                                     const QString &mobile);

    // Whether the identity check passed and the account is open, from the
    // set review records or else the opened flag.
    bool kycOpened() const;
    bool accountOpened() const;

    // UserInfoRootDTO.
    JsonObject userInfoRootJson() const;
    // UserStatusDTO: the demo account is open and verified; a registered
    // one has submitted no stage; set review records take their place.
    JsonObject userStatusJson() const;
    // UserAuthInfoDTO.
    JsonObject userAuthInfoJson() const;
};

} // namespace tavrin
