/*
 * Checks where UserInfoService keeps its tokens: the access and refresh tokens go to the
 * credential store, while the store file gets the token type, the lifetime and a token.present
 * flag. A later service over the same store has no token until restoreTokens has run. If the
 * credential store fails, the tokens stay usable in the memory of the service that got them.
 * Stamps from AccountSession change with each token write or removal tested here.
 */
#include "app/services/account/account_session.h"
#include "app/services/user/user_info_fixture.h"
#include "support/log_capture.h"

namespace tavrin {
namespace {

const QString accessToken = QStringLiteral("eyJhbGciOi.secret-access");
const QString refreshToken = QStringLiteral("secret-refresh-token");

class UserTokensTest : public test::UserInfoFixture {
protected:
    void signIn(const QString &access = accessToken)
    {
        service->setToken(access, QStringLiteral("Bearer"), refreshToken, 7200);
        service->updateOne(UserStoreKey::id, QStringLiteral("u-1"));
    }
};

TEST_F(UserTokensTest, TokensStayOutOfTheStoreFileAndLiveInTheCredentialStore)
{
    signIn();
    EXPECT_EQ(service->getOne<QString>(UserStoreKey::token), accessToken);
    EXPECT_EQ(service->getOne<QString>(UserStoreKey::refreshToken), refreshToken);
    EXPECT_EQ(service->storedAccessToken(), accessToken);

    const QByteArray file = persistedBytes();
    EXPECT_FALSE(file.contains("secret-access")) << file.toStdString();
    EXPECT_FALSE(file.contains("secret-refresh")) << file.toStdString();
    const JsonObject persisted = Json::parse(QByteArrayView(file)).asObject();
    EXPECT_EQ(persisted.value(u"token.present"), JsonValue(true));
    EXPECT_EQ(persisted.value(u"token.tokenType"), JsonValue(QStringLiteral("Bearer")));
    EXPECT_EQ(persisted.value(u"token.expiresIn"), JsonValue(7200));
    EXPECT_EQ(credentials->entries().value(QStringLiteral("token.accessToken")), accessToken);
    EXPECT_EQ(credentials->entries().value(QStringLiteral("token.refreshToken")), refreshToken);
}

TEST_F(UserTokensTest, RestoreLoadsTheTokensOfTheLastRun)
{
    signIn();
    // Called for its flush: the reopened store reads the file, so the changes must be in it first.
    persistedBytes();
    // The service was built on the old store, so it goes before that store is replaced.
    service.reset();
    store = test::runTask(KeyValueStore::open(storePath()));
    UserInfoService next(*store, credentials);
    EXPECT_FALSE(next.getOne(UserStoreKey::token).has_value());

    test::runTask(next.restoreTokens());
    EXPECT_EQ(next.getOne<QString>(UserStoreKey::token), accessToken);
    EXPECT_EQ(next.getOne<QString>(UserStoreKey::refreshToken), refreshToken);
}

TEST_F(UserTokensTest, WithoutACredentialStoreTheTokensLiveInMemoryAndNoSecretIsLogged)
{
    test::LogCapture log;
    credentials->setFailing(true);
    signIn();
    EXPECT_EQ(service->getOne<QString>(UserStoreKey::token), accessToken);
    // Something must have been logged, or the loop below would prove nothing about secrets.
    EXPECT_FALSE(log.lines().isEmpty());
    for (const QString &line : log.lines()) {
        EXPECT_FALSE(line.contains(accessToken)) << line.toStdString();
        EXPECT_FALSE(line.contains(refreshToken)) << line.toStdString();
    }

    // The next run finds no tokens, warns, and starts signed out.
    log.lines().clear();
    // Shares the store with the first service but not its memory, where the tokens were.
    UserInfoService next(*store, credentials);
    test::runTask(next.restoreTokens());
    EXPECT_FALSE(next.getOne(UserStoreKey::token).has_value());
    EXPECT_EQ(log.lines().size(), 1);
}

TEST_F(UserTokensTest, EveryTokenWriteAndRemovalMovesTheStampOn)
{
    QStringList stamps;
    signIn();
    stamps << AccountSession::capture(service.get());
    EXPECT_EQ(AccountSession::capture(service.get()), stamps.last());

    // Three of the four stamps are taken with the same token text, yet all four must differ, so a
    // stamp cannot come from the token alone. Capturing twice without a write, as above, gives the
    // same stamp.
    signIn(); // the same token again
    stamps << AccountSession::capture(service.get());
    service->removeUserInfo();
    stamps << AccountSession::capture(service.get());
    signIn(); // after sign-out, the same token once more
    stamps << AccountSession::capture(service.get());

    QStringList distinct = stamps;
    distinct.removeDuplicates();
    EXPECT_EQ(distinct.size(), stamps.size()) << stamps.join(u' ').toStdString();
}

} // namespace
} // namespace tavrin
