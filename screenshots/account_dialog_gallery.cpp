/*
 * Opens the account window over a gallery page, filled with a fixed demo profile, at a chosen
 * section. The services are prepared first, as the window takes them when it opens; the section is
 * selected afterwards on the dialog found among the page's children.
 */
#include "screenshots/account_dialog_gallery.h"

#include "app/modules/home/widgets/dialogs/full_desktop_account_dialog.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/storage/key_value_store.h"
#include "screenshots/account_flows_gallery.h"
#include "screenshots/gallery_parts.h"

#include <QCoroTask>
#include <QDir>

namespace tavrin {

namespace {

// The demo profile as the account window reads it.
FullDesktopAccountDialog::Services demoAccountServices(const ScreenContext &context)
{
    useAccountBackend(context);
    DependencyContainer &container = DependencyContainer::instance();
    // Registered once and reused by the next screen. The store is static so that it outlives this
    // call, as the service in the container does.
    if (!container.isRegistered<UserInfoService>()) {
        static const std::unique_ptr<KeyValueStore> store = QCoro::waitFor(
            KeyValueStore::open(QDir::temp().filePath(QStringLiteral("account-dialog-gallery-user.json"))));
        container.put<UserInfoService>(std::make_shared<UserInfoService>(*store, std::make_shared<MemoryCredentialStore>()));
    }
    const auto users = container.find<UserInfoService>();
    // Written on each call, so values left in the file or in an already registered service do not
    // show.
    users->updateOne(UserStoreKey::nickName, QStringLiteral("Demo Trader"));
    users->updateOne(UserStoreKey::shortId, QStringLiteral("88012345"));
    users->updateOne(UserStoreKey::email, QStringLiteral("demo@tavrin.test"));
    users->updateOne(UserStoreKey::country, QStringLiteral("Singapore"));
    users->updateOne(UserStoreKey::city, QStringLiteral("Singapore"));
    users->updateOne(UserStoreKey::twoStep, true);
    // Taken after the profile is written; the fixed answers below then replace the ones that would
    // depend on the wallet or the machine.
    FullDesktopAccountDialog::Services services = FullDesktopAccountDialog::fromContainer();
    services.wallet.coinName = [] { return QStringLiteral("USDT"); };
    services.wallet.kycCompleted = [] { return true; };
    services.hostName = [] { return QStringLiteral("trading-desk"); };
    return services;
}

std::unique_ptr<QWidget> accountScreen(const ScreenContext &context, int section)
{
    auto page = std::make_unique<GalleryPage>();
    page->resize(1280, 800);
    // Started without waiting for the result. The lookup below comes straight after, so it finds
    // the dialog only if open() creates it before first suspending; otherwise the page is returned
    // with no section selected.
    startDetached(FullDesktopAccountDialog::open(page.get(), demoAccountServices(context)),
                  QStringLiteral("account dialog screen"));
    if (auto *dialog = page->findChild<FullDesktopAccountDialog *>())
        dialog->selectSection(section);
    return page;
}

} // namespace

// Section 0 is the profile.
std::unique_ptr<QWidget> accountDialogScreen(const ScreenContext &context) { return accountScreen(context, 0); }

// Section 2 is the two-factor page; the numbers follow the dialog's own section order.
std::unique_ptr<QWidget> accountTwoFactorScreen(const ScreenContext &context) { return accountScreen(context, 2); }

} // namespace tavrin
