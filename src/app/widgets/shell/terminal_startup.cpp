#include "app/widgets/shell/terminal_startup.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

#include "app/config/app_config.h"
#include "app/config/app_config_file.h"
#include "app/data/providers/api_provider.h"
#include "app/data/providers/api_provider_old.h"
#include "app/localization/key_translator.h"
#include "app/modules/home/bindings/home_slots_binding.h"
#include "app/quant/presentation/controllers/quant_application_host.h"
#include "app/quant/presentation/live/quant_monitor_chart_orders.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/oms_panel_binding.h"
#include "app/modules/home/widgets/chart/financial_chart_controls_binding.h"
#include "app/modules/market/widgets/await_trade_result/trade_result_dialog_window.h"
#include "app/routes/app_pages.h"
#include "app/services/account/account_state_reader.h"
#include "app/services/page/page_service.h"
#include "app/utils/app_badge/launcher_entry_badge.h"
#include "app/services/credentials/credential_store.h"
#include "app/services/credentials/keychain_credential_store.h"
#include "app/services/global/global_service.h"
#include "app/modules/home/workbench/runtime/quant_runtime_installer.h"
#include "app/quant/adapters/service/quant_bundled_runtime.h"
#include "app/modules/start/views/media_sound_playback.h"
#include "app/quant/ziv/ziv_chart_backend.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/asset_sound_player/asset_sound_player.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/desktop/desktop_window_controller.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_settings.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/lease/desktop_process_lease.h"
#include "app/utils/lease/file_system_exception.h"
#include "app/utils/network/direct_desktop_http_overrides.h"
#include "app/utils/storage/key_value_store.h"
#include "app/widgets/shell/app_lifecycle_bridge.h"
#include "app/widgets/shell/startup_failure.h"
#include "app/widgets/shell/tavrin_desk_app.h"
#include "app/widgets/theme/application_theme_installer.h"
#include "app/widgets/theme/system_brightness.h"
#include "app/widgets/window/widget_window_channel.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

#include <memory>
#include <optional>

namespace tavrin {

namespace {

// Tells once, after the page painted, that it did.
class FirstPaintProbe : public QObject {
public:
    FirstPaintProbe(QWidget *page, std::function<void()> painted) : QObject(page), painted_(std::move(painted))
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && painted_) {
            // The filter runs before the paint; the mark comes after it.
            QTimer::singleShot(0, [painted = std::exchange(painted_, {})] { painted(); });
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    std::function<void()> painted_;
};

// Shows the window once the services under it stand. A failure ends the
// application: nothing is shown over a half-started system.
QCoro::Task<void> startAndShow(std::shared_ptr<std::unique_ptr<TavrinDeskApp>> window,
                               TerminalStartup::Options options)
{
    try {
        *window = co_await TerminalStartup::openAndShow(std::move(options));
    } catch (const FileSystemException &error) {
        QCoreApplication::exit(StartupFailure::report(StartupFailure::Kind::unwritableDataFolder, error.toString()));
    } catch (const std::exception &error) {
        QCoreApplication::exit(StartupFailure::report(StartupFailure::Kind::internalError, exceptionText(error)));
    }
}

// A step of an account hook on a process-wide service (the page data, the
// quant host). A running step holds its service only through its own
// guard, so a service that is gone (the process ending) stops its step
// instead of sending it on under another session.
template <typename Service>
QCoro::Task<void> runWhileAlive(std::weak_ptr<Service> held, QCoro::Task<void> (Service::*step)())
{
    std::optional<QCoro::Task<void>> running;
    if (const auto service = held.lock())
        running.emplace(((*service).*step)());
    if (running)
        co_await std::move(*running);
}

} // namespace

int TerminalStartup::run(QApplication &app, Options options)
{
    if (const std::optional<int> ended = prepareProcess(app, options))
        return *ended;
    AppLifecycleBridge lifecycle;

    auto window = std::make_shared<std::unique_ptr<TavrinDeskApp>>();
    startDetached(startAndShow(window, std::move(options)), QStringLiteral("the start-up"));
    const int code = app.exec();
    window->reset();
    return code;
}

std::optional<int> TerminalStartup::prepareProcess(QApplication &app, Options &options)
{
    // The endpoint settings come from the configuration file (shipped
    // defaults, overridden key by key by the user's file).
    KeyTranslator::install();
    try {
        const AppConfigFile settings = AppConfigFile::load();
        settings.install();
        AppConfig::setEndpoints(AppConfig::productionEndpoints());
        if (options.companyName.isEmpty())
            options.companyName = settings.companyName();
    } catch (const FormatException &error) {
        return StartupFailure::report(StartupFailure::Kind::badConfiguration, error.toString());
    }

    // A second instance leaves at once, silently, before anything else
    // runs. A data folder in which the lock file cannot be made (not
    // writable, or the lock's name taken by a folder) stops the start.
    const QString supportDirectory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    try {
        if (!DesktopProcessLease::acquireForApplication(supportDirectory))
            return 0;
    } catch (const FileSystemException &error) {
        return StartupFailure::report(StartupFailure::Kind::unwritableDataFolder,
                                      QDir::toNativeSeparators(supportDirectory) + QStringLiteral(": ") +
                                          error.toString());
    }

    DirectDesktopHttpOverrides::install();
    prepareDesktopTextInBackground();
#ifdef Q_OS_LINUX
    // The number on the dock icon, for the whole process.
    DependencyContainer::instance().put<AppBadge>(LauncherEntryBadge::onSessionBus(), {.permanent = true});
#endif
    AssetSoundPlayer::setPlaybackFactory(&MediaSoundPlayback::make);

    // The system's brightness is read before the theme's palette replaces
    // the platform's; dark shows until the stored theme mode is read.
    SystemBrightness::capture();
    ApplicationThemeInstaller::apply(app, Brightness::dark);
    return std::nullopt;
}

QCoro::Task<std::unique_ptr<TavrinDeskApp>> TerminalStartup::openAndShow(Options options)
{
    std::unique_ptr<TavrinDeskApp> window = co_await openRootWindow(std::move(options));
    DesktopWindowController::setChannel(std::make_shared<WidgetWindowChannel>(window.get()));
    window->show();
    co_return window;
}

QCoro::Task<std::unique_ptr<TavrinDeskApp>> TerminalStartup::openRootWindow(Options options)
{
    KeyValueStore *store = co_await KeyValueStore::openDefaultContainer(options.storeFile);

    auto &container = DependencyContainer::instance();
    std::shared_ptr<CredentialStore> credentials =
        options.credentials ? options.credentials : std::make_shared<KeychainCredentialStore>();
    // The debug console keeps its unlock marker there too.
    container.put<CredentialStore>(credentials, {.permanent = true});
    auto users = std::make_shared<UserInfoService>(*store, std::move(credentials));
    container.put<UserInfoService>(users);
    // Account scopes and session stamps read the registered user record.
    AccountStateReader::setRegisteredLookup([]() -> const AccountStateReader * {
        return DependencyContainer::instance().tryFind<UserInfoService>().get();
    });
    co_await users->restoreTokens();
    // A bad bindings file is logged and leaves the defaults; it never stops the start.
    co_await DesktopShortcutSettings::restoreSaved();
    // Every chart computes its studies through the quant engine of the
    // bundle; the engine itself starts on first use.
    ZivChartBackend::install();

    // The API clients live for the whole process; a lookup without a tag
    // gives the application API client.
    container.put<ApiProvider>(std::make_shared<ApiProvider>(), {.permanent = true});
    container.put<ApiProviderOld>(std::make_shared<ApiProviderOld>(),
                                  {.tag = QStringLiteral("ApiProviderOld"), .permanent = true});

    // The server's page metadata, for the whole process; its account part
    // follows the sign-in and sign-out below.
    auto page = container.put<PageService>(std::make_shared<PageService>(), {.permanent = true});
    // Currency names everywhere are the server's nicknames of its coins.
    container.put<CoinNicknameSource>(page, {.permanent = true});

    // The account's quant service follows the signed-in account: the
    // sign-in page awaits its installation, a session restored at start
    // installs it among its first loads, and a sign-out shuts the old
    // account's service down without waiting. An installation for the
    // account already installed changes nothing.
    const std::shared_ptr<QuantApplicationHost> quantHost = QuantApplicationHost::registerIn(
        container, {.supportDirectory = options.storeFile.isEmpty()
                                            ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                            : QFileInfo(options.storeFile).absolutePath(),
                    .parts = {},
                    .runtimeDirectory = options.quantRuntimeDirectory,
                    .publishEngine = true});
    const std::weak_ptr<QuantApplicationHost> quant = quantHost;

    // The app-private Python runtime that strategy checks use is installed
    // (or kept when current) beside the user's data, in the background.
    if (options.storeFile.isEmpty()) {
        const std::optional<QString> bundle =
            options.quantRuntimeDirectory ? options.quantRuntimeDirectory
                                          : QuantBundledRuntime::directoryForExecutable(
                                                QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
        startDetached([](QString support, std::optional<QString> from) -> QCoro::Task<void> {
            co_await QuantRuntimeInstaller::ensureInstalled(std::move(support), std::move(from));
        }(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), bundle),
                      QStringLiteral("the Python runtime install"));
    }

    // Its start restores the look and language and signs the stored user
    // in, so the account's services start here, before the start screen:
    // the page hooks must be in place by then.
    GlobalService::Options global;
    global.accountServices = standardAccountServices(options.documentsFolder);
    auto globalService = std::make_shared<GlobalService>(std::move(global));
    const std::weak_ptr<PageService> pageService = page;
    globalService->addAccountHooks({.resetAccountState =
                                        [pageService] {
                                            if (const auto service = pageService.lock())
                                                service->resetAccountState();
                                        },
                                    .firstLoad = [pageService] { return runWhileAlive(pageService, &PageService::initPage); },
                                    .firstLoadRank = 3});
    globalService->addAccountHooks(
        {.afterUserRemoved = [quant] { return runWhileAlive(quant, &QuantApplicationHost::switchAfterSignOut); },
         .firstLoad = [quant] { return runWhileAlive(quant, &QuantApplicationHost::install); }});
    auto service = container.put<GlobalService>(std::move(globalService), {.permanent = true});
    // What the home page is built from; the modules behind its pages fill
    // their slots in the registered instances.
    HomeSlotsBinding::dependencies(container);
    // The candle charts' desktop toolbars borrow the indicator tools and the
    // chart settings dialog.
    FinancialChartControlsBinding::dependencies(container);
    // The trade desk's ticket and positions panels.
    OmsPanelBinding::install();
    // Every desktop candle chart draws the account's own fills.
    QuantMonitorChartOrders::registerFactory(container);
    // Every order flow shows its outcome in the trade result dialog.
    container.put<TradeResultDialogPresenter>(std::make_shared<TradeResultDialogWindowPresenter>(),
                                              {.permanent = true});

    std::vector<RouteDefinition> routes = AppPages::routes({options.companyName});
    for (RouteDefinition &route : options.moreRoutes) {
        const auto same = std::find_if(routes.begin(), routes.end(),
                                       [&route](const RouteDefinition &row) { return row.name == route.name; });
        if (same != routes.end())
            *same = std::move(route);
        else
            routes.push_back(std::move(route));
    }
    auto window = std::make_unique<TavrinDeskApp>(*service, std::move(routes));
    // The window closes only once the quant service has shut down; a failed
    // shutdown keeps it open with the failure text on the quant screens.
    const QPointer<TavrinDeskApp> closing = window.get();
    QuantExitCloseFilter::install(
        *window,
        [quant]() -> QCoro::Task<bool> {
            const std::shared_ptr<QuantApplicationHost> held = quant.lock();
            if (!held)
                co_return true;
            co_return co_await held->requestExit();
        },
        [closing] {
            if (closing)
                closing->close();
        });
    if (options.startScreenPainted)
        new FirstPaintProbe(window->navigator().currentPage(), std::move(options.startScreenPainted));
    co_return window;
}

} // namespace tavrin
