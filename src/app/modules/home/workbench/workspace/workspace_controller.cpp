/*
 * Turns each request on a workspace into a complete candidate state and replaces the current state
 * only when that candidate passes validation. The panel operations first check the panel's
 * lifecycle, then prepare a changed copy of the panel map and a tree, and hand both to `commit`,
 * which normalises, validates, stores and notifies in that order. A panel's lifecycle and its
 * presence in the tree record the same fact twice, so an operation that docks or removes a panel
 * has to supply both. Construction takes another path: it validates the default state directly and
 * throws instead of returning a failure.
 */
#include "app/modules/home/workbench/workspace/workspace_controller.h"

#include "app/modules/home/workbench/layout/dock_layout_engine.h"
#include "app/modules/home/workbench/workspace/panel_reinsertion.h"
#include "app/utils/errors/exceptions.h"

#include <QSet>

#include <cmath>

namespace tavrin {

namespace {

QSet<QString> keysOf(const PanelStateMap &panels)
{
    QSet<QString> keys;
    keys.reserve(panels.size());
    for (const auto &entry : panels)
        keys.insert(entry.key);
    return keys;
}

// Reads the ids from the values and not from the keys, because `commit` calls this before the two
// have been compared.
QSet<QString> dockedIdsOf(const PanelStateMap &panels)
{
    QSet<QString> ids;
    ids.reserve(panels.size());
    for (const auto &entry : panels) {
        if (entry.value->lifecycle() == PanelLifecycle::docked)
            ids.insert(entry.value->instanceId());
    }
    return ids;
}

// What a floating window must hold to be committed: a place that the
// snapshot can store and read back.
bool isAcceptableWindow(const QString &instanceId, const FloatingDockWindow &window)
{
    if (window.panelId != instanceId || !std::isfinite(window.left) || !std::isfinite(window.top))
        return false;
    // The finite test is needed beside the sign test: a NaN width compares false with `<= 0` and
    // would pass. A width or height of 0 is refused, while left and top may be negative.
    if (!std::isfinite(window.width) || !std::isfinite(window.height) || window.width <= 0 || window.height <= 0)
        return false;
    return !window.restoreBounds || window.restoreBounds->isFinite();
}

} // namespace

// `state_` is built from the stored member, as the parameter has been moved from by then. This
// relies on `definition_` being declared before `state_` in the class, since members are
// initialised in declaration order.
WorkspaceController::WorkspaceController(WorkspaceDefinition definition)
    : definition_(std::move(definition)), state_(defaultState(definition_))
{
}

WorkspaceState WorkspaceController::defaultState(const WorkspaceDefinition &definition)
{
    WorkspaceState state = createDefaultState(definition);
    // This state does not pass through `commit`, so it has to be validated here.
    const DockValidation validation = validateState(state);
    if (!validation.valid)
        throw StateError(QStringLiteral("Invalid default workspace: ") + validation.message.value_or(QString()));
    return state;
}

// Builds the state without validating it; `defaultState` and `commit` do that for their callers.
// With panels a, b and c and a default tree that shows a and b, c starts hidden but stays in the
// registry, so `reopenPanel` can bring it in later.
WorkspaceState WorkspaceController::createDefaultState(const WorkspaceDefinition &definition)
{
    QSet<QString> ids;
    ids.reserve(definition.panels().size());
    for (const PanelInstanceDefinition &panel : definition.panels()) {
        // Has to be caught before the map is filled, where a second entry with the same key would
        // replace the first unnoticed.
        if (ids.contains(panel.instanceId))
            throw ArgumentError(QStringLiteral("Duplicate panel instance ID: ") + panel.instanceId);
        ids.insert(panel.instanceId);
    }
    DockNodePtr tree = DockLayoutEngine::normalize(definition.defaultLayout(), ids);
    // Taken from the normalised tree, so that the lifecycles below follow what the tree really
    // shows.
    const QStringList shown = DockLayoutEngine::panelIds(tree);
    const QSet<QString> docked(shown.begin(), shown.end());

    PanelStateMap panels;
    panels.reserve(definition.panels().size());
    for (const PanelInstanceDefinition &panel : definition.panels()) {
        const PanelLifecycle lifecycle = docked.contains(panel.instanceId) ? PanelLifecycle::docked
                                                                           : PanelLifecycle::hidden;
        panels.insert(panel.instanceId,
                      PanelInstanceState(panel.instanceId, panel.contentTypeId, lifecycle, panel.configuration));
    }
    return WorkspaceState(std::move(tree), std::move(panels), definition.id());
}

DockValidation WorkspaceController::validateState(const WorkspaceState &state)
{
    return validateState(state, dockedIdsOf(state.panels()));
}

// The checks go from the registry to the tree and then to the windows, and the first fault ends
// them with its message. `docked` must be gathered from the same panels as `state` holds, or the
// comparison with the tree means nothing.
DockValidation WorkspaceController::validateState(const WorkspaceState &state, const QSet<QString> &docked)
{
    for (const auto &entry : state.panels()) {
        // The tree is checked against the keys, but the docked set holds instance ids, so both
        // must be equal before the later checks can be relied on.
        if (entry.key != entry.value->instanceId())
            return DockValidation::failure(QStringLiteral("Panel registry key mismatch."));
    }
    const DockValidation tree = DockLayoutEngine::validate(state.tree(), keysOf(state.panels()));
    if (!tree.valid)
        return tree;

    const QStringList shown = DockLayoutEngine::panelIds(state.tree());
    // With equal counts and no id shown twice, finding each shown id in the set proves that both
    // hold the same panels. Docked {a, b} against shown [a] fails on the count, and against [a, c]
    // it fails at c.
    bool matches = docked.size() == shown.size();
    for (qsizetype i = 0; matches && i < shown.size(); ++i)
        matches = docked.contains(shown.at(i));
    if (!matches)
        return DockValidation::failure(QStringLiteral("Docked panel lifecycle does not match layout tree."));

    for (const auto &entry : state.panels()) {
        const PanelInstanceState &panel = *entry.value;
        const auto &window = panel.floatingWindow();
        if (panel.lifecycle() == PanelLifecycle::internalFloating
            && (!window || window->panelId != panel.instanceId()))
            return DockValidation::failure(QStringLiteral("Floating panel has no bounds: ") + panel.instanceId());
        if (panel.lifecycle() == PanelLifecycle::nativeWindow
            && (!panel.nativeWindowId() || panel.nativeWindowId()->isEmpty()))
            return DockValidation::failure(QStringLiteral("Native panel has no host ID: ") + panel.instanceId());
        // In the other lifecycles a window is optional, but one that is present must still name
        // its own panel.
        if (window && window->panelId != panel.instanceId())
            return DockValidation::failure(QStringLiteral("Floating bounds reference another panel: ")
                                           + panel.instanceId());
    }
    return DockValidation::success();
}

WorkspaceActionResult WorkspaceController::commit(PanelStateMap panels, const DockNodePtr &tree,
                                                  std::optional<QList<JsonObject>> namedLayouts)
{
    // Gathered before `panels` is moved into `next`; the same set then serves both normalising and
    // validating.
    const QSet<QString> docked = dockedIdsOf(panels);
    DockNodePtr normalized = DockLayoutEngine::normalize(tree, docked);
    // Absent `namedLayouts` keep the saved ones, while a present but empty list removes them all.
    // The revision counts on from the current state, whatever is being committed: at revision 7,
    // restoring a snapshot of revision 3 gives revision 8.
    WorkspaceState next(std::move(normalized), std::move(panels), state_.workspaceId(),
                        namedLayouts ? std::move(*namedLayouts) : state_.namedLayouts(), state_.revision() + 1);
    if (!validateState(next, docked).valid)
        return failure();
    // Replaces the map that the operations' `panel` pointers point into, so they must not be used
    // once a commit has succeeded.
    state_ = std::move(next);
    // Comes after the assignment, so a listener that reads `state()` finds the same state it is
    // handed.
    changes_.notify(state_);
    return {true};
}

PanelStateMap WorkspaceController::withPanel(PanelInstanceState panel) const
{
    PanelStateMap panels = state_.panels();
    // Copied out in its own step, because the order in which the arguments of one call are
    // evaluated is not fixed and the move could empty the id first.
    QString key = panel.instanceId();
    panels.insert(std::move(key), std::move(panel));
    return panels;
}

WorkspaceActionResult WorkspaceController::closePanel(const QString &instanceId)
{
    const PanelInstanceState *panel = state_.panels().find(instanceId);
    // Docked, internally floating and native-window panels can be closed; closing a hidden one
    // again is a failure, not a silent success.
    if (!panel || panel->lifecycle() == PanelLifecycle::disposed || panel->lifecycle() == PanelLifecycle::hidden)
        return failure();
    DockRemoval removal = DockLayoutEngine::removePanel(state_.tree(), instanceId);
    PanelInstanceState closed = panel->copyWith({
        .lifecycle = PanelLifecycle::hidden,
        .restorePoint = std::move(removal.restorePoint),
        .clearNativeWindowId = true,
    });
    // Only the restore point was moved out of `removal`, so its tree is still intact here.
    return commit(withPanel(std::move(closed)), removal.tree);
}

// Needs the panel both as it was and as it will be: `docked` has its restore point cleared, so the
// old place must be read from `panel`. A proposed tree is used instead of reinsertion, and the
// restore point then plays no part.
WorkspaceActionResult WorkspaceController::returnToTree(const PanelInstanceState &panel, PanelInstanceState docked,
                                                        const DockNodePtr &proposedLayout)
{
    DockNodePtr tree = proposedLayout
        ? proposedLayout
        : PanelReinsertion::restoreOrInsert(state_.tree(), panel.instanceId(), panel.restorePoint());
    return commit(withPanel(std::move(docked)), tree);
}

WorkspaceActionResult WorkspaceController::reopenPanel(const QString &instanceId, DockNodePtr proposedLayout)
{
    const PanelInstanceState *panel = state_.panels().find(instanceId);
    if (!panel || panel->lifecycle() != PanelLifecycle::hidden)
        return failure();
    PanelInstanceState docked = panel->copyWith({
        .lifecycle = PanelLifecycle::docked,
        .clearRestorePoint = true,
        .clearFloatingWindow = true,
        .clearNativeWindowId = true,
    });
    return returnToTree(*panel, std::move(docked), proposedLayout);
}

// Accepts internally floating panels only. A native-window panel is refused here and, not being
// hidden, by `reopenPanel` too, so it has to be closed before it can be reopened in the tree.
WorkspaceActionResult WorkspaceController::dockPanel(const QString &instanceId, DockNodePtr proposedLayout)
{
    const PanelInstanceState *panel = state_.panels().find(instanceId);
    if (!panel || panel->lifecycle() != PanelLifecycle::internalFloating)
        return failure();
    PanelInstanceState docked = panel->copyWith({
        .lifecycle = PanelLifecycle::docked,
        .clearRestorePoint = true,
        .clearFloatingWindow = true,
    });
    return returnToTree(*panel, std::move(docked), proposedLayout);
}

WorkspaceActionResult WorkspaceController::undockPanel(const QString &instanceId, const DockBounds &bounds)
{
    const PanelInstanceState *panel = state_.panels().find(instanceId);
    if (!panel || panel->lifecycle() != PanelLifecycle::docked)
        return failure();
    // Bounds that the snapshot could not carry or read back would lose the
    // floating panel, and with it the stored workspace, at the next start.
    if (!bounds.isReadable())
        return failure();
    // The place is recorded as the panel leaves the tree; `dockPanel` later uses it when no layout
    // is proposed.
    DockRemoval removal = DockLayoutEngine::removePanel(state_.tree(), instanceId);
    PanelInstanceState floating = panel->copyWith({
        .lifecycle = PanelLifecycle::internalFloating,
        .restorePoint = std::move(removal.restorePoint),
        .floatingWindow = FloatingDockWindow{instanceId, bounds.left, bounds.top, bounds.width, bounds.height},
    });
    return commit(withPanel(std::move(floating)), removal.tree);
}

// Each accepted call is a full commit, so the revision rises and listeners run even when the
// window has not changed.
WorkspaceActionResult WorkspaceController::updateFloatingWindow(const QString &instanceId,
                                                                const FloatingDockWindow &window)
{
    const PanelInstanceState *panel = state_.panels().find(instanceId);
    if (!panel || panel->lifecycle() != PanelLifecycle::internalFloating || !isAcceptableWindow(instanceId, window))
        return failure();
    return commit(withPanel(panel->copyWith({.floatingWindow = window})), state_.tree());
}

WorkspaceActionResult WorkspaceController::updatePanelConfiguration(const QString &instanceId,
                                                                    const JsonObject &configuration)
{
    const PanelInstanceState *panel = state_.panels().find(instanceId);
    // Hidden panels can be configured too; disposed is the one lifecycle refused.
    if (!panel || panel->lifecycle() == PanelLifecycle::disposed)
        return failure();
    return commit(withPanel(panel->copyWith({.configuration = configuration})), state_.tree());
}

// Lifecycles stay as they are, so a tree can rearrange the docked panels but not open or close
// one. With a and b docked, a tree that still shows only a after normalising is refused.
WorkspaceActionResult WorkspaceController::applyLayout(DockNodePtr tree)
{
    return commit(state_.panels(), tree);
}

// Rebuilds the default from the definition and leaves validation to `commit`. No named layouts are
// passed, so the user's saved ones survive the reset.
WorkspaceActionResult WorkspaceController::restoreDefault()
{
    WorkspaceState defaults = createDefaultState(definition_);
    return commit(defaults.panels(), defaults.tree());
}

WorkspaceActionResult WorkspaceController::restoreSnapshot(const WorkspaceState &snapshot)
{
    // `commit` writes the current workspace id into the new state, so without this check another
    // workspace's snapshot would be adopted under the wrong id.
    if (snapshot.workspaceId() != state_.workspaceId())
        return failure();
    return commit(snapshot.panels(), snapshot.tree(), snapshot.namedLayouts());
}

WorkspaceActionResult WorkspaceController::saveNamedLayout(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return failure();
    JsonObject layout;
    layout.append(QStringLiteral("name"), trimmed);
    // The copy carries the revision from before this commit: saving at revision 4 stores 4 in the
    // layout, while the new state becomes 5.
    for (const JsonMember &member : state_.toJson()) {
        // Leaving out the saved layouts keeps them from nesting; otherwise each save would contain
        // all the earlier ones and the document would swell.
        if (member.key != QLatin1String("presets"))
            layout.append(member.key, member.value);
    }
    const JsonValue nameValue(trimmed);
    QList<JsonObject> layouts;
    for (const JsonObject &saved : state_.namedLayouts()) {
        // A layout of the same name is dropped and the new one goes to the end: saving "A" over
        // [A, B] gives [B, A]. As the name is trimmed, " A " replaces "A" as well.
        if (saved.value(u"name") != nameValue)
            layouts.append(saved);
    }
    layouts.append(std::move(layout));
    return commit(state_.panels(), state_.tree(), std::move(layouts));
}

void WorkspaceController::dispose()
{
    changes_.close();
}

} // namespace tavrin
