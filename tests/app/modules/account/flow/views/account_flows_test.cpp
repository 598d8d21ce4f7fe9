/*
 * Drives sign-up, password reset and code entry through their real widgets against a local back
 * end. The fixture opens a window on an empty sign-in route, and each test puts a page in a dialog
 * above it, types and clicks, then waits for the outcome. Results are read from the widgets, from
 * the navigator's routes and from the back end's log of requests. Steps that depend on an answer
 * go through waitUntil or runTask, while countdowns, the snack and the shake are stepped by hand
 * on the virtual clock.
 */
#include "app/data/providers/api_provider_old.h"
#include "app/localization/key_translator.h"
#include "app/modules/account/flow/views/account_submit_button.h"
#include "app/modules/account/flow/views/widget_account_flow_navigation.h"
#include "app/modules/account/forget_password/controllers/forget_password_logic.h"
#include "app/modules/account/forget_password/views/forget_password_page.h"
#include "app/modules/account/otp/controllers/otp_logic.h"
#include "app/modules/account/otp/controllers/otp_state.h"
#include "app/modules/account/otp/views/otp_code_cells.h"
#include "app/modules/account/otp/views/otp_page.h"
#include "app/modules/account/otp/views/otp_sheet.h"
#include "app/dataSdk/utils/auth_util.h"
#include "app/modules/account/question_otp/controllers/old_api_security_answer_check.h"
#include "app/modules/account/question_otp/views/question_otp_page.h"
#include "app/modules/account/reset_password/views/reset_password_page.h"
#include "app/modules/account/signup/views/signup_page.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/utils/format/key_text.h"
#include "app/utils/json/json_parser.h"
#include "app/widgets/other/account_input.h"
#include "app/widgets/other/login_type_switch_widget.h"
#include "app/widgets/other/password_input.h"
#include "app/widgets/other/rules/account_phone_countries.h"
#include "app/widgets/other/segment_button.h"
#include "app/widgets/phone_field/intl_phone_field.h"
#include "app/widgets/shell/tavrin_desk_app.h"
#include "app/widgets/toast/snack_bar.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::runTask;
using test::waitUntil;


// The server's answer check, counting the checks it has settled, so that a
// test can wait for a refusal to have been handled before it answers again.
class SettledAnswerCheck final : public SecurityAnswerCheck {
public:
    explicit SettledAnswerCheck(std::shared_ptr<ApiProviderOld> api) : server_(std::move(api)) {}

    // The texts are taken by value because the coroutine may be suspended after the caller's own
    // strings are gone. The guard runs when the coroutine's locals are destroyed, so a check that
    // ends in an exception is counted like one that returns. It uses this object, which therefore
    // has to outlive a running check.
    QCoro::Task<QString> check(LoginType type, QString account, QString answer) override
    {
        const auto settledOnReturn = qScopeGuard([this] { ++settled; });
        co_return co_await server_.check(type, std::move(account), std::move(answer));
    }

    int settled = 0;

private:
    OldApiSecurityAnswerCheck server_;
};

// The account flows as the user meets them: the terminal's window on the
// sign-in route, the sign-in page's flow dialog stood in for by a modal
// dialog over it, the local back end and virtual time.
class AccountFlowsTest : public test::AccountBackendFixture {
protected:
    // The order matters: the base fixture comes first, then the container entries, and last the
    // window that relies on them. The old provider is stored under its tag, and the question test
    // must ask for it with the same tag.
    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        KeyTranslator::install();
        DependencyContainer &container = DependencyContainer::instance();
        container.remove<AppNavigation>({}, true); // the window's own takes its place
        container.put<ApiProviderOld>(std::make_shared<ApiProviderOld>(), {.tag = ApiProviderOld::containerTag()});
        // A fixed language preference keeps the texts from depending on the machine that runs the
        // tests.
        start({.accountServices = {}, .preferredLocales = [] { return QStringList{QStringLiteral("en-US")}; }});
        // Makes a route whose page is an empty widget, so nothing on the sign-in route itself can
        // add to what a test observes.
        const auto bare = [](const QString &name) {
            return RouteDefinition{name, [](const QVariant &) { return std::make_unique<QWidget>(); }, {}};
        };
        window = std::make_unique<TavrinDeskApp>(*service, std::vector{bare(QStringLiteral("/start")), bare(QStringLiteral("/login"))});
        // Has to be set before show(). The window then counts as visible and is laid out without
        // appearing on a screen, which the isVisible() checks on the sheet and the dialog depend
        // on.
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->resize(1280, 800);
        window->show();
        // Replaces the whole stack, so /login is its single entry and the later comparisons of
        // route names start from a known state.
        window->navigator().replaceAll(QStringLiteral("/login"));
        backend.recordRequests(true);
    }

    void TearDown() override
    {
        // The dialog is a child of the window, so it is deleted first and the window does not
        // delete it again. The guarded pointer is null if no dialog was opened or it is already
        // gone, and deleting null does nothing. Posted deletions are then carried out before the
        // base fixture is torn down, so that no widget outlives what it may still use.
        delete flowDialog.data();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AccountBackendFixture::TearDown();
    }

    // Opens the page in a modal dialog over the window, as the sign-in
    // page's flow dialog does.
    template <typename Page>
    Page *inFlowDialog(Page *page)
    {
        // The window owns the dialog, and adding the page to the layout makes the dialog its
        // parent. The returned pointer is thus good only as long as the dialog lives; closing the
        // dialog hides it but does not delete it.
        flowDialog = new QDialog(window.get());
        auto *column = new QVBoxLayout(flowDialog);
        column->addWidget(page);
        flowDialog->resize(560, 700);
        // Unlike exec(), open() returns at once, so the test goes on while the dialog is modal.
        flowDialog->open();
        return page;
    }

    // Compares the end of the path, so a caller can leave out whatever precedes the operation. The
    // count covers the log since recording began, not since the last call.
    int received(const QString &operation) const
    {
        int count = 0;
        for (const BackendRequest &request : backend.receivedRequests())
            count += request.path.endsWith(operation) ? 1 : 0;
        return count;
    }

    // Searches from the newest request backwards. The result refers to the logged entry and is not
    // a copy, so read it before causing further requests. If nothing matches, the exception fails
    // the test.
    const BackendRequest &lastOf(const QString &operation) const
    {
        const QList<BackendRequest> &all = backend.receivedRequests();
        for (auto it = all.crbegin(); it != all.crend(); ++it) {
            // The decoded form is tried as well, because a phone number in the path may be
            // escaped: %2B86 has to match +86.
            if (it->path.endsWith(operation) || QUrl::fromPercentEncoding(it->encodedPath.toUtf8()).endsWith(operation))
                return *it;
        }
        throw std::runtime_error("not received");
    }

    // A sheet can still be a child of the window after it was hidden, so finding one is not
    // enough; a hidden sheet counts as closed.
    OtpSheet *openSheet() const
    {
        OtpSheet *sheet = window->findChild<OtpSheet *>();
        return sheet && sheet->isVisible() ? sheet : nullptr;
    }

    // The demo account signs in with the new password; the old one no
    // longer does.
    void expectOnlyPasswordSignsIn(const QString &password)
    {
        // Both halves are needed: the first sign-in proves that the new password was stored, the
        // second that it replaced the old one. The settings still hold the original password after
        // a reset, which is why it can be read from there.
        const DemoUser &user = backend.settings().demoUser;
        LoginDTO login{user.username, password, std::nullopt, std::nullopt, QStringLiteral("password"), 0};
        EXPECT_FALSE(runTask(AuthUtil::instance().getLoginToken(login)).data.accessToken.isEmpty());
        login.password = user.password;
        EXPECT_THROW(runTask(AuthUtil::instance().getLoginToken(login)), std::exception);
    }

    // Gives an empty text when there is no bar, so one helper serves both to wait for a message
    // and to see that it has gone.
    QString snackText() const
    {
        const SnackBar *bar = SnackBar::of(window.get());
        return bar ? bar->currentText() : QString();
    }

    // Sends single key presses, so the field reacts to each as it would for a user. The keys add
    // to the text already there; clear the field first to replace it.
    static void type(QLineEdit *editor, const QString &text)
    {
        editor->setFocus();
        QTest::keyClicks(editor, text);
    }

    std::unique_ptr<TavrinDeskApp> window;
    QPointer<QDialog> flowDialog;
};

TEST_F(AccountFlowsTest, SignUpSendsOneCodeRegistersWithItsTokenClosesTheDialogAndShowsTheSnack)
{
    auto *page = inFlowDialog(new SignupPage);
    // Both password fields show their text at first.
    EXPECT_FALSE(page->passwordInput()->obscure());
    EXPECT_FALSE(page->confirmInput()->obscure());
    type(page->accountInput()->emailField()->editor(), QStringLiteral("fresh@example.com"));
    type(page->passwordInput()->field()->editor(), QStringLiteral("Abcdef12"));
    type(page->confirmInput()->field()->editor(), QStringLiteral("Abcdef12"));

    // Without the terms box nothing is sent.
    page->registerButton()->click();
    EXPECT_EQ(page->termsError()->text(), keyText(QStringLiteral("errorTip_acceptCheck")));
    page->termsBox()->setChecked(true);
    EXPECT_TRUE(page->termsError()->text().isEmpty());

    page->registerButton()->click();
    ASSERT_TRUE(waitUntil([&] { return openSheet() != nullptr; }));
    // The button stays busy while the sheet is open, as the registration is still waiting for the
    // code.
    EXPECT_TRUE(page->registerButton()->isBusy());
    OtpSheet *sheet = openSheet();
    EXPECT_TRUE(sheet->page()->resendButton()->text().endsWith(QStringLiteral("(60s)")));
    // No button is pressed here: the last digit of the code submits it.
    type(sheet->page()->cells()->editor(), backend.settings().oneTimeCode);
    ASSERT_TRUE(waitUntil([&] { return snackText() == keyText(QStringLiteral("successTip_register")); }));
    EXPECT_FALSE(flowDialog->isVisible());
    EXPECT_EQ(openSheet(), nullptr);
    // Just one code was sent, so opening the sheet did not request a second.
    EXPECT_EQ(received(QStringLiteral("/auth/send-register-code")), 1);
    EXPECT_EQ(received(QStringLiteral("/auth/register-submit")), 1);

    const BackendRequest &submit = lastOf(QStringLiteral("/auth/register-submit"));
    EXPECT_FALSE(submit.header("otp-token").isEmpty());
    const JsonObject body = Json::parse(QByteArrayView(submit.body)).asObject();
    EXPECT_EQ(body.value(u"email").toString(), QStringLiteral("fresh@example.com"));
    EXPECT_EQ(body.value(u"mobile").toString(), QString());
    // The fallback of -1 differs from the expected 0, so a type that is not a whole number fails
    // instead of passing as email.
    EXPECT_EQ(body.value(u"type").asNumber().toInt64().value_or(-1), 0);
    EXPECT_EQ(body.value(u"password").toString(), QStringLiteral("Abcdef12"));
    EXPECT_EQ(body.value(u"confirmPassword").toString(), QStringLiteral("Abcdef12"));
    EXPECT_TRUE(body.value(u"inviterCode").isNull());
    // Registering does not sign the new user in.
    EXPECT_FALSE(service->signedIn()());

    // Pins the snack's life to exactly 3000 ms: it is still there after 2999 and gone one later.
    clock.advanceBy(2999ms);
    EXPECT_FALSE(snackText().isEmpty());
    clock.advanceBy(1ms);
    EXPECT_TRUE(snackText().isEmpty());
}

TEST_F(AccountFlowsTest, ResetByEmailCodeClosesTheDialogFirstThenResetsOnceAndShowsSuccess)
{
    auto *page = inFlowDialog(new ForgetPasswordPage(LoginType::email, false, true));
    type(page->accountInput()->emailField()->editor(), backend.settings().demoUser.username);
    // Starts as true so that the check also fails if the dialog never finishes.
    bool sheetOpenAtClose = true;
    QObject::connect(flowDialog, &QDialog::finished, [&] { sheetOpenAtClose = window->findChild<OtpSheet *>() != nullptr; });
    page->button()->click();
    // Checked right after the click without waiting, so the dialog must have closed within the
    // click itself and before any sheet existed.
    EXPECT_FALSE(sheetOpenAtClose);
    ASSERT_TRUE(waitUntil([&] { return openSheet() != nullptr; }));
    type(openSheet()->page()->cells()->editor(), backend.settings().oneTimeCode);

    ASSERT_TRUE(waitUntil([&] { return qobject_cast<ResetPasswordPage *>(window->navigator().currentPage()); }));
    EXPECT_EQ(window->navigator().routeNames(), (QStringList{QStringLiteral("/login"), QStringLiteral("/resetPassword")}));
    EXPECT_EQ(received(QStringLiteral("/auth/send-captcha")), 1);
    auto *reset = qobject_cast<ResetPasswordPage *>(window->navigator().currentPage());
    type(reset->passwordInput()->field()->editor(), QStringLiteral("Fresh1234"));
    type(reset->confirmInput()->field()->editor(), QStringLiteral("Fresh1234"));
    reset->resetButton()->click();
    // A second click straight after the first must not send a second request; the count is taken
    // after the success message.
    reset->resetButton()->click();
    ASSERT_TRUE(waitUntil([&] { return snackText() == keyText(QStringLiteral("Success")); }));
    EXPECT_EQ(received(QStringLiteral("/auth/reset-password")), 1);
    EXPECT_FALSE(lastOf(QStringLiteral("/auth/reset-password")).header("otp-token").isEmpty());
    EXPECT_EQ(window->navigator().routeNames(), QStringList{QStringLiteral("/login")});
    expectOnlyPasswordSignsIn(QStringLiteral("Fresh1234"));
}

TEST_F(AccountFlowsTest, TheQuestionPathLooksThePhoneUpRefusesWrongAnswersAndResetsWithTheConfirmedOne)
{
    DependencyContainer &container = DependencyContainer::instance();
    // The demo number is Chinese; the form starts on the country the
    // controller holds.
    const auto answers =
        std::make_shared<SettledAnswerCheck>(container.find<ApiProviderOld>(ApiProviderOld::containerTag()));
    // The check and the controller are registered before the pages that use them are opened.
    // Keeping the pointer to the check lets the test read its counter later.
    container.put<SecurityAnswerCheck>(answers);
    const auto logic = container.put<ForgetPasswordLogic>(
        std::make_shared<ForgetPasswordLogic>(registered<ApiProvider>(), WidgetAccountFlowNavigation::shared()));
    for (const PhoneCountry &country : accountPhoneCountries()) {
        if (country.isoCode == u"CN")
            logic->mobileCountryChange(country);
    }
    auto *page = inFlowDialog(new ForgetPasswordPage(LoginType::email, true, false));
    // Kept from before the switch, since the button's label has to change with the type.
    const QString emailLabel = page->button()->text();
    page->typeSwitch()->segment(1)->click();
    // The phone field exists only once the phone type is selected, and the lines below use it, so
    // the test stops here if it is null.
    ASSERT_NE(page->accountInput()->phoneField(), nullptr);
    EXPECT_NE(page->button()->text(), emailLabel);
    const DemoUser &user = backend.settings().demoUser;
    // Drops the three characters of +86, because the field adds the prefix of the chosen country:
    // +8613800000001 would be typed as 13800000001.
    type(page->accountInput()->phoneField()->editor(), user.mobile.mid(3));
    page->button()->click();

    ASSERT_TRUE(waitUntil([&] { return qobject_cast<QuestionOtpPage *>(window->navigator().currentPage()); }));
    EXPECT_FALSE(flowDialog->isVisible());
    auto *question = qobject_cast<QuestionOtpPage *>(window->navigator().currentPage());
    ASSERT_TRUE(waitUntil([&] { return question->questionText()->text() == user.securityQuestion; }));
    // Looked up by the number exactly as the phone field saved it.
    const BackendRequest &lookup = lastOf(QStringLiteral("getPasswordQuestionByPhoneNumber/") + user.mobile);
    EXPECT_EQ(QUrl::fromPercentEncoding(lookup.encodedPath.toUtf8()).section(QLatin1Char('/'), -1), user.mobile);

    const QString answerCheck = QStringLiteral("/checkPasswordQuestionAnswer");
    // An empty answer is refused on the page itself, so no check reaches the server.
    question->verifyButton()->click();
    EXPECT_EQ(question->answerField()->errorText(), keyText(QStringLiteral("errorTip_required")));
    EXPECT_EQ(received(answerCheck), 0);

    type(question->answerField()->editor(), QStringLiteral("Osaka"));
    question->verifyButton()->click();
    // Waits for the settled check and not for the request, which is logged before its answer has
    // been dealt with. A wrong answer leaves the same page in place.
    ASSERT_TRUE(waitUntil([&] { return answers->settled == 1; }));
    EXPECT_EQ(received(answerCheck), 1);
    EXPECT_EQ(window->navigator().currentPage(), question);
    // Tapping the question looks it up again.
    const int lookups = received(QStringLiteral("getPasswordQuestionByPhoneNumber/") + user.mobile);
    QTest::mouseClick(question->questionText(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return received(QStringLiteral("getPasswordQuestionByPhoneNumber/") + user.mobile) == lookups + 1; }));
    EXPECT_EQ(question->questionText()->text(), user.securityQuestion);

    // Without this, the right answer would be added after the wrong one.
    question->answerField()->editor()->clear();
    type(question->answerField()->editor(), user.securityAnswer);
    question->verifyButton()->click();
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<ResetPasswordPage *>(window->navigator().currentPage()); }));
    // The question page is no longer in the stack, so leaving the reset page leads straight back
    // to /login.
    EXPECT_EQ(window->navigator().routeNames(), (QStringList{QStringLiteral("/login"), QStringLiteral("/resetPassword")}));

    auto *reset = qobject_cast<ResetPasswordPage *>(window->navigator().currentPage());
    type(reset->passwordInput()->field()->editor(), QStringLiteral("Answered42"));
    type(reset->confirmInput()->field()->editor(), QStringLiteral("Answered42"));
    reset->resetButton()->click();
    ASSERT_TRUE(waitUntil([&] { return snackText() == keyText(QStringLiteral("Success")); }));
    EXPECT_EQ(window->navigator().routeNames(), QStringList{QStringLiteral("/login")});

    expectOnlyPasswordSignsIn(QStringLiteral("Answered42"));
}

// The code view alone, its checks deferred to the caller.
class OtpPageTest : public AccountFlowsTest {
protected:
    // The base set-up must run first, as it registers the provider the state is built with. With
    // deferVerify set, a completed code is stored in the state's token instead of being checked by
    // the server.
    void SetUp() override
    {
        AccountFlowsTest::SetUp();
        state = std::make_shared<OtpState>(registered<ApiProvider>());
        state->deferVerify = true;
    }

    std::shared_ptr<OtpState> state;
};

TEST_F(OtpPageTest, CellsKeepOnlySixDigitsAndDeletingAfterCompletionKeepsTheCode)
{
    state->startTimer(); // a countdown runs: opening the view sends nothing
    auto *page = inFlowDialog(new OtpPage(state, WidgetAccountFlowNavigation::shared()));
    QLineEdit *editor = page->cells()->editor();
    const struct {
        const char *name;
        QString typed;
        QString kept;
    } rows[] = {
        {"letters", QStringLiteral("a1b2"), QStringLiteral("12")},
        {"pasted with blanks", QStringLiteral("12 34 5"), QStringLiteral("12345")},
        {"too long", QStringLiteral("1234567890"), QStringLiteral("123456")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Sets the whole text at once, as pasting does, and replaces what the previous row left.
        // Letters and blanks are dropped and the rest is cut to six digits, so 1234567890 becomes
        // 123456.
        editor->setText(row.typed);
        EXPECT_EQ(page->cells()->text(), row.kept);
    }
    EXPECT_EQ(received(QStringLiteral("/auth/send-register-code")), 0);

    editor->setText(QStringLiteral("12345"));
    EXPECT_FALSE(page->submitButton()->isEnabled());
    QTest::keyClick(editor, Qt::Key_6);
    // The sixth digit submitted by itself: the deferred check kept the code
    // and closed the dialog with success.
    EXPECT_EQ(state->token, QStringLiteral("123456"));
    EXPECT_EQ(flowDialog->result(), QDialog::Accepted);
    // Five digits are left in the cells, so the button is off, yet the controller keeps the
    // completed code.
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_FALSE(page->submitButton()->isEnabled());
    EXPECT_EQ(page->logic().code(), QStringLiteral("123456"));
}

TEST_F(OtpPageTest, TheResendRowCountsDownAndAFailedSendFreesItAtOnce)
{
    // The demo account is registered: its sign-up code is refused.
    state->email = backend.settings().demoUser.username;
    auto *page = inFlowDialog(new OtpPage(state, WidgetAccountFlowNavigation::shared()));
    // Both conditions are needed: the request is logged before its refusal is handled, and the
    // countdown is also off before anything is sent.
    ASSERT_TRUE(waitUntil([&] { return received(QStringLiteral("/auth/send-register-code")) == 1 && !state->isCounting()(); }));
    const QString resend = keyText(QStringLiteral("login_otpPage_resend"));
    EXPECT_EQ(page->resendButton()->text(), resend);
    EXPECT_TRUE(page->resendButton()->isEnabled());

    state->email = QStringLiteral("fresh@example.com");
    // Sent to the end before time moves on, so that no answer is waited for
    // across the minute.
    runTask(state->resend());
    EXPECT_EQ(page->resendButton()->text(), resend + QStringLiteral("(60s)"));
    EXPECT_FALSE(page->resendButton()->isEnabled());
    // The label follows the clock second by second: 60 less 59 leaves (1s), and one more second
    // removes the suffix and frees the button.
    clock.advanceBy(59s);
    EXPECT_EQ(page->resendButton()->text(), resend + QStringLiteral("(1s)"));
    clock.advanceBy(1s);
    EXPECT_EQ(page->resendButton()->text(), resend);
    EXPECT_TRUE(page->resendButton()->isEnabled());
}

TEST_F(OtpPageTest, AFailedCheckShakesTheCellsAndKeepsTheDigits)
{
    // Undoes the set-up's deferral so that the code really goes to the server. The running
    // countdown keeps the view from sending a code when it opens.
    state->deferVerify = false;
    state->purpose = OtpPurpose::passwordReset;
    state->email = backend.settings().demoUser.username;
    state->startTimer();
    auto *page = inFlowDialog(new OtpPage(state, WidgetAccountFlowNavigation::shared()));
    page->cells()->editor()->setText(QStringLiteral("000000"));
    ASSERT_TRUE(waitUntil([&] { return received(QStringLiteral("/auth/valid-captcha")) == 1 && !state->isVerifying()(); }));
    // Lands inside the shake, where the offset is not zero. Advancing by the full length after
    // that is sure to pass its end.
    clock.advanceBy(48ms);
    EXPECT_NE(page->cells()->shakeOffset(), 0);
    clock.advanceBy(std::chrono::milliseconds(OtpCodeCells::shakeMs));
    EXPECT_EQ(page->cells()->shakeOffset(), 0);
    EXPECT_EQ(page->cells()->text(), QStringLiteral("000000"));
    // A failed check leaves the dialog open for another try, whereas a completed code closes it.
    EXPECT_TRUE(flowDialog->isVisible());
}

} // namespace
} // namespace tavrin
