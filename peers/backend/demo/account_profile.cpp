/*
 * Builds the demo backend's account records and writes them out as three JSON answers: the user
 * info root, the opening status and the flat auth info. A record starts either as the seeded demo
 * user, already opened, or as a new registration with little more than its ids and contacts.
 * Opening states are not stored as results: each answer works them out again from the opened flag
 * and the two optional review stages, so a changed stage shows in the next answer. The security
 * switches are different: they are built once with the record and then copied out as they stand.
 */
#include "backend/demo/account_profile.h"

#include "backend/demo/backend_settings.h"
#include "backend/demo/demo_account.h"

namespace tavrin {

namespace {

constexpr qint64 pilotUnopened = 0;    // OpenPilotStatusEnum
constexpr qint64 stageApproved = 1;    // StageStatusEnum
constexpr qint64 stageUnsubmitted = 4; // StageStatusEnum

qint64 openStatus(bool opened) { return opened ? 1 : 0; } // OpenStatusEnum

// A stage on record wins, and approved then has no effect. Without one the status follows
// approved: true gives 1, false gives 4, both with no remark.
JsonObject stage(const char *code, const std::optional<DemoReviewStage> &set, bool approved)
{
    const DemoReviewStage record = set.value_or(DemoReviewStage{approved ? stageApproved : stageUnsubmitted, {}});
    JsonObject stage;
    stage.append(QStringLiteral("status"), record.status);
    stage.append(QStringLiteral("code"), QString::fromLatin1(code));
    // The key is written even without a remark, with null as its value.
    stage.append(QStringLiteral("remark"), record.remark ? JsonValue(*record.remark) : JsonValue());
    stage.append(QStringLiteral("errorData"), JsonValue());
    return stage;
}

// Keeps to the same precedence as stage: a record of status 4 on an opened account gives false,
// and the opened flag counts only when no record is set.
bool approvedStage(const std::optional<DemoReviewStage> &set, bool opened)
{
    return set ? set->status == stageApproved : opened;
}

// An empty text means "not given" in these records, so it goes out as null and not as "".
JsonValue textOrNull(const QString &value) { return value.isEmpty() ? JsonValue() : JsonValue(value); }

// The switches of the user record's security section; questionSet says
// whether a security question is on record.
JsonObject securitySwitches(bool questionSet)
{
    JsonObject switches;
    const auto on = [&](const char *key, JsonValue value) { switches.append(QString::fromLatin1(key), std::move(value)); };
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
    // The same fact goes out under two keys, here and as questionCompleted below; both must take
    // questionSet or the answer contradicts itself.
    on("isQuestionCompleted", questionSet);
    on("friendSearch", true);
    on("addFriend", true);
    on("verificationFriend", true);
    on("tradeOrderBy", JsonArray{QStringLiteral("gmtOpen")});
    on("questionCompleted", questionSet);
    return switches;
}

} // namespace

// Sets opened but neither review stage, so both stages count as approved through the fallback.
AccountProfile AccountProfile::seeded(const BackendSettings &settings)
{
    AccountProfile profile;
    profile.userId = DemoAccount::userId();
    profile.userNumber = DemoAccount::userNumber();
    profile.opened = true;
    profile.nickname = DemoAccount::nickname();
    profile.avatar = DemoAccount::avatar();
    profile.backgroundImg = QStringLiteral("https://static.tavrin.test/background/100001.png");
    profile.description = QStringLiteral("Trading the majors and a few tech names.");
    profile.language = QStringLiteral("en-US");
    // The configured login name doubles as the email address.
    profile.email = settings.demoUser.username;
    profile.mobile = settings.demoUser.mobile;
    profile.securitySetting = securitySwitches(true);
    profile.bankCard = DemoBankCard{QStringLiteral("Singapore"), QStringLiteral("SG"), QStringLiteral("Singapore"),
                                    QStringLiteral("Demo Bank"), QStringLiteral("1 Demo Street"),
                                    QStringLiteral("DEMOSGSG"), QStringLiteral("000123456789"),
                                    QStringLiteral("Demo User"), QStringLiteral("2 Demo Road")};
    profile.favourites = {QStringLiteral("EURUSD"), QStringLiteral("BTCUSDT"), QStringLiteral("AAPL")};
    return profile;
}

// Does not touch opened, the stages, the avatar, the bank card or the favourites, which keep the
// defaults of AccountProfile. The nickname comes from the number: "100002" gives "Trader 100002".
AccountProfile AccountProfile::registered(const QString &userId, const QString &userNumber, const QString &email,
                                          const QString &mobile)
{
    AccountProfile profile;
    profile.userId = userId;
    profile.userNumber = userNumber;
    profile.nickname = QStringLiteral("Trader ") + userNumber;
    profile.language = QStringLiteral("en-US");
    profile.email = email;
    profile.mobile = mobile;
    profile.securitySetting = securitySwitches(false);
    return profile;
}

bool AccountProfile::kycOpened() const
{
    return approvedStage(kycStage, opened);
}

// Needs both stages: an approved account stage with a KYC stage of status 4 still gives false.
bool AccountProfile::accountOpened() const
{
    return kycOpened() && approvedStage(accountStage, opened);
}

JsonObject AccountProfile::userInfoRootJson() const
{
    JsonObject info;
    info.append(QStringLiteral("avatar"), textOrNull(avatar));
    info.append(QStringLiteral("nickName"), nickname);
    info.append(QStringLiteral("userNumber"), userNumber);
    info.append(QStringLiteral("role"), QStringLiteral("user"));
    info.append(QStringLiteral("exp"), 0);
    info.append(QStringLiteral("id"), userId);
    info.append(QStringLiteral("language"), language);
    // Takes the derived state, not the opened flag: a KYC stage that is not approved turns both
    // statuses to 0 even when opened is true.
    info.append(QStringLiteral("openStatus"), openStatus(accountOpened()));
    info.append(QStringLiteral("kycStatus"), openStatus(kycOpened()));
    info.append(QStringLiteral("openPilotStatus"), pilotUnopened);
    info.append(QStringLiteral("hasBindBank"), bankCard.has_value());

    JsonObject personal;
    personal.append(QStringLiteral("email"), textOrNull(email));
    personal.append(QStringLiteral("mobile"), textOrNull(mobile));
    personal.append(QStringLiteral("gender"), gender);
    personal.append(QStringLiteral("description"), description);
    // The value does not fit in 32 bits, hence qint64. Birth, country, city and the counts below
    // are the same for every profile.
    personal.append(QStringLiteral("birth"), qint64(631152000000)); // 1990-01-01 UTC
    personal.append(QStringLiteral("title"), JsonValue());
    personal.append(QStringLiteral("titleIcon"), JsonValue());
    personal.append(QStringLiteral("backgroundImg"), textOrNull(backgroundImg));
    personal.append(QStringLiteral("country"), QStringLiteral("SG"));
    personal.append(QStringLiteral("countryText"), QStringLiteral("Singapore"));
    personal.append(QStringLiteral("city"), QStringLiteral("SG-01"));
    personal.append(QStringLiteral("cityText"), QStringLiteral("Singapore"));
    personal.append(QStringLiteral("fansNumber"), QStringLiteral("12"));
    personal.append(QStringLiteral("focusNumber"), QStringLiteral("5"));
    personal.append(QStringLiteral("articleNumber"), QStringLiteral("3"));

    JsonObject root;
    // info and personal are moved into the root and must not be used after this; securitySetting
    // is copied, as the record keeps it.
    root.append(QStringLiteral("userInfo"), std::move(info));
    root.append(QStringLiteral("securitySetting"), securitySetting);
    root.append(QStringLiteral("personalInfo"), std::move(personal));
    return root;
}

JsonObject AccountProfile::userStatusJson() const
{
    const bool open = accountOpened();
    JsonObject status;
    status.append(QStringLiteral("stageOrder"), 7);
    status.append(QStringLiteral("totalOrder"), 7);
    status.append(QStringLiteral("kyc"), stage("KYC", kycStage, opened));
    // Reports the account stage by itself, without regard to KYC: it can show 1 while openStatus
    // below is 0 because the KYC stage is not approved.
    status.append(QStringLiteral("account"), stage("CLEARER_CONTRACT_REVIEW", accountStage, opened));
    // Only the two ends are told apart: an account with one stage approved and the other pending
    // still reads 0.
    status.append(QStringLiteral("applicationStatus"), open ? 6 : 0); // ApplicationStatusEnum completed / created
    status.append(QStringLiteral("openStatus"), openStatus(open));
    status.append(QStringLiteral("openPilotStatus"), pilotUnopened);
    status.append(QStringLiteral("hasBindBank"), bankCard.has_value());
    status.append(QStringLiteral("oldUser"), false);
    status.append(QStringLiteral("oldExpireAt"), JsonValue());
    return status;
}

// Flat, with key names of its own: "nickname" and "bgImg" here are "nickName" and "backgroundImg"
// in the user info root, so a rename in one does not carry over to the other.
JsonObject AccountProfile::userAuthInfoJson() const
{
    JsonObject info;
    info.append(QStringLiteral("userId"), userId);
    info.append(QStringLiteral("userNumber"), userNumber);
    info.append(QStringLiteral("nickname"), nickname);
    info.append(QStringLiteral("mobile"), textOrNull(mobile));
    info.append(QStringLiteral("email"), textOrNull(email));
    info.append(QStringLiteral("avatar"), textOrNull(avatar));
    info.append(QStringLiteral("gender"), gender);
    info.append(QStringLiteral("status"), 1);
    info.append(QStringLiteral("bgImg"), textOrNull(backgroundImg));
    info.append(QStringLiteral("language"), language);
    info.append(QStringLiteral("description"), description);
    info.append(QStringLiteral("hasBindBank"), bankCard.has_value());
    // Agrees with the null rule above: an empty email gives a null email and false here.
    info.append(QStringLiteral("hasBindEmail"), !email.isEmpty());
    info.append(QStringLiteral("hasBindMobile"), !mobile.isEmpty());
    info.append(QStringLiteral("openPilotStatus"), pilotUnopened);
    info.append(QStringLiteral("openStatus"), openStatus(accountOpened()));
    info.append(QStringLiteral("kycStatus"), openStatus(kycOpened()));
    info.append(QStringLiteral("clId"), JsonValue());
    info.append(QStringLiteral("mmId"), JsonValue());
    info.append(QStringLiteral("bcId"), JsonValue());
    info.append(QStringLiteral("inviterId"), JsonValue());
    // A number here, while the opening status writes the same key as a boolean.
    info.append(QStringLiteral("oldUser"), 0);
    return info;
}

} // namespace tavrin
