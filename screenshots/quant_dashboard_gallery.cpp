/*
 * Lists the quant dashboard's pictures as rows: a name, a function that builds the screen and, for
 * some, a function that acts on the shown screen and returns the widget to picture, such as a
 * dialog or a menu. The screens start from dashboardScreen, which imports the dataset, seeds the
 * demo strategies, opens a section and lets events run. Some state outlives a screen: the saved
 * replay strategy, the finished run, the published engine and the account's journal. The helpers
 * therefore check or reset what an earlier row may have left, so a row can run alone or after
 * others.
 */
#include "screenshots/quant_dashboard_gallery.h"

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/full_desktop_backtest_replay.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_header_bar.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_strategy_browser.h"
#include "app/modules/home/widgets/quant_monitor/quant_local_runtime_card.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/quant/presentation/live/quant_live_execution.h"
#include "app/quant/presentation/live/quant_live_journal.h"
#include "app/quant/presentation/live/quant_monitor_account.h"
#include "app/quant/presentation/live/quant_monitor_logs.h"
#include "app/quant/presentation/live/quant_monitor_positions.h"
#include "app/quant/presentation/live/quant_monitor_product.h"
#include "app/modules/home/views/full_desktop_workspace_key.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"
#include "app/modules/home/workbench/registry/shared_panel_width.h"
#include "app/modules/home/workbench/runtime/local_system_monitor.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/quant/adapters/service/quant_application_lease.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_strategy_draft.h"
#include "app/quant/presentation/controllers/quant_application_host.h"
#include "app/quant/presentation/quant_crossing_strategy.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/quant/ziv/playback/ziv_project_playback.h"
#include "app/quant/ziv/playback_panels/ziv_playback_panel.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_bundle_manifest.h"
#include "app/quant/ziv/ziv_project_results_controller.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/errors/exceptions.h"
#include "app/localization/translation_locale.h"
#include "app/utils/storage/key_value_store.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/application_theme_installer.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "screenshots/quant_gallery_host.h"
#include "screenshots/result_panels_gallery.h"
#include "screenshots/screen_table.h"
#include "screenshots/surface_pictures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// processEvents returns once no event is left, so the loop keeps polling and the clock alone ends
// it. A slow event handler can make the wait longer than asked.
void settleFor(int realMs)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < realMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The condition is tested before any event is handled, so one that already holds returns at once.
// Running into the limit is not reported: a caller that depends on the condition has to test it
// again, as projectModeScreen does when it looks for its panel a second time.
void settleUntil(const std::function<bool()> &done, int limitMs = 60000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The demo account's quant service as the terminal composes it, with the
// hourly CSV dataset imported.
struct DashboardWorld {
    // Runs for each dashboard screen and drops the dataset's id; replayScreen asks for the dataset
    // again to get it.
    void prepare(const ScreenContext &context) { quantGalleryCsvDataset(context); }
};

// A bootstrap whose start-up another holder's storage lease refuses, or
// one still connecting.
class GalleryBootstrap final : public QuantScreenBootstrap {
public:
    GalleryBootstrap(bool installing, const QString &folder) : installing_(installing)
    {
        // The connecting variant stops here: it touches no folder and has no failure text, just a
        // pending installation.
        if (installing)
            return;
        try {
            // The lease has to be taken first and still be held while the service is created on
            // the same folder, since that clash raises the error whose text is shown. It is
            // released at the end of this block, so the text is all that remains of it.
            QuantApplicationLease held = QuantApplicationLease::acquire(folder);
            const auto service = QuantApplicationService::create(folder, {});
        } catch (const TavrinException &error) {
            failure_ = QStringLiteral("量化本地存储初始化失败：") + error.toString();
        }
    }
    // Neither variant ever has a service, which keeps the dashboard on its start-up state.
    std::shared_ptr<QuantScreenService> service() const override { return nullptr; }
    bool installationPending() const override { return installing_; }
    std::optional<QString> failureText() const override { return failure_; }
    // Ends at once and changes nothing, so a dashboard that asks for the installation stays in the
    // state to be pictured.
    QCoro::Task<void> install() override { co_return; }
    const ListenerList<> &changes() const override { return changes_; }

private:
    bool installing_;
    // Empty while connecting; otherwise the prefix followed by the error's own text.
    std::optional<QString> failure_;
    ListenerList<> changes_;
};

// The rows fill this with designated initialisers, which C++ accepts in declaration order only.
// Moving section behind sidebarWidth or userId, for instance, would stop the compact rail and
// empty rows from compiling.
struct Setup {
    QString section = QStringLiteral("模型市场");
    QString stage = QStringLiteral("可视化");
    // The account the storage is read under: one with strategies, or one
    // without.
    QString userId = QStringLiteral("10001");
    // Zero leaves the dashboard's own width; a positive value is applied before the section opens.
    double sidebarWidth = 0;
    // When null, the dashboard's options get a null bootstrap.
    std::shared_ptr<QuantScreenBootstrap> bootstrap = nullptr;
};

// The dashboard under the demo account's strategies, in one section.
class DashboardScreen : public QWidget {
public:
    explicit DashboardScreen(const Setup &setup)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 8, 0, 0);
        FullDesktopQuantDashboard::Options options;
        // A new store in memory for each screen, so a layout changed in one picture does not carry
        // over to the next.
        options.store = std::make_shared<test::MemoryWorkspaceStore>();
        options.state.bootstrap = setup.bootstrap;
        // The API base is the current account's, but the user id comes from the setup, so 10099
        // reads other storage than 10001 without another sign-in.
        const AccountLocalScope current = AccountLocalScope::current();
        options.state.storage = AccountLocalStorage(KeyValueStore::defaultContainer(),
                                                    AccountLocalScope(current.apiBase(), setup.userId));
        dashboard_ = new FullDesktopQuantDashboard(key_, options, this);
        column->addWidget(dashboard_);
        FullDesktopQuantDashboardState &state = dashboard_->state();
        // Seeds the strategies when the demo account has none, so screens that find them stored do
        // not add them twice. Another account stays empty, which the empty dashboard's row needs.
        // Other helpers look up "Dual MA Momentum" and "RSI Mean Reversion" by these exact names.
        if (setup.userId == QLatin1String("10001") && state.strategies().isEmpty()) {
            for (const char *name : {"Dual MA Momentum", "RSI Mean Reversion", "布林带突破"})
                QCoro::waitFor(state.createStrategy(QString::fromUtf8(name), QStringLiteral("可视化")));
            state.runStrategy(QStringLiteral("RSI Mean Reversion"));
        }
        if (setup.sidebarWidth > 0)
            state.navigationWidth()->resize(setup.sidebarWidth);
        // Comes after the seeding, so the section opens with the strategies already there.
        state.openSection(setup.section);
        state.selectStage(setup.stage);
    }
    // Deleted here and not left to QWidget's own clean-up of children, which runs after the
    // members are gone: the dashboard was given key_ and has to go before it.
    ~DashboardScreen() override { delete dashboard_; }

    FullDesktopQuantDashboard *dashboard() const { return dashboard_; }

private:
    FullDesktopWorkspaceKey key_;
    FullDesktopQuantDashboard *dashboard_ = nullptr;
};

// The object is made once, but prepare runs at each call.
DashboardWorld &world(const ScreenContext &context)
{
    static DashboardWorld made;
    made.prepare(context);
    return made;
}

std::unique_ptr<DashboardScreen> dashboardScreen(const ScreenContext &context, Setup setup)
{
    world(context);
    auto screen = std::make_unique<DashboardScreen>(setup);
    // Must be set before show(). The widget then counts as visible and is laid out without a
    // window appearing, and the helpers below depend on that because they look for widgets with
    // isVisible().
    screen->setAttribute(Qt::WA_DontShowOnScreen);
    screen->resize(1280, 800);
    screen->show();
    // Gives the section's first loads and layout passes time to run; pages that need a certain
    // result wait for it themselves.
    settleFor(300);
    return screen;
}

// The lambda keeps the bare label and stage pointers until the picture is made, so callers must
// pass string literals. They are read as UTF-8 because the labels are Chinese, while the name is
// plain Latin-1.
ScreenEntry section(const char *name, const char *label, const char *stage = "可视化")
{
    return {QString::fromLatin1(name), [label, stage](const ScreenContext &context) -> std::unique_ptr<QWidget> {
                return dashboardScreen(context, {.section = QString::fromUtf8(label), .stage = QString::fromUtf8(stage)});
            }};
}

// The dashboard with a flow of the strategy section started on it.
std::unique_ptr<QWidget> flowScreen(const ScreenContext &context, const char *flow)
{
    // The flow is started detached, so its dialog is still open when the screen is returned. A
    // flow name other than the three below starts nothing and gives the plain section.
    std::unique_ptr<DashboardScreen> screen = dashboardScreen(context, {.section = QStringLiteral("我的策略")});
    FullDesktopQuantDashboard *dashboard = screen->dashboard();
    const QString name = QStringLiteral("RSI Mean Reversion");
    if (qstrcmp(flow, "create") == 0)
        startDetached(dashboard->newStrategy(), QStringLiteral("the gallery's create dialog"));
    else if (qstrcmp(flow, "rename") == 0)
        startDetached(dashboard->renameStrategy(name), QStringLiteral("the gallery's rename dialog"));
    else if (qstrcmp(flow, "delete") == 0)
        startDetached(dashboard->deleteStrategy(name), QStringLiteral("the gallery's delete dialog"));
    settleFor(300);
    return screen;
}

// The replay section with a Python backtest of the CSV dataset finished:
// run once through the section's own workflow, as a trader would start
// it, and loaded again from the account's runs for the later pictures.
std::unique_ptr<QWidget> replayScreen(const ScreenContext &context)
{
    // Shared by the three rows that build this screen. The first to complete its run fills both
    // ids; the later ones select the same strategy and load that run in place of a new backtest.
    static std::optional<QString> strategyId;
    static std::optional<QString> finishedRun;
    const std::optional<QString> datasetId = quantGalleryCsvDataset(context);
    std::unique_ptr<DashboardScreen> screen = dashboardScreen(context, {.section = QStringLiteral("回测回放")});
    FullDesktopQuantDashboardState &state = screen->dashboard()->state();
    // Null without the account's service, in which case the section is returned as it stands.
    QuantReplayWorkflow *workflow = state.replayWorkflow();
    // Without the account's service the section shows its start-up panel.
    if (!workflow || !datasetId)
        return screen;
    // Saved once per program run, as a second save of the draft would add another strategy or
    // repeat the work for nothing.
    if (!strategyId) {
        QuantStrategyDraft draft;
        draft.className = QStringLiteral("Crossing");
        draft.instrumentId = QStringLiteral("BTCUSDT");
        draft.name = QStringLiteral("均线交叉");
        draft.source = QString::fromUtf8(test::quantCrossingStrategy);
        draft.timeframe = QStringLiteral("1h");
        strategyId = workflow->service().saveStrategy(draft);
    }
    workflow->selectStrategy(strategyId);
    // Waited for before the range is set, so that whatever range the selection brings along cannot
    // replace the one below.
    QCoro::waitFor(workflow->selectDataset(*datasetId));
    // The range runs from hour 12 to hour 240 after this midnight: 2026-01-05 12:00 to 2026-01-15
    // 00:00 UTC, which is 228 hours.
    const QDateTime first(QDate(2026, 1, 5), QTime(0, 0), QTimeZone::utc());
    workflow->setRange(first.addSecs(3600LL * 12).toString(Qt::ISODate), first.addSecs(3600LL * 240).toString(Qt::ISODate),
                       QStringLiteral("2"));
    // Both ways end in the same wait below, so the picture does not depend on whether the run is
    // new or loaded.
    if (finishedRun)
        QCoro::waitFor(workflow->loadRun(*finishedRun));
    else
        QCoro::waitFor(workflow->start(workflow->settings()));
    // An error ends the wait too; otherwise a failed run would hold the gallery for the full
    // minute.
    settleUntil([&] { return state.replayController().cashResult().has_value() || workflow->errorText().has_value(); });
    // A run in another state is not remembered, so the next row tries a new one.
    if (const std::optional<JsonObject> run = workflow->run();
        run && run->value(u"state").toString() == QLatin1String("COMPLETED"))
        finishedRun = run->value(u"run_id").toString();
    settleFor(300);
    return screen;
}

std::shared_ptr<ZivApplicationService> galleryEngine();
QCoro::Task<void> quietly(QCoro::Task<QuantLiveJournal> task);

// How far the run monitor's pictures go: the account alone, the model
// chosen on it, or the model started on the bundled engine.
enum class MonitorStep { account, model, started };

// The run monitor with the demo account's USDT account chosen, and, when
// asked, the model "RSI Mean Reversion" on BTCUSDT, started and warmed up
// as "开始策略" starts it.
std::unique_ptr<DashboardScreen> monitorScreen(const ScreenContext &context, MonitorStep step)
{
    const bool withModel = step != MonitorStep::account;
    // The engine is asked for only at the started step. When it cannot be made, started is false
    // while withModel stays true, so the picture falls back to the chosen model without a start.
    const bool started = step == MonitorStep::started && galleryEngine();
    std::unique_ptr<DashboardScreen> screen = dashboardScreen(context, {.section = QStringLiteral("运行监控")});
    QuantRunMonitor &monitor = screen->dashboard()->runMonitor();
    // The model that starts is the pictures' average cross on one-minute
    // bars of any product.
    if (VisualStrategyDocument &document = screen->dashboard()->state().documentFor(QStringLiteral("RSI Mean Reversion"));
        started && document.composition()) {
        // The drawn composition takes over the project id of the one it replaces, so the strategy
        // remains the same project and just its content changes.
        JsonObject drawn = resultGalleryDraft()->toJson();
        drawn.insert(QStringLiteral("projectId"), document.composition()->projectId());
        *document.composition() = StrategyComposition::restore(drawn);
    }
    // The choices below build on each other: the account list must be there before an account is
    // chosen, and the account's positions before a model is. Each wait gives up after a minute and
    // the next choice is then made regardless.
    settleUntil([&] { return !monitor.accounts().accounts().isEmpty(); });
    monitor.choose(QStringLiteral("account"), QStringLiteral("100"));
    settleUntil([&] { return monitor.accounts().ready() && !monitor.positions().positions().isEmpty(); });
    if (withModel) {
        monitor.choose(QStringLiteral("strategy"), QStringLiteral("RSI Mean Reversion"));
        // Markets load after the model is chosen, tickers after the market and the product's
        // detail after the ticker. The test for loading matters as well, because a list may still
        // hold its earlier entries while a new one is on its way.
        settleUntil([&] { return !monitor.products().markets().isEmpty() && !monitor.products().loading(); });
        // A locked product leaves no market or ticker to choose, so both steps are skipped.
        if (!monitor.products().productLocked()) {
            monitor.choose(QStringLiteral("market"), QStringLiteral("2"));
            settleUntil([&] { return !monitor.products().tickers().isEmpty() && !monitor.products().loading(); });
            monitor.choose(QStringLiteral("ticker"), QStringLiteral("BTCUSDT"));
            settleUntil([&] { return monitor.products().detail().has_value() && !monitor.products().loading(); });
        }
    }
    if (started) {
        // A pending entry another page wrote stays in the account's journal.
        const QuantMonitorAccounts &accounts = monitor.accounts();
        // The pending dialog's row writes such an entry, and a start is refused while one is
        // there, so it is cleared before the start.
        QuantLiveJournalStore::Mutation settled = [](QuantLiveJournal &journal) { journal.pending.reset(); };
        // The wallet number and coin are those of the chosen account, so this has to stay behind
        // the wait for accounts().ready().
        QCoro::waitFor(quietly(monitor.positions().journalStore().update(*accounts.walletNumber(), *accounts.coin(), settled)));
        settleUntil([&] { return monitor.products().canTrade() && !monitor.accounts().ordersLoading(); });
        const QuantLiveExecution &execution = monitor.execution();
        // Called for its side effect: if another service has been published since the first call,
        // this puts the engine back before the start needs it.
        galleryEngine();
        // Detached, so that the wait below can follow the start's progress and stop at either
        // outcome.
        startDetached(monitor.start(), QStringLiteral("the gallery's run monitor start"));
        // There are two ways out: the model runs and has finished starting and warming up, or it
        // neither runs nor starts and the newest log line is an error. The second spares a failed
        // start the full 30 seconds. The size is tested before back(), which must not be called on
        // an empty list.
        settleUntil([&] { return (execution.running() && !execution.starting() && !execution.warmingUp()) ||
                                 (!execution.running() && !execution.starting() && monitor.logs().logs().size() > 0 &&
                                  monitor.logs().logs().back().error); },
                    30000);
    }
    settleFor(300);
    return screen;
}

// What the display settings do while a screen stays open: the language
// and the colour scheme change under it. A row opens its screen in another
// language and the other scheme, then switches to the run's own.
class LiveSwitch {
public:
    static void begin()
    {
        // The settings are recorded before they are changed. A second begin() without an end()
        // between them would record the switched settings as the run's own.
        Held &held = state();
        held.locale = TranslationLocale::current().value_or(TranslationLocale::fallback());
        held.dark = FullDesktopPalette::isDark();
        // A dark Chinese run opens its screen in the fallback language and the light scheme; a
        // light run in another language opens it in Chinese and dark.
        const bool chinese = held.locale.languageCode() == u"zh";
        apply(chinese ? TranslationLocale::fallback() : AppLocale(QStringLiteral("zh"), QStringLiteral("CN")), !held.dark);
    }

    // Has to run on the screen that is already shown, since the picture is about open widgets
    // following the change.
    static void end()
    {
        apply(state().locale, state().dark);
        settleFor(300);
    }

private:
    struct Held {
        AppLocale locale = TranslationLocale::fallback();
        bool dark = false;
    };

    // Static, because begin() and end() are called from two separate functions of a row with no
    // object to share.
    static Held &state()
    {
        static Held held;
        return held;
    }

    static void apply(const AppLocale &locale, bool dark)
    {
        TranslationLocale::apply(locale);
        ApplicationThemeInstaller::apply(*qApp, dark ? Brightness::dark : Brightness::light);
        // Lets the open widgets handle the change events before anything else is done to them.
        settleFor(100);
    }
};

// The shown widget of that name under the screen.
QWidget *shownNamed(QWidget &screen, const QString &name)
{
    // Several widgets can carry the same name, for example on pages that are not in front, so the
    // first visible one is taken. Null means that none is shown.
    for (QWidget *found : screen.findChildren<QWidget *>(name))
        if (found->isVisible())
            return found;
    return nullptr;
}

// Presses the shown button of that name and takes the dialog it opens.
QWidget *dialogAfterPressing(QWidget &shown, const QString &name)
{
    // A dialog that is already open is taken as it is, so calling this twice does not press the
    // button again. The result is null when there is no such button or the press opened nothing.
    if (!FullDesktopDialogRoute::topOf(shown.window())) {
        if (QWidget *button = shownNamed(shown, name)) {
            // Called by name, so it works for any widget class that has an invokable click, with
            // no cast to a button type.
            QMetaObject::invokeMethod(button, "click");
            settleFor(300);
        }
    }
    return FullDesktopDialogRoute::topOf(shown.window());
}

// Waits for the task; a failure is logged (a bare wait would never end).
QCoro::Task<void> quietly(QCoro::Task<QuantLiveJournal> task)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        qWarning("the gallery's journal: %s", error.what());
    }
}

// An entry intent of the journal that no account position settles yet.
void journalPendingEntry(QuantRunMonitor &monitor)
{
    const QuantMonitorAccounts &accounts = monitor.accounts();
    // The intent is written as JSON and parsed by the reader below, so the keys and value types
    // here have to be the ones that reader accepts.
    JsonObject intent;
    intent.append(QStringLiteral("project"), QStringLiteral("rsi-mean-reversion"));
    intent.append(QStringLiteral("market"), qint64(2));
    // The same market and ticker that monitorScreen chooses, so the entry belongs to the product
    // on show.
    intent.append(QStringLiteral("ticker"), QStringLiteral("BTCUSDT"));
    intent.append(QStringLiteral("model"), QString(64, QLatin1Char('a')));
    intent.append(QStringLiteral("node"), QStringLiteral("entry1"));
    intent.append(QStringLiteral("id"), QStringLiteral("live-entry-7f3a"));
    intent.append(QStringLiteral("kind"), QStringLiteral("entry"));
    intent.append(QStringLiteral("side"), qint64(1));
    intent.append(QStringLiteral("quantity"), QStringLiteral("1"));
    intent.append(QStringLiteral("sentAt"), qint64(1766100000000));
    // No earlier positions and no order id: nothing in the entry ties it to a position of the
    // account, so it remains pending.
    intent.append(QStringLiteral("before"), JsonArray{});
    intent.append(QStringLiteral("orderId"), JsonValue(nullptr));
    intent.append(QStringLiteral("state"), QStringLiteral("accepted"));
    QuantLiveJournalStore::Mutation pend = [intent](QuantLiveJournal &journal) {
        journal.pending = QuantLivePendingIntent::read(intent);
    };
    // Waited for, so the entry is in the journal before the caller reads it back. A failed write
    // is logged by quietly() and the caller goes on without the entry.
    QCoro::waitFor(quietly(monitor.positions().journalStore().update(*accounts.walletNumber(), *accounts.coin(), pend)));
}

// The runtime card full and compact, beside each other, over the
// dashboard's runtime status.
class RuntimeCardsScreen final : public QWidget {
public:
    // The dashboard is built for its state and never placed in this widget; just the two cards are
    // laid out. It stays a member so that the state behind the cards lives on with them.
    explicit RuntimeCardsScreen(const ScreenContext &context) : screen_(dashboardScreen(context, {.section = QStringLiteral("数据管理")}))
    {
        FullDesktopQuantDashboardState &state = screen_->dashboard()->state();
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(24, 24, 24, 24);
        row->setSpacing(24);
        // Both cards take their status and process count here, one after the other with no events
        // in between, so the two show the same situation.
        auto *full = new QuantLocalRuntimeCard({.status = state.runtimeStatusForDisplay(), .activeProcesses = state.activeProcesses()});
        full->setFixedSize(320, 230);
        auto *compact = new QuantLocalRuntimeCard(
            {.status = state.runtimeStatusForDisplay(), .activeProcesses = state.activeProcesses(), .compact = true});
        compact->setFixedSize(120, 110);
        row->addWidget(full, 0, Qt::AlignTop);
        row->addWidget(compact, 0, Qt::AlignTop);
        row->addStretch(1);
    }

private:
    std::unique_ptr<DashboardScreen> screen_;
};

// The run monitor's header on its own, narrower than 800: icon-only actions.
class CompactHeaderScreen final : public QWidget {
public:
    // Like the runtime cards, this builds a whole dashboard and shows a part made from it. With no
    // engine it shows the header of a chosen model that was not started.
    explicit CompactHeaderScreen(const ScreenContext &context) : screen_(monitorScreen(context, MonitorStep::started))
    {
        QuantRunMonitor &monitor = screen_->dashboard()->runMonitor();
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 16);
        // The bar reads its inputs through a reference to the monitor, which belongs to screen_.
        // The three callbacks are left empty because the picture needs no reaction to a press.
        auto *bar = new QuantMonitorHeaderBar({.read = [&monitor] { return monitor.headerInputs(); },
                                               .chosen = {},
                                               .accountMenuOpening = {},
                                               .action = {}});
        // 40 below the 800 at which the actions lose their text, so the compact form is certain.
        bar->setFixedWidth(760);
        column->addWidget(bar, 0, Qt::AlignLeft);
        column->addStretch(1);
    }

private:
    std::unique_ptr<DashboardScreen> screen_;
};
void clickShown(QWidget &screen, const QString &name)
{
    // Searches the whole window and not just the screen, so it also reaches the buttons of a
    // dialog laid over it. It presses the first visible match and does nothing when there is none.
    for (QWidget *found : screen.window()->findChildren<QWidget *>(name))
        if (found->isVisible()) {
            QMetaObject::invokeMethod(found, "click");
            settleFor(300);
            return;
        }
}

// The replay section with a strategy project (the example strategy, each
// entry with its stop and target) as its source and the project setup
// open: as opened, with an edit, refused, and asking before the edit goes.
std::unique_ptr<QWidget> projectSetupScreen(const ScreenContext &context, const QString &step)
{
    // The section is opened first because the strategy must be selected and given its stops before
    // the replay takes it as its source.
    std::unique_ptr<DashboardScreen> screen = dashboardScreen(context, {.section = QStringLiteral("我的策略")});
    FullDesktopQuantDashboard *dashboard = screen->dashboard();
    FullDesktopQuantDashboardState &state = dashboard->state();
    const QString name = QStringLiteral("Dual MA Momentum");
    state.selectStrategy(name);
    VisualStrategyDocument &document = state.documentFor(name);
    // A composition that is already there, perhaps from an earlier row, is kept.
    if (!document.composition())
        document.createComposition(true);
    StrategyComposition &composition = *document.composition();
    // Walks over a copy of the list, because updateNode changes the composition while the loop
    // runs.
    for (const CompositionNode &node : QList<CompositionNode>(composition.nodes())) {
        if (node.kind != u"entry")
            continue;
        // Four updates per entry node, each mode ahead of its value: a stop at 2 percent and a
        // target at 4 percent. Nodes of another kind are left as they are.
        for (const auto &[key, value] : {std::pair{"stopLossMode", "percent"}, std::pair{"stopLossValue", "2"},
                                         std::pair{"takeProfitMode", "percent"}, std::pair{"takeProfitValue", "4"}})
            CompositionNodeEditing::updateNode(composition, CompositionNodeId(node.id), QString::fromLatin1(key),
                                               QString::fromLatin1(value));
    }
    // Waited for, so the project is the replay's source before the settings button is looked up.
    QCoro::waitFor(dashboard->openProjectReplay());
    settleFor(300);
    clickShown(*screen, QStringLiteral("replay-open-settings"));
    // The clean picture is the dialog as opened; the other steps go on to edit the cash.
    if (step == u"clean")
        return screen;
    // The error step types 0, the other two 2500. The edit is made before any button is pressed,
    // because the refusal and the question about discarding both come from it.
    for (QLineEdit *cash : screen->window()->findChildren<QLineEdit *>(QStringLiteral("backtest-maximum-cash")))
        if (cash->isVisible())
            cash->setText(step == u"error" ? QStringLiteral("0") : QStringLiteral("2500"));
    settleFor(300);
    // Done with 0 is refused and Cancel with an unsaved 2500 asks first; the dirty step presses
    // neither and keeps the edit in view.
    if (step == u"error")
        clickShown(*screen, QStringLiteral("replay-settings-done"));
    else if (step == u"discard")
        clickShown(*screen, QStringLiteral("replay-settings-cancel"));
    return screen;
}

// The bundled engine published for the pictures of project mode, over a
// folder of its own; it stays published for the rest of the program.
std::shared_ptr<ZivApplicationService> galleryEngine()
{
    // Static, so the runs' folder exists for as long as the program uses the engine.
    static QTemporaryDir runs;
    static std::shared_ptr<ZivApplicationService> made;
    if (!made) {
        // On failure null is returned and made stays empty, so the next call tries again. Callers
        // have to handle null: monitorScreen then skips the start and projectModeScreen returns
        // the plain section.
        try {
            // The bundle is looked for beside the program's own folder: a program in /opt/demo/bin
            // reads /opt/demo/bin/../bundle, which is /opt/demo/bundle.
            const ZivBundleLayout layout =
                ZivBundleLayout::forRoot(QCoreApplication::applicationDirPath() + QStringLiteral("/../bundle"));
            made = ZivApplicationService::create(layout, ZivBundleManifest::read(layout.manifestPath),
                                                 ZivRunStorage{runs.path(), {}});
        } catch (const std::exception &) {
            return nullptr;
        }
    }
    // Published at each ask: a screen shown since may have published another
    // service or none.
    if (ZivApplicationBinding::service() != made)
        ZivApplicationBinding::publish(made);
    return made;
}

// The engine is taken by value, so the coroutine's frame keeps it alive across suspensions. The
// composition is a bare pointer and must outlive the task, which holds because the caller waits
// for the end.
QCoro::Task<void> runProjectBacktest(std::shared_ptr<ZivApplicationService> engine, const StrategyComposition *composition)
{
    // The run is filed under the composition's project id, which links the report to the project
    // whose replay is opened next.
    JsonObject run{{QStringLiteral("project"), JsonObject{{QStringLiteral("project_id"), composition->projectId()}}},
                   {QStringLiteral("name"), QStringLiteral("EMA 回测")}};
    co_await engine->runBacktest(resultGalleryRequest(*composition), resultGalleryWaves(240), std::move(run));
}

// The replay section in project mode: the example EMA cross of the
// pictures as the source project's composition, its engine report from a
// real run of the bundled engine, replayed to 60 %.
std::unique_ptr<QWidget> projectModeScreen(const ScreenContext &context)
{
    std::unique_ptr<DashboardScreen> screen = dashboardScreen(context, {.section = QStringLiteral("我的策略")});
    // Asked for after the dashboard is built, since building one may publish another service in
    // the engine's place.
    const std::shared_ptr<ZivApplicationService> engine = galleryEngine();
    FullDesktopQuantDashboard *dashboard = screen->dashboard();
    FullDesktopQuantDashboardState &state = dashboard->state();
    const QString name = QStringLiteral("Dual MA Momentum");
    state.selectStrategy(name);
    VisualStrategyDocument &document = state.documentFor(name);
    // Unlike the setup pictures, this does not create a missing composition; without one, or
    // without an engine, the strategy section is the picture.
    if (!engine || !document.composition())
        return screen;
    // Keeps the strategy's own project id, as in monitorScreen, so the run and the replay below
    // refer to the same project.
    JsonObject drawn = resultGalleryDraft()->toJson();
    drawn.insert(QStringLiteral("projectId"), document.composition()->projectId());
    *document.composition() = StrategyComposition::restore(drawn);
    // The backtest has to finish before the replay opens, so that there is a report to load.
    QCoro::waitFor(runProjectBacktest(engine, document.composition()));
    QCoro::waitFor(dashboard->openProjectReplay());
    // A panel counts once it is visible and its report has arrived; a hidden panel of the same
    // name is passed over.
    settleUntil([&] {
        for (auto *panel : screen->findChildren<ZivPlaybackPanel *>(QStringLiteral("playback-panel-replayControls")))
            if (panel->isVisible() && panel->playback().results().report())
                return true;
        return false;
    });
    // Searched again because the wait may have ended at its limit and does not hand over the panel
    // it found.
    for (auto *panel : screen->findChildren<ZivPlaybackPanel *>(QStringLiteral("playback-panel-replayControls")))
        if (panel->isVisible())
            panel->playback().replayController().seek(0.6);
    settleFor(400);
    return screen;
}

// The step is kept as a bare pointer, so it must be a literal. The last function takes the topmost
// dialog, which for the discard step is the question lying over the setup dialog.
ScreenEntry projectSetup(const char *name, const char *step)
{
    return {QString::fromLatin1(name),
            [step](const ScreenContext &context) { return projectSetupScreen(context, QString::fromLatin1(step)); },
            {},
            [](QWidget &shown) -> QWidget * { return FullDesktopDialogRoute::topOf(shown.window()); }};
}

} // namespace

QList<ScreenEntry> quantDashboardScreens()
{
    // Building the table makes no screen: the functions run when their row is pictured. The first
    // replay row therefore bears the cost of the backtest, whichever of the three it is.
    QList<ScreenEntry> rows{
        section("quant_dashboard_marketplace", "模型市场"),
        section("quant_dashboard_authoring", "我的策略"),
        section("quant_dashboard_workbench", "我的策略", "回测结果"),
        section("quant_dashboard_optimisation", "我的策略", "参数优化"),
        section("quant_dashboard_templates", "策略模板"),
        {QStringLiteral("quant_dashboard_replay"), &replayScreen},
        // The finished Python run replayed half-way: its equity terrain,
        // figures and chart at that bar.
        {QStringLiteral("quant_dashboard_replay_midway"), &replayScreen, {},
         [](QWidget &shown) -> QWidget * {
             // Takes the first visible replay that has a result, and moves it to the middle; if
             // the run failed, nothing is moved and the section is pictured as it is.
             for (auto *replay : shown.findChildren<FullDesktopBacktestReplay *>())
                 if (replay->isVisible() && replay->inputs().controller->cashResult()) {
                     replay->inputs().controller->seek(0.5);
                     break;
                 }
             settleFor(300);
             // The surfaces have to settle after the move, or the picture could still show the bar
             // from before it.
             return surfacesSettled(shown);
         }},
        // The "回放设置" dialog the replay controls open, over the finished run.
        {QStringLiteral("quant_dashboard_replay_settings"), &replayScreen, {},
         [](QWidget &shown) -> QWidget * {
             // The button is pressed only when no dialog is open, so a repeated call does not act
             // on the screen beneath one.
             if (!FullDesktopDialogRoute::topOf(shown.window()))
                 for (QWidget *open : shown.findChildren<QWidget *>(QStringLiteral("replay-open-settings")))
                     if (open->isVisible()) {
                         QMetaObject::invokeMethod(open, "click");
                         settleFor(300);
                         break;
                     }
             return FullDesktopDialogRoute::topOf(shown.window());
         }},
        // The replay section's project mode over a real engine report, and
        // its project setup.
        {QStringLiteral("quant_replay_project_mode"), &projectModeScreen},
        projectSetup("quant_replay_project_setup", "clean"),
        projectSetup("quant_replay_project_setup_dirty", "dirty"),
        projectSetup("quant_replay_project_setup_error", "error"),
        projectSetup("quant_replay_project_setup_discard", "discard"),
        section("quant_dashboard_monitor", "运行监控"),
        {QStringLiteral("quant_run_monitor_running"),
         [](const ScreenContext &context) -> std::unique_ptr<QWidget> { return monitorScreen(context, MonitorStep::started); }},
        // The running workspace after a change of language and scheme made
        // while it was open.
        {QStringLiteral("quant_run_monitor_switched"),
         [](const ScreenContext &context) -> std::unique_ptr<QWidget> {
             // Has to come before the screen is built, so that its widgets are made in the other
             // language and scheme.
             LiveSwitch::begin();
             return monitorScreen(context, MonitorStep::started);
         },
         {},
         [](QWidget &shown) -> QWidget * {
             // Runs once the screen is shown and also restores the run's settings for the rows
             // that follow.
             LiveSwitch::end();
             return &shown;
         }},
        {QStringLiteral("quant_run_monitor_close_dialog"),
         [](const ScreenContext &context) -> std::unique_ptr<QWidget> { return monitorScreen(context, MonitorStep::started); },
         {},
         [](QWidget &shown) -> QWidget * {
             // The cast holds because this row's own build function returns a DashboardScreen;
             // changing that function means changing this line.
             auto *screen = static_cast<DashboardScreen *>(&shown);
             const QList<OrderItemDTO> held = screen->dashboard()->runMonitor().positions().positions();
             // Without a position, or without an order id to name the button by, there is no
             // dialog to take and the result is null.
             if (held.isEmpty() || !held.first().orderId)
                 return nullptr;
             // The close buttons are named by order id: for the id 42 the one pressed is
             // quant-monitor-close-42.
             return dialogAfterPressing(shown, QStringLiteral("quant-monitor-close-") + held.first().orderId->text());
         }},
        {QStringLiteral("quant_run_monitor_compact_header"),
         [](const ScreenContext &context) -> std::unique_ptr<QWidget> {
             auto screen = std::make_unique<CompactHeaderScreen>(context);
             settleFor(200);
             return screen;
         }},
        {QStringLiteral("quant_run_monitor_runtime_cards"),
         [](const ScreenContext &context) -> std::unique_ptr<QWidget> {
             auto screen = std::make_unique<RuntimeCardsScreen>(context);
             // Two samples (the second has the CPU figure) and the bars at rest.
             settleFor(3200);
             return screen;
         },
         {},
         [](QWidget &shown) -> QWidget * {
             // The cards hold the monitor once shown: a CPU figure sampled
             // since (a loaded machine takes longer over each sample), then
             // the bars' 650 ms to come to rest.
             const LocalSystemMonitor &monitor = LocalSystemMonitor::shared();
             // A copy of the history, to compare with; any change in it means a new sample has
             // come in.
             const QList<double> before = monitor.cpuHistory();
             settleUntil([&] { return monitor.cpuHistory() != before; }, 10000);
             // The 250 ms beyond the bars' 650 ms leave room for the repaint.
             settleFor(900);
             return &shown;
         }},
        {QStringLiteral("quant_run_monitor_pending_dialog"),
         [](const ScreenContext &context) -> std::unique_ptr<QWidget> {
             // Stops at the chosen model on purpose: the started step would clear the journal's
             // pending entry and start the model.
             std::unique_ptr<DashboardScreen> screen = monitorScreen(context, MonitorStep::model);
             QuantRunMonitor &monitor = screen->dashboard()->runMonitor();
             journalPendingEntry(monitor);
             // What a start that the intent refused finds.
             QCoro::waitFor(monitor.readPending());
             // The answer of readPending is checked for separately, as the resolve button that the
             // row presses next depends on the intent being known.
             settleUntil([&] { return monitor.pendingIntent().has_value(); }, 10000);
             settleFor(200);
             return screen;
         },
         {},
         [](QWidget &shown) -> QWidget * { return dialogAfterPressing(shown, QStringLiteral("quant-monitor-action-resolve-pending")); }},
        section("quant_dashboard_data", "数据管理"),
        section("quant_dashboard_environment", "环境与设置"),
        {QStringLiteral("quant_dashboard_environment_code_editor"),
         [](const ScreenContext &context) -> std::unique_ptr<QWidget> {
             return dashboardScreen(context, {.section = QStringLiteral("环境与设置")});
         },
         {},
         [](QWidget &shown) -> QWidget * {
             // The older code editor over the chosen strategy's generated code.
             if (QWidget *preview = shownNamed(shown, QStringLiteral("hosted-tab-preview"))) {
                 // When the tab is not shown, the section is pictured without the editor.
                 QMetaObject::invokeMethod(preview, "click");
                 settleFor(400);
             }
             return &shown;
         }},
        {QStringLiteral("quant_dashboard_compact_rail"),
         [](const ScreenContext &context) -> std::unique_ptr<QWidget> {
             // 120 is narrow enough for the rail's compact form.
             return dashboardScreen(context, {.section = QStringLiteral("我的策略"), .sidebarWidth = 120});
         }},
        {QStringLiteral("quant_dashboard_empty"),
         [](const ScreenContext &context) -> std::unique_ptr<QWidget> {
             // This account is not given the demo strategies, so its list stays empty.
             return dashboardScreen(context, {.section = QStringLiteral("我的策略"), .userId = QStringLiteral("10099")});
         }},
        {QStringLiteral("quant_dashboard_legacy_draft"),
         [](const ScreenContext &context) -> std::unique_ptr<QWidget> {
             return dashboardScreen(context, {.section = QStringLiteral("我的策略")});
         },
         {},
         [](QWidget &shown) -> QWidget * {
             // The strategy's older draft, opened as a trader opens it.
             if (!shownNamed(shown, QStringLiteral("visual-strategy-editor")))
                 for (const QString &key : {QStringLiteral("composition-show-legacy"), QStringLiteral("composition-empty-show-legacy")})
                     if (QWidget *button = shownNamed(shown, key)) {
                         QMetaObject::invokeMethod(button, "click");
                         // Waits for the editor itself, not for a fixed time, and goes on after
                         // ten seconds without it.
                         settleUntil([&] { return shownNamed(shown, QStringLiteral("visual-strategy-editor")) != nullptr; }, 10000);
                         settleFor(300);
                         break;
                     }
             return &shown;
         }},
        {QStringLiteral("quant_dashboard_create_dialog"), [](const ScreenContext &c) { return flowScreen(c, "create"); }},
        {QStringLiteral("quant_dashboard_rename_dialog"), [](const ScreenContext &c) { return flowScreen(c, "rename"); }},
        {QStringLiteral("quant_dashboard_delete_dialog"), [](const ScreenContext &c) { return flowScreen(c, "delete"); }},
        {QStringLiteral("quant_dashboard_menu"),
         [](const ScreenContext &context) -> std::unique_ptr<QWidget> {
             std::unique_ptr<DashboardScreen> screen = dashboardScreen(context, {.section = QStringLiteral("我的策略")});
             // No pointer to the menu is kept: the row's last function finds it as the
             // application's active popup, so it must still be open by then. If it has closed, the
             // result is null.
             screen->dashboard()->showStrategyMenu(QStringLiteral("RSI Mean Reversion"), QPoint(260, 220));
             settleFor(200);
             return screen;
         },
         {},
         [](QWidget &) -> QWidget * { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }},
    };
    // Both start-up rows come from one lambda, which differs only in the captured flag.
    for (const bool installing : {true, false}) {
        rows << ScreenEntry{installing ? QStringLiteral("quant_dashboard_startup_connecting")
                                       : QStringLiteral("quant_dashboard_startup_refused"),
                            [installing](const ScreenContext &context) -> std::unique_ptr<QWidget> {
                                // Static, so the folder is shared by both rows and outlasts the
                                // bootstrap. Only the refused variant uses it, and the bootstrap
                                // takes its lease when the picture is made, not when the table is.
                                static QTemporaryDir folder;
                                return dashboardScreen(
                                    context, {.section = QStringLiteral("数据管理"),
                                              .bootstrap = std::make_shared<GalleryBootstrap>(
                                                  installing, folder.filePath(QStringLiteral("held")))});
                            }};
    }
    return rows;
}

} // namespace tavrin
