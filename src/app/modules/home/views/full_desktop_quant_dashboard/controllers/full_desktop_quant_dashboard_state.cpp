/*
 * Keeps the state behind the quant dashboard: the chosen section, stage and strategy, the open
 * drafts with their autosave, and the binding to the quant service and its replay workflow. A
 * strategy's name is turned into an id, and that id keys its project, its definition, its open
 * draft and the draft's timer and watches. User actions change the members, call rebuild() and
 * then write to storage, or write first where a failed write must leave the shown state alone.
 * Stored work runs as coroutines that may resume after dispose(), so they check an alive token
 * before touching members again. initialize() has to run before the strategy and the service are
 * in place, and dispose() ends the watches, saves the open drafts and closes the workflow.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"
#include "app/modules/home/workbench/persistence/get_storage_workspace_store.h"
#include "app/modules/home/workbench/persistence/quant_runtime_workspace_store.h"
#include "app/modules/home/workbench/registry/shared_panel_width.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"

#include <cmath>

namespace tavrin {

// These strings address values already in storage: a changed key leaves the stored value unread,
// and the default is used in its place.
const QString FullDesktopQuantDashboardState::navigationWidthKey = QStringLiteral("quant_navigation_width_v1");
// Works as a pair with the draft key below: this one holds the id of the one strategy that may
// open that draft.
const QString FullDesktopQuantDashboardState::legacyOwnerKey = QStringLiteral("quant_legacy_editor_owner_v1");
const QString FullDesktopQuantDashboardState::legacyDraftKey = QStringLiteral("full_desktop_visual_strategy_draft_v1");

namespace {

using namespace std::chrono_literals;

// Finds the application service through a cross-cast, as a screen service need not offer one. A
// null service and one without that interface both give null, so callers test a single result.
std::shared_ptr<QuantApplicationService> applicationServiceOf(const std::shared_ptr<QuantScreenService> &service)
{
    const auto *source = dynamic_cast<const QuantApplicationServiceSource *>(service.get());
    return source ? source->applicationService() : nullptr;
}

// Lets the list's name win over the one inside a stored definition.
StrategyDefinition named(const StrategyDefinition &definition, const QString &name)
{
    StrategyDefinition::Changes changes;
    changes.name = name;
    return definition.copyWith(changes);
}

} // namespace

FullDesktopQuantDashboardState::FullDesktopQuantDashboardState() : FullDesktopQuantDashboardState(Options{}) {}

// projects_ and definitions_ are built from storage_, so the class has to declare storage_ ahead
// of them. Nothing is subscribed or bound yet; that waits for initialize().
FullDesktopQuantDashboardState::FullDesktopQuantDashboardState(Options options)
    : options_(std::move(options)), activeSection_(QuantDashboardSections::marketplace),
      stage_(QuantDashboardSections::stages().first()),
      storage_(options_.storage ? *options_.storage : AccountLocalStorage()), projects_(storage_),
      definitions_(storage_), definition_(StrategyDefinition::dualSma(QString(), QString())),
      replay_(std::make_unique<BacktestReplayController>()),
      bootstrap_(options_.bootstrap ? options_.bootstrap : QuantScreenBootstrap::registered())
{
}

// An owner may have called dispose() already; the second call returns at once.
FullDesktopQuantDashboardState::~FullDesktopQuantDashboardState() { dispose(); }

void FullDesktopQuantDashboardState::initialize()
{
    // A second call would subscribe and bind again, and a call after dispose() would revive
    // watches that nobody ends.
    if (initialized_ || disposed_)
        return;
    initialized_ = true;
    replay_->clearResult();
    if (bootstrap_) {
        // The service may arrive, or be replaced, after the dashboard opened, so each bootstrap
        // change binds again.
        bootstrapWatch_ = bootstrap_->changes().subscribe([this] {
            if (disposed_)
                return;
            bindQuantApplication();
            setupRefresh_.set(setupRefresh_() + 1);
            rebuild();
        });
    }
    bindQuantApplication();
    QuantStrategyList &list = strategies();
    // An empty list leaves no strategy selected; the definition is then the one loaded for an
    // empty name.
    strategy_ = list.isEmpty() ? QString() : list.entries().first().name;
    definition_ = loadStrategyDefinition(strategy_);
    // Comes last because it records the selected strategy's id as the owner.
    migrateLegacyOwner();
}

void FullDesktopQuantDashboardState::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    // Ends the token before anything is torn down, so a coroutine or callback that comes back
    // later sees it expired and leaves the members alone.
    alive_.end();
    bootstrapWatch_ = {};
    navigationWidth_.reset();
    // Waiting autosaves go first: the loop below writes each draft's final state itself, and the
    // watches must not schedule new timers meanwhile.
    autosaveTimers_.clear();
    compositionWatches_.clear();
    documentWatches_.clear();
    for (auto &[id, document] : documents_) {
        // A draft whose stored form failed to restore and that nobody
        // edited holds the example: it never replaces the stored project.
        const bool untouchedExample =
            document->restoreFailed() && document->revision() == openedRevisions_.value(id, document->revision());
        // For example, a draft that failed to restore and was opened at revision 5 is skipped
        // while it is still at 5, and saved once an edit has moved it on. A draft with no recorded
        // opening revision counts as unedited.
        if (!untouchedExample)
            startDetached(projects_.save(id, document->toJson()), QStringLiteral("a strategy draft's last save"));
        document->dispose();
    }
    documents_.clear();
    serviceWatch_ = {};
    QObject::disconnect(datasetWatch_);
    // The workflow's hooks hold a plain pointer to the replay controller, so the workflow is
    // closed before the controller is.
    if (workflow_) {
        workflow_->dispose();
        workflow_.reset();
    }
    replay_->dispose();
}

// ---- Sections ----

void FullDesktopQuantDashboardState::tapSection(const QString &label)
{
    if (label == activeSection_)
        return;
    // Runs while the old section is still active: the rebuild that follows may take the editor
    // away along with text it has not handed over.
    flushSelected();
    if (label != QuantDashboardSections::replay)
        pausePlayback();
    openSection(label);
}

// Switches without flushing the editor or pausing playback; tapSection() does both before it comes
// here.
void FullDesktopQuantDashboardState::openSection(const QString &label)
{
    activeSection_ = label;
    rebuild();
    refreshToolbar();
}

void FullDesktopQuantDashboardState::selectStage(const QString &stage)
{
    // The flush comes before the switch, since the next stage may show another editor. Choosing
    // the current stage again still flushes and rebuilds.
    flushSelected();
    stage_ = stage;
    rebuild();
    refreshToolbar();
}

void FullDesktopQuantDashboardState::pausePlayback() { replay_->pause(); }

void FullDesktopQuantDashboardState::refreshReplaySetup()
{
    setupRefresh_.set(setupRefresh_() + 1);
    refreshToolbar();
}

// ---- Strategy list ----

QuantStrategyList &FullDesktopQuantDashboardState::strategies()
{
    // Read from storage on first use and kept from then on, so later changes are made to this copy
    // and written back by saveStrategies(). The loader also receives the stored projects and
    // whether a user id is present.
    if (!strategies_) {
        strategies_.emplace();
        strategies_->load(storage_.read(QuantStrategyList::storageKey), storage_.read(StrategyProjectStore::storageKey),
                          storage_.scope().userId().has_value());
    }
    return *strategies_;
}

void FullDesktopQuantDashboardState::setFilter(const QString &filter)
{
    if (filter == filter_)
        return;
    filter_ = filter;
    rebuild();
}

// Rebuilds even when the value stays the same. renameStrategy() refuses to start while the flag is
// set.
void FullDesktopQuantDashboardState::setBusy(bool busy)
{
    busy_ = busy;
    rebuild();
}

// Always yields a usable definition: the stored one under the asked name, or a new dual moving
// average one when nothing is stored for the id.
StrategyDefinition FullDesktopQuantDashboardState::loadStrategyDefinition(const QString &name)
{
    const QString id = strategyId(name);
    if (std::optional<StrategyDefinition> stored = definitions_.load(id))
        return named(*stored, name);
    return StrategyDefinition::dualSma(id, name);
}

// A failed write ends here as a notice and is not passed on, which lets updateStrategyDefinition()
// start this without awaiting it.
QCoro::Task<void> FullDesktopQuantDashboardState::saveStrategyDefinition(StrategyDefinition definition)
{
    const AliveToken::Watch alive = alive_.watch();
    try {
        auto save = definitions_.save(std::move(definition));
        co_await std::move(save);
    } catch (const std::exception &error) {
        if (!alive.expired())
            showNotice(fullDesktopText(QStringLiteral("策略本地保存失败：")) + exceptionText(error), 4000ms);
    }
}

// The edit is kept and shown whatever validate() returns, so a half-finished form is not thrown
// away. It reaches storage only when validate() reports nothing, which keeps the last valid
// definition stored.
void FullDesktopQuantDashboardState::updateStrategyDefinition(StrategyDefinition definition)
{
    definition_ = std::move(definition);
    rebuild();
    if (!definition_.validate())
        startDetached(saveStrategyDefinition(definition_), QStringLiteral("a strategy definition"));
}

// Writes the whole list. A failure goes to the awaiting caller, since nothing is caught here.
QCoro::Task<void> FullDesktopQuantDashboardState::saveStrategies()
{
    auto write = storage_.write(QuantStrategyList::storageKey, strategies().toJson());
    co_await std::move(write);
}

// Only looks among the open drafts and gives null otherwise; documentFor() is the one that opens.
VisualStrategyDocument *FullDesktopQuantDashboardState::openDocument(const QString &strategyId) const
{
    const auto found = documents_.find(strategyId);
    return found == documents_.end() ? nullptr : found->second.get();
}

// Gives the open draft, or opens it from the stored project, then from the older draft if this
// strategy owns it, and else from an empty value. The reference lasts only until the draft is
// deleted or replaced, so it should not be kept across an await.
VisualStrategyDocument &FullDesktopQuantDashboardState::documentFor(const QString &name)
{
    const QString id = strategyId(name);
    if (VisualStrategyDocument *open = openDocument(id))
        return *open;
    std::optional<JsonValue> saved = projects_.load(id);
    // The test for an empty id keeps a missing owner from matching a strategy without an id.
    if (!saved && storage_.read(legacyOwnerKey).value_or(JsonValue()).toString() == id && !id.isEmpty())
        saved = storage_.read(legacyDraftKey);
    auto document = std::make_unique<VisualStrategyDocument>(saved.value_or(JsonValue()));
    // Done before the revision is recorded and before the draft is observed, so taking on the
    // list's name does not count as a user's edit.
    document->rename(name, /*metadataOnly=*/true);
    VisualStrategyDocument *kept = document.get();
    documents_[id] = std::move(document);
    // dispose() compares against this to tell whether the draft was edited since it was opened.
    openedRevisions_.insert(id, kept->revision());
    observeProject(id, kept);
    return *kept;
}

// A draft can gain or swap its composition while open, so every change signal checks again which
// composition to watch. The signal itself schedules no save; the composition's notices do.
void FullDesktopQuantDashboardState::observeProject(const QString &id, VisualStrategyDocument *document)
{
    const QMetaObject::Connection connection =
        QObject::connect(document, &VisualStrategyDocument::changed, document, [this, id, document] {
            attachComposition(id, document);
        });
    // Wraps the Qt connection so that erasing or clearing the map entry disconnects it, like the
    // other watches.
    documentWatches_[id] = Subscription([connection] { QObject::disconnect(connection); });
    attachComposition(id, document);
}

void FullDesktopQuantDashboardState::attachComposition(const QString &id, VisualStrategyDocument *document)
{
    StrategyComposition *composition = document->composition();
    // The change signal comes often, so a composition already watched is left alone instead of
    // being subscribed again.
    if (!composition || observedCompositions_.value(id) == composition)
        return;
    observedCompositions_.insert(id, composition);
    compositionWatches_[id] = composition->subscribe([this, id, document] { scheduleAutosave(id, document); });
}

// The map holds one timer for each strategy, and a later change puts a new one in its place. The
// draft is turned into JSON when the timer fires, so the save carries the edits made during the
// wait.
void FullDesktopQuantDashboardState::scheduleAutosave(const QString &id, VisualStrategyDocument *document)
{
    const AliveToken::Watch alive = alive_.watch();
    autosaveTimers_[id] = Clock::current().singleShot(autosaveDelay, [this, alive, id, document] {
        // The token is tested first, as openDocument() reads members. The pointer is then
        // compared, not followed: the draft may have been deleted, or replaced by another under
        // the same id.
        if (alive.expired() || openDocument(id) != document)
            return;
        // The coroutine takes its values as parameters, which are copied into its frame. Captures
        // would live in the lambda object, which is gone at the end of this statement while the
        // save may still be suspended.
        startDetached(
            [](FullDesktopQuantDashboardState *self, AliveToken::Watch alive, QString id,
               JsonObject json) -> QCoro::Task<void> {
                try {
                    auto save = self->projects_.save(id, std::move(json));
                    co_await std::move(save);
                } catch (const std::exception &) {
                    if (!alive.expired())
                        self->showNotice(fullDesktopText(QStringLiteral("草稿自动保存失败，请手动保存项目。")), 4000ms);
                }
            }(this, alive, id, document->toJson()),
            QStringLiteral("a strategy draft's autosave"));
    });
}

QCoro::Task<void> FullDesktopQuantDashboardState::saveDocument(VisualStrategyDocument *document, QString strategyId)
{
    // Both revisions are taken before the write, together with the JSON they describe. If the
    // draft is at revision 7 here and an edit makes it 8 during the write, only 7 is marked as
    // saved and the edit still counts as unsaved.
    const qint64 revision = document->revision();
    StrategyComposition *composition = document->composition();
    const qint64 compositionRevision = composition ? composition->revision() : 0;
    JsonObject json = document->toJson();
    if (composition) {
        // The object read from the JSON is a separate value, so it is changed and then put back
        // with the revision being stored.
        JsonObject stored = json.value(u"composition").toObject();
        stored.insert(QStringLiteral("savedRevision"), compositionRevision);
        json.insert(QStringLiteral("composition"), std::move(stored));
    }
    // The draft can be deleted while the write is under way; the guard turns null then, where the
    // plain pointer would dangle.
    const QPointer<VisualStrategyDocument> guard(document);
    auto save = projects_.save(strategyId, std::move(json));
    co_await std::move(save);
    if (!guard)
        co_return;
    guard->markSaved(revision);
    // The old pointer is first compared with the draft's current composition and followed only if
    // they match, because a replaced composition may no longer exist. An edit during the write
    // leaves it unmarked.
    if (composition && guard->composition() == composition && composition->revision() == compositionRevision)
        composition->markSaved();
}

QCoro::Task<void> FullDesktopQuantDashboardState::saveProject()
{
    // Brings the editor's latest text into the draft before the draft is turned into JSON.
    flushSelected();
    if (strategy_.isEmpty())
        co_return;
    const QString id = strategyId(strategy_);
    auto save = saveDocument(&documentFor(strategy_), id);
    co_await std::move(save);
}

QCoro::Task<void> FullDesktopQuantDashboardState::adoptStrategy(QString name, JsonObject draft, QString versionLabel)
{
    const AliveToken::Watch alive = alive_.watch();
    flushSelected();
    const QString id = strategyId(name);
    // The project is stored before the name enters the list, so a failed write throws with the
    // list and the selection unchanged. The draft is passed as a copy because its authoring mode
    // is read further down.
    auto save = projects_.save(id, draft);
    co_await std::move(save);
    if (alive.expired())
        co_return;
    // The name is new to the list, so no draft of its id is open.
    strategies().insertTop({name, versionLabel, false});
    strategy_ = name;
    definition_ = StrategyDefinition::dualSma(id, name);
    activeSection_ = QuantDashboardSections::strategies;
    stage_ = draft.value(u"authoringMode") == JsonValue("python") ? QStringLiteral("代码") : QStringLiteral("可视化");
    filter_.clear();
    rebuild();
    auto list = saveStrategies();
    co_await std::move(list);
    if (!alive.expired())
        refreshToolbar();
}

// Builds the draft on its own, stores it, and only then lists, selects and registers it. A failed
// first write therefore leaves no trace in the list. The mode is also the stage label shown
// afterwards.
QCoro::Task<void> FullDesktopQuantDashboardState::createStrategy(QString name, QString mode)
{
    const AliveToken::Watch alive = alive_.watch();
    flushSelected();
    const QString id = strategyId(name);
    auto document = std::make_unique<VisualStrategyDocument>();
    document->rename(name, /*metadataOnly=*/true);
    if (!document->composition())
        document->createComposition();
    if (mode == QStringLiteral("代码"))
        document->createPythonProject();
    const qint64 revision = document->revision();
    auto save = projects_.save(id, document->toJson());
    co_await std::move(save);
    // The draft is not in documents_ yet, so dispose() could not reach it and it has to be closed
    // here.
    if (alive.expired()) {
        document->dispose();
        co_return;
    }
    document->markSaved(revision);
    strategies().insertTop({name, QuantStrategyList::newVersionLabel, false});
    strategy_ = name;
    definition_ = StrategyDefinition::dualSma(id, name);
    VisualStrategyDocument *kept = document.get();
    // Closes a draft still open under this id; the assignment below then destroys it.
    if (VisualStrategyDocument *replaced = openDocument(id))
        replaced->dispose();
    documents_[id] = std::move(document);
    openedRevisions_.insert(id, kept->revision());
    // The new composition may lie at the address of the destroyed one. With the old entry left in
    // place, attachComposition() would take it for already watched and autosave would never start.
    observedCompositions_.remove(id);
    observeProject(id, kept);
    activeSection_ = QuantDashboardSections::strategies;
    stage_ = mode;
    filter_.clear();
    rebuild();
    auto list = saveStrategies();
    co_await std::move(list);
    if (alive.expired())
        co_return;
    auto definition = definitions_.save(definition_);
    co_await std::move(definition);
    if (!alive.expired())
        refreshToolbar();
}

// Stores everything under the id of the old name and changes the live list only after all three
// writes have succeeded. It does nothing while busy, for an unchanged name, or for a name not in
// the list.
QCoro::Task<void> FullDesktopQuantDashboardState::renameStrategy(QString oldName, QString newName)
{
    if (busy_ || newName == oldName || strategies().indexOf(oldName) < 0)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    const QString id = strategyId(oldName);
    // Uses this strategy's own id, as the one being renamed need not be the selected one that
    // flushSelected() serves.
    if (hooks_.flushEditor)
        hooks_.flushEditor(id);
    VisualStrategyDocument &document = documentFor(oldName);
    const StrategyDefinition definition = named(loadStrategyDefinition(oldName), newName);
    JsonObject project;
    // The stored project is preferred over the open draft, so a rename does not save unsaved edits
    // along with the name. The draft serves only when no project object is stored.
    if (const std::optional<JsonValue> stored = projects_.load(id); stored && stored->isObject())
        project = stored->asObject();
    else
        project = document.toJson();
    project.insert(QStringLiteral("name"), newName);
    setBusy(true);
    try {
        auto storeProject = projects_.save(id, std::move(project));
        co_await std::move(storeProject);
        auto storeDefinition = definitions_.save(definition);
        co_await std::move(storeDefinition);
        // A copy is renamed and written, so a failed write leaves the shown list with the old
        // name.
        QuantStrategyList renamed = strategies();
        renamed.rename(oldName, newName);
        auto storeList = storage_.write(QuantStrategyList::storageKey, renamed.toJson());
        co_await std::move(storeList);
    } catch (...) {
        // Clears the flag, as later renames would otherwise be refused for good, and passes the
        // error on to the caller.
        if (!alive.expired())
            setBusy(false);
        throw;
    }
    if (alive.expired())
        co_return;
    // The live list is renamed in place and not overwritten by the copy, which keeps changes made
    // to it during the writes.
    strategies().rename(oldName, newName);
    if (strategy_ == oldName) {
        strategy_ = newName;
        definition_ = definition;
    }
    // Looked up again because the draft may have been closed during the writes; the earlier
    // reference is not used past them.
    if (VisualStrategyDocument *open = openDocument(id))
        open->rename(newName, /*metadataOnly=*/true);
    // Set directly, since setBusy() would add a rebuild to the one below.
    busy_ = false;
    setupRefresh_.set(setupRefresh_() + 1);
    rebuild();
}

QCoro::Task<void> FullDesktopQuantDashboardState::deleteStrategy(QString name)
{
    const AliveToken::Watch alive = alive_.watch();
    const bool wasSelected = strategy_ == name;
    const QString id = strategyId(name);
    strategies().remove(name);
    if (wasSelected) {
        strategy_ = strategies().isEmpty() ? QString() : strategies().entries().first().name;
        definition_ = loadStrategyDefinition(strategy_);
    }
    // The timer and watches hold the draft's plain pointer, so they go before the draft does.
    autosaveTimers_.erase(id);
    compositionWatches_.erase(id);
    documentWatches_.erase(id);
    observedCompositions_.remove(id);
    // Taken out of the map but kept alive, so the rebuild finds no draft under this id while views
    // that still hold the old one can let go.
    std::unique_ptr<VisualStrategyDocument> removed;
    if (auto found = documents_.find(id); found != documents_.end()) {
        removed = std::move(found->second);
        documents_.erase(found);
    }
    // The views let go of the draft first; it goes after this turn.
    rebuild();
    if (removed) {
        removed->dispose();
        // Ownership passes to the event loop, which deletes the draft after the current handlers
        // have returned.
        removed.release()->deleteLater();
    }
    // The list is written first: if the later removals do not happen, leftover data stays in
    // storage unlisted, and no listed strategy lacks its project.
    auto list = saveStrategies();
    co_await std::move(list);
    if (alive.expired())
        co_return;
    auto definition = definitions_.remove(id);
    co_await std::move(definition);
    if (alive.expired())
        co_return;
    auto project = projects_.remove(id);
    co_await std::move(project);
}

void FullDesktopQuantDashboardState::selectStrategy(const QString &name)
{
    // Runs while strategy_ still names the old strategy, whose editor is the one to flush.
    // Choosing the same name again still flushes.
    flushSelected();
    if (name == strategy_)
        return;
    strategy_ = name;
    definition_ = loadStrategyDefinition(name);
    rebuild();
}

// Marks the strategy as running in the list and opens the monitor; it starts no process itself.
// The list is stored in the background, so the view does not wait.
void FullDesktopQuantDashboardState::runStrategy(const QString &name)
{
    if (strategies().indexOf(name) < 0)
        return;
    definition_ = loadStrategyDefinition(name);
    strategies().setRunning(name);
    strategy_ = name;
    activeSection_ = QuantDashboardSections::monitor;
    rebuild();
    refreshToolbar();
    startDetached(saveStrategies(), QStringLiteral("the strategy list"));
}

void FullDesktopQuantDashboardState::editStrategy(const QString &name)
{
    selectStrategy(name);
    activeSection_ = QuantDashboardSections::strategies;
    // Opens the draft if needed, since only the draft knows whether it is written in Python.
    stage_ = documentFor(name).isPython() ? QStringLiteral("代码") : QStringLiteral("可视化");
    rebuild();
    refreshToolbar();
}

QCoro::Task<void> FullDesktopQuantDashboardState::runJob()
{
    // A second start during the delay is ignored. No backtest runs here: the flag is held for the
    // delay and a notice follows.
    if (demoJob_)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    demoJob_ = true;
    rebuild();
    co_await Clock::current().delay(demoJobDelay);
    if (alive.expired())
        co_return;
    demoJob_ = false;
    rebuild();
    showNotice(fullDesktopText(QStringLiteral("历史回测")) + fullDesktopText(QStringLiteral("演示任务已完成（当前为界面样例）")), 2000ms);
}

// ---- Service ----

void FullDesktopQuantDashboardState::bindQuantApplication()
{
    const std::shared_ptr<QuantScreenService> service = bootstrap_ ? bootstrap_->service() : nullptr;
    // On the first call both pointers may be null and equal; the flag lets that call through so
    // the replay and the process count are still reset.
    if (boundOnce_ && service == bound_)
        return;
    boundOnce_ = true;
    bound_ = service;
    // The old service's watches and workflow go before new ones are made, so its results cannot
    // reach the cleared replay.
    serviceWatch_ = {};
    QObject::disconnect(datasetWatch_);
    if (workflow_) {
        workflow_->dispose();
        workflow_.reset();
    }
    replay_->clearResult();
    activeProcesses_.set(0);
    if (!service)
        return;
    // The service keeps this listener, so a strong pointer in it would make the service hold
    // itself alive.
    const std::weak_ptr<QuantScreenService> weak = service;
    const auto follow = [this, weak] {
        // A late notice from a service that has since been replaced is dropped.
        if (disposed_ || weak.lock() != bound_)
            return;
        setupRefresh_.set(setupRefresh_() + 1);
        rebuild();
    };
    serviceWatch_ = service->changes().subscribe(follow);
    datasetWatch_ = QObject::connect(&service->datasets(), &QuantDatasetRepository::changed, &service->datasets(), follow);
    const std::shared_ptr<QuantApplicationService> application = applicationServiceOf(service);
    if (!application)
        return;
    // The hooks hold the controller without owning it. It outlives them because both this method
    // and dispose() close the workflow first.
    BacktestReplayController *replay = replay_.get();
    const AliveToken::Watch alive = alive_.watch();
    QuantReplayWorkflow::Hooks hooks;
    hooks.onClearResult = [replay] { replay->clearResult(); };
    hooks.onExecutionSnapshot = [replay](const JsonObject &snapshot) {
        replay->updateExecutionSnapshot(std::make_shared<const JsonObject>(snapshot));
    };
    hooks.onRestartPlayback = [replay] {
        replay->stop();
        replay->play();
    };
    hooks.onTogglePause = [replay] { replay->togglePause(); };
    hooks.onBeginExecution = [replay] { replay->beginExecution(); };
    hooks.onExecutionProgress = [replay](const JsonObject &run) { replay->updateExecutionProgress(run); };
    hooks.onExecutionFailed = [replay](const QString &text) { replay->executionFailed(text); };
    hooks.onExecutionData = [replay](const JsonObject &run, const std::vector<JsonObject> &bars) {
        replay->loadExecutionData(run, bars);
    };
    hooks.onResultLoaded = [this, replay, alive](const JsonObject &run, const JsonObject &result) {
        // The result goes to the controller in either case; only the rebuild needs this object, so
        // only it is guarded.
        replay->loadCashResult(run, result);
        if (!alive.expired())
            rebuild();
    };
    hooks.playbackLabel = [replay] { return replay->paused() ? replay->playLabel() : QStringLiteral("暂停"); };
    // A start without a verified environment selects the built-in one the
    // strategy needs first.
    const std::weak_ptr<QuantApplicationService> weakApplication = application;
    QuantReplayWorkflow::EnvironmentPreparation prepare = [weakApplication](QString strategyId) -> QCoro::Task<void> {
        // The strong pointer lives in the coroutine's frame and keeps the service alive until the
        // preparation is done.
        const std::shared_ptr<QuantApplicationService> held = weakApplication.lock();
        if (!held)
            throw StateError(QStringLiteral("运行记录尚未就绪或应用正在关闭"));
        co_await held->prepareStrategyEnvironment(std::move(strategyId));
    };
    workflow_ = std::make_unique<QuantReplayWorkflow>(
        application, [replay](std::function<void()> listener) { return replay->subscribe(std::move(listener)); },
        std::move(hooks), std::move(prepare));
}

std::shared_ptr<QuantApplicationService> FullDesktopQuantDashboardState::applicationService() const
{
    return applicationServiceOf(bound_);
}

QuantRuntimeStatus FullDesktopQuantDashboardState::runtimeStatusForDisplay() const
{
    const std::shared_ptr<QuantApplicationService> application = applicationServiceOf(bound_);
    const std::optional<JsonObject> record = application ? application->environment() : std::nullopt;
    if (!record) {
        QuantRuntimeStatus status;
        // The most specific reason wins: the bound service's failure, then the bootstrap's, then a
        // general text.
        if (bound_ && bound_->failureText())
            status.message = *bound_->failureText();
        else if (bootstrap_ && bootstrap_->failureText())
            status.message = *bootstrap_->failureText();
        else
            status.message = QStringLiteral("内置环境尚未就绪");
        return status;
    }
    QuantRuntimeStatus status;
    status.ready = true;
    status.pythonPath = record->value(u"python").toString();
    // Shortened for display: a commit of 0123456789ab shows as 01234567.
    status.sdkVersion = record->value(u"sdk_commit").toString().left(8);
    status.pythonVersion = record->value(u"python_version").toString();
    status.implementation = QStringLiteral("CPython");
    status.development = record->value(u"kind").toString() == u"development";
    return status;
}

// ---- Shared layout ----

double FullDesktopQuantDashboardState::storedNavigationWidth(const std::optional<JsonValue> &stored)
{
    // A missing value and one of another type both fall back to the default, so a damaged entry
    // does not break the layout.
    if (!stored || !stored->isNumber())
        return defaultNavigationWidth;
    return stored->asNumber().toDouble();
}

// Created on first use and shared by every caller, so the views that hold it work on one width. It
// can outlive this object in their hands, which is why its callback checks the token.
const std::shared_ptr<SharedPanelWidth> &FullDesktopQuantDashboardState::navigationWidth()
{
    if (!navigationWidth_) {
        const AliveToken::Watch alive = alive_.watch();
        navigationWidth_ = std::make_shared<SharedPanelWidth>(
            [this, alive](double width) {
                // JSON has no form for infinity or a value that is not a number, so neither is
                // written.
                if (alive.expired() || !std::isfinite(width))
                    return;
                startDetached(storage_.write(navigationWidthKey, JsonNumber::fromDouble(width)),
                              QStringLiteral("the quant sidebar's width"));
            },
            storedNavigationWidth(storage_.read(navigationWidthKey)));
    }
    return navigationWidth_;
}

const std::shared_ptr<WorkspaceStore> &FullDesktopQuantDashboardState::quantWorkspaceStore()
{
    // A store given in the options is used as it is; otherwise one is built on this account's
    // storage and its key function, and kept.
    if (!workspaceStore_) {
        workspaceStore_ = options_.workspaceStore
                              ? options_.workspaceStore
                              : std::make_shared<QuantRuntimeWorkspaceStore>(std::make_shared<GetStorageWorkspaceStore>(
                                    storage_.storage(), storage_.scope().keyFunction()));
    }
    return workspaceStore_;
}

// ---- Helpers ----

void FullDesktopQuantDashboardState::flushSelected()
{
    if (hooks_.flushEditor && !strategy_.isEmpty())
        hooks_.flushEditor(strategyId(strategy_));
}

void FullDesktopQuantDashboardState::showNotice(const QString &text, std::chrono::milliseconds duration)
{
    if (hooks_.notice)
        hooks_.notice(text, duration);
}

void FullDesktopQuantDashboardState::refreshToolbar()
{
    if (hooks_.refreshToolbar)
        hooks_.refreshToolbar();
}

void FullDesktopQuantDashboardState::migrateLegacyOwner()
{
    // Runs at most once for a stored draft: a recorded owner is never changed, and without a draft
    // object there is nothing to assign. From then on documentFor() offers that draft to this
    // owner alone.
    if (storage_.read(legacyOwnerKey) || !storage_.read(legacyDraftKey).value_or(JsonValue()).isObject())
        return;
    startDetached(storage_.write(legacyOwnerKey, strategyId(strategy_)), QStringLiteral("the older draft's owner"));
}

} // namespace tavrin
