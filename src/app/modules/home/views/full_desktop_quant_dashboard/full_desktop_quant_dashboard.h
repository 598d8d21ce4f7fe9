#pragma once

#include "app/modules/home/views/full_desktop_home_slots.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_project_results.h"
#include "app/modules/home/views/full_desktop_workspace_key.h"
#include "app/modules/home/widgets/workspace/full_desktop_docking_workspace.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class QMenu;
class QVBoxLayout;

namespace tavrin {

struct StrategyTemplate;

class ContentRegistry;
class QuantMarketplaceWorkspace;
class QuantEnvironmentBar;
class QuantOptimizationSelection;
class QuantRunMonitor;
class QuantReplayPlayers;
class QuantSectionAhead;
class WorkspaceStore;
struct QuantWorkspaceFrame;

// The quant destination: the docking workspace of the active section, each
// with the section rail in its sidebar, over the dashboard's long-lived
// state. It mounts itself on the home's key, offers the shown workspace's
// toolbar, tells the home when the section (and with it the toolbar)
// changed, and pauses the replay when the destination is left.
class FullDesktopQuantDashboard : public QWidget, public WorkspaceToolbarProvider {
    Q_OBJECT

public:
    struct Options {
        FullDesktopQuantDashboardState::Options state = {};
        // Where the workspaces the shell keeps store their layouts (every
        // section's, when given); the account's key-value store when none.
        std::shared_ptr<WorkspaceStore> store = nullptr;
    };

    FullDesktopQuantDashboard(FullDesktopWorkspaceKey &key, Options options, QWidget *parent = nullptr);
    ~FullDesktopQuantDashboard() override;

    QWidget *buildToolbar(QWidget *parent) override;
    // The home selected the destination: every section shows what changed
    // elsewhere.
    void onQuantPageOpened();

    FullDesktopQuantDashboardState &state() noexcept { return *state_; }
    // The monitors and the executor of the run-monitor section.
    QuantRunMonitor &runMonitor() noexcept { return *runMonitor_; }
    FullDesktopDockingWorkspace *workspace() const { return workspace_; }
    const QString &shownWorkspaceId() const noexcept { return shownId_; }

    // The strategy flows with their dialogs.
    QCoro::Task<void> newStrategy();
    // A new strategy copied from a template, named in the create dialog.
    QCoro::Task<void> newStrategyFrom(StrategyTemplate chosen);
    QCoro::Task<void> renameStrategy(QString name);
    QCoro::Task<void> deleteStrategy(QString name);
    void handleStrategyAction(const QString &name, const QString &action);
    // The five actions of an entry at the position; runs the chosen one.
    QMenu *showStrategyMenu(const QString &name, const QPoint &globalPosition);

    // The replay section's operations: the setup of its mode (the project
    // setup with a project source, else the standalone one); the selected
    // strategy saved and made the source of the section, which opens; a
    // project file imported and made the source.
    QCoro::Task<void> showReplaySetup();
    QCoro::Task<void> openProjectReplay();
    void importReplayModel();
    // A Python project replayed on the quant host, its failure shown.
    QCoro::Task<void> runPythonReplay(QString name);

    // Fills the home's quant slot and its opened notice with this dashboard.
    static void install(FullDesktopHomeSlots &homeSlots, std::shared_ptr<WorkspaceStore> store = nullptr);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void follow();
    void showWorkspace();
    ContentRegistry registryFor(const QuantWorkspaceFrame &frame);
    QObject *buildContent(const QString &typeId, const QString &title, bool strategySection);
    std::shared_ptr<WorkspaceStore> storeFor(const QuantWorkspaceFrame &frame);
    void showError(const QString &title, const QString &text);
    // Project files in and out, with their failures shown.
    void importProject();
    void exportProject(const QString &name);
    // The marketplace section, made on first need.
    QuantMarketplaceWorkspace &marketplaceWorkspace();
    // The replay section's players, made on first use.
    QuantReplayPlayers &replayPlayers();
    // From sign-in on, a short step a turn: the sections' type made ready,
    // then each section kept when left built ahead, hidden or shown, so
    // that its first visit only shows it.
    void prepareAhead();
    bool prepareNextSection();
    // Before a restyle: the sections built ahead and never shown go (a
    // restyle would walk all of them) and are built ahead again after it.
    void dropSectionsNeverShown();
    // The workspace of a section, made with its panels.
    FullDesktopDockingWorkspace *makeWorkspace(const QString &id);
    // Whether the workspace is one of the strategy section's, which shows
    // its project's results in the places of the sample panels.
    static bool ofTheStrategySection(const QString &workspaceId);

    FullDesktopWorkspaceKey &key_;
    Options options_;
    std::unique_ptr<FullDesktopQuantDashboardState> state_;
    QVBoxLayout *column_ = nullptr;
    // The runtime banner above the workspace, hidden while all is well.
    QuantEnvironmentBar *environmentBanner_ = nullptr;
    QPointer<FullDesktopDockingWorkspace> workspace_;
    // Workspaces of sections left that are kept for the next visit, by id.
    QHash<QString, QPointer<FullDesktopDockingWorkspace>> kept_;
    // The sections the trader has seen, by id.
    QSet<QString> shownOnce_;
    QString shownId_;
    QString shownStage_;
    Subscription watch_;
    std::unique_ptr<QuantMarketplaceWorkspace> marketplace_;
    AliveToken alive_;
    // The project result views' controllers, one per project.
    std::unique_ptr<QuantProjectResults> results_ = std::make_unique<QuantProjectResults>();
    // The replay section's source project and its players (over results_).
    std::unique_ptr<QuantReplayPlayers> players_;
    std::unique_ptr<QuantRunMonitor> runMonitor_;
    // The optimisation results the base registry's sample panels show,
    // made when the first of them is.
    std::unique_ptr<QuantOptimizationSelection> optimization_;
    Timer preparing_;
    // The section being built ahead, step by step.
    std::unique_ptr<QuantSectionAhead> ahead_;
    Subscription restyling_;
};

} // namespace tavrin
