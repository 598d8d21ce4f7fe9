#pragma once

#include "app/modules/home/workbench/registry/panel_content_descriptor.h"
#include "app/modules/home/workbench/workspace/workspace_definition.h"

#include <QList>

namespace tavrin {

// One destination's docking workspace as data: its definition and the
// content types of its panels, in registration order. The content types
// carry no builder: the module that draws the destination gives them one.
struct DestinationWorkspace {
    WorkspaceDefinition definition;
    QList<PanelContentDescriptor> contents;
    // The docking view's options: a restored layout without visible panels
    // falls back to the default one; the panels' contents take the frame's
    // title bars.
    bool restoreDefaultWhenEmpty = false;
    bool embeddedTitleBars = false;
};

// The workspaces of the full-desktop destinations.
class FullDesktopWorkspaces {
public:
    static DestinationWorkspace trade();
    static DestinationWorkspace market();
    static DestinationWorkspace quant();
    // The quant destination's data management: navigation and local
    // runtime in the sidebar, the datasets beside them.
    static DestinationWorkspace quantDataManagement();
    static DestinationWorkspace assets();
    // The assets destination's all-positions section.
    static DestinationWorkspace assetsAllPositions();
    static DestinationWorkspace notifications();
    static DestinationWorkspace community();

    FullDesktopWorkspaces() = delete;
};

} // namespace tavrin
