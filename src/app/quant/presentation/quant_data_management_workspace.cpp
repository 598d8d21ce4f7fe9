/*
 * Gives the panels of a destination workspace their builders and puts the result into a docking
 * body. factory() returns a callable that runs withContents() on each workspace it receives, so
 * callers hand over the plain descriptors.
 */
#include "app/quant/presentation/quant_data_management_workspace.h"

#include "app/modules/home/widgets/workspace/dock_placeholder_content.h"
#include "app/modules/home/widgets/workspace/docking_destination_body.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/modules/home/workbench/persistence/get_storage_workspace_store.h"
#include "app/modules/home/workbench/persistence/quant_runtime_workspace_store.h"
#include "app/quant/presentation/quant_data_management_body.h"
#include "app/services/account/account_local_scope.h"
#include "app/utils/storage/key_value_store.h"

namespace tavrin {

// Works on its own copy and returns it. The builder of "quant.datasets" is replaced even when one
// is set; other panels keep the builder they have.
DestinationWorkspace QuantDataManagementWorkspace::withContents(DestinationWorkspace workspace)
{
    for (PanelContentDescriptor &descriptor : workspace.contents) {
        if (descriptor.typeId == QLatin1String("quant.datasets")) {
            descriptor.builder = [](PanelBuildContext &, const PanelInstanceState &) -> QObject * {
                return new FullDesktopPanelContent({.title = QStringLiteral("数据管理"), .body = new QuantDataManagementBody});
            };
        } else if (!descriptor.builder) {
            // The docked frames draw no title of their own: the panels not
            // built yet show theirs above their placeholder.
            descriptor.builder = [title = descriptor.title](PanelBuildContext &, const PanelInstanceState &) -> QObject * {
                return new FullDesktopPanelContent({.title = title, .body = new DockPlaceholderContent(title)});
            };
        }
    }
    return workspace;
}

DestinationBodyFactory QuantDataManagementWorkspace::factory(std::shared_ptr<WorkspaceStore> store)
{
    return [store](const DestinationWorkspace &workspace, FullDesktopWorkspaceKey &key, QWidget *parent) -> QWidget * {
        std::shared_ptr<WorkspaceStore> kept = store;
        // Decided when a body is built, not when the factory is made, so the account scope is the
        // one current then. With no given store and no default container the body gets a null
        // store.
        if (!kept && KeyValueStore::hasDefaultContainer()) {
            kept = std::make_shared<QuantRuntimeWorkspaceStore>(std::make_shared<GetStorageWorkspaceStore>(
                KeyValueStore::defaultContainer(), AccountLocalScope::current().keyFunction()));
        }
        return new DockingDestinationBody(withContents(workspace), key, kept, parent);
    };
}

} // namespace tavrin
