/*
 * Assembles the state from its parts and writes it out as the snapshot document. Tree and panels
 * are taken as given, with no check that they agree; the controller does that before a state
 * becomes current. The id lists are worked out from the panels' lifecycles on each call and not
 * from the tree.
 */
#include "app/modules/home/workbench/workspace/workspace_state.h"

namespace tavrin {

QString WorkspaceState::workbenchBuild()
{
    return QStringLiteral("tavrin-desk-workbench-core-2026.11.06.01");
}

WorkspaceState::WorkspaceState(DockNodePtr tree, PanelStateMap panels, QString workspaceId,
                               QList<JsonObject> namedLayouts, qint64 revision)
    : tree_(std::move(tree)),
      panels_(std::move(panels)),
      workspaceId_(std::move(workspaceId)),
      namedLayouts_(std::move(namedLayouts)),
      revision_(revision)
{
}

// A repeated instance id is not reported; the later state takes the entry.
PanelStateMap WorkspaceState::panelMap(const QList<PanelInstanceState> &panels)
{
    PanelStateMap map;
    map.reserve(panels.size());
    for (const PanelInstanceState &panel : panels)
        map.insert(panel.instanceId(), panel);
    return map;
}

QStringList WorkspaceState::dockedPanelIds() const
{
    QStringList ids;
    for (const auto &entry : panels_) {
        if (entry.value->lifecycle() == PanelLifecycle::docked)
            ids.append(entry.key);
    }
    return ids;
}

// Floating and native-window panels count although the tree does not show them; hidden and
// disposed ones do not.
QStringList WorkspaceState::visiblePanelIds() const
{
    QStringList ids;
    for (const auto &entry : panels_) {
        const PanelLifecycle lifecycle = entry.value->lifecycle();
        if (lifecycle == PanelLifecycle::docked || lifecycle == PanelLifecycle::internalFloating
            || lifecycle == PanelLifecycle::nativeWindow)
            ids.append(entry.key);
    }
    return ids;
}

JsonObject WorkspaceState::toJson() const
{
    JsonArray panels;
    panels.reserve(panels_.size());
    for (const auto &entry : panels_)
        panels.append(entry.value->toJson());
    JsonArray presets;
    presets.reserve(namedLayouts_.size());
    for (const JsonObject &layout : namedLayouts_)
        presets.append(layout);

    JsonObject document;
    // Matches the seven members appended below.
    document.reserve(7);
    document.append(QStringLiteral("schemaVersion"), 2);
    document.append(QStringLiteral("workbenchBuild"), workbenchBuild());
    document.append(QStringLiteral("workspaceId"), workspaceId_);
    document.append(QStringLiteral("revision"), revision_);
    // The member is written even without a tree, so the document has the same members either way.
    document.append(QStringLiteral("tree"), tree_ ? JsonValue(tree_->toJson()) : JsonValue());
    document.append(QStringLiteral("panels"), std::move(panels));
    // `WorkspaceController::saveNamedLayout` leaves this member out by its key, so the two strings
    // must stay the same.
    document.append(QStringLiteral("presets"), std::move(presets));
    return document;
}

} // namespace tavrin
