/*
 * Makes a new column around the given node, which becomes a child of it as it is.
 */
#include "app/modules/home/workbench/persistence/quant_runtime_sidebar.h"

#include "app/modules/home/workbench/layout/dock_node_id.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"

namespace tavrin {

DockNodePtr quantRuntimeSidebar(const DockNodePtr &sidebar)
{
    auto runtime = std::make_shared<PanelDockNode>(QStringLiteral("localRuntime"));
    if (!sidebar)
        return runtime;
    // The ratio is the first child's share, so the sidebar keeps 0.66 of the height.
    return std::make_shared<SplitDockNode>(createDockNodeId(), DockAxis::vertical, 0.66, sidebar, std::move(runtime));
}

} // namespace tavrin
