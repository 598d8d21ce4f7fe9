#pragma once

#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_dashboard_state.h"
#include "app/modules/home/views/full_desktop_home_slots.h"
#include "app/modules/home/views/full_desktop_workspace_key.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QVBoxLayout;

namespace tavrin {

class AssetsSectionBar;
class RefreshWhenShown;
class ContentRegistry;
class FullDesktopDockingWorkspace;
class WorkspaceStore;

// The assets destination: the section bar over the body of the selected
// section: the overview's docking workspace "tavrin-desk.assets.v5" of nine
// asset panels, the all-positions workspace, or the funds history. It
// mounts itself on the home's key, offers the visible section's toolbar and
// tells the home through the key when the section, and with it the
// toolbar, changed.
class FullDesktopAssetsDashboard : public QWidget, public WorkspaceToolbarProvider {
    Q_OBJECT

public:
    struct Options {
        // Where both workspaces keep their layouts; the account's store
        // when none.
        std::shared_ptr<WorkspaceStore> store = nullptr;
        std::function<AssetsDashboardServices()> services = &AssetsDashboardServices::app;
        // Opens the funding dialog and completes when it closed.
        std::function<QCoro::Task<void>(QWidget *context, bool withdraw)> openFunding = {};
    };

    FullDesktopAssetsDashboard(FullDesktopWorkspaceKey &key, Options options, QWidget *parent = nullptr);
    ~FullDesktopAssetsDashboard() override;

    QWidget *buildToolbar(QWidget *parent) override;

    FullDesktopAssetsDashboardState &state() noexcept { return *state_; }
    AssetsSectionBar *sectionBar() const noexcept { return bar_; }
    // The visible section's body.
    QWidget *body() const noexcept { return body_; }
    // The overview's docking workspace while it shows.
    FullDesktopDockingWorkspace *overview() const;
    // The key the all-positions workspace mounts on.
    FullDesktopWorkspaceKey &positionsKey() noexcept { return positionsKey_; }

    void selectSection(const QString &name);
    // What a quick-action tile does with its action name.
    void handleAction(const QString &action);

    // The home's body factory for the assets destination.
    static DestinationBodyFactory factory(std::shared_ptr<WorkspaceStore> store = nullptr);

private:
    ContentRegistry registry();
    QWidget *panelContent(const QString &typeId);
    QWidget *loadingAware(QWidget *content);
    void showSection();
    void refreshPanels();
    QCoro::Task<void> openFundingDialog(bool withdraw);

    FullDesktopWorkspaceKey &key_;
    Options options_;
    std::unique_ptr<FullDesktopAssetsDashboardState> state_;
    FullDesktopWorkspaceKey positionsKey_;
    AssetsSectionBar *bar_ = nullptr;
    QVBoxLayout *column_ = nullptr;
    QPointer<QWidget> body_;
    // What follows the state and the wallet in the overview's panels.
    std::vector<std::function<void()>> refreshers_;
    RefreshWhenShown *shownRefresh_ = nullptr;
    std::vector<Subscription> subscriptions_;
    AliveToken alive_;
};

} // namespace tavrin
