#pragma once

#include "app/modules/home/views/full_desktop_assets_positions/controllers/assets_positions_state.h"
#include "app/modules/home/views/full_desktop_workspace_key.h"
#include "app/modules/home/widgets/dialogs/controllers/asset_position_dialog_logic.h"
#include "app/utils/clock/frame_repaint_gate.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLineEdit;

namespace tavrin {

class AssetsPositionsAccountPanel;
class AssetsPositionsListPanel;
class AssetsPositionsMarketPanel;
class AssetsPositionsPnlPanel;
class AssetsPositionsTable;
class ContentRegistry;
class FullDesktopDockingWorkspace;
class WorkspaceStore;

// The "全部持仓" section: the docking workspace
// "tavrin-desk.assets.all-positions.v1" of the floating profit, the account
// summary, the market selector and the position list over every open
// position of the selected coin, with the close and stop actions of each
// row. It mounts itself on the key it is given, which offers the docking
// workspace's toolbar.
class FullDesktopAssetsPositionsWorkspace : public QWidget, public WorkspaceToolbarProvider {
    Q_OBJECT

public:
    using OpenDialog = std::function<QCoro::Task<void>(QWidget *context, OrderItemDTO position,
                                                       AssetPositionAction action,
                                                       AssetPositionDialogLogic::PositionResolver current,
                                                       std::function<void()> changed)>;

    struct Options {
        // Where the layout lives; the account's store when none.
        std::shared_ptr<WorkspaceStore> store = nullptr;
        std::function<AssetsPositionsServices()> services = &AssetsPositionsServices::app;
        // Shows the position dialog; the desktop dialog when none.
        OpenDialog openDialog = {};
    };

    FullDesktopAssetsPositionsWorkspace(FullDesktopWorkspaceKey &key, Options options, QWidget *parent = nullptr);
    ~FullDesktopAssetsPositionsWorkspace() override;

    QWidget *buildToolbar(QWidget *parent) override;

    AssetsPositionsWorkspaceState &state() noexcept { return *state_; }
    FullDesktopDockingWorkspace *workspace() const noexcept { return workspace_; }
    // The panels once the workspace built them.
    AssetsPositionsListPanel *listPanel() const;
    AssetsPositionsAccountPanel *accountPanel() const;
    AssetsPositionsPnlPanel *pnlPanel() const;
    AssetsPositionsMarketPanel *marketPanel() const;

    // Opens the action's dialog for the row's position; ends when it closed.
    QCoro::Task<void> openPositionAction(QString key, AssetPositionAction action);

private:
    ContentRegistry registry();
    QWidget *panel(const QString &typeId);
    void changed(const AssetsPositionsChange &change);

    FullDesktopWorkspaceKey &key_;
    Options options_;
    std::unique_ptr<AssetsPositionsWorkspaceState> state_;
    FullDesktopDockingWorkspace *workspace_ = nullptr;
    QPointer<AssetsPositionsListPanel> list_;
    QPointer<AssetsPositionsAccountPanel> account_;
    QPointer<AssetsPositionsPnlPanel> pnl_;
    QPointer<AssetsPositionsMarketPanel> markets_;
    // The floating profit and its winner and loser counts sum every
    // position: a burst of pushes refreshes them once per display frame.
    FrameRepaintGate pnlRefresh_;
    Subscription subscription_;
    AliveToken alive_;
};

} // namespace tavrin
