#pragma once

#include "app/modules/home/workbench/layout/dock_node.h"
#include "app/modules/home/workbench/workspace/ordered_map.h"
#include "app/modules/home/workbench/workspace/panel_instance_definition.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tavrin {

// The fixed description of one docking workspace: its id (which also names
// its stored snapshot), the panel instances it offers and how to build its
// default layout.
class WorkspaceDefinition {
public:
    using LayoutFunction = std::function<DockNodePtr()>;

    // A workspace of the full desktop. When a built-in tree exists for the
    // id and shows exactly the given instances, it is the default layout
    // (the same tree on every call); otherwise the given function is.
    static WorkspaceDefinition desktop(QString id, QList<PanelInstanceDefinition> panels, LayoutFunction defaultLayout);

    const QString &id() const noexcept { return id_; }
    // In the order given.
    const QList<PanelInstanceDefinition> &panels() const noexcept { return panels_; }
    // Builds the default tree (or none).
    DockNodePtr defaultLayout() const { return defaultLayout_ ? defaultLayout_() : nullptr; }

    // A new map from instance id to definition in panel order; a later
    // definition with a repeated id replaces the earlier one.
    OrderedMap<PanelInstanceDefinition> instancesById() const;
    // Each instance id once, in panel order.
    QStringList panelInstanceIds() const;

private:
    WorkspaceDefinition(QString id, QList<PanelInstanceDefinition> panels, LayoutFunction defaultLayout);

    QString id_;
    QList<PanelInstanceDefinition> panels_;
    LayoutFunction defaultLayout_;
};

} // namespace tavrin
