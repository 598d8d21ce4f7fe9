#include "screenshots/delete_account_gallery.h"

#include "app/modules/account/otp/controllers/otp_state.h"
#include "app/modules/settings/deleteAccount/controllers/delete_account_logic.h"
#include "app/modules/settings/deleteAccount/views/cancel_account_success_page.h"
#include "app/modules/settings/deleteAccount/views/delete_account_balance_page.h"
#include "app/modules/settings/deleteAccount/views/delete_account_page.h"
#include "app/modules/settings/deleteAccount/views/delete_account_pages.h"
#include "app/modules/settings/deleteAccount/views/delete_account_reason_page.h"
#include "app/modules/settings/deleteAccount/views/delete_account_send_page.h"
#include "app/modules/settings/deleteAccount/views/delete_account_success_page.h"
#include "app/modules/settings/deleteAccount/views/delete_account_tip_page.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/widgets/numbers/animated_counter.h"
#include "app/utils/container/dependency_container.h"
#include "backend/demo/backend_settings.h"
#include "screenshots/account_flows_gallery.h"
#include "screenshots/bounded_wait.h"
#include "screenshots/screen_context.h"
#include "screenshots/trade_chart_gallery.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>

namespace tavrin {

namespace {

// The deletion controller of the demo user with an e-mail address typed.
std::shared_ptr<DeleteAccountLogic> demoDeletion(const ScreenContext &context)
{
    useAccountBackend(context);
    const auto logic = DeleteAccountPages::logic(DependencyContainer::instance());
    logic->email = BackendSettings::demo().demoUser.username;
    return logic;
}

// The coins and the wallet of the signed-in account.
QCoro::Task<void> loadWallet(std::shared_ptr<PageService> pages, std::shared_ptr<WalletService> wallet)
{
    try {
        co_await pages->getSupportUSD();
        co_await wallet->refreshStatus();
    } catch (const std::exception &) {
        // Without them the page shows a zero balance and "—" coins.
    }
}

// The demo account signed in with its wallet loaded, as a sign-in leaves
// it: the balance page reads the amount and the coins from there.
void withDemoWallet(const ScreenContext &context)
{
    signInDemoUser(context);
    DependencyContainer &container = DependencyContainer::instance();
    if (!container.isRegistered<PageService>())
        container.put<PageService>(std::make_shared<PageService>());
    const auto pages = container.find<PageService>();
    const auto wallet = container.isRegistered<WalletService>() ? container.find<WalletService>()
                                                                : container.put<WalletService>(std::make_shared<WalletService>());
    wallet->setAccountOpenStatus(OpenStatusEnum::opened);
    wallet->setKycOpenStatus(OpenStatusEnum::opened);
    wallet->setBindBank(true);
    // The wallet the desk rows loaded already holds the figures the page
    // shows, should the status stay unanswered here.
    waitAtMost(loadWallet(pages, wallet), std::chrono::seconds(5));
}

} // namespace

std::unique_ptr<QWidget> deleteAccountScreen(const ScreenContext &context)
{
    demoDeletion(context);
    return std::make_unique<DeleteAccountPage>(DependencyContainer::instance());
}

std::unique_ptr<QWidget> deleteAccountCodeScreen(const ScreenContext &context)
{
    demoDeletion(context)->onSendCode();
    return std::make_unique<DeleteAccountSendPage>(DependencyContainer::instance());
}

namespace {

// The confirmation the page opens once the server accepted the code, when
// the page shows the form asked for.
QWidget *confirmationOf(QWidget &shown, bool desktop)
{
    auto *page = qobject_cast<DeleteAccountSendPage *>(&shown);
    if (!page || page->isDesktopForm() != desktop)
        return nullptr;
    const auto logic = DeleteAccountPages::logic(DependencyContainer::instance());
    if (logic->state()->onSuccess)
        logic->state()->onSuccess();
    return page->confirmDialog();
}

} // namespace

QWidget *deleteAccountConfirmDesktopPicture(QWidget &shown) { return confirmationOf(shown, true); }

QWidget *deleteAccountConfirmCompactPicture(QWidget &shown) { return confirmationOf(shown, false); }

std::unique_ptr<QWidget> deleteAccountReasonScreen(const ScreenContext &context)
{
    const auto logic = demoDeletion(context);
    logic->onChangeReasonType(DeleteAccountLogic::freeTextReason);
    logic->onChangeReason(QStringLiteral("Moving my trading to a joint account"));
    return std::make_unique<DeleteAccountReasonPage>(DependencyContainer::instance());
}

std::unique_ptr<QWidget> deleteAccountTipScreen(const ScreenContext &context)
{
    useAccountBackend(context);
    return std::make_unique<DeleteAccountTipPage>();
}

std::unique_ptr<QWidget> deleteAccountBalanceScreen(const ScreenContext &context)
{
    withDemoWallet(context);
    DeleteAccountLogic::clearIfRegistered(DependencyContainer::instance());
    const auto logic = demoDeletion(context);
    logic->flipAgree();
    return std::make_unique<DeleteAccountBalancePage>(DependencyContainer::instance());
}

QWidget *deleteAccountBalancePicture(QWidget &shown)
{
    // The balance counts up from zero as the form for the window's width is
    // built; the picture shows where it ends.
    auto *page = qobject_cast<DeleteAccountBalancePage *>(&shown);
    QElapsedTimer counting;
    counting.start();
    while (page && page->balance()->isCounting() && counting.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return &shown;
}

std::unique_ptr<QWidget> deleteAccountSuccessScreen(const ScreenContext &context)
{
    useAccountBackend(context);
    return std::make_unique<DeleteAccountSuccessPage>();
}

std::unique_ptr<QWidget> cancelAccountSuccessScreen(const ScreenContext &context)
{
    useAccountBackend(context);
    return std::make_unique<CancelAccountSuccessPage>();
}

} // namespace tavrin
