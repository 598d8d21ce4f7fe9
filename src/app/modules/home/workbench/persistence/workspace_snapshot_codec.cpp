/*
 * Turns a stored snapshot into a workspace state that fits the current definition, or falls back
 * to the default state. decode() chooses a reader by the numeric schema version: decodeV2() reads
 * one item per panel and adds panels that the definition has gained, while decodeV1() works out
 * each panel's lifecycle from the tree and the floating and open lists. Both finish with
 * validate(), which requires the docked panels and the tree to agree. A state that fails there is
 * replaced by the defaults as a whole, not repaired.
 */
#include "app/modules/home/workbench/persistence/workspace_snapshot_codec.h"

#include "app/modules/home/workbench/layout/dock_layout_engine.h"
#include "app/modules/home/workbench/layout/dock_node_id.h"
#include "app/modules/home/workbench/layout/json_fields.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/persistence/introduced_panel_merge.h"
#include "app/modules/home/workbench/workspace/workspace_controller.h"

#include <QHash>

namespace tavrin {

namespace {

QSet<QString> idSet(const QStringList &ids)
{
    return QSet<QString>(ids.begin(), ids.end());
}

// Reads an array of floating window objects for the version 1 document:
// entries of panels the definition lacks or the tree shows are skipped.
template <typename Accept>
void readFloatingEntries(const JsonValue *value, const OrderedMap<PanelInstanceDefinition> &instances,
                         const DockNodePtr &tree, const Accept &accept)
{
    if (!value || !value->isArray())
        return;
    for (const JsonValue &item : value->asArray()) {
        auto window = FloatingDockWindow::fromJson(item);
        if (!window || !instances.contains(window->panelId) || DockLayoutEngine::contains(tree, window->panelId))
            continue;
        // Repeated entries for a panel all reach the callback, so each caller decides whether the
        // first or the last one counts.
        accept(std::move(*window));
    }
}

} // namespace

WorkspaceState WorkspaceSnapshotCodec::decode(const JsonValue &stored, const WorkspaceDefinition &definition,
                                              const QSet<QString> &registeredTypeIds)
{
    WorkspaceState defaults = WorkspaceController::defaultState(definition);
    if (!stored.isObject())
        return defaults;
    const JsonObject &object = stored.asObject();
    const JsonValue *schemaVersion = object.find(u"schemaVersion");
    if (JsonFields::numberEquals(schemaVersion, 1))
        return decodeV1(object, definition, defaults);
    if (JsonFields::numberEquals(schemaVersion, 2))
        return decodeV2(object, definition, defaults, registeredTypeIds);
    // A missing or unknown version is not guessed at, even if the fields look familiar.
    return defaults;
}

WorkspaceState WorkspaceSnapshotCodec::decodeV2(const JsonObject &stored, const WorkspaceDefinition &definition,
                                                const WorkspaceState &defaults,
                                                const QSet<QString> &registeredTypeIds)
{
    const JsonValue *panelItems = stored.find(u"panels");
    // The id check keeps a layout saved for another workspace from being applied to this one.
    if (JsonFields::string(stored.find(u"workspaceId")) != definition.id() || !panelItems || !panelItems->isArray())
        return defaults;

    const OrderedMap<PanelInstanceDefinition> instances = definition.instancesById();
    PanelStateMap panels;
    panels.reserve(panelItems->asArray().size() + instances.size());
    for (const JsonValue &item : panelItems->asArray()) {
        auto panel = PanelInstanceState::fromJson(item);
        // One bad item rejects the whole snapshot: an unreadable panel, a repeated instance id, or
        // a content type that is not registered.
        if (!panel || panels.contains(panel->instanceId()) || !registeredTypeIds.contains(panel->contentTypeId()))
            return defaults;
        // An instance that the definition does not declare is accepted if its type is registered,
        // but a declared one must still have its declared type.
        const PanelInstanceDefinition *declared = instances.find(panel->instanceId());
        if (declared && declared->contentTypeId != panel->contentTypeId())
            return defaults;
        // The id is copied beforehand because the same insert call moves the panel, and the order
        // in which arguments are evaluated is not fixed.
        QString key = panel->instanceId();
        panels.insert(std::move(key), std::move(*panel));
    }

    QSet<QString> introduced;
    // Declared panels that the snapshot lacks start hidden; the merge further down docks those it
    // finds a place for.
    for (const auto &entry : instances) {
        if (panels.contains(entry.key))
            continue;
        introduced.insert(entry.key);
        const PanelInstanceDefinition &declared = *entry.value;
        panels.insert(entry.key, PanelInstanceState(declared.instanceId, declared.contentTypeId, PanelLifecycle::hidden,
                                                    declared.configuration));
    }
    const QSet<QString> allIds = idSet(panels.keys());

    DockNodePtr tree;
    const JsonValue *treeValue = stored.find(u"tree");
    // An absent or null tree is a valid layout with nothing docked, while one that is present but
    // unreadable rejects the snapshot.
    if (treeValue && !treeValue->isNull()) {
        tree = DockNode::fromJson(*treeValue);
        if (!tree)
            return defaults;
    }
    tree = DockLayoutEngine::normalize(tree, allIds);

    // With an empty tree no merge is tried, so the introduced panels stay hidden and the workspace
    // stays empty.
    if (!introduced.isEmpty() && tree) {
        if (DockNodePtr defaultTree = definition.defaultLayout()) {
            tree = IntroducedPanelMerge::merge(defaultTree, tree, idSet(DockLayoutEngine::panelIds(tree)), introduced);
            for (const QString &id : introduced) {
                // Every introduced id was inserted into the map above, so the lookup cannot come
                // back null here.
                const PanelInstanceState &panel = *panels.find(id);
                if (DockLayoutEngine::contains(tree, id)) {
                    // The lifecycle has to follow the merged tree, or validate() would turn the
                    // whole snapshot down.
                    panels.insert(id, panel.copyWith({.lifecycle = PanelLifecycle::docked}));
                } else if (auto point = DockLayoutEngine::removePanel(defaults.tree(), id).restorePoint) {
                    // Left out of a kept layout: showing it later brings it
                    // back next to where the default layout has it.
                    panels.insert(id, panel.copyWith({.restorePoint = std::move(point)}));
                }
            }
            tree = DockLayoutEngine::normalize(tree, allIds);
        }
    }

    WorkspaceState state(std::move(tree), std::move(panels), definition.id(), readPresets(stored.find(u"presets")),
                         JsonFields::integer(stored.find(u"revision")).value_or(0));
    return validate(state).valid ? state : defaults;
}

// This format is read without panel items, so states are made only for the declared panels, with
// their declared type and configuration. Unlike version 2, it needs a readable tree. A panel in
// the tree ignores its floating entries, and one that is neither docked nor floating ends up
// hidden.
WorkspaceState WorkspaceSnapshotCodec::decodeV1(const JsonObject &stored, const WorkspaceDefinition &definition,
                                                const WorkspaceState &defaults)
{
    const JsonValue *treeValue = stored.find(u"tree");
    DockNodePtr tree = treeValue ? DockNode::fromJson(*treeValue) : nullptr;
    if (!tree)
        return defaults;
    const OrderedMap<PanelInstanceDefinition> instances = definition.instancesById();
    // This has to precede the floating lists, which skip the panels that the tree shows. The
    // result may be empty, which the code below allows for.
    tree = DockLayoutEngine::normalize(tree, idSet(instances.keys()));

    // The first floating entry of a panel counts.
    QHash<QString, FloatingDockWindow> floating;
    readFloatingEntries(stored.find(u"floating"), instances, tree, [&](FloatingDockWindow window) {
        if (!floating.contains(window.panelId))
            floating.insert(window.panelId, std::move(window));
    });
    // The last closed floating entry counts: the panel's last floating place.
    QHash<QString, FloatingDockWindow> closedFloating;
    readFloatingEntries(stored.find(u"closedFloating"), instances, tree, [&](FloatingDockWindow window) {
        if (!floating.contains(window.panelId))
            closedFloating.insert(window.panelId, std::move(window));
    });

    QStringList openPanels;
    const JsonValue *openValue = stored.find(u"openPanels");
    // An empty array is a real answer and adds nothing; only a missing or mistyped one makes the
    // tree's own panels count as open.
    if (openValue && openValue->isArray()) {
        for (const QString &id : JsonFields::strings(openValue)) {
            if (instances.contains(id) && !openPanels.contains(id))
                openPanels.append(id);
        }
    } else {
        openPanels = DockLayoutEngine::panelIds(tree);
    }
    // An open panel with no place is docked after the existing layout, which keeps 0.78 of the
    // width. Each further one wraps the result again: with two, the first ends at 0.22 * 0.78 =
    // 0.1716 and the second at 0.22. If the tree is empty, the first becomes the whole tree.
    for (const QString &id : openPanels) {
        if (DockLayoutEngine::contains(tree, id) || floating.contains(id))
            continue;
        auto leaf = std::make_shared<PanelDockNode>(id);
        if (!tree)
            tree = std::move(leaf);
        else
            tree = std::make_shared<SplitDockNode>(createDockNodeId(), DockAxis::horizontal, 0.78, tree, std::move(leaf));
    }
    // With nothing docked, floating or open the result would be a blank workspace, so the default
    // layout is used.
    if (!tree && floating.isEmpty() && openPanels.isEmpty())
        return defaults;

    QHash<QString, DockRestorePoint> restorePoints;
    const JsonValue *pointsValue = stored.find(u"restorePoints");
    if (pointsValue && pointsValue->isObject()) {
        for (const JsonMember &member : pointsValue->asObject()) {
            if (!instances.contains(member.key))
                continue;
            // An unreadable restore point is dropped by itself and does not reject the snapshot.
            if (auto point = DockRestorePoint::fromJson(member.value))
                restorePoints.insert(member.key, std::move(*point));
        }
    }

    // Collected after the open panels were added to the tree, so that those count as docked as
    // well.
    const QSet<QString> docked = idSet(DockLayoutEngine::panelIds(tree));
    PanelStateMap panels;
    panels.reserve(instances.size());
    for (const auto &entry : instances) {
        const PanelInstanceDefinition &declared = *entry.value;
        const QString &id = entry.key;
        PanelLifecycle lifecycle = PanelLifecycle::hidden;
        if (docked.contains(id))
            lifecycle = PanelLifecycle::docked;
        else if (floating.contains(id))
            lifecycle = PanelLifecycle::internalFloating;
        std::optional<FloatingDockWindow> window;
        // A panel that is not floating may still carry its last closed window, which keeps the
        // place; validate() asks for a window only when the panel floats.
        if (floating.contains(id))
            window = floating.value(id);
        else if (closedFloating.contains(id))
            window = closedFloating.value(id);
        std::optional<DockRestorePoint> point;
        if (restorePoints.contains(id))
            point = restorePoints.value(id);
        panels.insert(id, PanelInstanceState(id, declared.contentTypeId, lifecycle, declared.configuration,
                                             std::move(point), std::move(window)));
    }

    WorkspaceState state(std::move(tree), std::move(panels), definition.id(), readPresets(stored.find(u"presets")));
    return validate(state).valid ? state : defaults;
}

// Returns the first failure found, going from the tree itself to its agreement with the panel
// states and then to each panel's own data.
DockValidation WorkspaceSnapshotCodec::validate(const WorkspaceState &state)
{
    const DockValidation tree = DockLayoutEngine::validate(state.tree(), idSet(state.panels().keys()));
    if (!tree.valid)
        return tree;
    // Comparing sets ignores order and catches both mismatches: a docked panel missing from the
    // tree, and a panel in the tree with another lifecycle.
    if (idSet(state.dockedPanelIds()) != idSet(DockLayoutEngine::panelIds(state.tree())))
        return DockValidation::failure(QStringLiteral("Docked panel lifecycle does not match layout tree."));
    for (const auto &entry : state.panels()) {
        const PanelInstanceState &panel = *entry.value;
        // Having a window is not enough: it must also name the panel that carries it.
        if (panel.lifecycle() == PanelLifecycle::internalFloating
            && (!panel.floatingWindow() || panel.floatingWindow()->panelId != panel.instanceId()))
            return DockValidation::failure(QStringLiteral("Missing floating bounds for ") + panel.instanceId()
                                           + QLatin1Char('.'));
        // An empty window id counts as missing.
        if (panel.lifecycle() == PanelLifecycle::nativeWindow
            && (!panel.nativeWindowId() || panel.nativeWindowId()->isEmpty()))
            return DockValidation::failure(QStringLiteral("Missing native host for ") + panel.instanceId()
                                           + QLatin1Char('.'));
    }
    return DockValidation::success();
}

// Lenient where the panel list is strict: an item that is not an object is skipped, and a missing
// or mistyped array gives an empty list, so damaged presets do not cost the user the layout.
QList<JsonObject> WorkspaceSnapshotCodec::readPresets(const JsonValue *value)
{
    QList<JsonObject> presets;
    if (!value || !value->isArray())
        return presets;
    for (const JsonValue &item : value->asArray()) {
        if (item.isObject())
            presets.append(item.asObject());
    }
    return presets;
}

} // namespace tavrin
