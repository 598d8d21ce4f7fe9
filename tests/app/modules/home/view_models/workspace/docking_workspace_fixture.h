#pragma once

#include "app/modules/home/view_models/workspace/full_desktop_docking_workspace_state.h"
#include "app/modules/home/workbench/layout/dock_layout_engine.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/layout/tab_dock_node.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"

#include <QSet>
#include <QStringList>

#include <initializer_list>

#include <memory>

namespace tavrin::test {

// Small trees, definitions and registries for docking workspace tests.
using Names = std::initializer_list<const char *>;

inline QStringList names(Names values)
{
    QStringList list;
    for (const char *value : values)
        list.append(QString::fromLatin1(value));
    return list;
}

inline QSet<QString> nameSet(Names values)
{
    const QStringList list = names(values);
    return QSet<QString>(list.begin(), list.end());
}

inline DockNodePtr leaf(const char *id) { return std::make_shared<PanelDockNode>(QString::fromLatin1(id)); }

inline DockNodePtr split(const char *id, DockAxis axis, double ratio, DockNodePtr first, DockNodePtr second)
{
    return std::make_shared<SplitDockNode>(QString::fromLatin1(id), axis, ratio, std::move(first), std::move(second));
}

inline DockNodePtr tabs(const char *id, Names ids, const char *active)
{
    return std::make_shared<TabDockNode>(QString::fromLatin1(id), names(ids), QString::fromLatin1(active));
}

// The content type every demo panel shows unless a test registers others.
inline const QString &demoType()
{
    static const QString type = QStringLiteral("demo.panel");
    return type;
}

inline PanelContentDescriptor demoDescriptor(const QString &typeId, PanelSize minimum = {220, 160},
                                             std::shared_ptr<SharedPanelWidth> sharedWidth = nullptr)
{
    PanelContentDescriptor descriptor;
    descriptor.typeId = typeId;
    descriptor.title = typeId;
    descriptor.minimumSize = minimum;
    descriptor.sharedWidth = std::move(sharedWidth);
    return descriptor;
}

inline ContentRegistry demoRegistry(QList<PanelContentDescriptor> descriptors = {demoDescriptor(demoType())})
{
    ContentRegistry registry;
    for (PanelContentDescriptor &descriptor : descriptors)
        registry.registerDescriptor(std::move(descriptor));
    return registry;
}

// A workspace of the panels, each of the demo type unless `types` names
// one per panel, with the given default tree.
inline WorkspaceDefinition demoDefinition(const QString &workspaceId, const QStringList &panelIds, DockNodePtr layout,
                                          const QStringList &types = {})
{
    QList<PanelInstanceDefinition> panels;
    for (qsizetype i = 0; i < panelIds.size(); ++i)
        panels.append({panelIds[i], types.isEmpty() ? demoType() : types[i], JsonObject()});
    return WorkspaceDefinition::desktop(workspaceId, panels, [layout] { return layout; });
}

// The trade workspace's panels; its default tree is the built-in one.
inline QStringList tradePanelIds()
{
    return {QStringLiteral("market"), QStringLiteral("chart"),     QStringLiteral("book"), QStringLiteral("trades"),
            QStringLiteral("order"),  QStringLiteral("positions"), QStringLiteral("risk"), QStringLiteral("news")};
}

inline WorkspaceDefinition tradeDefinition()
{
    return demoDefinition(QStringLiteral("tavrin-desk.trade"), tradePanelIds(), leaf("market"));
}

inline DockingWorkspaceParameters parameters(WorkspaceDefinition definition, std::shared_ptr<WorkspaceStore> store,
                                             ContentRegistry registry = demoRegistry())
{
    return DockingWorkspaceParameters{std::move(definition), std::move(registry), {}, std::move(store), false};
}

} // namespace tavrin::test
