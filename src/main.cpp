// Entry point of the desktop terminal: brings one instance up, in a fixed
// order in which each step completes before the next begins.

#include "app/config/app_config.h"
#include "app/config/app_config_file.h"
#include "app/data/providers/api_provider.h"
#include "app/data/providers/api_provider_old.h"
#include "app/localization/key_translator.h"
#include "app/services/account/account_state_reader.h"
#include "app/services/credentials/keychain_credential_store.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/desktop/desktop_window_controller.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/lease/desktop_process_lease.h"
#include "app/utils/lease/file_system_exception.h"
#include "app/utils/log/log.h"
#include "app/utils/network/direct_desktop_http_overrides.h"
#include "app/utils/storage/key_value_store.h"
#include "app/widgets/shell/desktop_main_window.h"
#include "app/widgets/theme/application_theme_installer.h"
#include "app/widgets/window/widget_window_channel.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>

#include <cstdio>
#include <memory>

namespace {

using namespace tavrin;

// sysexits.h's EX_CANTCREAT: an output file cannot be created.
constexpr int kExitCannotCreate = 73;

// Steps that wait: the key-value store and the services registered over it,
// then the root window. A failure here ends the application: nothing is
// shown over a half-started system.
QCoro::Task<void> startServices(QPointer<DesktopMainWindow> window)
{
    try {
        KeyValueStore *store = co_await KeyValueStore::openDefaultContainer();

        auto users = std::make_shared<UserInfoService>(*store, std::make_shared<KeychainCredentialStore>());
        DependencyContainer::instance().put<UserInfoService>(users);
        // Account scopes and session stamps read the registered user record.
        AccountStateReader::setRegisteredLookup([]() -> const AccountStateReader * {
            return DependencyContainer::instance().tryFind<UserInfoService>().get();
        });
        co_await users->restoreTokens();

        // The API clients live for the whole process; a lookup without a
        // tag gives the application API client.
        auto &container = DependencyContainer::instance();
        container.put<ApiProvider>(std::make_shared<ApiProvider>(), {.permanent = true});
        container.put<ApiProviderOld>(std::make_shared<ApiProviderOld>(),
                                      {.tag = QStringLiteral("ApiProviderOld"), .permanent = true});

        if (window)
            window->show();
    } catch (const std::exception &error) {
        Log::e(QStringLiteral("Start-up failed"), &error);
        QCoreApplication::exit(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-trader"));

    // The endpoint settings come from the configuration file (shipped
    // defaults, overridden key by key by the user's file).
    const AppConfigFile settings = AppConfigFile::load();
    settings.install();
    AppConfig::setEndpoints(AppConfig::productionEndpoints());

    QApplication app(argc, argv);
    // Translation keys resolve through the application's translator.
    KeyTranslator::install();

    // A second instance leaves at once, silently, before anything else runs.
    // A data folder in which the lock file cannot be made (not writable, or
    // the lock's name taken by a folder) stops the start with the reason,
    // never with an uncaught exception.
    const QString supportDirectory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    try {
        if (!DesktopProcessLease::acquireForApplication(supportDirectory))
            return 0;
    } catch (const FileSystemException &error) {
        std::fprintf(stderr, "tavrin-trader: cannot start: the data folder %s cannot be written: %s\n",
                     qPrintable(QDir::toNativeSeparators(supportDirectory)), qPrintable(error.toString()));
        return kExitCannotCreate;
    }

    DirectDesktopHttpOverrides::install();

    // Dark is the theme of a user who has chosen none; the stored theme
    // mode replaces it once the application state is read.
    ApplicationThemeInstaller::apply(app, Brightness::dark);

    DesktopMainWindow window;
    DesktopWindowController::setChannel(std::make_shared<WidgetWindowChannel>(&window));
    startDetached(startServices(&window), QStringLiteral("the start-up"));
    return app.exec();
}
