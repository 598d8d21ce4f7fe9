#include "app/modules/settings/security/controllers/security_logic.h"

#include "app/modules/settings/security/controllers/security_flows.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/utils/json/json_parser.h"

#include <QCoroFuture>
#include <QPromise>

namespace tavrin {
namespace {

using test::runTask;

// The dialog stays open until the test closes it; the chooser answers
// the way set.
class GatedFlows final : public SecurityFlows {
public:
    QCoro::Task<void> showPasswordChanged() override
    {
        ++dialogs;
        dialog = std::make_unique<QPromise<void>>();
        dialog->start();
        co_await dialog->future();
    }
    QCoro::Task<std::optional<RecoveryWay>> chooseRecovery() override
    {
        ++choosers;
        co_return chosen;
    }
    void openRecovery(RecoveryWay way) override { opened << way; }

    void closeDialog() { dialog->finish(); }

    std::unique_ptr<QPromise<void>> dialog;
    int dialogs = 0;
    int choosers = 0;
    std::optional<RecoveryWay> chosen;
    QList<RecoveryWay> opened;
};

class SecurityLogicTest : public test::AccountBackendFixture {
protected:
    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        signInForReal(QStringLiteral("10001"));
        start({.accountServices = {}, .preferredLocales = [] { return QStringList{QStringLiteral("en-US")}; }});
        ASSERT_TRUE(service->signedIn()());
        backend.recordRequests(true);
    }

    std::shared_ptr<SecurityLogic> startLogic()
    {
        return DependencyContainer::instance().put<SecurityLogic>(
            std::make_shared<SecurityLogic>(DependencyContainer::instance(), flows));
    }

    bool signsIn(const QString &password)
    {
        LoginDTO login;
        login.username = backend.settings().demoUser.username;
        login.password = password;
        try {
            return !runTask(AuthUtil::instance().getLoginToken(login)).data.accessToken.isEmpty();
        } catch (const std::exception &) {
            return false;
        }
    }

    std::shared_ptr<GatedFlows> flows = std::make_shared<GatedFlows>();
};

TEST_F(SecurityLogicTest, TheAccountIsTheEmailThenTheMobileThenEmpty)
{
    struct Case {
        const char *email;
        const char *mobile;
        const char *shown;
    };
    const Case cases[] = {
        {"me@example.com", "+8613900000009", "me@example.com"},
        {"", "+8613900000009", "+8613900000009"},
        {nullptr, nullptr, ""},
        // Values of another type count as none.
        {"7", "+8613900000009", "+8613900000009"},
    };
    const auto logic = startLogic();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        const bool number = c.email && QByteArrayView(c.email) == "7";
        users->updateOne(UserStoreKey::email, number  ? JsonValue(JsonNumber::fromInteger(7))
                                              : c.email ? JsonValue(QString::fromLatin1(c.email))
                                                        : JsonValue());
        users->updateOne(UserStoreKey::mobile, c.mobile ? JsonValue(QString::fromLatin1(c.mobile)) : JsonValue());
        EXPECT_EQ(logic->accountNumber(), QString::fromLatin1(c.shown));
    }
}

TEST_F(SecurityLogicTest, AWrongCurrentPasswordFailsKeepsTheSessionAndFreesTheButton)
{
    const auto logic = startLogic();
    EXPECT_ANY_THROW(runTask(logic->onResetPassword(QStringLiteral("Wrong1234"), QStringLiteral("Fresh1234"))));
    EXPECT_FALSE(logic->isLoading()());
    EXPECT_EQ(flows->dialogs, 0);
    EXPECT_TRUE(service->signedIn()());
    EXPECT_TRUE(signsIn(backend.settings().demoUser.password));
}

TEST_F(SecurityLogicTest, ASuccessShowsTheDialogAndSignsOutOnlyOnceItIsClosed)
{
    const auto logic = startLogic();
    QCoro::Task<void> change = logic->onResetPassword(backend.settings().demoUser.password, QStringLiteral("Fresh1234"));
    ASSERT_TRUE(test::waitUntil([&] { return flows->dialogs == 1; }));
    EXPECT_TRUE(logic->isLoading()());
    // A second press while the change runs sends nothing.
    runTask(logic->onResetPassword(QStringLiteral("Other1234"), QStringLiteral("Other1234")));
    EXPECT_TRUE(service->signedIn()());

    flows->closeDialog();
    runTask(std::move(change));
    EXPECT_FALSE(service->signedIn()());
    EXPECT_FALSE(logic->isLoading()());
    EXPECT_TRUE(navigation->calls.contains(QStringLiteral("replaceAll /login")));

    int sent = 0;
    for (const BackendRequest &request : backend.receivedRequests()) {
        if (!request.path.endsWith(QStringLiteral("/setting/change-password")))
            continue;
        ++sent;
        const JsonObject body = Json::parse(QByteArrayView(request.body)).asObject();
        EXPECT_EQ(body.keys(), (QStringList{QStringLiteral("oldPassword"), QStringLiteral("newPassword"),
                                            QStringLiteral("confirmPassword")}));
        EXPECT_EQ(body.value(u"confirmPassword"), body.value(u"newPassword"));
    }
    EXPECT_EQ(sent, 1);
    EXPECT_TRUE(signsIn(QStringLiteral("Fresh1234")));
    EXPECT_FALSE(signsIn(backend.settings().demoUser.password));
}

TEST_F(SecurityLogicTest, TheChooserOpensOnlyTheWayChosen)
{
    const auto logic = startLogic();
    runTask(logic->onTapForgetPassword());
    EXPECT_TRUE(flows->opened.isEmpty());
    flows->chosen = RecoveryWay::securityQuestion;
    runTask(logic->onTapForgetPassword());
    EXPECT_EQ(flows->choosers, 2);
    EXPECT_EQ(flows->opened, QList<RecoveryWay>{RecoveryWay::securityQuestion});
    logic->prepareChangePassword();
    EXPECT_TRUE(logic->showOldPassword()());
}

} // namespace
} // namespace tavrin
