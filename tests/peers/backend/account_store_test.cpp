#include "backend/demo/account_store.h"
#include "backend/demo/backend_settings.h"
#include "backend/demo/password_hash.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

class AccountStoreTest : public ::testing::Test {
protected:
    BackendSettings settings = BackendSettings::inProcess();
    AccountStore store{settings};
};

TEST_F(AccountStoreTest, KeepsOnlySaltedHashesOfPasswordsAndAnswers)
{
    const QString password = QStringLiteral("SamePass1");
    BackendAccount &first = store.create(QStringLiteral("a@tavrin.test"), 0, password);
    BackendAccount &second = store.create(QStringLiteral("+8613900000002"), 1, password);

    for (const BackendAccount *account : {&store.demo(), &first, &second}) {
        EXPECT_FALSE(account->passwordHash.isEmpty());
        EXPECT_FALSE(account->passwordHash.contains(password.toUtf8()));
        EXPECT_FALSE(account->passwordHash.contains(settings.demoUser.password.toUtf8()));
        EXPECT_TRUE(account->passwordHash.startsWith("$argon2id$")) << account->passwordHash.constData();
    }
    EXPECT_NE(first.passwordHash, second.passwordHash) << "each hash has its own salt";
    EXPECT_NE(store.demo().securityAnswerHash, QByteArray());
    EXPECT_FALSE(store.demo().securityAnswerHash.contains(settings.demoUser.securityAnswer.toUtf8()));

    EXPECT_TRUE(AccountStore::passwordMatches(first, password));
    EXPECT_TRUE(AccountStore::passwordMatches(second, password));
    EXPECT_FALSE(AccountStore::passwordMatches(first, QStringLiteral("SamePass2")));
    EXPECT_FALSE(AccountStore::passwordMatches(first, password + QLatin1Char(' ')));
    EXPECT_TRUE(AccountStore::passwordMatches(store.demo(), settings.demoUser.password));
}

TEST_F(AccountStoreTest, AnswersCompareWithoutSurroundingBlanksAndNeedAQuestion)
{
    const BackendAccount &demo = store.demo();
    EXPECT_TRUE(AccountStore::answerMatches(demo, QStringLiteral("Riverside")));
    EXPECT_TRUE(AccountStore::answerMatches(demo, QStringLiteral("  Riverside ")));
    EXPECT_FALSE(AccountStore::answerMatches(demo, QStringLiteral("riverside")));
    EXPECT_FALSE(AccountStore::answerMatches(demo, QString()));
    const BackendAccount &registered = store.create(QStringLiteral("q@tavrin.test"), 0, QStringLiteral("Pass1234"));
    EXPECT_TRUE(registered.securityQuestion.isEmpty());
    EXPECT_FALSE(AccountStore::answerMatches(registered, QString()));
}

TEST_F(AccountStoreTest, FindsAccountsByIdEmailOrMobile)
{
    BackendAccount &byMail = store.create(QStringLiteral("b@tavrin.test"), 0, QStringLiteral("Pass1234"));
    BackendAccount &byPhone = store.create(QStringLiteral("+8613900000003"), 1, QStringLiteral("Pass1234"));
    EXPECT_EQ(store.demo().userId(), QStringLiteral("100001"));
    EXPECT_EQ(byMail.userId(), QStringLiteral("100002"));
    EXPECT_EQ(byPhone.userId(), QStringLiteral("100003"));
    EXPECT_EQ(byPhone.profile.userNumber, QStringLiteral("800003"));
    EXPECT_TRUE(byMail.profile.mobile.isEmpty()) << "only the account signed up with is bound";
    EXPECT_TRUE(byPhone.profile.email.isEmpty());

    EXPECT_EQ(store.byId(QStringLiteral("100003")), &byPhone);
    EXPECT_EQ(store.byId(QStringLiteral("999999")), nullptr);
    EXPECT_EQ(store.bySignInName(QStringLiteral("demo@tavrin.test")), &store.demo());
    EXPECT_EQ(store.bySignInName(QStringLiteral("+8613800000001")), &store.demo());
    EXPECT_EQ(store.bySignInName(QStringLiteral("+8613900000003")), &byPhone);
    EXPECT_EQ(store.bySignInName(QStringLiteral("8613900000003")), nullptr);
    EXPECT_EQ(store.bySignInName(QString()), nullptr) << "an unbound e-mail never matches an empty name";
    EXPECT_EQ(store.byAccount(QStringLiteral("b@tavrin.test"), 0), &byMail);
    EXPECT_EQ(store.byAccount(QStringLiteral("b@tavrin.test"), 1), nullptr) << "the kind must agree";
    EXPECT_TRUE(store.isTaken(QStringLiteral("+8613900000003")));
    EXPECT_FALSE(store.isTaken(QStringLiteral("c@tavrin.test")));

    byMail.profile.email = QStringLiteral("c@tavrin.test");
    EXPECT_FALSE(store.isTaken(QStringLiteral("b@tavrin.test"))) << "a changed address is free again";
    EXPECT_EQ(store.bySignInName(QStringLiteral("c@tavrin.test")), &byMail);
}

TEST(PasswordHashTest, WritesItsWorkFactorIntoTheHash)
{
    // Argon2id parameters as the hash text carries them: memory in KiB, passes.
    EXPECT_TRUE(PasswordHash::make(QStringLiteral("x"), BackendSettings::inProcess().passwordWorkFactor).contains("$m=8,t=1,"));
    const QByteArray demo = PasswordHash::make(QStringLiteral("x"), BackendSettings::demo().passwordWorkFactor);
    EXPECT_TRUE(demo.contains("$m=65536,t=2,")) << demo.constData();
    EXPECT_TRUE(PasswordHash::matches(demo, QStringLiteral("x")));
}

TEST(PasswordHashTest, RefusesWhatIsNoHash)
{
    EXPECT_FALSE(PasswordHash::matches(QByteArray(), QString()));
    EXPECT_FALSE(PasswordHash::matches("DemoPass1", QStringLiteral("DemoPass1")));
    EXPECT_FALSE(PasswordHash::matches(QByteArray(200, 'a'), QStringLiteral("a")));
    EXPECT_THROW(PasswordHash::make(QStringLiteral("x"), {0, 0}), std::runtime_error);
}

} // namespace
} // namespace tavrin
