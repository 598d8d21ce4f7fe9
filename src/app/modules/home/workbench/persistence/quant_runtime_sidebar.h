#pragma once

#include "app/modules/home/workbench/layout/dock_node.h"

namespace tavrin {

// The navigation sidebar column of the quant workspaces: the sidebar above
// the local runtime panel ("localRuntime"), or that panel alone without a
// sidebar.
DockNodePtr quantRuntimeSidebar(const DockNodePtr &sidebar);

} // namespace tavrin
