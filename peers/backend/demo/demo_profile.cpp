/*
 * Builds the demo user's starting profile from fixed values and the configured login, then renders
 * it as three different JSON objects. Each one reads the fields when it is called, so a changed
 * nickname or bank card shows up in the next object that carries it. Identity comes from
 * DemoAccount and the account states from the constants below, so neither follows an edit of the
 * profile. The objects overlap but spell some keys differently, so a renamed field has to be
 * followed through all of them.
 */
#include "backend/demo/demo_profile.h"

#include "backend/demo/backend_settings.h"
#include "backend/demo/demo_account.h"

namespace tavrin {

namespace {

// Written as both openStatus and kycStatus, so changing it moves the two together.
constexpr qint64 opened = 1;         // OpenStatusEnum
constexpr qint64 pilotUnopened = 0;  // OpenPilotStatusEnum
constexpr qint64 stageApproved = 1;  // StageStatusEnum

// One approved stage of the account opening. remark and errorData are written as null, so a reader
// finds the keys even when there is nothing to report.
JsonObject stage(const char *code)
{
    JsonObject stage;
    stage.append(QStringLiteral("status"), stageApproved);
    stage.append(QStringLiteral("code"), QString::fromLatin1(code));
    stage.append(QStringLiteral("remark"), JsonValue());
    stage.append(QStringLiteral("errorData"), JsonValue());
    return stage;
}

// An empty string stands for an address or number that is not bound, and it goes out as null;
// hasBindEmail and hasBindMobile test the same emptiness, so they agree with it.
JsonValue textOrNull(const QString &value) { return value.isEmpty() ? JsonValue() : JsonValue(value); }

} // namespace

DemoProfile DemoProfile::seeded(const BackendSettings &settings)
{
    // gender is not set below and keeps the struct's default of 1.
    DemoProfile profile;
    profile.nickname = DemoAccount::nickname();
    profile.avatar = DemoAccount::avatar();
    profile.backgroundImg = QStringLiteral("https://static.tavrin.test/background/100001.png");
    profile.description = QStringLiteral("Trading the majors and a few tech names.");
    profile.language = QStringLiteral("en-US");
    // The login name doubles as the e-mail address. If it is empty, the JSON has a null email and
    // hasBindEmail is false.
    profile.email = settings.demoUser.username;
    profile.mobile = settings.demoUser.mobile;
    // Adds one entry to securitySetting. The value is a JsonValue because the section mixes
    // booleans, text and an array.
    const auto on = [&](const char *key, JsonValue value) {
        profile.securitySetting.append(QString::fromLatin1(key), std::move(value));
    };
    on("twoStep", false);
    on("ip", QStringLiteral("127.0.0.1"));
    on("hostName", QStringLiteral("localhost"));
    on("acceptAdvertising", false);
    on("acceptWaveWarning", true);
    on("acceptBillNotice", true);
    on("loginNotice", true);
    on("focusPriceNotice", true);
    on("tradingNotice", true);
    on("exceptionLogin", true);
    on("publicEmail", false);
    on("publicInfo", true);
    on("publicTradingHistory", true);
    on("publicTrading", true);
    on("isQuestionCompleted", true);
    on("friendSearch", true);
    on("addFriend", true);
    on("verificationFriend", true);
    on("tradeOrderBy", JsonArray{QStringLiteral("gmtOpen")});
    on("questionCompleted", true);
    // Filled by position, in the order DemoBankCard declares its members. All nine are strings, so
    // reordering the struct would still compile and put values under the wrong names.
    profile.bankCard = DemoBankCard{QStringLiteral("Singapore"), QStringLiteral("SG"), QStringLiteral("Singapore"),
                                    QStringLiteral("Demo Bank"), QStringLiteral("1 Demo Street"),
                                    QStringLiteral("DEMOSGSG"), QStringLiteral("000123456789"),
                                    QStringLiteral("Demo User"), QStringLiteral("2 Demo Road")};
    // These are plain ticker strings; nothing here looks them up among the instruments.
    profile.favourites = {QStringLiteral("EURUSD"), QStringLiteral("BTCUSDT"), QStringLiteral("AAPL")};
    return profile;
}

JsonObject DemoProfile::userInfoRootJson() const
{
    JsonObject info;
    info.append(QStringLiteral("avatar"), avatar);
    info.append(QStringLiteral("nickName"), nickname);
    info.append(QStringLiteral("userNumber"), DemoAccount::userNumber());
    info.append(QStringLiteral("role"), QStringLiteral("user"));
    info.append(QStringLiteral("exp"), 0);
    info.append(QStringLiteral("id"), DemoAccount::userId());
    info.append(QStringLiteral("language"), language);
    info.append(QStringLiteral("openStatus"), opened);
    info.append(QStringLiteral("kycStatus"), opened);
    info.append(QStringLiteral("openPilotStatus"), pilotUnopened);
    // Derived from the optional rather than stored, so removing the card turns the flag false in
    // all three objects with no second field to update.
    info.append(QStringLiteral("hasBindBank"), bankCard.has_value());

    JsonObject personal;
    personal.append(QStringLiteral("email"), textOrNull(email));
    personal.append(QStringLiteral("mobile"), textOrNull(mobile));
    personal.append(QStringLiteral("gender"), gender);
    personal.append(QStringLiteral("description"), description);
    personal.append(QStringLiteral("birth"), qint64(631152000000)); // 1990-01-01 UTC
    personal.append(QStringLiteral("title"), JsonValue());
    personal.append(QStringLiteral("titleIcon"), JsonValue());
    personal.append(QStringLiteral("backgroundImg"), backgroundImg);
    personal.append(QStringLiteral("country"), QStringLiteral("SG"));
    personal.append(QStringLiteral("countryText"), QStringLiteral("Singapore"));
    personal.append(QStringLiteral("city"), QStringLiteral("SG-01"));
    personal.append(QStringLiteral("cityText"), QStringLiteral("Singapore"));
    // These three counts are text, unlike exp above, which is a number.
    personal.append(QStringLiteral("fansNumber"), QStringLiteral("12"));
    personal.append(QStringLiteral("focusNumber"), QStringLiteral("5"));
    personal.append(QStringLiteral("articleNumber"), QStringLiteral("3"));

    JsonObject root;
    root.append(QStringLiteral("userInfo"), std::move(info));
    // The local objects around this line can be moved in, but this one belongs to the profile and
    // has to stay usable for the next call.
    root.append(QStringLiteral("securitySetting"), securitySetting);
    root.append(QStringLiteral("personalInfo"), std::move(personal));
    return root;
}

JsonObject DemoProfile::userStatusJson() const
{
    JsonObject status;
    status.append(QStringLiteral("stageOrder"), 7);
    status.append(QStringLiteral("totalOrder"), 7);
    // Both stages are approved whatever the profile holds; of its fields only the bank card
    // affects this object.
    status.append(QStringLiteral("kyc"), stage("KYC"));
    status.append(QStringLiteral("account"), stage("CLEARER_CONTRACT_REVIEW"));
    status.append(QStringLiteral("applicationStatus"), 6); // ApplicationStatusEnum completed
    status.append(QStringLiteral("openStatus"), opened);
    status.append(QStringLiteral("openPilotStatus"), pilotUnopened);
    status.append(QStringLiteral("hasBindBank"), bankCard.has_value());
    status.append(QStringLiteral("oldUser"), false);
    status.append(QStringLiteral("oldExpireAt"), JsonValue());
    return status;
}

JsonObject DemoProfile::userAuthInfoJson() const
{
    JsonObject info;
    info.append(QStringLiteral("userId"), DemoAccount::userId());
    info.append(QStringLiteral("userNumber"), DemoAccount::userNumber());
    // The key is nickname here and the background is bgImg below, where userInfoRootJson writes
    // nickName and backgroundImg.
    info.append(QStringLiteral("nickname"), nickname);
    info.append(QStringLiteral("mobile"), textOrNull(mobile));
    info.append(QStringLiteral("email"), textOrNull(email));
    info.append(QStringLiteral("avatar"), avatar);
    info.append(QStringLiteral("gender"), gender);
    info.append(QStringLiteral("status"), 1);
    info.append(QStringLiteral("bgImg"), backgroundImg);
    info.append(QStringLiteral("language"), language);
    info.append(QStringLiteral("description"), description);
    info.append(QStringLiteral("hasBindBank"), bankCard.has_value());
    info.append(QStringLiteral("hasBindEmail"), !email.isEmpty());
    info.append(QStringLiteral("hasBindMobile"), !mobile.isEmpty());
    info.append(QStringLiteral("openPilotStatus"), pilotUnopened);
    info.append(QStringLiteral("openStatus"), opened);
    info.append(QStringLiteral("kycStatus"), opened);
    info.append(QStringLiteral("clId"), JsonValue());
    info.append(QStringLiteral("mmId"), JsonValue());
    info.append(QStringLiteral("bcId"), JsonValue());
    info.append(QStringLiteral("inviterId"), JsonValue());
    // A number here, whereas userStatusJson writes the same key as a boolean.
    info.append(QStringLiteral("oldUser"), 0);
    return info;
}

} // namespace tavrin
