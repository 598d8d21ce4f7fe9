/*
 * Signs in, up and out on the real sign-in page against the local back end, then checks what is
 * left in the route, the services, the credential store and the recorded requests. A test starts
 * the terminal before it touches page(), logic() or a service, because they come into being with
 * the window. Input goes through the widgets' editors and the answer comes later, so the checks
 * wait for a route change or for the end of the loading state. Recording is turned on before the
 * step whose requests are counted. Token expiry and a half-done installation are reached by
 * advancing the virtual clock.
 */
#include "login_flow_fixture.h"

#include "app/services/quant/quant_application_binding.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/json/json_parser.h"
#include "app/data/providers/api_provider.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/other/login_type_switch_widget.h"
#include "app/widgets/other/segment_button.h"
#include "app/widgets/phone_field/intl_phone_field.h"
#include "app/modules/account/flow/views/account_submit_button.h"
#include "app/modules/account/otp/views/otp_code_cells.h"
#include "app/modules/account/otp/views/otp_page.h"
#include "app/modules/account/otp/views/otp_sheet.h"
#include "app/modules/account/signup/views/signup_page.h"
#include "app/widgets/other/account_input.h"
#include "app/widgets/other/password_input.h"
#include "app/widgets/toast/snack_bar.h"
#include "backend/demo/demo_account.h"
#include "backend/server/api_envelope.h"

#include <QCheckBox>

#include <chrono>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

// A scripted answer gets the test as a LoginFlowTest reference while running inside a class
// derived from it. C++ refuses protected access through such a base reference, so users() has to
// be public here.
class LoginFlowTest : public test::LoginFlowFixture {
public:
    // For the scripted answers, which act on the terminal.
    using LoginFlowFixture::users;
};

TEST_F(LoginFlowTest, TheDemoAccountSignsInByEmailAndLandsOnHome)
{
    startOnSignIn();
    typeDemoAccount();
    pressSignIn();

    ASSERT_TRUE(waitUntil([&] { return route() == QStringLiteral("/home"); }));
    // The list holds just one name, so the sign-in page was replaced and not left underneath,
    // where going back would reach it.
    EXPECT_EQ(window->navigator().routeNames(), QStringList{QStringLiteral("/home")});
    EXPECT_TRUE(global().signedIn()());
    ASSERT_TRUE(global().userId().has_value());
    EXPECT_EQ(global().boundUserId(), global().userId());
    // The tokens are in the credential store (memory here), not in the file.
    ASSERT_TRUE(users().storedAccessToken().has_value());
    // Kept as bytes, because it is searched for in the raw content of the store file below.
    const QByteArray token = users().storedAccessToken()->toUtf8();
    EXPECT_TRUE(credentials->entries().values().contains(*users().storedAccessToken()));
    QByteArray stored;
    // The store reaches the disk some time after the route changes. Without waiting for both keys,
    // the check that the token is absent would also pass on a file that is missing or half filled.
    ASSERT_TRUE(waitUntil([&] {
        QFile file(dir.filePath(QStringLiteral("store.json")));
        stored = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        return stored.contains("userInfo.id") && stored.contains("token.present");
    }));
    EXPECT_FALSE(stored.contains(token));
    // The account's services exist, the wallet with the record's statuses.
    EXPECT_NE(DependencyContainer::instance().tryFind<WalletService>(), nullptr);
}

TEST_F(LoginFlowTest, AMobileSignInSendsTheCallingCodeAndNumberWithTypeOne)
{
    startOnSignIn();
    // As when China was picked in the phone field's country list.
    logic().mobileCountryChange(QStringLiteral("CN"));
    // The country is chosen while the e-mail field is still shown. The switch then creates the
    // phone field, which has to take CN from the controller.
    QTest::mouseClick(pane()->typeSwitch()->segment(1), Qt::LeftButton);
    IntlPhoneField *phone = pane()->accountInput()->phoneField();
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->selectedCountry().isoCode, QStringLiteral("CN"));
    QTest::keyClicks(phone->editor(), QStringLiteral("13800000001"));
    typePassword(QString::fromLatin1(demoPassword));

    backend.recordRequests(true);
    pressSignIn();
    ASSERT_TRUE(signInEnded());
    const QList<BackendRequest> sent = tokenRequests();
    ASSERT_EQ(sent.size(), 1);
    // The calling code 86 is put before the number 13800000001 and the plus sign is
    // percent-encoded, which gives %2B8613800000001. The two captcha keys go out bare, without an
    // equals sign, and the order of the keys is part of the comparison.
    EXPECT_EQ(sent.first().body.toStdString(),
              "username=%2B8613800000001&password=DemoPass1&captchaId&captchaCode&grant_type=password&type=1");
}

TEST_F(LoginFlowTest, AWrongPasswordShowsTheServersMessageAndStoresNothing)
{
    startOnSignIn();
    typeAccount(backend.settings().demoUser.username);
    typePassword(QStringLiteral("WrongPass1"));
    backend.recordRequests(true);

    pressSignIn();
    // Busy until the answer: the button is off and spins, and a second
    // sign-in started meanwhile (a quick second press) does nothing.
    EXPECT_TRUE(logic().isLoading()());
    // No event has been processed since the click, so the answer cannot have arrived yet and the
    // busy state is seen reliably.
    EXPECT_FALSE(pane()->submitButton()->isEnabled());
    EXPECT_TRUE(pane()->submitButton()->spinner()->isVisible());
    // Qt drops a click on a disabled button, so this one tests the button alone. The direct
    // doLogin() call after it gets past the button and tests the controller's own guard.
    QTest::mouseClick(pane()->submitButton(), Qt::LeftButton);
    startDetached(logic().doLogin(), QStringLiteral("a second press"));
    ASSERT_TRUE(signInEnded());

    EXPECT_EQ(tokenRequests().size(), 1);
    // The notice may wait for the overlay's next frame.
    ASSERT_TRUE(waitUntil([&] { return !toastText().isEmpty(); }));
    // The recorded request is put to the back end again to learn the expected message, so the test
    // does not repeat the server's wording.
    const JsonValue answer = Json::parse(backend.answer(tokenRequests().first()).body);
    EXPECT_EQ(toastText(), answer.asObject().value(u"msg").toString());
    EXPECT_EQ(route(), QStringLiteral("/login"));
    expectNothingStored();
    EXPECT_FALSE(global().signedIn()());
    EXPECT_TRUE(pane()->submitButton()->isEnabled());
    EXPECT_FALSE(pane()->submitButton()->spinner()->isVisible());
    EXPECT_EQ(pane()->submitButton()->text(), keyText(QStringLiteral("login_loginPage_login")));
    // The form keeps what was typed.
    EXPECT_EQ(pane()->passwordInput()->field()->editor()->text(), QStringLiteral("WrongPass1"));
}

TEST_F(LoginFlowTest, AnInvalidFormSendsNothing)
{
    startOnSignIn();
    backend.recordRequests(true);
    typeAccount(QStringLiteral("not-an-address"));
    typePassword(QString::fromLatin1(demoPassword));
    pressSignIn();
    // Checked right after the press: the form's validation has to stop the sign-in before the
    // loading state is raised.
    EXPECT_FALSE(logic().isLoading()());
    EXPECT_FALSE(pane()->accountInput()->emailField()->errorText().isEmpty());
    // A later request passes first: nothing was queued before it.
    test::runTask(DependencyContainer::instance().find<ApiProvider>()->publicGetWebConfig());
    EXPECT_TRUE(tokenRequests().isEmpty());
}

// What the failing steps between the token and the commit leave behind.
TEST_F(LoginFlowTest, AFailureAfterTheTokenRemovesItUnlessANewerSignInStoredItsOwn)
{
    // One way for the sign-in to fail once it has its token, with the token that should be left in
    // the store.
    struct Case {
        const char *name;
        // The login information's answer; may store a newer token first.
        std::function<BackendResponse(LoginFlowTest &)> answer;
        // The access token stored afterwards; none: everything removed.
        std::optional<QString> remaining;
    };
    const Case cases[] = {
        {"login information without a user id",
         [](LoginFlowTest &) {
             // The envelope reports success and the record has a nickname but no id, so it is the
             // missing id, not the request, that makes this sign-in fail.
             return ApiEnvelope::success(JsonObject{
                 {QStringLiteral("userInfo"), JsonObject{{QStringLiteral("nickName"), QStringLiteral("Nobody")}}},
                 {QStringLiteral("personalInfo"), JsonObject{{QStringLiteral("email"), QStringLiteral("n@x.test")}}}});
         },
         std::nullopt},
        {"a failing login-information request",
         [](LoginFlowTest &) { return ApiEnvelope::failure(500, QStringLiteral("down"), 500); }, std::nullopt},
        {"a failure after another sign-in stored its token",
         [](LoginFlowTest &test) {
             // The newer token is stored while the first sign-in still waits for this answer. When
             // the failure arrives, the clean-up meets a token that is not its own and has to
             // leave it.
             test.users().setToken(QStringLiteral("newer-access"), QStringLiteral("bearer"),
                                   QStringLiteral("newer-refresh"), 7200);
             return ApiEnvelope::failure(500, QStringLiteral("down"), 500);
         },
         QStringLiteral("newer-access")},
    };
    // The handler is registered once and looks this pointer up at call time, so it has to point at
    // the running case before the sign-in asks for the login information.
    const Case *current = nullptr;
    // script() also moves the application API to the scripted address, so it comes before the
    // first start. stopTerminal() leaves the endpoints as they are, and one call serves the whole
    // loop.
    script(QStringLiteral("public/login-info"), [this, &current](const BackendRequest &) { return current->answer(*this); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        current = &c;
        startOnSignIn();
        typeDemoAccount();
        pressSignIn();
        ASSERT_TRUE(signInEnded());

        EXPECT_EQ(route(), QStringLiteral("/login"));
        EXPECT_FALSE(global().signedIn()());
        // Both sides are optionals: an empty one on the right demands that no token is stored.
        EXPECT_EQ(users().storedAccessToken(), c.remaining);
        EXPECT_FALSE(users().getOne(UserStoreKey::id).has_value());
        EXPECT_FALSE(users().getOne(UserStoreKey::email).has_value());
        EXPECT_EQ(DependencyContainer::instance().tryFind<WalletService>(), nullptr);
        EXPECT_TRUE(pane()->submitButton()->isEnabled());
        // Empties the store and the credentials, otherwise "newer-access" or another leftover of
        // this case could restore a session in a following start.
        stopTerminal();
    }
}

TEST_F(LoginFlowTest, PastItsLifetimeTheAccessTokenIsRefusedAndTheSignInPageShows)
{
    startOnSignIn();
    typeDemoAccount();
    pressSignIn();
    ASSERT_TRUE(waitUntil([&] { return route() == QStringLiteral("/home"); }));

    // The fixture sets a lifetime of 600 seconds, so this moves to second 601 after the sign-in,
    // just past the end.
    clock.advanceBy(std::chrono::seconds(backend.settings().accessTokenLifetimeSeconds + 1));
    backend.recordRequests(true);
    const auto api = DependencyContainer::instance().find<ApiProvider>();
    EXPECT_THROW(test::runTask(api->publicGetLoginInfo()), std::exception);
    bool refused = false;
    // A recorded request carries no status, so it is answered once more. The clock still stands
    // past the lifetime, and a 401 shows that the token itself was refused.
    for (const BackendRequest &request : backend.receivedRequests())
        refused = refused || (request.path.endsWith(QStringLiteral("/public/login-info")) && backend.answer(request).status == 401);
    EXPECT_TRUE(refused);
    ASSERT_TRUE(waitUntil([&] { return route() == QStringLiteral("/login"); }));
    EXPECT_FALSE(global().signedIn()());
    EXPECT_FALSE(users().storedAccessToken().has_value());
}

TEST_F(LoginFlowTest, AnAccountSignedUpInTheFlowDialogThenSignsInToHome)
{
    startOnSignIn();
    backend.recordRequests(true);
    // A failed ASSERT inside signUp() leaves just that helper. The wrapper ends the test too,
    // instead of going on with an account that was not created.
    ASSERT_NO_FATAL_FAILURE(signUp(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer7")));
    int codesSent = 0;
    for (const BackendRequest &request : backend.receivedRequests())
        codesSent += request.path.endsWith(QStringLiteral("/auth/send-register-code")) ? 1 : 0;
    EXPECT_EQ(codesSent, 1);
    // Signing up does not sign in: the user stays on the sign-in page and has to enter the new
    // account there.
    EXPECT_EQ(route(), QStringLiteral("/login"));
    EXPECT_FALSE(global().signedIn()());

    typeAccount(QStringLiteral("newcomer@example.com"));
    typePassword(QStringLiteral("Newcomer7"));
    pressSignIn();
    ASSERT_TRUE(waitUntil([&] { return route() == QStringLiteral("/home"); }));
    ASSERT_TRUE(global().userId().has_value());
    // Guards against a sign-in that succeeds but ends up on the demo user's record.
    EXPECT_NE(*global().userId(), DemoAccount::userId());
}

// A quant host whose installation waits for the test's clock.
class SlowQuantBinding : public QuantApplicationBinding {
public:
    QCoro::Task<void> install() override
    {
        // Counted before the wait, so a test that sees 1 knows the sign-in is now held inside the
        // installation.
        ++installs;
        co_await Clock::current().delay(installTime);
    }

    // This is virtual time: the installation ends when a test advances the clock by this much,
    // however long the test really runs.
    static constexpr std::chrono::milliseconds installTime{500};
    int installs = 0;
};

TEST_F(LoginFlowTest, ASignOutDuringTheQuantInstallationKeepsTheSignOut)
{
    startOnSignIn();
    auto quant = std::make_shared<SlowQuantBinding>();
    // In place of the terminal's own dataset host, so that the test sets
    // the installation's pace.
    DependencyContainer::instance().remove<QuantApplicationBinding>({}, true);
    DependencyContainer::instance().put<QuantApplicationBinding>(quant, {.permanent = true});
    // Reads null once the old page is deleted. The comparison at the end then still demands that a
    // live sign-in page is there.
    QPointer<LoginPage> signInPage = page();
    typeDemoAccount();
    pressSignIn();
    ASSERT_TRUE(waitUntil([&] { return quant->installs == 1; }));
    // The token is stored before the installation starts, so the sign-out below has something to
    // remove.
    ASSERT_TRUE(users().storedAccessToken().has_value());

    // The sign-out replaces the page with a new sign-in page.
    global().setSignedIn(false);
    ASSERT_FALSE(users().storedAccessToken().has_value());
    // Lets the installation finish after the sign-out. The resumed sign-in must not go on to home
    // or store an account again. The second advance also brings due whatever waits for
    // retireDelay.
    clock.advanceBy(SlowQuantBinding::installTime);
    clock.advanceBy(GlobalService::retireDelay);

    EXPECT_EQ(route(), QStringLiteral("/login"));
    EXPECT_NE(page(), signInPage.data());
    EXPECT_FALSE(logic().isLoading()());
    EXPECT_FALSE(global().signedIn()());
    expectNothingStored();
    EXPECT_EQ(DependencyContainer::instance().tryFind<WalletService>(), nullptr);
}

TEST_F(LoginFlowTest, WithAQuantBindingTheSignInInstallsItOnceBeforeHome)
{
    startOnSignIn();
    auto quant = std::make_shared<SlowQuantBinding>();
    // In place of the terminal's own dataset host, so that the test sets
    // the installation's pace.
    DependencyContainer::instance().remove<QuantApplicationBinding>({}, true);
    DependencyContainer::instance().put<QuantApplicationBinding>(quant, {.permanent = true});
    typeDemoAccount();
    pressSignIn();
    ASSERT_TRUE(waitUntil([&] { return quant->installs == 1; }));
    // The token is there, but the signed-in state is held back until the installation is done.
    EXPECT_FALSE(global().signedIn()());
    clock.advanceBy(SlowQuantBinding::installTime);
    ASSERT_TRUE(waitUntil([&] { return route() == QStringLiteral("/home"); }));
    EXPECT_TRUE(global().signedIn()());
    // Checked again after home is reached, so a second installation later in the sign-in would
    // show.
    EXPECT_EQ(quant->installs, 1);
}

} // namespace
} // namespace tavrin
