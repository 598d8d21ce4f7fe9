/*
 * Operates the account window through mouse clicks over a shown host window and checks labels,
 * messages and the services it calls. The fixture's open() hands the window services that record
 * page openings, contact questions and copied texts, and keeps a flag that turns true when the
 * window's task ends. Tests pick a section, find widgets by object name and wait for whatever the
 * back end answers later. The size rule is checked by itself at the end.
 */
#include "app/modules/home/widgets/dialogs/full_desktop_account_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/dialogs/controllers/account_dialog_backend_fixture.h"
#include "app/modules/home/widgets/dialogs/account_dialog_overlay.h"
#include "app/widgets/setting_item/settings_switch.h"
#include "app/widgets/toast/snack_bar.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace tavrin {
namespace {

// The account window over a shown window, with recording page openers.
class FullDesktopAccountDialogTest : public test::AccountDialogBackendFixture {
protected:
    void SetUp() override
    {
        AccountDialogBackendFixture::SetUp();
        window.resize(1280, 800);
        window.show();
    }

    // Starts the window without waiting for it to close. The callbacks read the fixture's members
    // when called, so a test can change verified, hostName or typed beforehand, and typed even
    // while the window is open.
    void open()
    {
        FullDesktopAccountDialog::Services services;
        services.logic = makeLogic();
        services.wallet.coinName = [] { return QStringLiteral("USDT"); };
        services.wallet.kycCompleted = [this] { return verified; };
        services.pages.security = [this] { opened << QStringLiteral("security"); };
        services.pages.notice = [this] { opened << QStringLiteral("notice"); };
        services.hostName = [this] { return hostName; };
        // Stands in for the input prompt: it notes the contact offered and answers at once with
        // typed, where an empty optional means that nothing was entered.
        services.askContact = [this](QWidget *, QString current, LoginType) -> QCoro::Task<std::optional<QString>> {
            asked << current;
            co_return typed;
        };
        services.copy = [this](QString text) { copied << text; };
        // Each call stores a new flag, so a test that opens the window twice waits for the second
        // closing and not for the first.
        closed = launch(FullDesktopAccountDialog::open(&window, std::move(services)));
        ASSERT_NE(overlay(), nullptr);
    }

    AccountDialogOverlay *overlay() const { return AccountDialogOverlay::topOf(&window); }
    // Needs an open window, as the overlay is used without a null check.
    FullDesktopAccountDialog *dialog() const { return overlay()->findChild<FullDesktopAccountDialog *>(); }
    template <typename T = QLabel>
    T *named(const char *name) const
    {
        // Searches only the content of the current section. The section buttons and the done
        // button are found from the dialog itself.
        return dialog()->content()->findChild<T *>(QString::fromLatin1(name));
    }
    void select(int section)
    {
        QTest::mouseClick(dialog()->findChild<QPushButton *>(QStringLiteral("accountSection%1").arg(section)),
                          Qt::LeftButton);
        // Lets work queued by the click run before the caller looks for the new section's widgets.
        QCoreApplication::processEvents();
    }
    // Gives an empty text while no bar exists, so waiting for a non-empty one also waits for the
    // bar.
    QString snack() const
    {
        const SnackBar *bar = SnackBar::of(&window);
        return bar ? bar->currentText() : QString();
    }

    QWidget window;
    std::shared_ptr<bool> closed;
    bool verified = false;
    QString hostName = QStringLiteral("desk-7");
    std::optional<QString> typed;
    QStringList opened, asked, copied;
};

TEST_F(FullDesktopAccountDialogTest, AProfileWithoutNameOrRegionShowsItsPlaceholders)
{
    open();
    EXPECT_EQ(named("accountNickname")->text(), fullDesktopText(QStringLiteral("我的账户")));
    EXPECT_EQ(named("accountDisplayName")->text(), fullDesktopText(QStringLiteral("未设置")));
    EXPECT_EQ(named("accountRegion")->text(), QStringLiteral("上海"));
    EXPECT_EQ(named("accountCurrency")->text(), QStringLiteral("USDT"));
    EXPECT_EQ(named("accountVerified")->text(), fullDesktopText(QStringLiteral("未认证")));
    QTest::mouseClick(named<QToolButton>("accountCopyId"), Qt::LeftButton);
    EXPECT_EQ(copied, QStringList{QStringLiteral("10001")});
}

TEST_F(FullDesktopAccountDialogTest, ABlankOrUnchangedContactStartsNoCodeSheet)
{
    open();
    // Reached through the parent of the email label, which ties the generic button name to the
    // email row.
    QToolButton *editEmail = named("accountEmail")->parentWidget()->findChild<QToolButton *>(QStringLiteral("accountEdit"));
    // Three entries that change nothing: only blanks, the address already in use, and no entry at
    // all.
    for (const std::optional<QString> &entry : {std::optional<QString>(QStringLiteral("  ")),
                                                std::optional<QString>(QStringLiteral("demo@example.com")),
                                                std::optional<QString>()}) {
        typed = entry;
        QTest::mouseClick(editEmail, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(asked.size(), 3);
    EXPECT_EQ(asked.front(), QStringLiteral("demo@example.com"));
    EXPECT_EQ(sheets->sheets, 0);
    // The counterpart: a different address does start a sheet, which shows that the zero above was
    // not due to clicks without effect.
    typed = QStringLiteral("new@example.com");
    QTest::mouseClick(editEmail, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return sheets->sheets == 1; }));
}

TEST_F(FullDesktopAccountDialogTest, TheTwoFactorSwitchSendsAndARefusalRevertsIt)
{
    open();
    select(2);
    QTest::mouseClick(named<SettingsSwitch>("accountTwoFactorSwitch"), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !snack().isEmpty(); }));
    EXPECT_EQ(snack(), fullDesktopText(QStringLiteral("二重验证已启用。")));
    EXPECT_TRUE(named<SettingsSwitch>("accountTwoFactorSwitch")->isOn());
    EXPECT_EQ(named("accountTwoFactorState")->text(), fullDesktopText(QStringLiteral("已启用账户二重验证")));
    EXPECT_EQ(securityBodies().size(), 1);

    // From here on the server answers false, so the next click, which would switch the setting
    // off, must be undone.
    answerOldApiWith([](const BackendRequest &) { return oldEnvelope(false); });
    QTest::mouseClick(named<SettingsSwitch>("accountTwoFactorSwitch"), Qt::LeftButton);
    // Waits for the exact text, because the earlier success message may still be showing and would
    // satisfy a check for any text.
    ASSERT_TRUE(test::waitUntil([&] { return snack() == fullDesktopText(QStringLiteral("二重验证设置保存失败，请稍后重试。")); }));
    QCoreApplication::processEvents();
    // On is the value from before the refused click, and the stored setting below has to agree
    // with it.
    EXPECT_TRUE(named<SettingsSwitch>("accountTwoFactorSwitch")->isOn());
    EXPECT_TRUE(storedTwoStep());
}

TEST_F(FullDesktopAccountDialogTest, SectionsNameTheDeviceAndOpenTheirPagesAfterClosing)
{
    open();
    select(3);
    EXPECT_EQ(named("accountDeviceName")->text(), QStringLiteral("Linux · desk-7"));
    select(4);
    // This section offers no button, while section 1 below has the one that leads to a page.
    EXPECT_EQ(dialog()->content()->findChildren<QPushButton *>().size(), 0);
    select(6);
    EXPECT_TRUE(dialog()->content()->findChildren<QLabel *>().size() > 0);
    select(1);
    QPushButton *button = dialog()->content()->findChild<QPushButton *>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), fullDesktopText(QStringLiteral("打开安全设置")));
    QTest::mouseClick(button, Qt::LeftButton);
    // The click has to close the window by itself; nothing else in this test ends its task.
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    EXPECT_EQ(opened, QStringList{QStringLiteral("security")});
    EXPECT_EQ(backend.receivedRequests().size(), 0);
}

TEST_F(FullDesktopAccountDialogTest, AnUnreadableHostNameKeepsThePlaceholder)
{
    // Cleared before opening, so the section has no host name to show and must keep its
    // placeholder.
    hostName.clear();
    open();
    select(3);
    EXPECT_EQ(named("accountDeviceName")->text(), fullDesktopText(QStringLiteral("当前设备")));
}

TEST_F(FullDesktopAccountDialogTest, APressOutsideOrDoneCloses)
{
    open();
    // A point close to the overlay's corner, outside the centered dialog, so the press lands on
    // the overlay.
    QTest::mouseClick(overlay(), Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    open();
    QTest::mouseClick(dialog()->findChild<QPushButton *>(QStringLiteral("accountDialogDone")), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    EXPECT_TRUE(opened.isEmpty());
}

// The results fit the screen less 48 each way, held between 760 by 520 and 940 by 680. 1280 by 800
// leaves 1232 by 752, cut to the upper bound; 900 by 600 gives 852 by 552 as it is; 700 by 500
// leaves 652 by 452, raised to the lower bound.
TEST(FullDesktopAccountDialogSize, FollowsTheScreenWithinItsBounds)
{
    EXPECT_EQ(FullDesktopAccountDialog::sizeFor(QSize(1280, 800)), QSize(940, 680));
    EXPECT_EQ(FullDesktopAccountDialog::sizeFor(QSize(900, 600)), QSize(852, 552));
    EXPECT_EQ(FullDesktopAccountDialog::sizeFor(QSize(700, 500)), QSize(760, 520));
}

} // namespace
} // namespace tavrin
