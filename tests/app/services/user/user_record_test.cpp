/*
 * Drives UserInfoService through saving, reading, removing and sending on a user record.
 * saveUserInfo takes a parsed JSON record and spreads its sections over keys such as
 * userInfo.userNumber; the tests then look at the result through the service's getters, the
 * store's own keys and the persisted file. The hooks record language and sign-out calls, and a
 * recording sender keeps the switches passed on by updateSecurityProfile.
 */
#include "app/services/user/social_config_sender.h"
#include "app/services/user/user_info_fixture.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {
namespace {

// Mixes the cases a save has to tell apart: plain values, a false, an array, null fields
// (hostName, isQuestionCompleted) and a null section. The field questionCompleted sits next to the
// null isQuestionCompleted, so the save test also shows that its true does not end up under the
// isQuestionCompleted key.
const char *const loginInfo = R"({
  "userInfo": {"avatar": "https://img/a.png", "nickName": "Nick", "userNumber": "7788", "role": "user", "exp": 3,
               "id": "u-1", "language": "ja", "openStatus": 1, "kycStatus": 0, "openPilotStatus": 2, "hasBindBank": true},
  "securitySetting": {"twoStep": true, "ip": "1.2.3.4", "hostName": null, "acceptAdvertising": false,
                      "tradeOrderBy": ["time", "size"], "isQuestionCompleted": null, "questionCompleted": true},
  "personalInfo": null
})";

JsonObject record(const char *json)
{
    return Json::parse(QByteArrayView(json, qstrlen(json))).asObject();
}

QString keyOf(UserStoreKey key)
{
    return userStoreKeyValue(key);
}

class UserRecordTest : public test::UserInfoFixture {};

// Spot-checks texts that do not follow from the enum name, such as shortId, stored as
// userInfo.userNumber, and coinType, which has no section prefix. Removing duplicates must leave
// all 54 texts, since two keys with one text would share an entry in the store.
TEST_F(UserRecordTest, KeysAreTheFiftyFourInDeclarationOrder)
{
    const auto &keys = userStoreKeys();
    ASSERT_EQ(keys.size(), 54u);
    EXPECT_EQ(keyOf(keys.front()), QStringLiteral("token.accessToken"));
    EXPECT_EQ(keyOf(UserStoreKey::tokenExpiresIn), QStringLiteral("token.expiresIn"));
    EXPECT_EQ(keyOf(UserStoreKey::shortId), QStringLiteral("userInfo.userNumber"));
    EXPECT_EQ(keyOf(UserStoreKey::coinType), QStringLiteral("coinType"));
    EXPECT_EQ(keyOf(UserStoreKey::agreePilot), QStringLiteral("securitySetting.agreePilot"));
    EXPECT_EQ(keyOf(keys.back()), QStringLiteral("personalInfo.articleNumber"));
    QStringList texts;
    for (const UserStoreKey key : keys)
        texts << keyOf(key);
    texts.removeDuplicates();
    EXPECT_EQ(texts.size(), 54);
}

TEST_F(UserRecordTest, SaveStoresEachFieldOfItsSectionAndRemovesTheRest)
{
    service->setToken(QStringLiteral("access"), QStringLiteral("Bearer"), QStringLiteral("refresh"), 7200);
    // Old values go in first, so that finding nothing after the save means the save removed them.
    // Without them the null personalInfo section would pass even if it were ignored.
    for (const UserStoreKey key : userStoreKeys()) {
        if (keyOf(key).startsWith(QLatin1String("personalInfo.")))
            service->updateOne(key, QStringLiteral("old"));
    }
    service->updateOne(UserStoreKey::coinType, 0);
    service->setAgreePilot();
    service->updateOne(UserStoreKey::hostName, QStringLiteral("old-host"));

    service->saveUserInfo(record(loginInfo));

    EXPECT_EQ(service->getOne<QString>(UserStoreKey::id), QStringLiteral("u-1"));
    EXPECT_EQ(service->getOne<QString>(UserStoreKey::shortId), QStringLiteral("7788"));
    EXPECT_EQ(service->getOne<qint64>(UserStoreKey::exp), 3);
    EXPECT_EQ(service->getOne<bool>(UserStoreKey::hasBindBank), true);
    EXPECT_EQ(service->getOne<bool>(UserStoreKey::acceptAdvertising), false);
    EXPECT_EQ(service->getOne<JsonArray>(UserStoreKey::tradeOrderBy), (JsonArray{"time", "size"}));
    EXPECT_EQ(service->getOne<QString>(UserStoreKey::language), QStringLiteral("ja"));
    EXPECT_EQ(hooks.languages, QStringList{QStringLiteral("ja")});

    // A null value, a field the record does not carry and a null section all remove.
    for (const UserStoreKey key : {UserStoreKey::hostName, UserStoreKey::isQuestionCompleted, UserStoreKey::title,
                                   UserStoreKey::unreadMessageNotice, UserStoreKey::coinType, UserStoreKey::agreePilot})
        EXPECT_FALSE(service->getOne(key).has_value()) << keyOf(key).toStdString();
    // Counts the matches, because the loop would pass without checking anything if no key text
    // began with the prefix.
    int personalKeys = 0;
    for (const UserStoreKey key : userStoreKeys()) {
        if (keyOf(key).startsWith(QLatin1String("personalInfo."))) {
            ++personalKeys;
            EXPECT_FALSE(store->contains(keyOf(key))) << keyOf(key).toStdString();
        }
    }
    EXPECT_EQ(personalKeys, 14);
    EXPECT_FALSE(service->hasAgreedPilot());

    // Tokens come from the token set only.
    EXPECT_EQ(service->getOne<QString>(UserStoreKey::token), QStringLiteral("access"));
    EXPECT_EQ(service->getOne<qint64>(UserStoreKey::tokenExpiresIn), 7200);
}

// One service takes all four records in turn, so their order matters: when the null record comes
// last, Female is still stored from the gender 0 record, and the save has to delete it.
TEST_F(UserRecordTest, GenderOneIsMaleAndAnyOtherPresentValueFemale)
{
    const std::pair<const char *, const char *> cases[] = {
        {R"({"personalInfo": {"gender": 1}})", "Male"},
        {R"({"personalInfo": {"gender": 2}})", "Female"},
        {R"({"personalInfo": {"gender": 0}})", "Female"},
        {R"({"personalInfo": {"gender": null}})", nullptr},
    };
    for (const auto &[json, expected] : cases) {
        service->saveUserInfo(record(json));
        const std::optional<QString> stored = service->getOne<QString>(UserStoreKey::gender);
        if (expected)
            EXPECT_EQ(stored, QString::fromUtf8(expected)) << json;
        else
            EXPECT_FALSE(stored.has_value()) << json;
    }
    // None of the records has a userInfo section, so no language reaches the hooks.
    EXPECT_TRUE(hooks.languages.isEmpty());
}

TEST_F(UserRecordTest, RemoveUserInfoRemovesEveryKeyTheTokensIncluded)
{
    service->setToken(QStringLiteral("access"), QStringLiteral("Bearer"), QStringLiteral("refresh"), 7200);
    service->saveUserInfo(record(loginInfo));
    service->setAgreePilot();
    service->updateOne(UserStoreKey::coinType, 100);

    service->removeUserInfo();

    for (const UserStoreKey key : userStoreKeys())
        EXPECT_FALSE(service->getOne(key).has_value()) << keyOf(key).toStdString();
    EXPECT_FALSE(service->hasAgreedPilot());
    EXPECT_FALSE(service->getOneMustExist<bool>([] { return false; }, UserStoreKey::agreePilot));
    // Looks past userStoreKeys at whatever the store still holds, then at the file, which must
    // parse as an empty object: the removal has to reach the disk too.
    EXPECT_TRUE(store->keys().isEmpty()) << store->keys().join(u',').toStdString();
    EXPECT_EQ(Json::parse(QByteArrayView(persistedBytes())), JsonValue(JsonObject{}));
    EXPECT_TRUE(credentials->entries().isEmpty());
}

// The first read finds no id, returns an empty string and raises the count to 1; once u-1 is
// stored, the same call returns it and the count stays at 1. getOneMustExist takes its fallback
// from the callback without writing it to the store.
TEST_F(UserRecordTest, GetOneOrLogoutSignsOutOnlyWhenNothingIsStored)
{
    EXPECT_EQ(service->getOneOrLogout(UserStoreKey::id), QString());
    EXPECT_EQ(hooks.signOuts, 1);
    service->updateOne(UserStoreKey::id, QStringLiteral("u-1"));
    EXPECT_EQ(service->getOneOrLogout(UserStoreKey::id), QStringLiteral("u-1"));
    EXPECT_EQ(hooks.signOuts, 1);
    EXPECT_EQ(service->getOneMustExist<QString>([] { return QStringLiteral("none"); }, UserStoreKey::nickName),
              QStringLiteral("none"));
    EXPECT_FALSE(store->contains(keyOf(UserStoreKey::nickName)));
}

class RecordingSocialSender final : public SocialConfigSender {
public:
    QCoro::Task<void> sendSocialConfig(UserSocialSwitches switches) override
    {
        sent.push_back(switches);
        co_return;
    }
    std::vector<UserSocialSwitches> sent;
};

TEST_F(UserRecordTest, UpdateSecurityProfileSendsTheElevenStoredSwitchesAbsentOnesFalse)
{
    // No sender is set yet, so the call ends in StateError rather than dropping the switches
    // silently.
    EXPECT_THROW(test::runTask(service->updateSecurityProfile()), StateError);

    const auto sender = std::make_shared<RecordingSocialSender>();
    service->setSocialConfigSender(sender);
    service->updateOne(UserStoreKey::addFriend, true);
    service->updateOne(UserStoreKey::acceptAdvertising, true);
    // Stored as false, while the other eight in falseOnes were never stored; both kinds must be
    // sent as false. With the two true ones that makes eleven.
    service->updateOne(UserStoreKey::tradingNotice, false);
    test::runTask(service->updateSecurityProfile());

    ASSERT_EQ(sender->sent.size(), 1u);
    const UserSocialSwitches &sent = sender->sent.front();
    EXPECT_TRUE(sent.addFriend);
    EXPECT_TRUE(sent.acceptAdvertising);
    const bool UserSocialSwitches::*const falseOnes[] = {
        &UserSocialSwitches::publicEmail,      &UserSocialSwitches::publicTradingHistory,
        &UserSocialSwitches::verificationFriend, &UserSocialSwitches::friendSearch,
        &UserSocialSwitches::loginNotice,      &UserSocialSwitches::focusPriceNotice,
        &UserSocialSwitches::tradingNotice,    &UserSocialSwitches::acceptBillNotice,
        &UserSocialSwitches::acceptWaveWarning};
    for (const auto field : falseOnes)
        EXPECT_FALSE(sent.*field);
}

} // namespace
} // namespace tavrin
