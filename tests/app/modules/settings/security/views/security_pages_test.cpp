#include "app/modules/settings/security/views/security_page.h"

#include "app/modules/account/flow/views/account_submit_button.h"
#include "app/modules/settings/security/controllers/security_logic.h"
#include "app/modules/settings/security/views/page_reset_password.h"
#include "app/modules/settings/security/views/password_changed_dialog.h"
#include "app/modules/settings/security/views/recovery_chooser.h"
#include "app/dataSdk/utils/auth_util.h"
#include "app/localization/key_translator.h"
#include "app/modules/settings/settings_window_fixture.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/other/outlined_text_field.h"
#include "app/widgets/other/password_input.h"
#include "app/widgets/shell/tavrin_desk_app.h"
#include "app/widgets/toast/toast_host.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace tavrin {
namespace {

using test::waitUntil;

// The security page in the terminal's window over the local back end,
// opened from a signed-in account.
class SecurityPagesTest : public test::SettingsWindowFixture {
protected:
    void SetUp() override
    {
        SettingsWindowFixture::SetUp();
        users->updateOne(UserStoreKey::mobile, QStringLiteral("+8613900000009"));
        openPage<SecurityPage>(QStringLiteral("/settings/security"));
        backend.recordRequests(true);
    }

    SecurityPage *securityPage() const { return qobject_cast<SecurityPage *>(window->navigator().currentPage()); }
    PageResetPassword *passwordPage() const
    {
        return qobject_cast<PageResetPassword *>(window->navigator().currentPage());
    }

    PageResetPassword *openPasswordPage()
    {
        qobject_cast<QAbstractButton *>(securityPage()->changePasswordRow())->click();
        return passwordPage();
    }

    static void type(PasswordInput *input, const QString &text)
    {
        QLineEdit *editor = input->field()->editor();
        editor->setFocus();
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
    }

    void fill(PageResetPassword *page, const QString &oldPassword, const QString &newPassword, const QString &confirm)
    {
        type(page->oldPasswordInput(), oldPassword);
        type(page->newPasswordInput(), newPassword);
        type(page->confirmInput(), confirm);
    }

    int changesSent() const
    {
        int count = 0;
        for (const BackendRequest &request : backend.receivedRequests())
            count += request.path.endsWith(QStringLiteral("/setting/change-password")) ? 1 : 0;
        return count;
    }

    QString toastText() const
    {
        const auto *toasts = window->findChild<ToastHost *>();
        return toasts ? toasts->currentText() : QString();
    }

    PasswordChangedDialog *openDialog() const
    {
        auto *dialog = window->findChild<PasswordChangedDialog *>();
        return dialog && dialog->isVisible() ? dialog : nullptr;
    }
};

TEST_F(SecurityPagesTest, TheAccountShownIsTheStoredEmailAndTheFormFollowsTheWidth)
{
    SecurityPage *page = securityPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isDesktopForm());
    EXPECT_EQ(page->logic().accountNumber(), backend.settings().demoUser.username);
    PageResetPassword *form = openPasswordPage();
    ASSERT_TRUE(form);
    for (const auto &[width, desktop] : {std::pair{959, false}, std::pair{960, true}}) {
        SCOPED_TRACE(width);
        window->resize(width, 700);
        ASSERT_TRUE(waitUntil([&] { return form->isDesktopForm() == desktop; }));
        EXPECT_TRUE(form->oldPasswordInput()->isVisibleTo(form));
        // The confirmation has no eye and is always hidden.
        EXPECT_FALSE(form->confirmInput()->toggleButton()->isVisibleTo(form));
        EXPECT_TRUE(form->confirmInput()->obscure());
    }
}

TEST_F(SecurityPagesTest, FieldsThatBreakTheirRulesBlockTheSubmit)
{
    PageResetPassword *page = openPasswordPage();
    struct Case {
        const char *oldPassword;
        const char *newPassword;
        const char *confirm;
        const char *failing; // the message of the first failing field
    };
    const Case cases[] = {
        {"Short1", "Fresh1234", "Fresh1234", "errorTip_passwordLength"},
        {"DemoPass1", "fresh1234", "fresh1234", "errorTip_passwordFormat"},
        {"DemoPass1", "Fresh1234", "Fresh12345", "errorTip_passwordEqual"},
        {"DemoPass1", "Fresh1234", " ", "errorTip_passwordEqual"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failing);
        fill(page, QString::fromLatin1(c.oldPassword), QString::fromLatin1(c.newPassword),
             QString::fromLatin1(c.confirm));
        page->submitButton()->click();
        QStringList messages;
        for (PasswordInput *input : {page->oldPasswordInput(), page->newPasswordInput(), page->confirmInput()}) {
            if (!input->field()->errorText().isEmpty())
                messages << input->field()->errorText();
        }
        EXPECT_EQ(messages.value(0), keyText(QString::fromLatin1(c.failing)));
    }
    EXPECT_EQ(changesSent(), 0);
}

TEST_F(SecurityPagesTest, AWrongCurrentPasswordShowsTheServersMessageAndTheFormStays)
{
    PageResetPassword *page = openPasswordPage();
    fill(page, QStringLiteral("Wrong1234"), QStringLiteral("Fresh1234"), QStringLiteral("Fresh1234"));
    page->submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return toastText() == QStringLiteral("The current password is incorrect"); }));
    ASSERT_TRUE(waitUntil([&] { return page->submitButton()->isEnabled(); }));
    EXPECT_EQ(passwordPage(), page);
    EXPECT_EQ(page->newPasswordInput()->field()->editor()->text(), QStringLiteral("Fresh1234"));
    EXPECT_TRUE(service->signedIn()());
    EXPECT_EQ(changesSent(), 1);
}

TEST_F(SecurityPagesTest, ASuccessShowsTheDialogAndATapOutsideSignsOutToTheSignInPage)
{
    PageResetPassword *page = openPasswordPage();
    fill(page, backend.settings().demoUser.password, QStringLiteral("Fresh1234"), QStringLiteral("Fresh1234"));
    page->submitButton()->click();
    EXPECT_TRUE(page->submitButton()->isBusy());
    ASSERT_TRUE(waitUntil([&] { return openDialog() != nullptr; }));
    EXPECT_TRUE(service->signedIn()());
    EXPECT_EQ(openDialog()->titleLabel()->text(), keyText(QStringLiteral("settingPage_setPasswordSuccess")));
    // A tap beside the card closes it like its button.
    QTest::mouseClick(openDialog(), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(waitUntil([&] { return !service->signedIn()(); }));
    ASSERT_TRUE(waitUntil([&] { return window->navigator().routeNames() == QStringList{QStringLiteral("/login")}; }));
    EXPECT_EQ(changesSent(), 1);

    LoginDTO login;
    login.username = backend.settings().demoUser.username;
    login.password = QStringLiteral("Fresh1234");
    EXPECT_FALSE(test::runTask(AuthUtil::instance().getLoginToken(login)).data.accessToken.isEmpty());
}

TEST_F(SecurityPagesTest, TheForgottenPasswordRowOpensTheChooserWithThreeWays)
{
    PageResetPassword *page = openPasswordPage();
    qobject_cast<QAbstractButton *>(page->forgetPasswordRow())->click();
    RecoveryChooser *chooser = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        chooser = window->findChild<RecoveryChooser *>();
        return chooser && chooser->isVisible();
    }));
    EXPECT_EQ(chooser->rows().size(), 3);
    chooser->reject();
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<RecoveryChooser *>(); }));
    EXPECT_EQ(passwordPage(), page);
}

} // namespace
} // namespace tavrin
