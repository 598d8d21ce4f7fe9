#include "app/modules/settings/deleteAccount/views/delete_account_page.h"

#include "app/dataSdk/utils/auth_util.h"
#include "app/modules/account/flow/views/account_submit_button.h"
#include "app/modules/account/otp/views/otp_code_cells.h"
#include "app/modules/settings/deleteAccount/controllers/delete_account_logic.h"
#include "app/modules/settings/deleteAccount/views/cancel_account_success_page.h"
#include "app/modules/settings/deleteAccount/views/coin_btn.h"
#include "app/modules/settings/deleteAccount/views/delete_account_balance_page.h"
#include "app/modules/settings/deleteAccount/views/delete_account_confirm_dialog.h"
#include "app/modules/settings/deleteAccount/views/delete_account_entry.h"
#include "app/modules/settings/deleteAccount/views/delete_account_pages.h"
#include "app/modules/settings/deleteAccount/views/delete_account_reason_page.h"
#include "app/modules/settings/deleteAccount/views/delete_account_send_page.h"
#include "app/modules/settings/deleteAccount/views/delete_account_success_page.h"
#include "app/modules/settings/deleteAccount/views/delete_account_tip_page.h"
#include "app/modules/settings/deleteAccount/views/reason_check_box.h"
#include "app/modules/settings/personal/views/personal_page.h"
#include "app/modules/settings/settings_window_fixture.h"
#include "app/modules/settings/widgets/settings_desktop_confirm_dialog.h"
#include "app/modules/settings/widgets/settings_dialog_button.h"
#include "app/modules/settings/widgets/settings_tile.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/format/key_text.h"
#include "app/utils/json/json_parser.h"
#include "app/widgets/alerts/open_account_btn.h"
#include "app/widgets/numbers/animated_counter.h"
#include "app/widgets/other/account_input.h"
#include "app/widgets/other/login_type_switch_widget.h"
#include "app/widgets/other/outlined_text_field.h"
#include "app/widgets/other/segment_button.h"
#include "app/widgets/phone_field/intl_phone_field.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/containers/progress_ring.h"
#include "backend/scripted/scripted_reply.h"
#include "backend/scripted/scripted_tcp_peer.h"
#include "app/modules/settings/editors/views/profile_text.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace tavrin {
namespace {

using test::waitUntil;
using Row = PersonalPage::Row;

// The personal page in the terminal's window, opened from the signed-in
// demo account.
class DeleteAccountFlowTest : public test::SettingsWindowFixture {
protected:
    void SetUp() override
    {
        SettingsWindowFixture::SetUp();
        service->setSignedIn(true);
        openPage<PersonalPage>(QStringLiteral("/settings/personal"));
        backend.recordRequests(true);
    }

    template <typename Page>
    Page *page() const
    {
        return qobject_cast<Page *>(window->navigator().currentPage());
    }

    // Lets the window take the width and the pages rebuild their forms.
    void fitWindow(int width)
    {
        window->resize(width, 800);
        QCoreApplication::processEvents();
    }

    // The trading account counts as opened.
    void openTradingAccount()
    {
        auto wallet = std::make_shared<WalletService>();
        wallet->setAccountOpenStatus(OpenStatusEnum::opened);
        wallet->setKycOpenStatus(OpenStatusEnum::opened);
        wallet->setBindBank(true);
        DependencyContainer::instance().put<WalletService>(wallet, {.permanent = true});
        ASSERT_TRUE(DeleteAccountEntry::isOpened(wallet.get()));
    }

    void tapDeletionRow() const
    {
        QWidget *row = page<PersonalPage>()->row(Row::deletion);
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(12, 12));
    }

    template <typename Dialog>
    Dialog *openDialog() const
    {
        for (Dialog *dialog : window->findChildren<Dialog *>()) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    QList<JsonObject> deletionsSent() const
    {
        QList<JsonObject> bodies;
        for (const BackendRequest &request : backend.receivedRequests()) {
            if (request.path.endsWith(QStringLiteral("/public/delete-user")))
                bodies << Json::parse(QByteArrayView(request.body)).asObject();
        }
        return bodies;
    }

    int codesSent() const
    {
        int count = 0;
        for (const BackendRequest &request : backend.receivedRequests())
            count += request.path.endsWith(QStringLiteral("/auth/send-captcha")) ? 1 : 0;
        return count;
    }

    bool signInRefused() const
    {
        LoginDTO login;
        login.username = backend.settings().demoUser.username;
        login.password = backend.settings().demoUser.password;
        try {
            return test::runTask(AuthUtil::instance().getLoginToken(login)).data.accessToken.isEmpty();
        } catch (const std::exception &) {
            return true;
        }
    }

    // From the deletion row to the confirmation that follows the back end's
    // code; none when a step does not come.
    QDialog *verifiedConfirmation()
    {
        tapDeletionRow();
        DeleteAccountPage *notice = page<DeleteAccountPage>();
        if (!notice)
            return nullptr;
        type(notice->accountInput()->emailField()->editor(), backend.settings().demoUser.username);
        notice->confirmButton()->click();
        DeleteAccountSendPage *code = page<DeleteAccountSendPage>();
        if (!code)
            return nullptr;
        QTest::keyClicks(code->cells()->editor(), backend.settings().oneTimeCode);
        waitUntil([&] { return code->confirmDialog() != nullptr; });
        return code->confirmDialog();
    }

    static void type(QLineEdit *editor, const QString &text)
    {
        editor->setFocus();
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
    }

};

TEST_F(DeleteAccountFlowTest, TheVerifiedDeletionEndsTheAccountAndItsSignIn)
{
    for (const int width : {900, 1280}) {
        SCOPED_TRACE(width);
        fitWindow(width);
        tapDeletionRow();
        DeleteAccountPage *notice = page<DeleteAccountPage>();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->isDesktopForm(), width >= 960);
        // An address the validator refuses sends nothing.
        type(notice->accountInput()->emailField()->editor(), QStringLiteral("not-an-address"));
        notice->confirmButton()->click();
        EXPECT_EQ(page<DeleteAccountPage>(), notice);
        EXPECT_FALSE(notice->accountInput()->emailField()->errorText().isEmpty());

        type(notice->accountInput()->emailField()->editor(), backend.settings().demoUser.username);
        notice->confirmButton()->click();
        DeleteAccountSendPage *code = page<DeleteAccountSendPage>();
        ASSERT_TRUE(code);
        // The desktop form has larger code cells than the compact one.
        const QSize cell = code->cells()->cellSize();
        const QSize compactCell = OtpCodeCells::defaultCellSize;
        EXPECT_EQ(cell.width() > compactCell.width() && cell.height() > compactCell.height(), width >= 960);
        EXPECT_GE(code->cells()->height(), cell.height());
        ASSERT_TRUE(waitUntil([&] { return codesSent() == 1; }));
        EXPECT_FALSE(code->resendButton()->isEnabled());

        // Back on the notice page the typed account stays, and the code
        // page opened again within the countdown sends no second code.
        window->navigator().back();
        ASSERT_EQ(page<DeleteAccountPage>(), notice);
        EXPECT_EQ(notice->accountInput()->emailField()->editor()->text(), backend.settings().demoUser.username);
        notice->confirmButton()->click();
        code = page<DeleteAccountSendPage>();
        ASSERT_TRUE(code);
        QTest::keyClicks(code->cells()->editor(), backend.settings().oneTimeCode);
        ASSERT_TRUE(waitUntil([&] { return code->confirmDialog() != nullptr; }));
        EXPECT_EQ(codesSent(), 1);

        // Cancelling returns to the personal page and drops the choices.
        auto *compact = qobject_cast<DeleteAccountConfirmDialog *>(code->confirmDialog());
        auto *desktop = qobject_cast<SettingsDesktopConfirmDialog *>(code->confirmDialog());
        ASSERT_TRUE(width >= 960 ? desktop != nullptr : compact != nullptr);
        if (compact)
            compact->cancelButton()->click();
        else
            desktop->cancelButton()->click();
        ASSERT_TRUE(waitUntil([&] { return page<PersonalPage>() != nullptr; }));
        EXPECT_FALSE(DependencyContainer::instance().isRegistered<DeleteAccountLogic>());
        backend.clearReceivedRequests();
        // The countdown of the dropped state does not hold the next code back.
        clock.advanceBy(std::chrono::seconds(61));
    }
    EXPECT_TRUE(deletionsSent().isEmpty());

    auto *dialog = qobject_cast<SettingsDesktopConfirmDialog *>(verifiedConfirmation());
    ASSERT_TRUE(dialog);
    dialog->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page<DeleteAccountSuccessPage>() != nullptr; }));
    EXPECT_EQ(window->navigator().depth(), 2); // over the first page only
    EXPECT_TRUE(openDialog<QDialog>() == nullptr);
    ASSERT_EQ(deletionsSent().size(), 1);
    EXPECT_EQ(deletionsSent().first().value(u"reason"), JsonValue(nullptr));
    EXPECT_TRUE(service->signedIn()());

    page<DeleteAccountSuccessPage>()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return window->navigator().routeNames() == QStringList{QStringLiteral("/login")}; }));
    EXPECT_FALSE(service->signedIn()());
    EXPECT_TRUE(signInRefused());
}

TEST_F(DeleteAccountFlowTest, TheConfirmationIgnoresATapBesideItAndEscape)
{
    fitWindow(900);
    QDialog *shown = verifiedConfirmation();
    auto *dialog = qobject_cast<DeleteAccountConfirmDialog *>(shown);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitUntil([&] { return dialog->card()->width() > 0; }));
    const QPoint beside(4, 4);
    ASSERT_FALSE(dialog->card()->geometry().contains(beside));
    QTest::mouseClick(dialog, Qt::LeftButton, {}, beside);
    QTest::keyClick(dialog, Qt::Key_Escape);
    // A later turn of the event loop: a close would have happened by then.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(page<DeleteAccountSendPage>()->confirmDialog(), shown);
    EXPECT_TRUE(DependencyContainer::instance().isRegistered<DeleteAccountLogic>());
}

TEST_F(DeleteAccountFlowTest, TheReasonPathClosesTheAccountWithTheTypedReasonAndSignsOut)
{
    openTradingAccount();
    // Desktop: "Cancel" opens nothing; compact: dismissing the notice still
    // leads on.
    tapDeletionRow();
    auto *question = openDialog<SettingsDesktopConfirmDialog>();
    ASSERT_TRUE(question);
    question->cancelButton()->click();
    ASSERT_TRUE(waitUntil([&] { return openDialog<SettingsDesktopConfirmDialog>() == nullptr; }));
    EXPECT_TRUE(page<PersonalPage>());

    fitWindow(900);
    tapDeletionRow();
    auto *notice = openDialog<DeleteAccountOpenedNotice>();
    ASSERT_TRUE(notice);
    QTest::mouseClick(notice, Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(waitUntil([&] { return page<DeleteAccountReasonPage>() != nullptr; }));
    DeleteAccountReasonPage *reasons = page<DeleteAccountReasonPage>();

    // The free text counts only for the third reason; on the compact row
    // the tick box itself chooses nothing.
    QTest::mouseClick(reasons->reasonRow(1)->tickBox(), Qt::LeftButton);
    EXPECT_EQ(reasons->logic()->reasonType()(), 0);
    QTest::mouseClick(reasons->reasonRow(2), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(reasons->logic()->reasonType()(), 2);
    EXPECT_FALSE(reasons->nextButton()->isEnabled());
    reasons->reasonField()->setFocus();
    QTest::keyClicks(reasons->reasonField(), QStringLiteral("moving ") + QString(60, QLatin1Char('x')));
    EXPECT_EQ(reasons->reasonField()->toPlainText().size(), DeleteAccountLogic::reasonMaxLength);
    EXPECT_TRUE(reasons->nextButton()->isEnabled());
    const QString typed = reasons->reasonField()->toPlainText();

    // Going back keeps the choices for the next opening.
    window->navigator().back();
    fitWindow(1280);
    tapDeletionRow();
    openDialog<SettingsDesktopConfirmDialog>()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page<DeleteAccountReasonPage>() != nullptr; }));
    reasons = page<DeleteAccountReasonPage>();
    EXPECT_EQ(reasons->reasonField()->toPlainText(), typed);
    EXPECT_TRUE(reasons->reasonRow(2)->isSelected());
    reasons->nextButton()->click();
    DeleteAccountTipPage *tip = page<DeleteAccountTipPage>();
    ASSERT_TRUE(tip);
    tip->nextButton()->click();
    DeleteAccountBalancePage *balance = page<DeleteAccountBalancePage>();
    ASSERT_TRUE(balance);

    // The other coin switches the application's coin.
    const auto wallet = DependencyContainer::instance().find<WalletService>();
    const CoinType other = wallet->coinType()() == CoinType::usdt ? CoinType::usd : CoinType::usdt;
    balance->coinButton(other == CoinType::usdt ? 0 : 1)->click();
    EXPECT_EQ(wallet->coinType()(), other);
    EXPECT_TRUE(balance->coinButton(other == CoinType::usdt ? 0 : 1)->isSelected());

    EXPECT_FALSE(balance->closeButton()->isEnabled());
    QTest::mouseClick(balance->agreeRow(), Qt::LeftButton, {}, QPoint(balance->agreeRow()->width() - 8, 8));
    EXPECT_TRUE(balance->closeButton()->isEnabled());
    balance->closeButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page<CancelAccountSuccessPage>() != nullptr; }));
    EXPECT_EQ(window->navigator().routeNames().first(), QStringLiteral("/login"));
    EXPECT_FALSE(service->signedIn()());
    ASSERT_EQ(deletionsSent().size(), 1);
    EXPECT_EQ(deletionsSent().first().value(u"reason"), JsonValue(typed));
    EXPECT_FALSE(DependencyContainer::instance().isRegistered<DeleteAccountLogic>());

    page<CancelAccountSuccessPage>()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return window->navigator().routeNames() == QStringList{QStringLiteral("/login")}; }));
    EXPECT_TRUE(signInRefused());
}

TEST_F(DeleteAccountFlowTest, TheChannelToggleSwapsTheFieldAndKeepsBothAccounts)
{
    for (const int width : {900, 1280}) {
        SCOPED_TRACE(width);
        fitWindow(width);
        tapDeletionRow();
        DeleteAccountPage *notice = page<DeleteAccountPage>();
        ASSERT_TRUE(notice);
        type(notice->accountInput()->emailField()->editor(), QStringLiteral("ann@example.com"));
        notice->toggle()->segment(1)->click();
        ASSERT_TRUE(notice->accountInput()->phoneField());
        EXPECT_FALSE(notice->accountInput()->emailField());
        EXPECT_EQ(notice->accountInput()->phoneField()->selectedCountry().isoCode, QStringLiteral("JP"));
        type(notice->accountInput()->phoneField()->editor(), QStringLiteral("9012345678"));
        EXPECT_EQ(notice->logic()->mobile, QStringLiteral("+819012345678"));
        EXPECT_EQ(notice->logic()->email, QStringLiteral("ann@example.com"));
        notice->toggle()->segment(0)->click();
        ASSERT_TRUE(notice->accountInput()->emailField());
        EXPECT_EQ(notice->accountInput()->emailField()->editor()->text(), QStringLiteral("ann@example.com"));
        window->navigator().back();
        ASSERT_TRUE(waitUntil([&] { return page<PersonalPage>() != nullptr; }));
        // Leaving the notice page drops the choices.
        EXPECT_FALSE(DependencyContainer::instance().isRegistered<DeleteAccountLogic>());
    }
}

TEST_F(DeleteAccountFlowTest, TheDesktopSidePanelsShowTheMaskedAccountAndThePresetReason)
{
    const auto logic = DeleteAccountPages::logic(DependencyContainer::instance());
    logic->email = QStringLiteral("ann@example.com");
    logic->onChangeReasonType(DeleteAccountLogic::freeTextReason);
    logic->onChangeReason(QStringLiteral("typed"));
    const auto shows = [](QWidget *form, const QString &text) {
        for (const ProfileText *view : form->findChildren<ProfileText *>()) {
            if (view->text() == text)
                return true;
        }
        return false;
    };
    DeleteAccountSendPage code(DependencyContainer::instance());
    code.resize(1280, 800);
    code.show();
    ASSERT_TRUE(code.isDesktopForm());
    EXPECT_TRUE(shows(code.form(), QStringLiteral("*****xample.com")));
    DeleteAccountReasonPage reasons(DependencyContainer::instance());
    reasons.resize(1280, 800);
    reasons.show();
    ASSERT_TRUE(reasons.isDesktopForm());
    EXPECT_TRUE(shows(reasons.form(), logic->reasons().at(DeleteAccountLogic::freeTextReason)));
    EXPECT_FALSE(shows(reasons.form(), QStringLiteral("typed")));
}

TEST_F(DeleteAccountFlowTest, CancellingOnTheBalancePageReturnsToWhereThePathStartedWithTheChoicesKept)
{
    openTradingAccount();
    tapDeletionRow();
    openDialog<SettingsDesktopConfirmDialog>()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page<DeleteAccountReasonPage>() != nullptr; }));
    QTest::mouseClick(page<DeleteAccountReasonPage>()->reasonRow(1)->tickBox(), Qt::LeftButton);
    page<DeleteAccountReasonPage>()->nextButton()->click();
    page<DeleteAccountTipPage>()->nextButton()->click();
    DeleteAccountBalancePage *balance = page<DeleteAccountBalancePage>();
    ASSERT_TRUE(balance);
    balance->agreeBox()->click();
    EXPECT_TRUE(balance->logic()->isAgree()());
    // A wide button filled in the container colour, not an outlined one.
    EXPECT_EQ(balance->cancelButton()->fillColor(), ColorSchemeExtension::onSurfaceContainerHigh(balance->cancelButton()));
    balance->cancelButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page<PersonalPage>() != nullptr; }));
    const auto kept = DependencyContainer::instance().tryFind<DeleteAccountLogic>();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->reasonType()(), 1);
    EXPECT_TRUE(kept->isAgree()());
    EXPECT_TRUE(deletionsSent().isEmpty());
}

TEST_F(DeleteAccountFlowTest, WhileTheDeletionRunsNeitherDialogActionWorksAndAFailureLeavesItUsable)
{
    for (const int width : {900, 1280}) {
        SCOPED_TRACE(width);
        // A back end that reads the deletion and never answers it, until it
        // goes and the request fails.
        auto peer = std::make_unique<ScriptedTcpPeer>();
        ASSERT_NE(peer->listenOnLoopback(), 0);
        peer->setFallback(ScriptedReply::json(200, JsonObject{{QStringLiteral("code"), 0}}).stallingBeforeAnswer());
        AppConfig::Endpoints stalled = endpoints;
        stalled.api = peer->origin().toString();
        applyEndpoints(endpoints);
        fitWindow(width);
        QDialog *shown = verifiedConfirmation();
        ASSERT_TRUE(shown);
        applyEndpoints(stalled);
        const auto logic = DependencyContainer::instance().find<DeleteAccountLogic>();
        auto *compact = qobject_cast<DeleteAccountConfirmDialog *>(shown);
        auto *desktop = qobject_cast<SettingsDesktopConfirmDialog *>(shown);
        ASSERT_TRUE(compact || desktop);
        SettingsDialogButton *confirm = compact ? compact->confirmButton() : desktop->confirmButton();
        SettingsDialogButton *cancel = compact ? compact->cancelButton() : desktop->cancelButton();
        confirm->click();
        ASSERT_TRUE(waitUntil([&] { return peer->requests().size() == 1; }));
        EXPECT_TRUE(logic->isLoading()());
        if (compact)
            EXPECT_TRUE(compact->spinner()->isVisible());
        else
            EXPECT_EQ(desktop->confirmButton()->labelText()->sourceText(),
                      keyText(QStringLiteral("deleteAccount_confirmBtn")) + QStringLiteral("..."));
        // A cancelled deletion could still succeed behind the user's back.
        cancel->click();
        confirm->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(shown->isVisible());
        EXPECT_TRUE(DependencyContainer::instance().isRegistered<DeleteAccountLogic>());
        EXPECT_EQ(page<DeleteAccountSendPage>()->confirmDialog(), shown);
        EXPECT_EQ(peer->requests().size(), 1);

        peer.reset();
        ASSERT_TRUE(waitUntil([&] { return !logic->isLoading()(); }));
        EXPECT_TRUE(shown->isVisible()) << "a failure keeps the dialog";
        EXPECT_TRUE(service->signedIn()()) << "nobody is signed out on a failure";
        cancel->click();
        ASSERT_TRUE(waitUntil([&] { return page<PersonalPage>() != nullptr; }));
    }
}

TEST(CoinBtnTest, TheCoinsColoursFollowTheSelectionExceptUsdtsContent)
{
    struct Case {
        CoinType coin;
        bool selected;
        QColor (*fill)(const QWidget *);
        QColor (*content)(const QWidget *);
    };
    const Case cases[] = {
        {CoinType::usdt, true, &ColorSchemeExtension::USDTColor, &ColorSchemeExtension::onUSDTColor},
        {CoinType::usdt, false, &ColorSchemeExtension::surfaceColor, &ColorSchemeExtension::onUSDTColor},
        {CoinType::usd, true, &ColorSchemeExtension::onLogoColor, &ColorSchemeExtension::logoColor},
        {CoinType::usd, false, &ColorSchemeExtension::surfaceColor, &ColorSchemeExtension::onSurfaceColor},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.coin) * 2 + (c.selected ? 1 : 0));
        int taps = 0;
        CoinBtn button(c.selected, [&taps] { ++taps; }, c.coin);
        EXPECT_EQ(button.fillColor(), c.fill(&button));
        EXPECT_EQ(button.contentColor(), c.content(&button));
        // Without loaded coins the name is a dash.
        EXPECT_EQ(button.name(), QStringLiteral("\u2014"));
        button.click();
        EXPECT_EQ(taps, 1);
    }
}

} // namespace
} // namespace tavrin
