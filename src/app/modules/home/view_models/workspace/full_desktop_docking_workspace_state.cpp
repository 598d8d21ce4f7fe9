/*
 * Holds the state of one docking workspace and turns user gestures into changes of its controller.
 * A gesture is checked, a new tree or window is computed by the pure geometry and tree helpers,
 * and the controller's answer goes through apply(), which brings shared widths up to date,
 * notifies listeners and schedules a save. Edits start from the controller's full tree, while
 * drawing uses a copy pruned of the hidden panels. Loading has to come before the width
 * subscriptions, and the last save before the controller is disposed.
 */
#include "app/modules/home/view_models/workspace/full_desktop_docking_workspace_state.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/view_models/workspace/dock_tree_edits.h"
#include "app/modules/home/view_models/workspace/floating_geometry.h"
#include "app/modules/home/workbench/layout/dock_layout_engine.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/persistence/get_storage_workspace_store.h"
#include "app/modules/home/workbench/persistence/workspace_snapshot_codec.h"
#include "app/services/account/account_local_scope.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/storage/key_value_store.h"

#include <cmath>

namespace tavrin {

namespace {

// The one workspace whose panels are taken over from the legacy window list.
const QString kTradeWorkspaceId = QStringLiteral("tavrin-desk.trade");

// Both sides must be positive; with one missing the fallback replaces the pair, so the two sides
// are never mixed.
QSizeF sizeOr(const PanelSize &size, QSizeF fallback)
{
    if (size.width > 0 && size.height > 0)
        return {size.width, size.height};
    return fallback;
}

QSet<QString> toSet(const QStringList &list) { return QSet<QString>(list.begin(), list.end()); }

} // namespace

QString FullDesktopDockingWorkspaceState::sharedWidthKey() { return QStringLiteral("workbench.sharedDockedWidth"); }

// The trade workspace, for example, is stored under "workbench.tavrin-desk.trade".
QString FullDesktopDockingWorkspaceState::storageKey(const QString &workspaceId)
{
    return QStringLiteral("workbench.") + workspaceId;
}

FullDesktopDockingWorkspaceState::FullDesktopDockingWorkspaceState(DockingWorkspaceParameters parameters)
    : definition_(std::move(parameters.definition)), registry_(std::move(parameters.registry)),
      hidden_(toSet(parameters.hiddenPanelIds)), restoreDefaultWhenEmpty_(parameters.restoreDefaultWhenEmpty)
{
    // The order matters: bindWidthPreferences() ends by writing the shared widths into the
    // controller's panels, so the controller must exist and hold its restored state by then.
    loadWorkspace(parameters.store);
    bindWidthPreferences();
}

FullDesktopDockingWorkspaceState::~FullDesktopDockingWorkspaceState() { dispose(); }

void FullDesktopDockingWorkspaceState::loadWorkspace(const std::shared_ptr<WorkspaceStore> &given)
{
    controller_ = std::make_unique<WorkspaceController>(definition_);
    store_ = given ? given
                   : std::make_shared<GetStorageWorkspaceStore>(KeyValueStore::defaultContainer(),
                                                                AccountLocalScope::current().keyFunction());
    const JsonValue stored = store_->read(storageKey(definition_.id()));
    const QStringList typeIds = registry_.typeIds();
    const WorkspaceState decoded = WorkspaceSnapshotCodec::decode(stored, definition_, toSet(typeIds));
    const bool restored = controller_->restoreSnapshot(decoded).ok;
    // The default also replaces a snapshot that was restored without trouble but shows no panel,
    // if the workspace was set up that way. Otherwise an empty workspace stays empty.
    if (!restored || (restoreDefaultWhenEmpty_ && decoded.visiblePanelIds().isEmpty()))
        controller_->restoreDefault();
    // Runs only while nothing is stored under the current key, so a later start does not close
    // panels again by the old list.
    if (stored.isNull() && definition_.id() == kTradeWorkspaceId)
        migrateLegacyWindows();
    // saveNow() does nothing until this is set, so a half-loaded workspace can't overwrite the
    // stored one.
    loaded_ = true;
    const JsonValue *version = stored.isObject() ? stored.asObject().find(u"schemaVersion") : nullptr;
    // Data with a missing, non-numeric or different version is written back in the current form
    // after the save delay; version 2 is left as it is.
    const bool isVersion2 = version && version->isNumber() && version->asNumber().toDouble() == 2;
    if (!isVersion2)
        scheduleSave();
}

void FullDesktopDockingWorkspaceState::migrateLegacyWindows()
{
    const JsonValue legacy = store_->read(QString::fromLatin1(legacyKey));
    if (!legacy.isObject())
        return;
    const JsonValue *windows = legacy.asObject().find(u"windows");
    if (!windows || !windows->isArray())
        return;
    // The old list names the panels that were open. Docked panels not in it are closed, so an
    // empty array closes every docked panel, while a missing or malformed list returned above and
    // leaves the layout alone.
    QSet<QString> kept;
    for (const JsonValue &entry : windows->asArray()) {
        if (entry.isString())
            kept.insert(entry.asString());
    }
    for (const QString &id : controller_->state().dockedPanelIds()) {
        if (!kept.contains(id))
            controller_->closePanel(id);
    }
}

void FullDesktopDockingWorkspaceState::update(ContentRegistry registry, QStringList hiddenPanelIds)
{
    registry_ = std::move(registry);
    bindWidthPreferences();
    QSet<QString> next = toSet(hiddenPanelIds);
    // Compares with the old set, so it must run before hidden_ is replaced. A panel that has just
    // become hidden loses its recorded rectangle, which no longer matches anything drawn.
    for (const QString &id : next) {
        if (!hidden_.contains(id))
            panelRects_.remove(id);
    }
    hidden_ = std::move(next);
    if (isMounted())
        changes_.notify();
}

void FullDesktopDockingWorkspaceState::dispose()
{
    if (disposed_)
        return;
    // Subscriptions and timer go first, as their callbacks capture this object. saveNow() writes
    // at once whatever a cancelled timer still owed; it needs disposed_ to be false and the
    // controller alive, hence the flag and the controller's disposal come after it. A second call,
    // such as the destructor's, returns early.
    boundWidths_.clear();
    saveTimer_.cancel();
    saveNow();
    disposed_ = true;
    controller_->dispose();
}

DockNodePtr FullDesktopDockingWorkspaceState::visibleTree() const
{
    return DockTreeEdits::visibleNode(workspaceState().tree(), hidden_);
}

const PanelInstanceState *FullDesktopDockingWorkspaceState::panel(const QString &panelId) const
{
    return workspaceState().panels().find(panelId);
}

// The given content type wins; when it is empty the type comes from the workspace definition.
// Without a descriptor the instance id itself goes through the text lookup.
QString FullDesktopDockingWorkspaceState::panelTitleFor(const QString &instanceId, const QString &contentTypeId) const
{
    QString typeId = contentTypeId;
    if (typeId.isEmpty()) {
        const auto instances = definition_.instancesById();
        if (const PanelInstanceDefinition *instance = instances.find(instanceId))
            typeId = instance->contentTypeId;
    }
    const PanelContentDescriptor *descriptor = registry_[typeId];
    return fullDesktopText(descriptor ? descriptor->title : instanceId);
}

QString FullDesktopDockingWorkspaceState::panelTitle(const QString &instanceId) const
{
    const auto instances = definition_.instancesById();
    // An id unknown to the definition is returned as it is, without a text lookup.
    if (!instances.contains(instanceId))
        return instanceId;
    return panelTitleFor(instanceId, QString());
}

const PanelContentDescriptor *FullDesktopDockingWorkspaceState::descriptorOf(const QString &panelId) const
{
    const PanelInstanceState *instance = panel(panelId);
    return registry_[instance ? instance->contentTypeId() : QString()];
}

DockPanelMetrics FullDesktopDockingWorkspaceState::metrics(const QString &panelId) const
{
    DockPanelMetrics metrics;
    const PanelContentDescriptor *descriptor = descriptorOf(panelId);
    if (!descriptor)
        return metrics;
    metrics.minimum = sizeOr(descriptor->minimumSize, metrics.minimum);
    metrics.sharedWidth = descriptor->sharedWidth.get();
    // A configured width is read only for panels that take part in a shared width; for others a
    // stored value under that key has no effect.
    if (metrics.sharedWidth) {
        const JsonValue *configured = panel(panelId)->configuration().find(sharedWidthKey());
        if (configured && configured->isNumber())
            metrics.configuredWidth = configured->asNumber().toDouble();
    }
    return metrics;
}

DockMetricsLookup FullDesktopDockingWorkspaceState::metricsLookup() const
{
    // The lookup captures this object and reads the live state at each call, so it must not
    // outlive the workspace state.
    return [this](const QString &panelId) { return metrics(panelId); };
}

QSizeF FullDesktopDockingWorkspaceState::minimumSize(const QString &panelId) const
{
    return metrics(panelId).minimum;
}

QSizeF FullDesktopDockingWorkspaceState::defaultSize(const QString &panelId) const
{
    const PanelContentDescriptor *descriptor = descriptorOf(panelId);
    const QSizeF fallback(420, 320);
    return descriptor ? sizeOr(descriptor->defaultSize, fallback) : fallback;
}

void FullDesktopDockingWorkspaceState::setWorkspaceSize(const QSizeF &size)
{
    // Layout can report an empty size for a moment. Keeping the last usable one protects the
    // divisions that turn pixels into fractions.
    if (size.width() > 0 && size.height() > 0)
        workspaceSize_ = size;
}

WorkspaceActionResult FullDesktopDockingWorkspaceState::apply(WorkspaceActionResult result)
{
    // A refused action passes through with no notification and no save. After a successful one the
    // widths come first, so that listeners and the snapshot see a newly opened panel with its
    // shared width already set.
    if (result.ok && isMounted()) {
        updateWidthConfigurations();
        changes_.notify();
        scheduleSave();
    }
    return result;
}

WorkspaceActionResult
FullDesktopDockingWorkspaceState::replaceTree(const std::function<DockNodePtr(const DockNodePtr &)> &transform)
{
    if (!isMounted())
        return {};
    // The transform gets the full tree, hidden panels included, so an edit made while some are
    // hidden does not drop them from the layout.
    return apply(controller_->applyLayout(transform(workspaceState().tree())));
}

void FullDesktopDockingWorkspaceState::scheduleSave()
{
    saveTimer_ = Clock::current().singleShot(saveDelay, [this] { saveNow(); });
}

void FullDesktopDockingWorkspaceState::saveNow()
{
    if (!loaded_ || disposed_)
        return;
    // The write is detached: the caller does not wait for it and gets no result.
    startDetached(store_->write(storageKey(definition_.id()), workspaceState().toJson()),
                  QStringLiteral("workspace snapshot save"));
}

void FullDesktopDockingWorkspaceState::bindWidthPreferences()
{
    boundWidths_.clear();
    QList<const SharedPanelWidth *> seen;
    for (const PanelContentDescriptor &descriptor : registry_.descriptors()) {
        const SharedPanelWidth *width = descriptor.sharedWidth.get();
        // Several descriptors may point to the same width object. One subscription per object
        // means one sync for each change instead of one per descriptor.
        if (!width || seen.contains(width))
            continue;
        seen.append(width);
        boundWidths_.push_back(width->subscribe([this] { syncWidthPreferences(); }));
    }
    // Subscriptions report later changes only, so the present values are copied in once here.
    syncWidthPreferences();
}

void FullDesktopDockingWorkspaceState::syncWidthPreferences()
{
    // Stays silent when the configurations already match, so a width change that is already
    // recorded causes no extra notification or save.
    if (updateWidthConfigurations() && isMounted()) {
        changes_.notify();
        scheduleSave();
    }
}

bool FullDesktopDockingWorkspaceState::updateWidthConfigurations()
{
    if (disposed_)
        return false;
    bool changed = false;
    // Takes the ids as a list of its own, because updatePanelConfiguration() changes the panels
    // during the loop.
    const QStringList ids = workspaceState().panels().keys();
    for (const QString &id : ids) {
        const PanelContentDescriptor *descriptor = descriptorOf(id);
        if (!descriptor || !descriptor->sharedWidth)
            continue;
        const double width = descriptor->sharedWidth->width();
        JsonObject configuration = panel(id)->configuration();
        const JsonValue *current = configuration.find(sharedWidthKey());
        // Skipping equal widths lets apply() call this after each action without creating needless
        // updates.
        if (current && current->isNumber() && current->asNumber().toDouble() == width)
            continue;
        configuration.insert(sharedWidthKey(), JsonNumber::fromDouble(width));
        // The call stands left of || on purpose. The other way round, the first success would
        // short-circuit the rest and leave later panels with the old width.
        changed = controller_->updatePanelConfiguration(id, configuration).ok || changed;
    }
    return changed;
}

void FullDesktopDockingWorkspaceState::selectTab(const QString &tabGroupId, const QString &panelId)
{
    replaceTree([&](const DockNodePtr &tree) { return DockTreeEdits::selectTab(tree, tabGroupId, panelId); });
}

void FullDesktopDockingWorkspaceState::reorderTab(const QString &tabGroupId, const QString &panelId, qsizetype index)
{
    replaceTree(
        [&](const DockNodePtr &tree) { return DockTreeEdits::reorderTab(tree, tabGroupId, panelId, index); });
}

void FullDesktopDockingWorkspaceState::resizeSplit(const QString &splitId, double delta, double mainExtent)
{
    // The extent must be positive and the movement finite, otherwise a meaningless ratio could
    // reach the stored layout.
    if (!isMounted() || mainExtent <= 0 || !std::isfinite(delta))
        return;
    const SplitDockNode *split = DockTreeEdits::findSplit(workspaceState().tree(), splitId);
    if (!split)
        return;
    const auto ratio = DockSplitSizing::resizedRatio(*split, delta, mainExtent, metricsLookup());
    // No ratio means that the split can't be resized by this movement; the tree then stays as it
    // is.
    if (!ratio)
        return;
    const double next = *ratio;
    replaceTree([&](const DockNodePtr &tree) { return DockTreeEdits::updateSplit(tree, splitId, next); });
}

void FullDesktopDockingWorkspaceState::resizeSharedWidth(const SharedColumn &column, double width)
{
    if (!isMounted() || !std::isfinite(width) || !column.width)
        return;
    const PanelInstanceState *instance = panel(column.panelId);
    if (!instance)
        return;
    JsonObject configuration = instance->configuration();
    // The dragged panel is updated first, and a refusal by the controller stops here before the
    // shared preference changes. After the resize, updateWidthConfigurations() copies the width
    // the preference then reports to the other panels that use it.
    configuration.insert(sharedWidthKey(), JsonNumber::fromDouble(width));
    if (!controller_->updatePanelConfiguration(column.panelId, configuration).ok)
        return;
    column.width->resize(width);
    // Notifies and saves even if no other panel needed an update.
    apply({true});
}

void FullDesktopDockingWorkspaceState::dragSplitter(const QString &splitId, const QPointF &delta, double mainExtent)
{
    if (!isMounted())
        return;
    // The visible tree is made anew while panels are hidden: keep it for the split.
    const DockNodePtr tree = visibleTree();
    const SplitDockNode *split = DockTreeEdits::findSplit(tree, splitId);
    if (!split)
        return;
    const DockMetricsLookup lookup = metricsLookup();
    // Shared widths matter only across a horizontal split. If one side is a column of fixed width,
    // the drag changes that width in pixels, for all panels sharing it, and leaves the split's
    // ratio alone.
    if (split->axis() == DockAxis::horizontal) {
        const SplitExtents extents = DockSplitSizing::layout(*split, mainExtent, lookup);
        const auto resizeColumn = [&](const SharedColumn &column, double wanted) {
            const double maximum =
                DockSplitSizing::maximumSharedWidth(visibleTree(), column.panelId, workspaceSize_.width(), lookup);
            resizeSharedWidth(column, std::clamp(wanted, SharedPanelWidth::minimumWidth, maximum));
        };
        if (const auto first = DockSplitSizing::sharedColumn(split->first(), lookup); first && extents.firstFixed) {
            // Moving right by 20 widens a first column of 300 to 320. For a second column the sign
            // turns, since its left edge follows the pointer: 300 becomes 280.
            resizeColumn(*first, *extents.firstFixed + delta.x());
            return;
        }
        if (const auto second = DockSplitSizing::sharedColumn(split->second(), lookup);
            second && extents.secondFixed) {
            resizeColumn(*second, *extents.secondFixed - delta.x());
            return;
        }
    }
    // Reached for vertical splits and for horizontal ones without a fixed column. resizeSplit()
    // looks the id up again, this time in the full tree that it will rewrite.
    resizeSplit(splitId, split->axis() == DockAxis::horizontal ? delta.x() : delta.y(), mainExtent);
}

QList<FloatingDockWindow> FullDesktopDockingWorkspaceState::floating() const
{
    QList<FloatingDockWindow> windows;
    for (const auto &entry : workspaceState().panels()) {
        // Both conditions count: a panel in another lifecycle is not listed even if it still
        // carries a window.
        if (entry.value->lifecycle() == PanelLifecycle::internalFloating && entry.value->floatingWindow())
            windows.append(*entry.value->floatingWindow());
    }
    return windows;
}

QRectF FullDesktopDockingWorkspaceState::floatingRect(const FloatingDockWindow &window) const
{
    return FloatingGeometry::windowRect(window, workspaceSize_, minimumSize(window.panelId));
}

void FullDesktopDockingWorkspaceState::floatPanel(const QString &panelId, std::optional<QPointF> position,
                                                  std::optional<QSizeF> size)
{
    const PanelInstanceState *instance = panel(panelId);
    // A panel that already has a window keeps it; a new call does not move or resize it.
    if (!isMounted() || !instance || instance->floatingWindow())
        return;
    const QRectF rect =
        FloatingGeometry::floatRect(workspaceSize_, minimumSize(panelId), defaultSize(panelId), position, size);
    apply(controller_->undockPanel(panelId, FloatingGeometry::normalize(rect, workspaceSize_)));
}

void FullDesktopDockingWorkspaceState::resizeFloating(const QString &panelId, const QPointF &delta)
{
    const PanelInstanceState *instance = panel(panelId);
    // A maximised window is refused, because resized() builds a plain window and would drop the
    // maximised flag and the bounds to return to.
    if (!isMounted() || !instance || !instance->floatingWindow() || instance->floatingWindow()->maximized)
        return;
    if (!std::isfinite(delta.x()) || !std::isfinite(delta.y()))
        return;
    apply(controller_->updateFloatingWindow(
        panelId, FloatingGeometry::resized(*instance->floatingWindow(), delta, workspaceSize_, minimumSize(panelId))));
}

void FullDesktopDockingWorkspaceState::moveFloating(const QString &panelId, const QPointF &pointer)
{
    const PanelInstanceState *instance = panel(panelId);
    if (!isMounted() || !instance || !instance->floatingWindow())
        return;
    const FloatingDockWindow &window = *instance->floatingWindow();
    const QSizeF minimum = minimumSize(panelId);
    // Starts from the rectangle as drawn, already clamped to the present workspace, so a window
    // stored for a larger workspace does not jump by the difference.
    const QRectF moved = FloatingGeometry::movedTo(floatingRect(window), pointer, workspaceSize_, minimum);
    apply(controller_->updateFloatingWindow(
        panelId, window.copyWith({.bounds = FloatingGeometry::normalize(moved, workspaceSize_)})));
}

void FullDesktopDockingWorkspaceState::dockPanel(const QString &panelId, const std::optional<DropPreview> &target)
{
    const PanelInstanceState *instance = panel(panelId);
    if (!isMounted() || !instance)
        return;
    const PanelLifecycle lifecycle = instance->lifecycle();
    // Without a target the controller picks the place. A docked panel is left where it is.
    if (!target) {
        if (lifecycle == PanelLifecycle::internalFloating)
            apply(controller_->dockPanel(panelId));
        else if (lifecycle == PanelLifecycle::hidden)
            apply(controller_->reopenPanel(panelId));
        return;
    }
    // The panel is taken out before it is inserted, otherwise moving a docked panel would leave
    // its id in the tree twice.
    const DockNodePtr remaining = DockLayoutEngine::removePanel(workspaceState().tree(), panelId).tree;
    const DockNodePtr proposed = DockTreeEdits::insertAtDrop(remaining, panelId, *target);
    // The proposed tree is the same in each case, but a floating or hidden panel must also change
    // its lifecycle, so it goes through the matching controller action instead of a plain layout
    // change.
    if (lifecycle == PanelLifecycle::internalFloating)
        apply(controller_->dockPanel(panelId, proposed));
    else if (lifecycle == PanelLifecycle::hidden)
        apply(controller_->reopenPanel(panelId, proposed));
    else if (lifecycle == PanelLifecycle::docked)
        apply(controller_->applyLayout(proposed));
}

void FullDesktopDockingWorkspaceState::closePanel(const QString &panelId)
{
    if (isMounted())
        apply(controller_->closePanel(panelId));
}

void FullDesktopDockingWorkspaceState::restorePanel(const QString &panelId)
{
    if (isMounted())
        apply(controller_->reopenPanel(panelId));
}

void FullDesktopDockingWorkspaceState::restoreDefault()
{
    if (isMounted())
        apply(controller_->restoreDefault());
}

void FullDesktopDockingWorkspaceState::toggleMaximize(const QString &panelId)
{
    const PanelInstanceState *instance = panel(panelId);
    if (!isMounted() || !instance)
        return;
    // A docked panel is floated first and then maximised, in two applied steps. Its restore bounds
    // stay empty, which marks that the next toggle docks it again instead of shrinking it to a
    // window.
    if (instance->lifecycle() == PanelLifecycle::docked) {
        floatPanel(panelId, QPointF(0, 0), workspaceSize_);
        // Looked up again because floatPanel() changes the panel's state, and the controller may
        // have refused to float it.
        const PanelInstanceState *floated = panel(panelId);
        if (floated && floated->floatingWindow()) {
            apply(controller_->updateFloatingWindow(
                panelId, floated->floatingWindow()->copyWith({.maximized = true, .clearRestoreBounds = true})));
        }
        return;
    }
    if (!instance->floatingWindow() || instance->lifecycle() != PanelLifecycle::internalFloating)
        return;
    const FloatingDockWindow &window = *instance->floatingWindow();
    if (window.maximized) {
        if (!window.restoreBounds) {
            dockPanel(panelId);
            return;
        }
        apply(controller_->updateFloatingWindow(
            panelId, window.copyWith({.bounds = *window.restoreBounds, .maximized = false, .clearRestoreBounds = true})));
        return;
    }
    // Remembers the rectangle as drawn before maximising; the next toggle puts it back and clears
    // it.
    const DockBounds current = FloatingGeometry::normalize(floatingRect(window), workspaceSize_);
    apply(controller_->updateFloatingWindow(panelId, window.copyWith({.maximized = true, .restoreBounds = current})));
}

void FullDesktopDockingWorkspaceState::toggleFloating(const QString &panelId)
{
    const PanelInstanceState *instance = panel(panelId);
    // An unknown id ends up in floatPanel(), which ignores it.
    if (instance && instance->floatingWindow())
        dockPanel(panelId);
    else
        floatPanel(panelId);
}

void FullDesktopDockingWorkspaceState::savePreset(const QString &name)
{
    const QString trimmed = name.trimmed();
    // A name of nothing but spaces saves no layout.
    if (isMounted() && !trimmed.isEmpty())
        apply(controller_->saveNamedLayout(trimmed));
}

void FullDesktopDockingWorkspaceState::loadPreset(const JsonObject &preset)
{
    if (!isMounted())
        return;
    const QStringList typeIds = registry_.typeIds();
    const WorkspaceState decoded = WorkspaceSnapshotCodec::decode(preset, definition_, toSet(typeIds));
    // The restored snapshot replaces the whole state, including the list of named layouts. The
    // current list is put in, so loading one preset does not lose the others.
    const WorkspaceState withPresets(decoded.tree(), decoded.panels(), decoded.workspaceId(),
                                     workspaceState().namedLayouts(), decoded.revision());
    apply(controller_->restoreSnapshot(withPresets));
}

QSet<QString> FullDesktopDockingWorkspaceState::openPanels() const { return toSet(workspaceState().visiblePanelIds()); }

QList<JsonObject> FullDesktopDockingWorkspaceState::savedLayouts() const { return workspaceState().namedLayouts(); }

QStringList FullDesktopDockingWorkspaceState::closedPanelIds() const
{
    const QSet<QString> open = openPanels();
    QStringList closed;
    // Follows the definition's order, so the list stays stable whatever order the panels were
    // closed in.
    for (const QString &id : definition_.panelInstanceIds()) {
        if (!open.contains(id))
            closed.append(id);
    }
    return closed;
}

} // namespace tavrin
