/*
 * Wraps a docking workspace as the body of a destination and supplies factories that make such
 * bodies. The constructor turns the destination's description into workspace options, builds the
 * workspace and then mounts itself on the key, which the destructor undoes. Toolbar requests pass
 * straight to the workspace. The slot helper fills the empty slots, some with dashboards and the
 * others with this body, all on the same store.
 */
#include "app/modules/home/widgets/workspace/docking_destination_body.h"

#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_dashboard.h"
#include "app/modules/home/views/full_desktop_market_dashboard/full_desktop_market_dashboard.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/full_desktop_oms_dashboard.h"
#include "app/modules/home/widgets/workspace/dock_placeholder_content.h"
#include "app/modules/home/widgets/workspace/full_desktop_docking_workspace.h"

#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kMargin = 8;

ContentRegistry registryOf(const DestinationWorkspace &workspace)
{
    ContentRegistry registry;
    // Each descriptor is copied, so filling in a missing builder leaves the caller's description
    // unchanged.
    for (PanelContentDescriptor descriptor : workspace.contents) {
        if (!descriptor.builder) {
            // Captures the title by value, because the builder can run long after this loop's copy
            // is gone. The placeholder is made without a parent; the workspace adopts it.
            descriptor.builder = [title = descriptor.title](PanelBuildContext &,
                                                            const PanelInstanceState &) -> QObject * {
                return new DockPlaceholderContent(title);
            };
        }
        registry.registerDescriptor(std::move(descriptor));
    }
    return registry;
}

} // namespace

// The key is held by reference and used again in the destructor, so it has to outlive this body.
DockingDestinationBody::DockingDestinationBody(const DestinationWorkspace &workspace, FullDesktopWorkspaceKey &key,
                                               std::shared_ptr<WorkspaceStore> store, QWidget *parent)
    : QWidget(parent), key_(key)
{
    setObjectName(QStringLiteral("dockingDestination-") + workspace.definition.id());
    FullDesktopDockingWorkspaceOptions options{
        {workspace.definition, registryOf(workspace), {}, std::move(store), workspace.restoreDefaultWhenEmpty}};
    options.embeddedTitleBars = workspace.embeddedTitleBars;
    workspace_ = new FullDesktopDockingWorkspace(std::move(options), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, 0, kMargin, kMargin);
    column->addWidget(workspace_);
    // Mounting comes last, when workspace_ is set, since buildToolbar uses it without a check.
    key_.mount(this);
}

// Unmounts while the workspace still exists: QWidget deletes its children after this body has run.
DockingDestinationBody::~DockingDestinationBody() { key_.unmount(this); }

QWidget *DockingDestinationBody::buildToolbar(QWidget *parent) { return workspace_->buildToolbar(parent); }

DestinationBodyFactory DockingDestinationBody::factory(std::shared_ptr<WorkspaceStore> store)
{
    // The captured pointer is copied into each body, so bodies from one factory share one store. A
    // null store is passed on as null.
    return [store](const DestinationWorkspace &workspace, FullDesktopWorkspaceKey &key, QWidget *parent) -> QWidget * {
        return new DockingDestinationBody(workspace, key, store, parent);
    };
}

FullDesktopHomeSlots DockingDestinationBody::withWorkspaces(FullDesktopHomeSlots given,
                                                            std::shared_ptr<WorkspaceStore> store)
{
    // The trade, market and assets destinations are dashboards of their
    // own around the docking workspace.
    if (!given.trade)
        given.trade = FullDesktopOmsDashboard::factory(store);
    // A slot the caller has filled is kept. The store is copied for the dashboards and moved away
    // after the last of them.
    if (!given.market)
        given.market = FullDesktopMarketDashboard::factory(store);
    if (!given.assets)
        given.assets = FullDesktopAssetsDashboard::factory(store);
    const DestinationBodyFactory docking = factory(std::move(store));
    // The pointers lead into the local copy of the slots, so filling one changes the value
    // returned below.
    for (DestinationBodyFactory *slot :
         {&given.quant, &given.notifications, &given.communityWorkspace}) {
        if (!*slot)
            *slot = docking;
    }
    return given;
}

} // namespace tavrin
