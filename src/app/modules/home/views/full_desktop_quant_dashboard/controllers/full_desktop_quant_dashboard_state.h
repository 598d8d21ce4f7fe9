#pragma once

#include "app/modules/home/workbench/runtime/quant_runtime_manager.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_strategy_list.h"
#include "app/modules/home/workbench/strategy/draft/strategy_definition.h"
#include "app/modules/home/workbench/strategy/draft/strategy_definition_store.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_store.h"
#include "app/quant/presentation/controllers/quant_application_service_source.h"
#include "app/services/account/account_local_storage.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QHash>
#include <QMetaObject>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace tavrin {

class BacktestReplayController;
class QuantApplicationService;
class QuantReplayWorkflow;
class QuantScreenBootstrap;
class QuantScreenService;
class SharedPanelWidth;
class StrategyComposition;
class VisualStrategyDocument;
class WorkspaceStore;

// The long-lived state of the quant destination for the signed-in account:
// the active section and authoring stage, the strategy list with its ids,
// the open strategy drafts with their 400 ms autosave, the stored
// definitions, the shared sidebar width, the section workspaces' store,
// the replay controller and, while the account's quant service runs
// backtests, its replay workflow. Views draw it and call its operations;
// `changes` asks them to build again. Operations that wait check after
// each wait that the state is still mounted. UI thread only; no widgets.
class FullDesktopQuantDashboardState {
public:
    static constexpr std::chrono::milliseconds autosaveDelay{400};
    static constexpr std::chrono::milliseconds demoJobDelay{700};
    static constexpr double defaultNavigationWidth = 193.66796875;
    static const QString navigationWidthKey;
    static const QString legacyOwnerKey;
    static const QString legacyDraftKey;

    struct Options {
        // The account's storage; the account current at construction when none.
        std::optional<AccountLocalStorage> storage = std::nullopt;
        // The registered bootstrap when none.
        std::shared_ptr<QuantScreenBootstrap> bootstrap = nullptr;
        // The store of the section workspaces kept per account; the
        // account's key-value store (with the runtime panel's migration)
        // when none.
        std::shared_ptr<WorkspaceStore> workspaceStore = nullptr;
    };

    // What the views lend the state: a flush of a strategy's editor (by
    // strategy id), the bottom notices (texts as shown) and the top bar's
    // toolbar refresh.
    struct Hooks {
        std::function<void(const QString &strategyId)> flushEditor;
        std::function<void(const QString &text, std::chrono::milliseconds duration)> notice;
        std::function<void()> refreshToolbar;
    };

    FullDesktopQuantDashboardState();
    explicit FullDesktopQuantDashboardState(Options options);
    ~FullDesktopQuantDashboardState();
    FullDesktopQuantDashboardState(const FullDesktopQuantDashboardState &) = delete;
    FullDesktopQuantDashboardState &operator=(const FullDesktopQuantDashboardState &) = delete;

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    // Binds the quant service, selects the first strategy and migrates the
    // older editor's draft owner. Once.
    void initialize();
    // Saves every open draft without waiting, then releases everything.
    void dispose();
    bool isMounted() const noexcept { return !disposed_; }
    // Asks the views to build again.
    const ListenerList<> &changes() const noexcept { return changes_; }
    void rebuild() { changes_.notify(); }

    // ---- Sections ----
    const QString &activeSection() const noexcept { return activeSection_; }
    const QString &authoringStage() const noexcept { return stage_; }
    // The rail's tap: nothing for the active section; else flushes the
    // editor, pauses the replay unless the target is the replay, shows
    // the section and refreshes the toolbar.
    void tapSection(const QString &label);
    // Shows the section (the flows that open one themselves).
    void openSection(const QString &label);
    void selectStage(const QString &stage);
    // The destination was left: nothing may keep playing.
    void pausePlayback();

    // ---- Strategy list ----
    QuantStrategyList &strategies();
    const QString &strategy() const noexcept { return strategy_; }
    const StrategyDefinition &strategyDefinition() const noexcept { return definition_; }
    const QString &filter() const noexcept { return filter_; }
    void setFilter(const QString &filter);
    bool busy() const noexcept { return busy_; }
    bool demoJobRunning() const noexcept { return demoJob_; }
    QString strategyId(const QString &name) { return strategies().strategyId(name); }

    StrategyDefinition loadStrategyDefinition(const QString &name);
    QCoro::Task<void> saveStrategyDefinition(StrategyDefinition definition);
    // An edit of the parameters panel: shown at once, stored only when it
    // passes validate().
    void updateStrategyDefinition(StrategyDefinition definition);
    QCoro::Task<void> saveStrategies();
    // The open draft of the name, opened from the store (or the older
    // editor's draft it owns) on first use and then autosaved.
    VisualStrategyDocument &documentFor(const QString &name);
    VisualStrategyDocument *openDocument(const QString &strategyId) const;
    QCoro::Task<void> saveDocument(VisualStrategyDocument *document, QString strategyId);
    QCoro::Task<void> saveProject();

    // The operations after their dialogs: each throws what failed.
    QCoro::Task<void> createStrategy(QString name, QString mode);
    QCoro::Task<void> renameStrategy(QString oldName, QString newName);
    QCoro::Task<void> deleteStrategy(QString name);
    // Saves a draft brought in from outside (a marketplace copy, an
    // imported file) as a new strategy on top of the list and shows it.
    QCoro::Task<void> adoptStrategy(QString name, JsonObject draft, QString versionLabel);
    void selectStrategy(const QString &name);
    void runStrategy(const QString &name);
    void editStrategy(const QString &name);
    QCoro::Task<void> runJob();
    // Marks a rename (or other long flow) running; a second one is refused.
    void setBusy(bool busy);

    // ---- Service ----
    const std::shared_ptr<QuantScreenBootstrap> &bootstrap() const noexcept { return bootstrap_; }
    const std::shared_ptr<QuantScreenService> &boundService() const noexcept { return bound_; }
    // The account's quant application service behind the bound one, if any.
    std::shared_ptr<QuantApplicationService> applicationService() const;
    QuantReplayWorkflow *replayWorkflow() const noexcept { return workflow_.get(); }
    BacktestReplayController &replayController() const noexcept { return *replay_; }
    const Observable<int> &setupRefresh() const noexcept { return setupRefresh_; }
    // A replay model was chosen or imported: the open setup shows it.
    void refreshReplaySetup();
    const Observable<int> &activeProcesses() const noexcept { return activeProcesses_; }
    QuantRuntimeStatus runtimeStatusForDisplay() const;

    // ---- Shared layout ----
    const std::shared_ptr<SharedPanelWidth> &navigationWidth();
    const std::shared_ptr<WorkspaceStore> &quantWorkspaceStore();
    // The stored width: a number, else the default.
    static double storedNavigationWidth(const std::optional<JsonValue> &stored);

private:
    void bindQuantApplication();
    void flushSelected();
    void observeProject(const QString &id, VisualStrategyDocument *document);
    void attachComposition(const QString &id, VisualStrategyDocument *document);
    void scheduleAutosave(const QString &id, VisualStrategyDocument *document);
    void showNotice(const QString &text, std::chrono::milliseconds duration = std::chrono::milliseconds(4000));
    void refreshToolbar();
    void migrateLegacyOwner();

    Options options_;
    Hooks hooks_;
    QString activeSection_;
    QString strategy_;
    std::optional<QuantStrategyList> strategies_;
    QString stage_;
    QString filter_;
    bool demoJob_ = false;
    bool busy_ = false;
    bool disposed_ = false;
    bool initialized_ = false;
    AccountLocalStorage storage_;
    StrategyProjectStore projects_;
    StrategyDefinitionStore definitions_;
    StrategyDefinition definition_;
    std::map<QString, std::unique_ptr<VisualStrategyDocument>> documents_;
    std::map<QString, Subscription> documentWatches_;
    QHash<QString, const StrategyComposition *> observedCompositions_;
    std::map<QString, Subscription> compositionWatches_;
    std::map<QString, Timer> autosaveTimers_;
    // The revision each draft had when it was opened.
    QHash<QString, qint64> openedRevisions_;
    std::unique_ptr<BacktestReplayController> replay_;
    std::unique_ptr<QuantReplayWorkflow> workflow_;
    std::shared_ptr<QuantScreenBootstrap> bootstrap_;
    std::shared_ptr<QuantScreenService> bound_;
    bool boundOnce_ = false;
    Subscription bootstrapWatch_;
    Subscription serviceWatch_;
    QMetaObject::Connection datasetWatch_;
    Observable<int> setupRefresh_{0};
    Observable<int> activeProcesses_{0};
    std::shared_ptr<SharedPanelWidth> navigationWidth_;
    std::shared_ptr<WorkspaceStore> workspaceStore_;
    ListenerList<> changes_;
    AliveToken alive_;
};

} // namespace tavrin
