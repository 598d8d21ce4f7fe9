#pragma once

#include "app/modules/home/workbench/layout/dock_bounds.h"
#include "app/modules/home/workbench/layout/dock_node.h"
#include "app/modules/home/workbench/layout/dock_validation.h"
#include "app/modules/home/workbench/layout/floating_dock_window.h"
#include "app/modules/home/workbench/workspace/workspace_action_result.h"
#include "app/modules/home/workbench/workspace/workspace_definition.h"
#include "app/modules/home/workbench/workspace/workspace_state.h"
#include "app/utils/reactive/listener_list.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace tavrin {

// Owns the current state of one docking workspace and is the only way to
// change it. Every operation is one step: it builds a new panel map and a
// new tree, and a single commit normalises the tree against the docked
// panels, validates the whole state, numbers it with the next revision and
// publishes it. A refused or invalid step returns `ok` false and changes
// nothing. Used from the UI thread only.
class WorkspaceController {
public:
    // Throws ArgumentError "Duplicate panel instance ID: <id>" when the
    // definition repeats an instance id, and StateError "Invalid default
    // workspace: <reason>" when its default state fails validation.
    explicit WorkspaceController(WorkspaceDefinition definition);
    WorkspaceController(const WorkspaceController &) = delete;
    WorkspaceController &operator=(const WorkspaceController &) = delete;

    // The state a new controller starts with (revision 0), with the same
    // errors as the constructor for a faulty definition.
    static WorkspaceState defaultState(const WorkspaceDefinition &definition);

    const WorkspaceDefinition &definition() const noexcept { return definition_; }
    const WorkspaceState &state() const noexcept { return state_; }
    // Every committed state, delivered inside the commit after `state` has
    // been replaced and before the operation returns.
    const ListenerList<WorkspaceState> &changes() const noexcept { return changes_; }

    WorkspaceActionResult closePanel(const QString &instanceId);
    // A proposed layout must show the panel; without one the panel returns
    // to the place its restore point records.
    WorkspaceActionResult reopenPanel(const QString &instanceId, DockNodePtr proposedLayout = nullptr);
    WorkspaceActionResult dockPanel(const QString &instanceId, DockNodePtr proposedLayout = nullptr);
    WorkspaceActionResult undockPanel(const QString &instanceId, const DockBounds &bounds);
    WorkspaceActionResult updateFloatingWindow(const QString &instanceId, const FloatingDockWindow &window);
    WorkspaceActionResult updatePanelConfiguration(const QString &instanceId, const JsonObject &configuration);
    WorkspaceActionResult applyLayout(DockNodePtr tree);
    WorkspaceActionResult restoreDefault();
    WorkspaceActionResult restoreSnapshot(const WorkspaceState &snapshot);
    WorkspaceActionResult saveNamedLayout(const QString &name);

    // Closes `changes`; the controller must not be used afterwards.
    void dispose();

private:
    static WorkspaceState createDefaultState(const WorkspaceDefinition &definition);
    static DockValidation validateState(const WorkspaceState &state);
    // The same, with the docked instance ids already gathered by the caller.
    static DockValidation validateState(const WorkspaceState &state, const QSet<QString> &docked);

    WorkspaceActionResult commit(PanelStateMap panels, const DockNodePtr &tree,
                                 std::optional<QList<JsonObject>> namedLayouts = std::nullopt);
    static WorkspaceActionResult failure() { return {false}; }
    // The current panels with one entry replaced.
    PanelStateMap withPanel(PanelInstanceState panel) const;
    WorkspaceActionResult returnToTree(const PanelInstanceState &panel, PanelInstanceState docked,
                                       const DockNodePtr &proposedLayout);

    WorkspaceDefinition definition_;
    WorkspaceState state_;
    ListenerList<WorkspaceState> changes_;
};

} // namespace tavrin
