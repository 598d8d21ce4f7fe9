/*
 * Exercises the sign-in controller without any widgets: its starting values, the choice between
 * email and phone, the request body it builds and the way it opens the sign-up and password flows.
 * The container it is given stays empty, so a step that went on to look up a service would show up
 * as a failure. Changes are observed through subscriptions and a recorder that notes which dialogs
 * were asked for.
 */
#include "app/modules/account/login/controllers/login_flow_dialogs.h"
#include "app/modules/account/login/controllers/login_logic.h"
#include "app/utils/container/dependency_container.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

class RecordingDialogs : public LoginFlowDialogs {
public:
    void showSignup() override { calls << QStringLiteral("signup"); }
    void showForgetPasswordChooser() override { calls << QStringLiteral("chooser"); }
    QStringList calls;
};

// The controller without a page and without services: what it holds and
// what it would send.
class LoginLogicTest : public ::testing::Test {
protected:
    // Declared before the controller that is built with it, so it is also destroyed after it.
    DependencyContainer container;
    LoginLogic logic{container};
};

TEST_F(LoginLogicTest, StartsWithEmailSelectedAndJapanForThePhone)
{
    EXPECT_EQ(logic.loginType()(), LoginType::email);
    EXPECT_EQ(logic.loginTypes(), QList<LoginType>({LoginType::email, LoginType::mobile}));
    EXPECT_EQ(logic.typeSelection()(), QList<bool>({true, false}));
    EXPECT_FALSE(logic.showPassword()());
    EXPECT_EQ(logic.countryCode()(), QStringLiteral("JP"));
    EXPECT_FALSE(logic.isLoading()());
}

TEST_F(LoginLogicTest, ChangeSelectRaisesOneFlagAndIgnoresAnIndexWithoutAType)
{
    struct Step {
        int index;
        LoginType type;
        QList<bool> flags;
    };
    // Picking index 1 twice changes nothing the second time, and 2 and -1 have no type, so the
    // selection stays on mobile.
    const Step steps[] = {
        {1, LoginType::mobile, {false, true}}, {1, LoginType::mobile, {false, true}},
        {2, LoginType::mobile, {false, true}}, {-1, LoginType::mobile, {false, true}},
        {0, LoginType::email, {true, false}},
    };
    int announced = 0;
    const Subscription watch = logic.typeSelection().subscribe([&](const QList<bool> &) { ++announced; });
    for (const Step &step : steps) {
        SCOPED_TRACE(step.index);
        logic.changeSelect(step.index);
        EXPECT_EQ(logic.loginType()(), step.type);
        EXPECT_EQ(logic.typeSelection()(), step.flags);
    }
    // Each flag that changed was announced: two per real switch.
    EXPECT_EQ(announced, 4);
}

TEST_F(LoginLogicTest, TheBodyTakesTheSelectedTypesFieldOnly)
{
    logic.setEmail(QStringLiteral("me@x.test"));
    logic.setMobile(QStringLiteral("+8613800000001"));
    logic.setPassword(QStringLiteral(" Pass1234 "));
    struct Case {
        int index;
        const char *username;
        qint64 type;
    };
    // Returning to index 0 shows that switching to the phone did not lose the email already
    // entered.
    for (const Case &c : {Case{0, "me@x.test", 0}, Case{1, "+8613800000001", 1}, Case{0, "me@x.test", 0}}) {
        SCOPED_TRACE(c.index);
        logic.changeSelect(c.index);
        const LoginDTO body = logic.loginBody();
        EXPECT_EQ(body.username, QString::fromLatin1(c.username));
        EXPECT_EQ(body.type, c.type);
        // Sent as typed, blanks included.
        EXPECT_EQ(body.password, QStringLiteral(" Pass1234 "));
        EXPECT_EQ(body.grantType, QStringLiteral("password"));
        EXPECT_FALSE(body.captchaId.has_value());
        EXPECT_FALSE(body.captchaCode.has_value());
    }
}

TEST_F(LoginLogicTest, TheEyeFlipsAndTheCountryFollowsThePick)
{
    logic.onShowPassword();
    EXPECT_TRUE(logic.showPassword()());
    logic.onShowPassword();
    EXPECT_FALSE(logic.showPassword()());
    logic.mobileCountryChange(QStringLiteral("CN"));
    EXPECT_EQ(logic.countryCode()(), QStringLiteral("CN"));
}

TEST_F(LoginLogicTest, AnInvalidFormStartsNoSignIn)
{
    int checks = 0;
    // The first field fails and the second passes, yet both must be checked: stopping at the first
    // failure would leave the count at 1.
    logic.formKey().attach({{.validate = [&] { ++checks; return false; }, .save = {}},
                            {.validate = [&] { ++checks; return true; }, .save = {}}});
    // Counting changes also catches a loading flag that goes on and off again, which reading it at
    // the end would miss.
    int loadingChanges = 0;
    const Subscription watch = logic.isLoading().subscribe([&](bool) { ++loadingChanges; });
    // Nothing is registered: a sign-in that went on would fail its look-ups.
    EXPECT_NO_THROW(test::runTask(logic.doLogin()));
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(loadingChanges, 0);
}

TEST_F(LoginLogicTest, TheFlowsOpenThroughThePageWhileItIsThere)
{
    auto dialogs = std::make_shared<RecordingDialogs>();
    // No dialogs are set yet, so this tap does nothing; the list below holds a single signup, from
    // the second tap.
    logic.onTapSignup();
    logic.setFlowDialogs(dialogs);
    logic.onTapSignup();
    logic.onTapForgetPwd();
    EXPECT_EQ(dialogs->calls, QStringList({QStringLiteral("signup"), QStringLiteral("chooser")}));
    // Once the test gives up its pointer the object must be gone, which proves that the controller
    // does not keep it alive. A tap after that is ignored.
    const std::weak_ptr<RecordingDialogs> gone = dialogs;
    dialogs.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_NO_THROW(logic.onTapSignup());
}

} // namespace
} // namespace tavrin
