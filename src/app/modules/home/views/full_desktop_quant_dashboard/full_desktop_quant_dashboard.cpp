/*
 * Shows the quant destination: an environment banner above one docking workspace, chosen by the
 * state's active section and authoring stage. Changes of the state run `follow`, which swaps the
 * workspace or updates it in place; the workspace gets its panels from `buildContent` through the
 * builders that `registryFor` registers. Some sections stay hidden in `kept_` when left, and
 * `prepareAhead` builds those same sections step by step before their first visit. Strategy
 * actions, imports and exports run as detached coroutines, which use a watch on the dashboard to
 * tell after a wait whether it still exists. The state must outlive the panels, which is why the
 * destructor deletes the child widgets first.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_workspaces.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_bootstrap_panel.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_built_when_shown.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_composition_editor_host.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_type.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_empty_strategies.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_local_runtime_panel.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_panels.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_project_results.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_project_setup_dialog.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_section_ahead.h"
#include "app/widgets/theme/application_theme_installer.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_python_replay.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_marketplace_workspace.h"
#include "app/modules/home/widgets/marketplace/quant_model_marketplace.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_project_transfer.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_replay_players.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_replay_section.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_section_rail.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_strategy_browser.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_strategy_dialogs.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_workspace_header.h"
#include "app/modules/home/widgets/quant/code_editor/quant_strategy_code_editor.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/widgets/quant/strategy_templates/quant_strategy_templates.h"
#include "app/modules/home/workbench/strategy/generation/strategy_template.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_optimization_selection.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_sample_panel_host.h"
#include "app/modules/home/widgets/workspace/dock_placeholder_content.h"
#include "app/modules/home/widgets/workspace/full_desktop_docking_workspace.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/modules/home/workbench/persistence/get_storage_workspace_store.h"
#include "app/modules/home/workbench/persistence/quant_monitor_workspace_store.h"
#include "app/modules/home/workbench/persistence/quant_replay_workspace_store.h"
#include "app/modules/home/workbench/registry/content_registry.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/quant/presentation/environment/quant_environment_bar.h"
#include "app/quant/presentation/environment/quant_environment_settings.h"
#include "app/quant/presentation/environment/quant_hosted_workbench.h"
#include "app/quant/presentation/quant_dataset_panel.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_kit/font_readiness.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/toast/snack_bar.h"
#include "theme/desktop_role_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace tavrin {

namespace {

constexpr int kDashboardMargin = 8;

QWidget *quantFramed(const QString &title, QWidget *body)
{
    return new FullDesktopPanelContent({.title = title, .body = body});
}

// The body of the datasets panel: the dataset panel of the bound service,
// made afresh for a new service, or the start-up panel without one.
class QuantDashboardDatasets final : public QWidget {
public:
    QuantDashboardDatasets(FullDesktopQuantDashboardState &state, std::function<void()> onUse)
        : state_(state), onUse_(std::move(onUse))
    {
        setObjectName(QStringLiteral("quant-dashboard-datasets"));
        new QVBoxLayout(this);
        layout()->setContentsMargins(0, 0, 0, 0);
        watch_ = state_.changes().subscribe([this] { follow(); });
        follow();
    }

private:
    // Rebuilds when the bound service is another object and leaves the panel alone on other
    // changes, so that its own view state survives them.
    void follow()
    {
        const std::shared_ptr<QuantScreenService> &service = state_.boundService();
        // `shown_` covers the first call: without a service, null would equal the initial null
        // `service_` and the start-up panel would not be built.
        if (shown_ && service == service_)
            return;
        shown_ = true;
        service_ = service;
        // Deletes the old panel at once, which also takes it out of the layout, so the layout
        // holds one panel. On the first call the pointer is null and nothing happens.
        delete content_;
        if (service)
            content_ = new QuantDatasetPanel({.service = service, .onUse = onUse_}, this);
        else
            content_ = new QuantBootstrapPanel(state_.bootstrap(), {}, this);
        layout()->addWidget(content_);
    }

    FullDesktopQuantDashboardState &state_;
    std::function<void()> onUse_;
    std::shared_ptr<QuantScreenService> service_;
    bool shown_ = false;
    QPointer<QWidget> content_;
    // Declared last and so destroyed first, before the members that `follow` reads.
    Subscription watch_;
};

// The "策略编辑" panel: the composition editor of the selected strategy in
// the authoring stage, made afresh when either changes, or the empty view.
class QuantStrategyProjectHost final : public QWidget {
public:
    QuantStrategyProjectHost(FullDesktopQuantDashboardState &state, std::function<void()> newStrategy)
        : state_(state), newStrategy_(std::move(newStrategy))
    {
        setObjectName(QStringLiteral("quant-strategy-project"));
        new QVBoxLayout(this);
        layout()->setContentsMargins(0, 0, 0, 0);
        watch_ = state_.changes().subscribe([this] { follow(); });
        follow();
    }

private:
    // Compares name and stage with those last built, so a change elsewhere in the state does not
    // throw away the open editor. Selecting another strategy, renaming the selected one or
    // changing the stage builds a new one.
    void follow()
    {
        // Without strategies the name counts as empty, whatever the state still has selected; this
        // chooses the empty view below.
        const QString name = state_.strategies().isEmpty() ? QString() : state_.strategy();
        // `built_` lets the first call through even if name and stage equal the empty initial
        // values.
        if (built_ && name == name_ && state_.authoringStage() == stage_)
            return;
        built_ = true;
        name_ = name;
        stage_ = state_.authoringStage();
        delete content_;
        if (name.isEmpty()) {
            content_ = new QuantEmptyStrategies(state_, newStrategy_, this);
        } else {
            content_ = makeQuantCompositionEditor(state_, stage_, QStringLiteral("策略编辑"), this);
        }
        layout()->addWidget(content_);
    }

    FullDesktopQuantDashboardState &state_;
    std::function<void()> newStrategy_;
    QString name_;
    QString stage_;
    bool built_ = false;
    QPointer<QWidget> content_;
    Subscription watch_;
};

// A project result view: the empty view without strategies, else the
// results panel's place.
class QuantProjectResultHost final : public QWidget {
public:
    QuantProjectResultHost(FullDesktopQuantDashboardState &state, QuantProjectResults &results, QString key,
                           std::function<void()> newStrategy)
        : state_(state), results_(results), key_(std::move(key)), newStrategy_(std::move(newStrategy))
    {
        new QVBoxLayout(this);
        layout()->setContentsMargins(0, 0, 0, 0);
        watch_ = state_.changes().subscribe([this] { follow(); });
        follow();
    }

private:
    // Rebuilds when the list becomes empty or stops being so. Another selected strategy leaves the
    // view in place; it has the state to read from.
    void follow()
    {
        const bool empty = state_.strategies().isEmpty();
        // The null `content_` marks the first call, so `empty_` needs no valid start value.
        if (content_ && empty == empty_)
            return;
        empty_ = empty;
        delete content_;
        content_ = empty ? static_cast<QWidget *>(new QuantEmptyStrategies(state_, newStrategy_, this))
                         : new QuantProjectResultView(state_, results_, key_, this);
        layout()->addWidget(content_);
    }

    FullDesktopQuantDashboardState &state_;
    QuantProjectResults &results_;
    QString key_;
    std::function<void()> newStrategy_;
    bool empty_ = false;
    QPointer<QWidget> content_;
    Subscription watch_;
};

// One entry of a strategy menu, 34 high: icon and label in its colour.
class QuantStrategyMenuEntry final : public QWidget {
public:
    QuantStrategyMenuEntry(const QString &label, Icon glyph, const QColor &color, std::function<void()> chosen)
        : chosen_(std::move(chosen))
    {
        setFixedHeight(34);
        setMinimumWidth(150);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 0, 14, 0);
        row->setSpacing(8);
        auto *icon = new QLabel(this);
        icon->setPixmap(quantDashboardIcon(glyph, color, 15).pixmap(15, 15));
        auto *text = new QLabel(fullDesktopText(label), this);
        text->setStyleSheet(QStringLiteral("color: %1; font-size: 10.5px;").arg(cssColour(color)));
        row->addWidget(icon);
        row->addWidget(text, 1);
    }

protected:
    // A press that is dragged off the entry and released outside does nothing, as with a button.
    // The base handler is not called: it would ignore the event and pass it on to the menu.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            chosen_();
    }

private:
    std::function<void()> chosen_;
};

struct QuantStrategyAction {
    const char *value;
    const char *label;
    Icon glyph;
    bool danger;
};

// The order here is the order in the menu. Each value must match a branch of
// `handleStrategyAction`, which ignores a value it doesn't know; `danger` selects the loss colour.
constexpr QuantStrategyAction quantStrategyActions[] = {
    {"run", "运行策略", Icon::play, false},
    {"edit", "编辑策略", Icon::edit, false},
    {"rename", "重命名", Icon::rename, false},
    {"export", "导出模型", Icon::download, false},
    {"delete", "删除策略", Icon::dashboardRemove, true},
};

// `makeWorkspace` puts this before the workspace id in the object name, and `showWorkspace` cuts
// it off to get the id back. Both must use the same prefix, or a left section is not recognised as
// one to keep.
const QString kWorkspaceNamePrefix = QStringLiteral("quant-workspace-");

// The sections whose workspaces stay, hidden, once left, and only show on
// the next visit: built again, each visit would make, polish, lay out and
// shape the whole section anew (the costliest switches). Their panels are
// views over what the dashboard keeps anyway (the run monitor's monitors,
// the replay controller and players, the fixed template gallery) and
// follow every change while hidden; the marketplace's page and the
// environment's settings and development panel start over in place at
// each visit, as pages made anew would.
// In the rail's order, the order they are built ahead in.
const QStringList &keptWhenLeftIds()
{
    static const QStringList ids{QuantDashboardWorkspaces::templates().definition.id(),
                                 QuantDashboardWorkspaces::replay().definition.id(),
                                 QuantDashboardWorkspaces::monitor().definition.id(),
                                 QuantDashboardWorkspaces::environment().definition.id(),
                                 QuantDashboardWorkspaces::marketplace().definition.id()};
    return ids;
}

bool keptWhenLeft(const QString &workspaceId)
{
    return keptWhenLeftIds().contains(workspaceId);
}

} // namespace

// The order matters: the state is initialised and the banner made before `follow` is subscribed,
// since `follow` uses the banner. The first workspace is shown before `prepareAhead` starts, which
// skips the shown section by `shownId_`.
FullDesktopQuantDashboard::FullDesktopQuantDashboard(FullDesktopWorkspaceKey &key, Options options, QWidget *parent)
    : QWidget(parent), key_(key), options_(std::move(options))
{
    setObjectName(QStringLiteral("fullDesktopQuantDashboard"));
    // The state shares the dashboard's store unless its options bring their own.
    if (options_.store && !options_.state.workspaceStore)
        options_.state.workspaceStore = options_.store;
    state_ = std::make_unique<FullDesktopQuantDashboardState>(options_.state);
    // The hooks hold this guarded pointer, not `this`, so that a notice or toolbar refresh after
    // the dashboard's end does nothing.
    const QPointer<FullDesktopQuantDashboard> self(this);
    state_->setHooks({.flushEditor = {},
                      .notice =
                          [self](const QString &text, std::chrono::milliseconds duration) {
                              if (self && self->window())
                                  SnackBar::show(self->window(), text, duration);
                          },
                      .refreshToolbar =
                          [self] {
                              if (self)
                                  self->key_.notifyToolbarChanged();
                          }});
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(kDashboardMargin, 0, kDashboardMargin, kDashboardMargin);
    column_->setSpacing(0);
    state_->initialize();
    runMonitor_ = std::make_unique<QuantRunMonitor>(*state_);
    environmentBanner_ = new QuantEnvironmentBar({.hideWhenReady = true, .bootstrap = state_->bootstrap()}, this);
    column_->addWidget(environmentBanner_);
    watch_ = state_->changes().subscribe([this] { follow(); });
    showWorkspace();
    key_.mount(this);
    prepareAhead();
    restyling_ = ApplicationThemeInstaller::restyling().subscribe([this] { dropSectionsNeverShown(); });
}

// Ends the watches first, so that a coroutine resumed later does not touch the dashboard, and then
// the subscription, so that a change during the teardown does not run `follow`. The run monitor is
// disposed before the state it was built on.
FullDesktopQuantDashboard::~FullDesktopQuantDashboard()
{
    key_.unmount(this);
    alive_.end();
    watch_ = {};
    // The panels follow the state: they (also a left section's, not yet
    // deleted) go before it.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    runMonitor_->dispose();
    state_->dispose();
}

// Both slots share one pointer to the dashboard built last. It becomes null when that dashboard is
// deleted, so a page opened before the first build or after the end has no effect.
void FullDesktopQuantDashboard::install(FullDesktopHomeSlots &homeSlots, std::shared_ptr<WorkspaceStore> store)
{
    auto current = std::make_shared<QPointer<FullDesktopQuantDashboard>>();
    homeSlots.quant = [store, current](const DestinationWorkspace &, FullDesktopWorkspaceKey &key,
                                   QWidget *parent) -> QWidget * {
        auto *dashboard = new FullDesktopQuantDashboard(key, {.store = store}, parent);
        *current = dashboard;
        return dashboard;
    };
    homeSlots.quantPageOpened = [current] {
        if (*current)
            (*current)->onQuantPageOpened();
    };
}

QWidget *FullDesktopQuantDashboard::buildToolbar(QWidget *parent)
{
    return workspace_ ? workspace_->buildToolbar(parent) : nullptr;
}

void FullDesktopQuantDashboard::onQuantPageOpened()
{
    if (state_->isMounted())
        state_->rebuild();
}

void FullDesktopQuantDashboard::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Another destination shows: nothing of this one keeps playing.
    state_->pausePlayback();
}

// Chooses the smallest update: another workspace when the id changed, new options for the same
// workspace when only the stage did, otherwise just the banner.
void FullDesktopQuantDashboard::follow()
{
    environmentBanner_->setStrategyId(state_->strategy().isEmpty() ? std::nullopt
                                                                   : std::optional<QString>(state_->strategyId(state_->strategy())));
    // Several stages may lead to one workspace id; the id, not the stage, decides whether the
    // workspace is replaced.
    const QString id = QuantDashboardSections::workspaceId(state_->activeSection(), state_->authoringStage());
    if (id != shownId_) {
        showWorkspace();
        return;
    }
    if (state_->authoringStage() != shownStage_ && workspace_) {
        // The strategy workbench retitles and hides panels by stage.
        shownStage_ = state_->authoringStage();
        const QuantWorkspaceFrame frame = QuantDashboardWorkspaces::frameOf(id);
        const bool workbench = id == QuantDashboardWorkspaces::workbench().definition.id();
        // The registry is made anew because the project result contents depend on the stage.
        // Outside the workbench the list of hidden panels is empty.
        workspace_->updateOptions(registryFor(frame),
                                  workbench ? QuantDashboardWorkspaces::workbenchHidden(shownStage_) : QStringList());
    }
}

// Puts the old workspace away, then takes the wanted one from `kept_` or builds it. A workspace is
// either the shown one or in `kept_`, not both: `take` removes it there, and leaving the section
// puts it back.
void FullDesktopQuantDashboard::showWorkspace()
{
    const QString id = QuantDashboardSections::workspaceId(state_->activeSection(), state_->authoringStage());
    // Set before anything is built: a state change raised while the workspace is being made then
    // finds the same id in `follow` and does not start a second build.
    shownId_ = id;
    // Spares the section in `dropSectionsNeverShown`.
    shownOnce_.insert(id);
    // Also needed before `makeWorkspace`, which reads `shownStage_` to choose the workbench's
    // hidden panels.
    shownStage_ = state_->authoringStage();
    if (workspace_) {
        workspace_->hide();
        // The id of the section being left comes from the object name, as `shownId_` already holds
        // the new one.
        const QString left = workspace_->objectName().mid(kWorkspaceNamePrefix.size());
        if (keptWhenLeft(left)) {
            kept_.insert(left, workspace_);
        } else {
            // The tap that left the section may come from inside it.
            workspace_->deleteLater();
        }
        workspace_ = nullptr;
    }
    // The pointer is also null when the kept workspace was deleted meanwhile; the section is then
    // built as if it had not been there.
    if (const QPointer<FullDesktopDockingWorkspace> back = kept_.take(id)) {
        // Built, polished and laid out when it was left or ahead: it only
        // shows. A body that starts afresh on each visit (the marketplace's
        // page, with its own search and the default criteria) starts over.
        workspace_ = back;
        // Its first show builds, lays out and paints what is left.
        if (ahead_ && ahead_->workspaceId() == id)
            ahead_.reset();
        // A workspace built ahead joins the column here, on its first visit. One that was shown
        // before is still in it, as a hidden widget takes no space in a layout.
        if (column_->indexOf(back) < 0)
            column_->addWidget(back, 1);
        // Done before the show, so that the former page does not appear first.
        for (QuantBuiltWhenShown *body : workspace_->findChildren<QuantBuiltWhenShown *>())
            body->startOver();
        workspace_->show();
        return;
    }
    // `ahead_` has to live until this returns: the registry's builders take finished contents from
    // it and build the others themselves.
    workspace_ = makeWorkspace(id);
    // The builder took the contents made ahead for it.
    if (ahead_ && ahead_->workspaceId() == id)
        ahead_.reset();
    column_->addWidget(workspace_, 1);
    workspace_->show();
}

bool FullDesktopQuantDashboard::ofTheStrategySection(const QString &workspaceId)
{
    return workspaceId == QuantDashboardWorkspaces::workbench().definition.id()
           || workspaceId == QuantDashboardWorkspaces::authoring().definition.id();
}

// Builds a workspace without placing or showing it; `showWorkspace` and the step that builds ahead
// each do that their own way. The dashboard is its parent, so the destructor finds it even outside
// the column.
FullDesktopDockingWorkspace *FullDesktopQuantDashboard::makeWorkspace(const QString &id)
{
    const QuantWorkspaceFrame frame = QuantDashboardWorkspaces::frameOf(id);
    const bool workbench = id == QuantDashboardWorkspaces::workbench().definition.id();
    const bool withHeader = workbench || id == QuantDashboardWorkspaces::authoring().definition.id();
    FullDesktopDockingWorkspaceOptions options{{frame.definition, registryFor(frame),
                                                workbench ? QuantDashboardWorkspaces::workbenchHidden(shownStage_)
                                                          : QStringList(),
                                                storeFor(frame), frame.restoreDefaultWhenEmpty}};
    options.embeddedTitleBars = frame.embeddedTitleBars;
    // The header's action saves the project first and then opens the replay, see
    // `openProjectReplay`.
    options.contentHeader = withHeader ? new QuantWorkspaceHeader(*state_, [this] {
        startDetached(openProjectReplay(), QStringLiteral("a project replay"));
    }) : nullptr;
    // Making this header also makes the replay players if they don't exist yet, so building the
    // section ahead creates them before the first visit.
    if (id == QuantDashboardWorkspaces::replay().definition.id())
        options.contentHeader = new QuantReplayProjectHeader(*state_, replayPlayers());
    options.sidePanelIds = frame.sidePanelIds;
    auto *made = new FullDesktopDockingWorkspace(std::move(options), this);
    made->setObjectName(kWorkspaceNamePrefix + id);
    return made;
}

// Chooses where a section's layout is kept. The monitor wraps the state's quant store and is
// tested first, so it gets the wrapper even if its frame asks for that store directly. The replay
// wraps the dashboard's own store; the other sections take one of the two as it is. The result may
// be null.
std::shared_ptr<WorkspaceStore> FullDesktopQuantDashboard::storeFor(const QuantWorkspaceFrame &frame)
{
    const QString &id = frame.definition.id();
    if (id == QuantDashboardWorkspaces::monitor().definition.id())
        return std::make_shared<QuantMonitorWorkspaceStore>(state_->quantWorkspaceStore());
    if (frame.quantStore)
        return state_->quantWorkspaceStore();
    if (id == QuantDashboardWorkspaces::replay().definition.id()) {
        std::shared_ptr<WorkspaceStore> inner = options_.store;
        // Without a store of its own the replay falls back to the default container, under the
        // current account's keys. The container is asked for only when there is one; with neither,
        // the replay gets no store.
        if (!inner && KeyValueStore::hasDefaultContainer()) {
            inner = std::make_shared<GetStorageWorkspaceStore>(KeyValueStore::defaultContainer(),
                                                               AccountLocalScope::current().keyFunction());
        }
        return inner ? std::make_shared<QuantReplayWorkspaceStore>(inner) : nullptr;
    }
    return options_.store;
}

// Collects the descriptors a section may show and gives each a builder that leads to
// `buildContent`. Nothing is built here, so `prepareNextSection` can call it just to look up types
// and titles.
ContentRegistry FullDesktopQuantDashboard::registryFor(const QuantWorkspaceFrame &frame)
{
    QList<PanelContentDescriptor> contents = QuantDashboardWorkspaces::baseContents(state_->navigationWidth());
    // Asked for the section that shows or for one built ahead.
    const QString &workspaceId = frame.definition.id();
    const bool strategySection = ofTheStrategySection(workspaceId);
    if (strategySection) {
        // The strategy section shows its project's results in the places
        // of the sample panels.
        const QStringList keys = QuantDashboardWorkspaces::projectResultKeys();
        // `mid(6)` cuts off the six characters of "quant.", so "quant.navigation" is compared as
        // "navigation". The sample entries go before their replacements are added; otherwise the
        // same type would be listed twice.
        contents.removeIf([&keys](const PanelContentDescriptor &descriptor) {
            return keys.contains(descriptor.typeId.mid(6));
        });
        contents << QuantDashboardWorkspaces::projectResultContents(state_->authoringStage());
    }
    contents << frame.ownContents;
    ContentRegistry registry;
    // Iterates over copies, as width and builder are set on the descriptor before it is moved into
    // the registry.
    for (PanelContentDescriptor descriptor : contents) {
        if (descriptor.typeId == u"quant.monitorNavigation")
            descriptor.sharedWidth = state_->navigationWidth();
        // Captures the workspace id, type and title by value: the builder runs later, when `frame`
        // and the loop's descriptor may be gone. `this` is enough for the dashboard, because the
        // workspaces that hold the builders are its children.
        descriptor.builder = [this, workspaceId, strategySection, typeId = descriptor.typeId, title = descriptor.title](
                                 PanelBuildContext &, const PanelInstanceState &) -> QObject * {
            // The workspace id is checked because one content type can occur in several sections,
            // and contents made ahead belong to one of them. When there is none to take, the
            // content is built now.
            if (ahead_ && ahead_->workspaceId() == workspaceId) {
                if (QWidget *made = ahead_->take(typeId))
                    return made;
            }
            return buildContent(typeId, title, strategySection);
        };
        registry.registerDescriptor(std::move(descriptor));
    }
    return registry;
}

// Tries the types one after another and ends with a placeholder, so an unknown type still gives a
// panel. `strategySection` settles the types that exist twice: within the strategy section they
// show the project's results, elsewhere the test is skipped and they reach the sample panels
// further down.
QObject *FullDesktopQuantDashboard::buildContent(const QString &typeId, const QString &title, bool strategySection)
{
    FullDesktopQuantDashboardState &state = *state_;
    // Captures `this` and is copied into the panels, which the destructor deletes while the
    // dashboard's members still exist.
    const auto create = [this] { startDetached(newStrategy(), QStringLiteral("a new strategy")); };
    if (typeId == u"quant.navigation" || typeId == u"quant.monitorNavigation")
        return new QuantNavigationPanel(state);
    if (typeId == u"quant.strategies") {
        return quantFramed(QStringLiteral("策略列表"),
                      new QuantStrategyBrowser(state, {.newStrategy = create,
                                                       .openMenu = [this](const QString &name, const QPoint &at) {
                                                           showStrategyMenu(name, at);
                                                       },
                                                       .importProject = [this] { importProject(); }}));
    }
    if (typeId == u"quant.datasets") {
        return quantFramed(QStringLiteral("数据管理"), new QuantDashboardDatasets(state, [this] {
                          state_->openSection(QuantDashboardSections::replay);
                      }));
    }
    if (typeId == u"quant.strategyProject")
        return new QuantStrategyProjectHost(state, create);
    if (typeId == u"quant.localRuntime")
        return new QuantLocalRuntimePanel(state);
    // Gives null for a type that is not the monitor's, and the search goes on.
    if (QWidget *monitorContent = makeQuantMonitorContent(typeId, state, *runMonitor_))
        return monitorContent;
    const bool projectResult = strategySection && QuantDashboardWorkspaces::projectResultKeys().contains(typeId.mid(6));
    if (projectResult)
        return quantFramed(title, new QuantProjectResultHost(state, *results_, typeId.mid(6), create));
    // The wrapper receives a function that makes the page, not a page. `showWorkspace` finds such
    // wrappers in a kept workspace and has them start over on each return.
    if (typeId == u"quant.modelMarketplace") {
        return quantFramed(title, new QuantBuiltWhenShown([this] { return marketplaceWorkspace().buildMarketplaceContent(); },
                                                          QuantBuiltWhenShown::startingOver<QuantModelMarketplace>()));
    }
    if (typeId == u"quant.strategyTemplates")
        return quantFramed(title, new QuantStrategyTemplates([this](StrategyTemplate chosen) { return newStrategyFrom(chosen); }));
    // The nested lambdas capture `state` by reference. It names the object owned by the dashboard,
    // not a local, so they stay valid after this method returns; the destructor deletes the panels
    // before it disposes the state.
    if (typeId == u"quant.editor") {
        return quantFramed(title, new QuantBuiltWhenShown(
                                      [&state] {
                                          return new QuantHostedWorkbench({}, state.bootstrap(), [&state] {
                                              return QuantStrategyCodeEditor::following(
                                                  state.changes(), [&state] { return state.strategyDefinition(); });
                                          });
                                      },
                                      QuantBuiltWhenShown::startingOver<QuantHostedWorkbench>()));
    }
    if (typeId == u"quant.environmentSettings") {
        return quantFramed(title, new QuantBuiltWhenShown(
                                      [&state] {
                                          return new QuantEnvironmentSettings(
                                              QuantEnvironmentSettings::productConfig(state.bootstrap()));
                                      },
                                      QuantBuiltWhenShown::startingOver<QuantEnvironmentSettings>()));
    }
    if (QuantSamplePanelHost::handles(typeId)) {
        // One selection, made on first need and shared by the sample panels, so that they refer to
        // the same choice.
        if (!optimization_)
            optimization_ = std::make_unique<QuantOptimizationSelection>();
        return quantFramed(title, new QuantSamplePanelHost(typeId, state, *optimization_));
    }
    if (const std::optional<BacktestReplayPanel> replayPanel = quantReplayPanelOf(typeId))
        return new QuantReplaySectionPanel(state, replayPlayers(), *replayPanel);
    return quantFramed(title, new DockPlaceholderContent(title));
}

// Opens the project setup when the replay's source is a strategy still in the list, else the
// legacy setup. A source can be missing because none was set, or because that strategy was deleted
// or renamed since.
QCoro::Task<void> FullDesktopQuantDashboard::showReplaySetup()
{
    QuantReplayPlayers &players = replayPlayers();
    const QPointer<FullDesktopQuantDashboard> self(this);
    auto import = [self] {
        if (self)
            self->importReplayModel();
    };
    const std::optional<QString> &source = players.source();
    if (!source || !state_->strategies().names().contains(*source)) {
        QCoro::Task<void> legacy = showQuantLegacyReplaySetup(this, *state_, players, import);
        co_await std::move(legacy);
        co_return;
    }
    // This lambda is itself a coroutine, and its captures live in the function object, not in the
    // coroutine's frame. Whoever calls it must keep the function object until the task has ended.
    // It checks `self` because it may be called long after the project setup opened.
    std::function<QCoro::Task<void>()> legacy = [self, import]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QCoro::Task<void> showing = showQuantLegacyReplaySetup(self, self->state(), self->replayPlayers(), import);
        co_await std::move(showing);
    };
    QCoro::Task<void> project = showQuantProjectSetup(this, *state_, players, import, std::move(legacy));
    co_await std::move(project);
}

// Saves before it leaves for the replay; if saving fails, the error is shown and the section does
// not change.
QCoro::Task<void> FullDesktopQuantDashboard::openProjectReplay()
{
    const AliveToken::Watch alive = alive_.watch();
    // Taken before the wait: the user may select another strategy while the save runs, and the
    // replay is meant for the one it was asked for.
    const QString source = state_->strategy();
    try {
        QCoro::Task<void> saving = state_->saveProject();
        co_await std::move(saving);
    } catch (const std::exception &error) {
        // After the dashboard's end `this` is no longer valid, so even the error must not be shown
        // then.
        if (!alive.expired())
            showError(QStringLiteral("保存失败"), exceptionText(error));
        co_return;
    }
    if (alive.expired() || !state_->isMounted() || source.isEmpty())
        co_return;
    // The source is set before the section opens, since opening it may build the replay's header
    // and panels.
    replayPlayers().setSource(source);
    state_->openSection(QuantDashboardSections::replay);
}

// Takes the name by value, as the other strategy coroutines do: the copy lives in the coroutine's
// frame, while a reference could outlive the caller's string at the first wait.
QCoro::Task<void> FullDesktopQuantDashboard::runPythonReplay(QString name)
{
    const AliveToken::Watch alive = alive_.watch();
    try {
        QCoro::Task<void> running = runQuantPythonReplay(*state_, replayPlayers(), name);
        co_await std::move(running);
    } catch (const std::exception &error) {
        if (!alive.expired())
            showError(QStringLiteral("运行失败"), exceptionText(error));
    }
}

void FullDesktopQuantDashboard::importReplayModel()
{
    // Captures nothing and receives what it needs as parameters, which are copied into the
    // coroutine's frame. With captures it would read from `run` after this method had returned and
    // destroyed it.
    auto run = [](QPointer<FullDesktopQuantDashboard> self, AliveToken::Watch alive) -> QCoro::Task<void> {
        try {
            QCoro::Task<std::optional<QString>> importing = importQuantProject(self, alive, self->state());
            const std::optional<QString> name = co_await std::move(importing);
            // Checked again after the wait, as the dashboard may have ended while the import was
            // open.
            if (alive.expired() || !self)
                co_return;
            // Without a name nothing was imported: source and section stay, and just the setup is
            // refreshed.
            if (name) {
                // The imported project is the replay's source at once.
                self->state().pausePlayback();
                self->replayPlayers().setSource(*name);
                self->state().openSection(QuantDashboardSections::replay);
            }
            self->state().refreshReplaySetup();
        } catch (const std::exception &error) {
            if (!alive.expired() && self)
                self->showError(QStringLiteral("导入失败"), exceptionText(error));
        }
    };
    startDetached(run(this, alive_.watch()), QStringLiteral("a replay model's import"));
}

void FullDesktopQuantDashboard::prepareAhead()
{
    // The function does one piece of work per call and returns true as long as it found some. The
    // section step runs only once `prepareNext` has nothing left, because `||` stops at the first
    // true.
    prepareTurnByTurn(preparing_, [this] { return QuantDashboardType::prepareNext() || prepareNextSection(); });
}

// Does one step and returns whether there was one. With the replay shown and nothing kept, the
// calls prepare the templates, skip the replay and go on with monitor, environment and
// marketplace; then every section is shown or kept and the result is false.
bool FullDesktopQuantDashboard::prepareNextSection()
{
    if (ahead_) {
        // Returns true even when this section is finished, so that the next call looks for another
        // one.
        if (!ahead_->step())
            ahead_.reset();
        return true;
    }
    for (const QString &id : keptWhenLeftIds()) {
        // The shown section has its workspace already, and a kept one was either visited or built
        // ahead.
        if (id == shownId_ || kept_.contains(id))
            continue;
        const QuantWorkspaceFrame frame = QuantDashboardWorkspaces::frameOf(id);
        const ContentRegistry registry = registryFor(frame);
        QStringList types;
        QHash<QString, QString> titles;
        for (const PanelInstanceDefinition &panel : frame.definition.panels()) {
            // A panel whose type has no descriptor is left out of the steps, as it has no title
            // and no builder here.
            if (const PanelContentDescriptor *descriptor = registry[panel.contentTypeId]) {
                types << panel.contentTypeId;
                titles.insert(panel.contentTypeId, descriptor->title);
            }
        }
        QuantSectionAhead::Steps steps;
        // Passes false for the strategy section, since the ids built ahead do not include the
        // workbench or authoring workspaces. A made object that is not a widget is deleted here,
        // as nobody else would own it. As a direct child of the dashboard, a content not yet taken
        // is deleted by the destructor as well.
        steps.makeContent = [this, titles](const QString &type) -> QWidget * {
            QObject *made = buildContent(type, titles.value(type), false);
            auto *content = qobject_cast<QWidget *>(made);
            if (!content) {
                delete made;
                return nullptr;
            }
            // Hidden under the dashboard until the workspace takes it.
            content->setParent(this);
            return content;
        };
        // While `makeWorkspace` runs, the builders find this section in `ahead_` and take the
        // contents made in the earlier steps. Entering the result in `kept_` lets `showWorkspace`
        // find it and keeps the loop above from choosing the section again.
        steps.makeWorkspace = [this, id] {
            // Outside the column until its first visit, so that the shown
            // section keeps its place.
            FullDesktopDockingWorkspace *made = makeWorkspace(id);
            made->hide();
            kept_.insert(id, made);
            return made;
        };
        steps.place = [this] {
            // Brings pending layout changes up to date first, so that the geometry read next is
            // the shown workspace's current one. Without a shown workspace the dashboard's own
            // area serves instead.
            column_->activate();
            return workspace_ ? workspace_->geometry() : contentsRect();
        };
        ahead_ = std::make_unique<QuantSectionAhead>(id, types, std::move(steps));
        return true;
    }
    return false;
}

// Runs when the application is restyled. Sections built ahead but not yet visited are thrown away
// and prepared again under the new style; visited ones stay, since they may hold what the user did
// there.
void FullDesktopQuantDashboard::dropSectionsNeverShown()
{
    // Its contents made and not yet taken go with it.
    ahead_.reset();
    // `erase` returns the next position, so the iterator advances by hand only when an entry
    // stays. The shown workspace is not in `kept_` and is not touched.
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (shownOnce_.contains(it.key())) {
            ++it;
            continue;
        }
        // Deleted at once, unlike in `showWorkspace`: a section that was not shown cannot be the
        // source of the event being handled.
        delete it.value().data();
        it = kept_.erase(it);
    }
    // The earlier preparation may have run to its end already, so it has to be started again.
    prepareAhead();
}

// Made on first need and then shared by the replay's header, panels and setup dialogs, so that
// they agree on source and playback.
QuantReplayPlayers &FullDesktopQuantDashboard::replayPlayers()
{
    if (!players_)
        players_ = std::make_unique<QuantReplayPlayers>(*state_, *results_);
    return *players_;
}

// Asks for name and mode, offering the first free numbered name, and creates nothing when the
// dialog is cancelled.
QCoro::Task<void> FullDesktopQuantDashboard::newStrategy()
{
    const AliveToken::Watch alive = alive_.watch();
    QuantStrategyList &list = state_->strategies();
    QCoro::Task<std::optional<QuantStrategyCreation>> asking =
        askQuantStrategyCreation(this, list.proposedName(), std::nullopt, list.names());
    // `list` refers into the state and must not be used beyond this wait before the watch has been
    // checked.
    const std::optional<QuantStrategyCreation> chosen = co_await std::move(asking);
    if (!chosen || alive.expired())
        co_return;
    try {
        auto create = state_->createStrategy(chosen->name, chosen->mode);
        co_await std::move(create);
    } catch (const std::exception &error) {
        if (!alive.expired())
            showError(QStringLiteral("创建失败"), exceptionText(error));
    }
}

// Like `newStrategy`, but the strategy starts from a template. The draft is needed just long
// enough to produce its stored form, which is what the state adopts.
QCoro::Task<void> FullDesktopQuantDashboard::newStrategyFrom(StrategyTemplate chosen)
{
    const AliveToken::Watch alive = alive_.watch();
    QuantStrategyList &list = state_->strategies();
    // The copy is named from the template's own name in every language.
    const QString templateName = chosen.name;
    QCoro::Task<std::optional<QuantStrategyCreation>> asking =
        askQuantStrategyCreation(this, list.templateCopyName(templateName), templateName, list.names());
    const std::optional<QuantStrategyCreation> named = co_await std::move(asking);
    if (!named || alive.expired())
        co_return;
    try {
        // Instantiated inside the try block, so that a template that fails is reported like a
        // failed creation.
        std::unique_ptr<VisualStrategyDocument> draft = chosen.instantiate(named->name);
        const JsonObject stored = draft->toJson();
        draft->dispose();
        auto adopt = state_->adoptStrategy(named->name, stored, QuantStrategyList::newVersionLabel);
        co_await std::move(adopt);
    } catch (const std::exception &error) {
        if (!alive.expired())
            showError(QStringLiteral("创建失败"), exceptionText(error));
    }
}

QCoro::Task<void> FullDesktopQuantDashboard::renameStrategy(QString name)
{
    // Checked before the dialog opens, so the user is not asked for a name while another operation
    // is running.
    if (state_->busy())
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    // The strategy's own name is left out of the taken names, so that changing just its upper and
    // lower case does not clash with itself.
    QCoro::Task<std::optional<QString>> asking =
        askQuantStrategyRename(this, name, state_->strategies().namesExcept(name));
    const std::optional<QString> renamed = co_await std::move(asking);
    if (!renamed || alive.expired())
        co_return;
    try {
        auto rename = state_->renameStrategy(name, *renamed);
        co_await std::move(rename);
    } catch (const std::exception &error) {
        if (!alive.expired())
            showError(QStringLiteral("重命名失败"), exceptionText(error));
    }
}

QCoro::Task<void> FullDesktopQuantDashboard::deleteStrategy(QString name)
{
    // The list must not become empty this way: with one entry left the request ends with a notice
    // and no question.
    if (state_->strategies().entries().size() <= 1) {
        SnackBar::show(window(), fullDesktopText(QStringLiteral("至少保留一个策略。")), std::chrono::milliseconds(4000));
        co_return;
    }
    const AliveToken::Watch alive = alive_.watch();
    auto *body = new QLabel(name);
    // The name is the user's text. As plain text, a name such as "<b>x</b>" appears as typed; by
    // default a label would read it as markup.
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    body->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 600; color: %1;")
                            .arg(cssColour(FullDesktopPalette::text(this))));
    const QColor danger = QColor::fromRgba(FullDesktopPalette::roles(this).loss);
    FullDesktopDialogOptions options;
    options.subtitle = QStringLiteral("此操作会从策略列表中移除该策略。");
    options.leading = quantDashboardIcon(Icon::dashboardRemove, danger, 18);
    options.accentColor = danger;
    options.confirmColor = danger;
    options.confirmButtonKey = QStringLiteral("quant-delete-confirm");
    std::function<bool()> confirm = [] { return true; };
    QCoro::Task<std::optional<bool>> asking = showFullDesktopDialog<bool>(
        this, QStringLiteral("删除策略"), body, QStringLiteral("删除"), std::move(confirm), std::move(options));
    const std::optional<bool> confirmed = co_await std::move(asking);
    // The confirm function can give only true, so having a value at all means yes; none means the
    // dialog was dismissed.
    if (!confirmed || alive.expired())
        co_return;
    auto remove = state_->deleteStrategy(name);
    co_await std::move(remove);
}

// Rename and delete ask the user first and run as coroutines of their own, so this returns before
// they are done.
void FullDesktopQuantDashboard::handleStrategyAction(const QString &name, const QString &action)
{
    // The menu queues its call, so the state may have ended between the click and this point.
    if (!state_->isMounted())
        return;
    if (action == u"run")
        state_->runStrategy(name);
    else if (action == u"edit")
        state_->editStrategy(name);
    else if (action == u"rename")
        startDetached(renameStrategy(name), QStringLiteral("a strategy's rename"));
    else if (action == u"delete")
        startDetached(deleteStrategy(name), QStringLiteral("a strategy's deletion"));
    else if (action == u"export")
        exportProject(name);
}

// `popup` returns at once, so the menu deletes itself on closing. The returned pointer is valid
// only until then.
QMenu *FullDesktopQuantDashboard::showStrategyMenu(const QString &name, const QPoint &globalPosition)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("quant-strategy-menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(QStringLiteral("QMenu { background: %1; border: 1px solid %2; border-radius: 6px; padding: 4px 0; }")
                            .arg(cssColour(FullDesktopPalette::raised(this)), cssColour(FullDesktopPalette::line(this))));
    const QPointer<FullDesktopQuantDashboard> self(this);
    for (const QuantStrategyAction &action : quantStrategyActions) {
        const QColor color = action.danger ? QColor::fromRgba(FullDesktopPalette::roles(this).loss)
                                           : FullDesktopPalette::text(this);
        auto *item = new QWidgetAction(menu);
        // The values are plain ASCII, while the labels are Chinese text in UTF-8 and need the
        // other conversion.
        const QString value = QString::fromLatin1(action.value);
        // A click on a widget inside a widget action does not trigger the action, so the menu
        // would stay open without the explicit close. The entry belongs to the menu, so the
        // captured menu pointer holds for as long as the entry can be clicked.
        auto *entry = new QuantStrategyMenuEntry(QString::fromUtf8(action.label), action.glyph, color, [menu, self, name, value] {
            menu->close();
            // The action runs once the menu has closed.
            QMetaObject::invokeMethod(
                self,
                [self, name, value] {
                    if (self)
                        self->handleStrategyAction(name, value);
                },
                Qt::QueuedConnection);
        });
        entry->setObjectName(QStringLiteral("quant-strategy-action-") + value);
        // Hands the entry over to the action, which belongs to the menu; all three end together.
        item->setDefaultWidget(entry);
        menu->addAction(item);
    }
    menu->popup(globalPosition);
    return menu;
}

// Imports a project without touching the replay, in contrast to `importReplayModel`; hence the
// resulting name is not used.
void FullDesktopQuantDashboard::importProject()
{
    auto run = [](QPointer<FullDesktopQuantDashboard> self, AliveToken::Watch alive) -> QCoro::Task<void> {
        try {
            co_await importQuantProject(self, alive, self->state());
        } catch (const std::exception &error) {
            if (!alive.expired() && self)
                self->showError(QStringLiteral("导入失败"), exceptionText(error));
        }
    };
    startDetached(run(this, alive_.watch()), QStringLiteral("a project import"));
}

void FullDesktopQuantDashboard::exportProject(const QString &name)
{
    // The parameters are copied into the coroutine's frame, including the name, which the caller
    // passes by reference.
    auto run = [](QPointer<FullDesktopQuantDashboard> self, AliveToken::Watch alive, QString name) -> QCoro::Task<void> {
        try {
            const bool written = co_await exportQuantProject(self, alive, self->state(), name);
            // False means that no file was written, for which no message appears; a failure
            // arrives as an exception instead.
            if (written && !alive.expired() && self)
                SnackBar::show(self->window(),
                               fullDesktopText(QStringLiteral("策略模型已导出；导入后可继续编辑，回测时重新选择行情与账户。")),
                               std::chrono::milliseconds(4000));
        } catch (const std::exception &error) {
            if (!alive.expired() && self)
                self->showError(QStringLiteral("导出失败"), exceptionText(error));
        }
    };
    startDetached(run(this, alive_.watch(), name), QStringLiteral("a project export"));
}

// Made on first need and kept, so a marketplace page that starts over is built from the same
// object.
QuantMarketplaceWorkspace &FullDesktopQuantDashboard::marketplaceWorkspace()
{
    if (!marketplace_) {
        marketplace_ = std::make_unique<QuantMarketplaceWorkspace>(
            *state_, QuantMarketplaceWorkspace::Actions{.newStrategy = [this] {
                startDetached(newStrategy(), QStringLiteral("a new strategy"));
            }});
    }
    return *marketplace_;
}

// Opens the message and returns without waiting for the user. The text is set as plain text
// because an error may quote characters that look like markup; without a cancel label, the confirm
// button is the one offered.
void FullDesktopQuantDashboard::showError(const QString &title, const QString &text)
{
    auto *body = new QLabel(text);
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    FullDesktopDialogOptions options;
    options.cancelLabel = std::nullopt;
    std::function<bool()> confirm = [] { return true; };
    // The dialog's task gives a value, so this small coroutine awaits it and drops the result. It
    // owns the task as a parameter, which keeps the dialog's task alive while it waits.
    startDetached(
        [](QCoro::Task<std::optional<bool>> dialog) -> QCoro::Task<void> { co_await std::move(dialog); }(
            showFullDesktopDialog<bool>(this, title, body, QStringLiteral("确定"), std::move(confirm), options)),
        QStringLiteral("a strategy operation's failure"));
}

} // namespace tavrin
