/*
 * Shows the sign-in page alone, with no back end, and checks its layout, its fields and the
 * dialogs it opens. LoginBinding fills a container of the test's own, open() builds a page over
 * it, and stub flow pages count or record what the page asks for. The tests then click and type in
 * the widgets and compare them with the state of the page's LoginLogic. Time is a virtual clock
 * fixed near a year's end, and steps that wait on it need clock.runPending() as well as Qt's
 * events.
 */
#include "app/localization/key_translator.h"
#include "app/modules/account/login/bindings/login_binding.h"
#include "app/modules/account/login/controllers/login_logic.h"
#include "app/modules/account/login/views/forget_password_chooser.h"
#include "app/modules/account/login/views/login_action_tile.h"
#include "app/modules/account/login/views/login_auth_pane.h"
#include "app/modules/account/login/views/login_flow_dialog.h"
#include "app/modules/account/login/views/login_page.h"
#include "app/modules/account/login/views/login_preview_parts.h"
#include "app/modules/account/login/views/login_workspace_pane.h"
#include "app/modules/account/login/views/logo_slogan_widget.h"
#include "app/modules/debug/debug_btn_widget.h"
#include "app/widgets/alerts/close_icon_button.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "support/test_support.h"
#include "app/widgets/other/account_input.h"
#include "app/widgets/other/login_type_switch_widget.h"
#include "app/widgets/other/outlined_text_field.h"
#include "app/widgets/other/password_input.h"
#include "app/widgets/other/segment_button.h"
#include "app/widgets/phone_field/intl_phone_field.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

namespace tavrin {
namespace {

// 2031-12-31T20:00:00Z: still 2031 in UTC, already 2032 at UTC+14.
constexpr qint64 kNewYearsEve2031 = 1956513600000LL;

// The sign-in page alone, over its own container, with flow pages that
// record what they were asked for.
class LoginPageTest : public ::testing::Test {
protected:
    // The binding fills the container before a page is built, because open() hands that container
    // to the page.
    void SetUp() override
    {
        KeyTranslator::install();
        LoginBinding::dependencies(container, {});
    }

    void TearDown() override
    {
        // The page goes before the container it was built over. Deferred deletions are then sent
        // by hand, since no event loop runs between tests to carry them out.
        page.reset();
        container.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // May be called repeatedly in one test. The new page is built before the old one is destroyed,
    // and references to the old page or its panes are invalid afterwards.
    LoginPage &open(QSize size)
    {
        LoginFlowPages flows;
        flows.signup = [this] {
            ++signups;
            auto signup = std::make_unique<QLabel>(QStringLiteral("sign-up page"));
            // Taller than any window used here, so the flow dialog has to scroll it.
            signup->setMinimumHeight(2000);
            return signup;
        };
        flows.forgetPassword = [this](LoginType type) {
            // Keeps the type in order of the calls, so a test sees both which recovery was asked
            // for and how often.
            recoveries << type;
            return std::make_unique<QLabel>(QStringLiteral("recovery page"));
        };
        page = std::make_unique<LoginPage>(std::move(flows), container);
        // The page counts as visible to Qt, so isVisible() and the layout work, without a window
        // appearing on the screen.
        page->setAttribute(Qt::WA_DontShowOnScreen);
        page->resize(size);
        page->show();
        // Lets the pending layout and show events run, so sizes and positions are settled when the
        // caller measures them.
        QCoreApplication::processEvents();
        return *page;
    }

    // Looked up anew at each call, because a change of layout replaces the panes and a kept
    // reference would dangle.
    LoginAuthPane &pane() const { return *page->authPane(); }

    template <typename Dialog>
    Dialog *openDialog() const
    {
        // A layer of the page's window, never a window of its own.
        Dialog *found = nullptr;
        // Only direct children of the window are searched, so a dialog opened as a separate window
        // or nested deeper is not found. A closed dialog may linger until its deferred deletion,
        // hence the visibility check. With several visible, the last one is returned.
        for (Dialog *dialog : page->window()->findChildren<Dialog *>(Qt::FindDirectChildrenOnly)) {
            if (dialog->isVisible())
                found = dialog;
        }
        return found;
    }

    // Members are destroyed in reverse order, so the page and the container go first, then the
    // override, and the clock it refers to last.
    VirtualClock clock{kNewYearsEve2031};
    Clock::Override clockOverride{clock};
    DependencyContainer container;
    std::unique_ptr<LoginPage> page;
    int signups = 0;
    QList<LoginType> recoveries;
};

TEST_F(LoginPageTest, BelowTheWideSizeInEitherDirectionThePageIsOneCompactCard)
{
    struct Case {
        QSize size;
        bool compact;
        const char *headline;
    };
    // The limit is 1120 by 760 and both must be met. 1119 misses the width by one pixel and 759
    // the height by one, while exactly 1120 by 760 is already wide.
    const Case cases[] = {
        {{1119, 900}, true, "Access the desk."},
        {{1400, 759}, true, "Access the desk."},
        {{1100, 700}, true, "Access the desk."},
        {{1120, 760}, false, "Access the trading desk."},
        {{1920, 1080}, false, "Access the trading desk."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height()).toStdString());
        LoginPage &shown = open(c.size);
        EXPECT_EQ(shown.isCompact(), c.compact);
        EXPECT_EQ(shown.workspacePane()->headline()->text(), QString::fromUtf8(c.headline));
        // Wide: the two panes side by side; compact: stacked.
        const QRect workspace(shown.workspacePane()->mapTo(&shown, QPoint()), shown.workspacePane()->size());
        // Both rectangles are mapped into the page's coordinates, because the panes may sit in
        // different parents and their own positions could not be compared.
        const QRect auth(shown.authPane()->mapTo(&shown, QPoint()), shown.authPane()->size());
        if (c.compact) {
            // QRect::bottom() is top + height - 1. A workspace at 0 with height 300 ends at 299,
            // and a card directly below starts at 300.
            EXPECT_GE(auth.top(), workspace.bottom());
        } else {
            EXPECT_GE(auth.left(), workspace.right());
            // The same at 1120 and at 1920: the extra width goes to the workspace side.
            EXPECT_EQ(auth.width(), 448);
        }
    }
}

TEST_F(LoginPageTest, AResizeAcrossTheLimitChangesTheLayoutAndKeepsTheController)
{
    LoginPage &shown = open({1280, 800});
    const auto logic = shown.logic();
    // Choosing mobile before the resize gives the rebuilt panes a state that differs from the
    // initial e-mail one.
    logic->changeSelect(1);
    // Only the width crosses the limit, from 1280 to 1000; the height stays above 760.
    shown.resize(1000, 800);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.isCompact());
    EXPECT_EQ(shown.logic(), logic);
    // The new panes follow the controller's state.
    EXPECT_NE(pane().accountInput()->phoneField(), nullptr);
}

TEST_F(LoginPageTest, TheTypeSwitchSwapsTheAccountFieldAndLeavesThePassword)
{
    open({1280, 800});
    LoginLogic &logic = *page->logic();
    QTest::keyClicks(pane().accountInput()->emailField()->editor(), QStringLiteral("me@x.test"));
    QTest::keyClicks(pane().passwordInput()->field()->editor(), QStringLiteral("Secret12"));
    // Kept to prove by identity that the switch leaves this very widget in place, not a new one
    // filled with the same text.
    PasswordInput *password = pane().passwordInput();

    QTest::mouseClick(pane().typeSwitch()->segment(1), Qt::LeftButton);
    EXPECT_EQ(logic.loginType()(), LoginType::mobile);
    EXPECT_EQ(logic.typeSelection()(), QList<bool>({false, true}));
    EXPECT_EQ(pane().accountInput()->emailField(), nullptr);
    ASSERT_NE(pane().accountInput()->phoneField(), nullptr);
    // The phone field starts with Japan when no country was picked before.
    EXPECT_EQ(pane().accountInput()->phoneField()->selectedCountry().isoCode, QStringLiteral("JP"));
    EXPECT_EQ(pane().passwordInput(), password);
    EXPECT_EQ(password->field()->editor()->text(), QStringLiteral("Secret12"));

    QTest::mouseClick(pane().typeSwitch()->segment(0), Qt::LeftButton);
    ASSERT_NE(pane().accountInput()->emailField(), nullptr);
    // A new, empty field; the controller still holds the last text but
    // the form does not pass until the field is filled again.
    EXPECT_TRUE(pane().accountInput()->emailField()->editor()->text().isEmpty());
    EXPECT_EQ(logic.email(), QStringLiteral("me@x.test"));
    // Validation reads the visible field, which is empty, and not the address the controller still
    // holds.
    EXPECT_FALSE(logic.formKey().validate());
    EXPECT_EQ(password->field()->editor()->text(), QStringLiteral("Secret12"));
}

TEST_F(LoginPageTest, TheFieldsWriteTheControllerAndTheEyeShowsThePassword)
{
    open({1280, 800});
    LoginLogic &logic = *page->logic();
    // A blank at either end passes the check (it trims) and is kept.
    QTest::keyClicks(pane().passwordInput()->field()->editor(), QStringLiteral(" Secret12 "));
    QTest::keyClicks(pane().accountInput()->emailField()->editor(), QStringLiteral("me@x.test"));
    EXPECT_EQ(logic.password(), QStringLiteral(" Secret12 "));
    EXPECT_EQ(logic.email(), QStringLiteral("me@x.test"));
    EXPECT_TRUE(logic.formKey().validate());

    QLineEdit *editor = pane().passwordInput()->field()->editor();
    EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
    // The eye changes the echo mode of the same editor, so the typed text, blanks included, has to
    // survive it.
    QTest::mouseClick(pane().passwordInput()->toggleButton(), Qt::LeftButton);
    EXPECT_TRUE(logic.showPassword()());
    EXPECT_EQ(editor->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(editor->text(), QStringLiteral(" Secret12 "));
}

TEST_F(LoginPageTest, TheFooterShowsTheLocalYearAndTheBuild)
{
    struct Case {
        const char *zone;
        const char *year;
    };
    for (const Case &c : {Case{"UTC", "2031"}, Case{"Pacific/Kiritimati", "2032"}}) {
        SCOPED_TRACE(c.zone);
        // The local zone comes from the environment, and tzset() makes the C library read it
        // again. At UTC+14 the clock's 20:00 on 31 December becomes 10:00 on 1 January, so the
        // expected year is 2032.
        qputenv("TZ", c.zone);
        tzset();
        open({1280, 800});
        const QString year = QString::fromLatin1(c.year);
        EXPECT_EQ(page->logic()->getYear(), year);
        EXPECT_TRUE(pane().footer()->text().contains(year));
        EXPECT_TRUE(pane().footer()->text().endsWith(QStringLiteral("  |  v64")));
    }
    // The zone belongs to the whole process, so it is set to UTC for the tests that follow.
    qputenv("TZ", "UTC");
    tzset();
}

TEST_F(LoginPageTest, TheLogoSitsInItsBadgeInsideTheDebugTrigger)
{
    open({1280, 800});
    LogoSloganWidget *logo = page->workspacePane()->logo();
    EXPECT_EQ(logo->sloganLabel()->text(), QStringLiteral("Tavrin Trader desk"));
    // The logo of 18 pixels is the trigger's child, and the trigger itself lies in a parent of 44
    // pixels.
    EXPECT_EQ(logo->logoTrigger()->child()->size(), QSize(18, 18));
    EXPECT_EQ(logo->logoTrigger()->parentWidget()->size(), QSize(44, 44));
}

TEST_F(LoginPageTest, ThePreviewFiguresAreFixed)
{
    open({1920, 1080});
    QStringList values;
    QStringList changes;
    for (const DesktopMetricTile *tile : page->workspacePane()->findChildren<DesktopMetricTile *>()) {
        values << tile->valueText();
        changes << tile->changeText();
    }
    // Comparing whole lists fixes the number and the order of the tiles too. The middle one shows
    // a dash for both its value and its change.
    EXPECT_EQ(values, QStringList({QStringLiteral("5,218.44"), QStringLiteral("—"), QStringLiteral("151.48")}));
    EXPECT_EQ(changes, QStringList({QStringLiteral("+0.84%"), QStringLiteral("—"), QStringLiteral("-0.16%")}));
}

TEST_F(LoginPageTest, SignUpOpensInTheFlowDialogWhichAClickOutsideCloses)
{
    open({1280, 800});
    QTest::mouseClick(pane().createAccountButton(), Qt::LeftButton);
    LoginFlowDialog *dialog = openDialog<LoginFlowDialog>();
    ASSERT_NE(dialog, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(signups, 1);
    EXPECT_EQ(qobject_cast<QLabel *>(dialog->page())->text(), QStringLiteral("sign-up page"));
    // The backdrop covers the window inside it.
    EXPECT_FALSE(dialog->isWindow());
    EXPECT_EQ(dialog->geometry(), page->window()->rect());
    // At most 560 wide and the window's height minus 64 high; the tall page scrolls.
    EXPECT_LE(dialog->card()->width(), 560);
    // With a window 800 high the card may take 736, while the stub page needs at least 2000, so
    // the scroll bar must have a range.
    EXPECT_LE(dialog->card()->height(), page->window()->height() - 64);
    EXPECT_GT(dialog->scrollArea()->verticalScrollBar()->maximum(), 0);

    const QPointer<LoginFlowDialog> watched(dialog);
    // A point by the window's corner lies on the backdrop and not on the card.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing may have deleted the dialog already or just hidden it, and either will do.
    EXPECT_TRUE(!watched || !watched->isVisible());
}

TEST_F(LoginPageTest, TheChooserLeadsToTheRecoveryPageOfTheChosenWay)
{
    struct Case {
        const char *name;
        bool mobileTile;
        LoginType expected;
    };
    for (const Case &c : {Case{"sms", true, LoginType::mobile}, Case{"email", false, LoginType::email}}) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture, so the first case's entry would otherwise end the
        // second case's wait at once.
        recoveries.clear();
        open({1280, 800});
        pane().forgetPasswordButton()->click();
        ForgetPasswordChooser *chooser = openDialog<ForgetPasswordChooser>();
        ASSERT_NE(chooser, nullptr);
        EXPECT_LE(chooser->card()->width(), 420);
        EXPECT_EQ(chooser->mobileTile()->labelKey(), QStringLiteral("login_loginPage_smsCode"));
        EXPECT_EQ(chooser->emailTile()->labelKey(), QStringLiteral("login_loginPage_emailCode"));

        QTest::mouseClick(c.mobileTile ? chooser->mobileTile() : chooser->emailTile(), Qt::LeftButton);
        // The flow opens only after the chooser has gone.
        EXPECT_TRUE(recoveries.isEmpty());
        EXPECT_EQ(openDialog<ForgetPasswordChooser>(), nullptr);
        // The flow page is requested after a wait on the virtual clock. The loop runs due timers
        // between Qt's events until the request arrives.
        ASSERT_TRUE(test::waitUntil([&] {
            clock.runPending();
            return !recoveries.isEmpty();
        }));
        EXPECT_EQ(recoveries, QList<LoginType>{c.expected});
        LoginFlowDialog *flow = openDialog<LoginFlowDialog>();
        ASSERT_NE(flow, nullptr);
        flow->closeButton()->click();
        QCoreApplication::processEvents();
    }
}

TEST_F(LoginPageTest, ClosingTheChooserOpensNothing)
{
    open({1280, 800});
    QTest::mouseClick(pane().forgetPasswordButton(), Qt::LeftButton);
    ForgetPasswordChooser *chooser = openDialog<ForgetPasswordChooser>();
    ASSERT_NE(chooser, nullptr);
    const QPointer<ForgetPasswordChooser> first(chooser);
    chooser->closeButton()->click();
    // Barrier: a chooser opened afterwards has opened, so the first one's
    // wait has run to its end.
    QTest::mouseClick(pane().forgetPasswordButton(), Qt::LeftButton);
    // Qt events and virtual timers are run in turn, since one may set off the other. This gives a
    // flow wrongly started by the first chooser the chance to appear.
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
        clock.runPending();
    }
    ForgetPasswordChooser *second = openDialog<ForgetPasswordChooser>();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(!first || !first->isVisible());
    second->closeButton()->click();
    EXPECT_EQ(openDialog<LoginFlowDialog>(), nullptr);
    EXPECT_TRUE(recoveries.isEmpty());
}

} // namespace
} // namespace tavrin
