/*
 * Builds the pictures of the quant environment: a builder puts a widget over a quant service,
 * drives it into one state and returns a screen that owns it. The table at the end pairs names
 * with builders, some with a second function that works on the shown screen and returns it, or
 * null while the expected dialog is not on top. The settings, panel and dialog pictures go through
 * the gallery's quant host, while the bar pictures use services of their own, so their set-ups do
 * not run on the host's service. Steps that can finish are awaited with a limit; a dialog waiting
 * for its user, or a set-up pictured midway, is started detached.
 */
#include "screenshots/environment_gallery.h"

#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_bundled_environment.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/presentation/controllers/quant_application_host.h"
#include "app/quant/presentation/environment/quant_environment_bar.h"
#include "app/quant/presentation/environment/quant_environment_dialog.h"
#include "app/quant/presentation/environment/quant_environment_settings.h"
#include "app/quant/presentation/environment/quant_hosted_panel.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "backend/endpoints/sdk_release_feed_endpoints.h"
#include "screenshots/bounded_wait.h"
#include "screenshots/quant_gallery_host.h"
#include "screenshots/screen_context.h"
#include "screenshots/screen_table.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QCoreApplication>
#include <QCoroFuture>
#include <QPromise>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

QString bundleRuntime()
{
    // Relative to the executable, so an executable in /build/bin finds
    // /build/bundle/Resources/quant_runtime. Qt knows the directory only once the application
    // object exists.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bundle/Resources/quant_runtime");
}

// A verification that never ends: the bar while its set-up runs.
class PendingEnvironments final : public QuantEnvironmentOperations {
public:
    QCoro::Task<JsonObject> verify(JsonObject) override
    {
        // Awaits a future that has no result, so the caller stays suspended here and its set-up
        // remains in progress.
        QFuture<JsonObject> never = pending_->future();
        co_return co_await never;
    }
    QCoro::Task<JsonObject> resolveBundled(std::optional<QString> bindingId) override
    {
        // The temporary runtime lives until the whole co_await expression is done, suspension
        // included, so resolving may safely refer to it.
        co_return co_await QuantBundledRuntime(bundleRuntime()).resolve(std::move(bindingId));
    }

private:
    // Started but not finished by this class. It is held as a member because destroying an
    // unfinished QPromise cancels its future, which would end the wait in verify.
    std::shared_ptr<QPromise<JsonObject>> pending_ = [] {
        auto promise = std::make_shared<QPromise<JsonObject>>();
        promise->start();
        return promise;
    }();
};

// A service of its own over a folder of the run, for the bar's states.
std::shared_ptr<QuantApplicationService> ownService(const QString &name,
                                                    std::shared_ptr<QuantEnvironmentOperations> environments)
{
    // Declared before the map on purpose of order: statics are destroyed in reverse, so the map
    // lets go of its services before their folder is deleted.
    static QTemporaryDir folder;
    static std::map<QString, std::shared_ptr<QuantApplicationService>> made;
    // Looking up a new name inserts an empty pointer, which the block below fills through this
    // reference. Later calls with the same name get the first service back and their environments
    // argument is ignored, so a different set of operations needs a different name.
    std::shared_ptr<QuantApplicationService> &service = made[name];
    if (!service) {
        service = QuantApplicationService::create(folder.filePath(name), {.assets = quantHostAssets(),
                                                                          .runtime = createQuantPythonRuntime(),
                                                                          .environments = std::move(environments)});
    }
    return service;
}

// Takes ownership of the view: adding it to a layout installed on the screen makes the screen its
// parent. The view fills the screen without margins.
std::unique_ptr<QWidget> framed(QWidget *view)
{
    auto screen = std::make_unique<QWidget>();
    screen->setObjectName(QStringLiteral("environment-gallery"));
    auto *column = new QVBoxLayout(screen.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(view, 1);
    return screen;
}

// The states of the settings page. All three load the catalog; ready then also checks the
// releases, exported also exports the SDK, and catalogError stops after the load.
enum class Page { ready, exported, catalogError };

// Brings the page to its state before returning it, so the steps below must keep their order:
// environment, catalog, then the release check or the export.
std::unique_ptr<QWidget> settingsScreen(const ScreenContext &context, Page page)
{
    const std::shared_ptr<QuantApplicationHost> host = quantGalleryHost(context);
    const std::shared_ptr<QuantApplicationService> service = host->applicationService();
    // Done once per service, since an environment already verified is not prepared again. The
    // catalog error needs no working environment, and the host may have no service at all.
    if (service && page != Page::catalogError && !service->environmentVerified())
        waitAtMost(service->prepareStrategyEnvironment(std::nullopt), 30s);
    // Without a runtime directory the catalog has nowhere to be read from, which is how the error
    // page gets its error.
    QuantEnvironmentSettingsState::Config config{
        .readCatalog = &QuantEnvironmentCatalogEntry::read,
        .runtimeDirectory = page == Page::catalogError ? std::nullopt : std::optional<QString>(bundleRuntime()),
        .releaseHosts = {context.backendOrigin, SdkReleaseFeedEndpoints::webHost()},
        .bootstrap = host};
    // Each picture exports into a new folder of the run.
    static QTemporaryDir exports;
    // Raised before use, so the first export goes to export-1 and the next to export-2. Like the
    // folder it is static, which lets the callback use both without capturing anything that ends
    // with this function.
    static int exportCount = 0;
    config.pickDirectory = []() -> QCoro::Task<std::optional<QString>> {
        const QString folder = exports.filePath(QStringLiteral("export-%1").arg(++exportCount));
        QDir().mkpath(folder);
        co_return folder;
    };
    auto *settings = new QuantEnvironmentSettings(std::move(config));
    // A reference into the widget, valid only while the widget lives; framed later hands that
    // widget to the screen.
    QuantEnvironmentSettingsState &state = settings->state();
    waitAtMost(state.loadCatalog(), 10s);
    if (page == Page::ready)
        waitAtMost(state.checkReleases(), 30s);
    if (page == Page::exported)
        waitAtMost(state.exportSdk(), 30s);
    return framed(settings);
}

// The states of the bar: untouched, with a set-up that does not end, and with a set-up that has no
// runtime to work with.
enum class Bar { notReady, acting, error };

// The three states differ only in the environment operations given to the service; the bar itself
// is built the same way each time.
std::unique_ptr<QWidget> barScreen(const ScreenContext &context, Bar bar)
{
    // The signed-in demo account's storage, which every quant service uses.
    quantGalleryHost(context);
    std::shared_ptr<QuantApplicationService> service;
    if (bar == Bar::notReady)
        service = ownService(QStringLiteral("not-ready"), std::make_shared<QuantProbedEnvironments>(QuantBundledRuntime(bundleRuntime())));
    else if (bar == Bar::acting)
        service = ownService(QStringLiteral("acting"), std::make_shared<PendingEnvironments>());
    else
        service = ownService(QStringLiteral("error"), std::make_shared<QuantProbedEnvironments>(QuantBundledRuntime(std::nullopt)));
    // The bar sits at the top of a plain view, and the stretch below it takes up the remaining
    // height.
    auto *view = new QWidget;
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(12, 12, 12, 12);
    auto *shown = new QuantEnvironmentBar({.service = service, .hideWhenReady = true});
    column->addWidget(shown);
    column->addStretch(1);
    // A bar that is not ready is pictured as it first appears. The other two are opened up first,
    // so that the details of the set-up are in view.
    if (bar != Bar::notReady) {
        shown->state().toggleExpanded();
        shown->state().toggleAdvanced();
        // Not awaited, because the pending operations would keep the acting set-up from returning.
        // Handling the waiting events once lets the bar take up what the set-up has changed so
        // far.
        startDetached(shown->state().setUp(), QStringLiteral("the pictured set-up"));
        QApplication::processEvents();
    }
    return framed(view);
}

// The hosted panel after a real example run, started and stopped.
std::unique_ptr<QWidget> hostedScreen(const ScreenContext &context)
{
    // The steps depend on each other: the new example gives the current strategy, its environment
    // must be prepared before the start, and the start gives the selected run to stop. Without a
    // service the panel is shown as it is.
    const std::shared_ptr<QuantApplicationHost> host = quantGalleryHost(context);
    auto *panel = new QuantHostedPanel({}, host);
    QuantHostedPanelState &state = panel->state();
    const std::shared_ptr<QuantApplicationService> service = state.service();
    if (service) {
        waitAtMost(state.newExample(), 10s);
        waitAtMost(service->prepareStrategyEnvironment(state.currentStrategyId()), 30s);
        waitAtMost(state.freezeAndStart(), 30s);
        // The selection is empty when no run came about, and then there is nothing to stop.
        if (const std::optional<QString> run = state.view().selectedRun)
            waitAtMost(state.stop(*run), 30s);
        // Comes last, so that it also covers what the run left behind up to its stop.
        service->flushPreviews();
    }
    return framed(panel);
}

} // namespace

// The loops capture the state by value, because the builders are called after the loop variables
// are gone.
QList<ScreenEntry> environmentScreens()
{
    QList<ScreenEntry> rows;
    for (const auto &[name, page] : {std::pair{"environment_settings_ready", Page::ready},
                                     std::pair{"environment_settings_exported", Page::exported},
                                     std::pair{"environment_settings_catalog_error", Page::catalogError}}) {
        rows << ScreenEntry{QString::fromLatin1(name), [page](const ScreenContext &context) {
                                return settingsScreen(context, page);
                            }};
    }
    for (const auto &[name, bar] : {std::pair{"environment_bar_not_ready", Bar::notReady},
                                    std::pair{"environment_bar_acting", Bar::acting},
                                    std::pair{"environment_bar_error", Bar::error}}) {
        rows << ScreenEntry{QString::fromLatin1(name), [bar](const ScreenContext &context) { return barScreen(context, bar); }};
    }
    // The run's part of the panel: status, logs and output.
    rows << ScreenEntry{QStringLiteral("hosted_panel_stopped"), &hostedScreen, {}, [](QWidget &shown) -> QWidget * {
                            // Done on the shown widget, since a scroll bar has its real maximum
                            // only after layout.
                            for (QScrollArea *scroll : shown.findChildren<QScrollArea *>())
                                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
                            return &shown;
                        }};
    rows << ScreenEntry{QStringLiteral("hosted_panel_journal"), &hostedScreen, {}, [](QWidget &shown) -> QWidget * {
                            // Opens the journal only if no dialog is on top, so calling this again
                            // does not open a second one.
                            if (!FullDesktopDialogRoute::topOf(&shown)) {
                                if (auto *records = shown.findChild<QAbstractButton *>(QStringLiteral("hosted-records")))
                                    records->click();
                                QApplication::processEvents();
                            }
                            return FullDesktopDialogRoute::topOf(&shown) ? &shown : nullptr;
                        }};
    rows << ScreenEntry{QStringLiteral("replay_setup_environment_dialog"),
                        [](const ScreenContext &context) {
                            const std::shared_ptr<QuantApplicationService> service =
                                quantGalleryHost(context)->applicationService();
                            // The empty view only serves as the page under the dialog. The
                            // dialog's task ends when the dialog is done, so waiting for it here
                            // would block the picture.
                            auto screen = framed(new QWidget);
                            startDetached(showQuantEnvironmentDialog(screen.get(), service),
                                          QStringLiteral("the pictured environment dialog"));
                            return screen;
                        },
                        {},
                        [](QWidget &shown) -> QWidget * {
                            // Gives the detached task a chance to put up its dialog before looking
                            // for it.
                            QApplication::processEvents();
                            return FullDesktopDialogRoute::topOf(&shown) ? static_cast<QWidget *>(&shown) : nullptr;
                        }};
    return rows;
}

} // namespace tavrin
