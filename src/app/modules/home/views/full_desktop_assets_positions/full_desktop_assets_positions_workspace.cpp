/*
 * Builds the all-positions section as a docking workspace whose panels share one state object. The
 * constructor makes the state, gives the workspace the builders of its panels, subscribes, mounts
 * on the key and then starts the loads. Data flows from the state outwards: it announces a change,
 * and changed() picks the panels to refresh. Actions run the other way, from a list row through
 * openPositionAction() to the dialog, with the position marked busy in the state until the dialog
 * ends.
 */
#include "app/modules/home/views/full_desktop_assets_positions/full_desktop_assets_positions_workspace.h"

#include "app/modules/home/controllers/full_desktop_workspaces.h"
#include "app/modules/home/views/full_desktop_assets_positions/assets_positions_panels.h"
#include "app/modules/home/views/full_desktop_assets_positions/assets_positions_table.h"
#include "app/modules/home/widgets/dialogs/full_desktop_asset_position_dialog.h"
#include "app/modules/home/widgets/workspace/full_desktop_docking_workspace.h"
#include "app/modules/home/widgets/workspace/panel_build_context.h"
#include "app/utils/async/detached_task.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

FullDesktopAssetsPositionsWorkspace::FullDesktopAssetsPositionsWorkspace(FullDesktopWorkspaceKey &key, Options options,
                                                                         QWidget *parent)
    : QWidget(parent), key_(key), options_(std::move(options)),
      state_(std::make_unique<AssetsPositionsWorkspaceState>(options_.services())), pnlRefresh_([this] {
          // The guarded pointer is null until the panel is built and again once it is deleted, so
          // a due refresh may find nothing to draw.
          if (pnl_)
              pnl_->refresh();
      })
{
    setObjectName(QStringLiteral("fullDesktopAssetsPositionsWorkspace"));
    if (!options_.openDialog) {
        options_.openDialog = [this](QWidget *context, OrderItemDTO position, AssetPositionAction action,
                                     AssetPositionDialogLogic::PositionResolver current, std::function<void()> changed) {
            // The services are read when a dialog opens, not while constructing, so the dialog
            // gets the API client of that moment, or null where no source for one is set.
            const auto services = state_->services();
            return FullDesktopAssetPositionDialog::open(context, std::move(position), action, std::move(current),
                                                        std::move(changed), services.api ? services.api() : nullptr);
        };
    }
    const DestinationWorkspace positions = FullDesktopWorkspaces::assetsAllPositions();
    // The builders from registry() capture this and read state_, which the initializer list has
    // already made.
    FullDesktopDockingWorkspaceOptions workspaceOptions{
        {positions.definition, registry(), {}, options_.store, positions.restoreDefaultWhenEmpty}};
    workspaceOptions.embeddedTitleBars = positions.embeddedTitleBars;
    workspace_ = new FullDesktopDockingWorkspace(std::move(workspaceOptions), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(workspace_);
    // Subscribed before start(), so that what the first reload announces reaches changed().
    subscription_ = state_->subscribe([this](const AssetsPositionsChange &change) { this->changed(change); });
    key_.mount(this);
    state_->start();
}

// Deletes the workspace by hand: left to the QWidget base, the child panels would go after the
// members, when the state they refer to is already destroyed.
FullDesktopAssetsPositionsWorkspace::~FullDesktopAssetsPositionsWorkspace()
{
    key_.unmount(this);
    // A suspended openPositionAction() sees the ended token and leaves the state alone.
    alive_.end();
    subscription_ = {};
    // The panels read the state: they go first.
    delete workspace_;
}

AssetsPositionsListPanel *FullDesktopAssetsPositionsWorkspace::listPanel() const { return list_; }
AssetsPositionsAccountPanel *FullDesktopAssetsPositionsWorkspace::accountPanel() const { return account_; }
AssetsPositionsPnlPanel *FullDesktopAssetsPositionsWorkspace::pnlPanel() const { return pnl_; }
AssetsPositionsMarketPanel *FullDesktopAssetsPositionsWorkspace::marketPanel() const { return markets_; }

QWidget *FullDesktopAssetsPositionsWorkspace::buildToolbar(QWidget *parent) { return workspace_->buildToolbar(parent); }

void FullDesktopAssetsPositionsWorkspace::changed(const AssetsPositionsChange &change)
{
    switch (change.kind) {
    // The pushed row is redrawn at once, while the totals wait for the gate: fifty pushes within
    // one frame refresh fifty rows but request a single new sum.
    case AssetsPositionsChange::Kind::profit:
        if (list_)
            list_->refreshProfit(change.orderId.text());
        pnlRefresh_.request();
        return;
    case AssetsPositionsChange::Kind::account:
        pnlRefresh_.request();
        if (account_)
            account_->refresh();
        return;
    case AssetsPositionsChange::Kind::search:
        if (list_)
            list_->refresh();
        return;
    case AssetsPositionsChange::Kind::all:
        break;
    }
    for (AssetsPositionsPanel *panel :
         std::initializer_list<AssetsPositionsPanel *>{list_.data(), account_.data(), pnl_.data(), markets_.data()}) {
        if (panel)
            panel->refresh();
    }
}

ContentRegistry FullDesktopAssetsPositionsWorkspace::registry()
{
    ContentRegistry registry;
    // Taken by value, because the builder is replaced and the descriptor then moved into the
    // registry; the lambda keeps its own copies of the id and title for the later build.
    for (PanelContentDescriptor descriptor : FullDesktopWorkspaces::assetsAllPositions().contents) {
        descriptor.builder = [this, typeId = descriptor.typeId, title = descriptor.title](
                                 PanelBuildContext &, const PanelInstanceState &) -> QObject * {
            return new AssetsPositionsWindow(title, panel(typeId));
        };
        registry.registerDescriptor(std::move(descriptor));
    }
    return registry;
}

// An id that matches none of the three names gets the list panel. Each branch stores the new panel
// in its guarded pointer, so a panel built again takes over the refreshes.
QWidget *FullDesktopAssetsPositionsWorkspace::panel(const QString &typeId)
{
    AssetsPositionsWorkspaceState &state = *state_;
    if (typeId == QLatin1String("assets.all-positions.pnl"))
        return pnl_ = new AssetsPositionsPnlPanel(state);
    if (typeId == QLatin1String("assets.all-positions.account"))
        return account_ = new AssetsPositionsAccountPanel(state);
    if (typeId == QLatin1String("assets.all-positions.markets"))
        return markets_ = new AssetsPositionsMarketPanel(state);
    auto *list = new AssetsPositionsListPanel(state);
    connect(list, &AssetsPositionsListPanel::actionRequested, this, [this](const QString &key, AssetPositionAction action) {
        startDetached(openPositionAction(key, action), QStringLiteral("position action"));
    });
    return list_ = list;
}

QCoro::Task<void> FullDesktopAssetsPositionsWorkspace::openPositionAction(QString key, AssetPositionAction action)
{
    const AssetsPositionRow *row = list_ ? list_->table()->rows().find(key) : nullptr;
    if (!row)
        co_return;
    // Copied, because a reload may replace the table's rows while the dialog is open.
    const OrderItemDTO position = *row->position;
    if (!state_->beginAction(position))
        co_return;
    const OrderId orderId = *position.orderId;
    // Taken before the first suspension, since the workspace may be destroyed while the dialog is
    // awaited.
    const AliveToken::Watch alive = alive_.watch();
    QWidget *context = list_ ? static_cast<QWidget *>(list_.data()) : this;
    auto dialog = options_.openDialog(context, position, action, state_->currentPositionCheck(orderId),
                                      &AssetsPositionsWorkspaceState::positionChanged);
    // The dialog's exception is held back so that the busy mark is lifted on failure too, and is
    // rethrown afterwards.
    std::exception_ptr failure;
    try {
        co_await std::move(dialog);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive.expired())
        state_->endAction(orderId);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace tavrin
