#pragma once

#include "app/modules/home/workbench/layout/dock_node.h"
#include "app/modules/home/workbench/workspace/ordered_map.h"
#include "app/modules/home/workbench/workspace/panel_instance_state.h"
#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tavrin {

// Panel instance states by instance id, in panel order. The key of each
// entry is meant to equal its value's instance id; the controller checks it.
using PanelStateMap = OrderedMap<PanelInstanceState>;

// One immutable moment of a docking workspace: the dock tree, every panel
// instance, the named layouts the user saved and the revision.
class WorkspaceState {
public:
    // The build tag written into every snapshot.
    static QString workbenchBuild();

    WorkspaceState(DockNodePtr tree, PanelStateMap panels, QString workspaceId, QList<JsonObject> namedLayouts = {},
                   qint64 revision = 0);

    // A map keyed by each state's own instance id, in the given order.
    static PanelStateMap panelMap(const QList<PanelInstanceState> &panels);

    const QString &workspaceId() const noexcept { return workspaceId_; }
    const DockNodePtr &tree() const noexcept { return tree_; }
    const PanelStateMap &panels() const noexcept { return panels_; }
    // The saved layouts, stored under "presets".
    const QList<JsonObject> &namedLayouts() const noexcept { return namedLayouts_; }
    qint64 revision() const noexcept { return revision_; }

    // The ids of docked instances, in panel order.
    QStringList dockedPanelIds() const;
    // The ids of docked, internally floating and native-window instances.
    QStringList visiblePanelIds() const;

    // The snapshot document of schema version 2.
    JsonObject toJson() const;

private:
    DockNodePtr tree_;
    PanelStateMap panels_;
    QString workspaceId_;
    QList<JsonObject> namedLayouts_;
    qint64 revision_;
};

} // namespace tavrin
