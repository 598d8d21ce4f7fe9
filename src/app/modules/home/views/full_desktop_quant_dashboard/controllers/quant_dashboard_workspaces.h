#pragma once

#include "app/modules/home/workbench/registry/panel_content_descriptor.h"
#include "app/modules/home/workbench/workspace/workspace_definition.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace tavrin {

class SharedPanelWidth;

// One section workspace as data: its definition, the content types it adds
// to the dashboard's panel registry, the panels of its sidebar and its
// options. Builders are left empty: the dashboard's view gives them.
struct QuantWorkspaceFrame {
    WorkspaceDefinition definition;
    QList<PanelContentDescriptor> ownContents;
    QStringList sidePanelIds;
    bool restoreDefaultWhenEmpty = true;
    // Contents may draw into the panel title bars.
    bool embeddedTitleBars = false;
    // Kept in the dashboard's quant workspace store (else the shell's).
    bool quantStore = false;
};

// The panel registry and the section workspaces of the quant dashboard.
class QuantDashboardWorkspaces {
public:
    // The eleven base content types, in registration order; the navigation
    // and local runtime types follow the shared sidebar width.
    static QList<PanelContentDescriptor> baseContents(const std::shared_ptr<SharedPanelWidth> &sidebarWidth);
    // The seven project result views of the strategy section in the stage.
    static QList<PanelContentDescriptor> projectResultContents(const QString &stage);
    // The keys of those views ("editor" ... "logs") with their focus.
    static QStringList projectResultKeys();
    static QString projectResultFocus(const QString &key);

    static QuantWorkspaceFrame workbench();
    // The workbench's panels left out in the stage.
    static QStringList workbenchHidden(const QString &stage);
    static QuantWorkspaceFrame authoring();
    static QuantWorkspaceFrame dataManagement();
    static QuantWorkspaceFrame templates();
    static QuantWorkspaceFrame environment();
    static QuantWorkspaceFrame marketplace();
    static QuantWorkspaceFrame replay();
    static QuantWorkspaceFrame monitor();
    // The frame of a section workspace id.
    static QuantWorkspaceFrame frameOf(const QString &workspaceId);

    // The definitions' own builders, used only where the shell's table has
    // no tree for the instances.
    static DockNodePtr workbenchOwnLayout();
    static DockNodePtr authoringOwnLayout();

    QuantDashboardWorkspaces() = delete;
};

} // namespace tavrin
