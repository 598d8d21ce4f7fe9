#include "screenshots/delete_account_gallery.h"

#include "app/dataSdk/model/login_dto.h"
#include "app/dataSdk/utils/auth_util.h"
#include "app/dataSdk/utils/http_environment.h"
#include "app/modules/settings/deleteAccount/controllers/delete_account_logic.h"
#include "app/modules/settings/deleteAccount/views/cancel_account_success_page.h"
#include "app/modules/settings/deleteAccount/views/delete_account_balance_page.h"
#include "app/modules/settings/deleteAccount/views/delete_account_page.h"
#include "app/modules/settings/deleteAccount/views/delete_account_pages.h"
#include "app/modules/settings/deleteAccount/views/delete_account_reason_page.h"
#include "app/modules/settings/deleteAccount/views/delete_account_send_page.h"
#include "app/modules/settings/deleteAccount/views/delete_account_success_page.h"
#include "app/modules/settings/deleteAccount/views/delete_account_tip_page.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/page/page_service.h"
#include "app/services/user/user_info_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/widgets/numbers/animated_counter.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/storage/key_value_store.h"
#include "backend/demo/backend_settings.h"
#include "screenshots/account_flows_gallery.h"
#include "screenshots/screen_context.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QDir>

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

// The demo account signed in with its wallet loaded, as a sign-in leaves
// it: the balance page reads the amount and the coins from there.
void withDemoWallet(const ScreenContext &context)
{
    useAccountBackend(context);
    if (!KeyValueStore::hasDefaultContainer())
        QCoro::waitFor(KeyValueStore::openDefaultContainer(
            QDir::temp().filePath(QStringLiteral("delete-account-gallery-store.json"))));
    DependencyContainer &container = DependencyContainer::instance();
    if (!container.isRegistered<UserInfoService>()) {
        static const std::unique_ptr<KeyValueStore> store = QCoro::waitFor(
            KeyValueStore::open(QDir::temp().filePath(QStringLiteral("delete-account-gallery-user.json"))));
        container.put<UserInfoService>(std::make_shared<UserInfoService>(*store, std::make_shared<MemoryCredentialStore>()));
    }
    const auto users = container.find<UserInfoService>();
    if (!users->storedAccessToken()) {
        LoginDTO login;
        login.username = BackendSettings::demo().demoUser.username;
        login.password = BackendSettings::demo().demoUser.password;
        login.type = 1;
        const auto token = QCoro::waitFor(AuthUtil(HttpEnvironment::forProcess()).getLoginToken(login));
        if (token.code == 0)
            users->setToken(token.data.accessToken, token.data.tokenType, token.data.refreshToken, token.data.expiresIn);
    }
    if (!container.isRegistered<PageService>())
        container.put<PageService>(std::make_shared<PageService>());
    const auto pages = container.find<PageService>();
    const auto wallet = container.isRegistered<WalletService>() ? container.find<WalletService>()
                                                                : container.put<WalletService>(std::make_shared<WalletService>());
    wallet->setAccountOpenStatus(OpenStatusEnum::opened);
    wallet->setKycOpenStatus(OpenStatusEnum::opened);
    wallet->setBindBank(true);
    try {
        QCoro::waitFor(pages->getSupportUSD());
        QCoro::waitFor(wallet->refreshStatus());
    } catch (const std::exception &) {
        // Without them the page shows a zero balance and "—" coins.
    }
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
    auto page = std::make_unique<DeleteAccountBalancePage>(DependencyContainer::instance());
    // The balance counts up from zero as the page opens; the picture shows
    // where it ends.
    QElapsedTimer counting;
    counting.start();
    while (page->balance()->isCounting() && counting.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return page;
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
