/*
 * Keeps a workspace's id, panels and layout function together, and lets `desktop` put a built-in
 * tree in place of the given function. Repeated instance ids are accepted here;
 * `WorkspaceController` throws on them when it builds its default state.
 */
#include "app/modules/home/workbench/workspace/workspace_definition.h"

#include "app/modules/home/workbench/workspace/full_desktop_default_layouts.h"

namespace tavrin {

WorkspaceDefinition::WorkspaceDefinition(QString id, QList<PanelInstanceDefinition> panels,
                                         LayoutFunction defaultLayout)
    : id_(std::move(id)), panels_(std::move(panels)), defaultLayout_(std::move(defaultLayout))
{
}

WorkspaceDefinition WorkspaceDefinition::desktop(QString id, QList<PanelInstanceDefinition> panels,
                                                 LayoutFunction defaultLayout)
{
    QStringList ids;
    ids.reserve(panels.size());
    for (const PanelInstanceDefinition &panel : panels)
        ids.append(panel.instanceId);
    // Must come before the return, which moves from `id` and `panels`. The lambda holds its own
    // copy of the pointer, so the tree outlives this call.
    if (DockNodePtr builtIn = FullDesktopDefaultLayouts::layoutFor(id, ids))
        defaultLayout = [builtIn] { return builtIn; };
    return WorkspaceDefinition(std::move(id), std::move(panels), std::move(defaultLayout));
}

OrderedMap<PanelInstanceDefinition> WorkspaceDefinition::instancesById() const
{
    OrderedMap<PanelInstanceDefinition> map;
    map.reserve(panels_.size());
    for (const PanelInstanceDefinition &panel : panels_)
        map.insert(panel.instanceId, panel);
    return map;
}

QStringList WorkspaceDefinition::panelInstanceIds() const
{
    QStringList ids;
    ids.reserve(panels_.size());
    for (const PanelInstanceDefinition &panel : panels_)
        ids.append(panel.instanceId);
    // Keeps the first of each id, so a, b, a becomes a, b.
    ids.removeDuplicates();
    return ids;
}

} // namespace tavrin
