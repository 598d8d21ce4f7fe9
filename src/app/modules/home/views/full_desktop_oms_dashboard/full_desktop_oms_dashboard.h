#pragma once

#include "app/modules/home/views/full_desktop_oms_dashboard/chart/chart_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/market_watchlist_state.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/oms_chart_selection.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/oms_panel_hooks.h"
#include "app/modules/home/views/full_desktop_workspace_key.h"
#include "app/modules/home/views/full_desktop_home_slots.h"
#include "app/utils/reactive/subscription.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace tavrin {

class ContentRegistry;
class FullDesktopDockingWorkspace;
class OmsPanelHost;
class PageService;
class WorkspaceStore;

// The trade destination: the docking workspace "tavrin-desk.trade" with
// the watchlist, chart, order book, recent trades, order ticket,
// positions, risk and news panels around one selected instrument, the
// active of up to four chart instruments. Every instrument-bound panel
// follows the selection; the book and the trades are hidden for markets
// that show neither.
class FullDesktopOmsDashboard : public QWidget, public WorkspaceToolbarProvider {
    Q_OBJECT

public:
    struct Options {
        OmsPanelHooks hooks = OmsPanelHooks::shared();
        // Where the layout lives; the signed-in account's store when none.
        std::shared_ptr<WorkspaceStore> store = nullptr;
        // The markets the broker offers and whether crypto shows depth;
        // both read the registered page service when not given.
        OmsChartSelection::MarketCheck brokerAllows = {};
        std::function<bool()> cryptoHasDepth = {};
        // What the chart and the watchlist load through.
        std::function<ChartPanelServices()> chartServices = &ChartPanelServices::app;
        std::function<MarketWatchlistServices()> watchlistServices = &MarketWatchlistServices::app;
    };

    FullDesktopOmsDashboard(FullDesktopWorkspaceKey &key, Options options, QWidget *parent = nullptr);
    ~FullDesktopOmsDashboard() override;

    QWidget *buildToolbar(QWidget *parent) override;

    OmsChartSelection &selection() noexcept { return selection_; }
    FullDesktopDockingWorkspace *workspace() const noexcept { return workspace_; }
    QStringList hiddenPanelIds() const;
    // The body shown in a panel, once the workspace built it.
    QWidget *panelBody(const QString &panelId) const;

    // The home's body factory for the trade destination.
    static DestinationBodyFactory factory(std::shared_ptr<WorkspaceStore> store = nullptr);

private:
    ContentRegistry contentRegistry();
    OmsPanelHost *host(const QString &panelId, std::function<QWidget *(QWidget *, OmsPanelHost &)> render);
    void refresh();

    QWidget *renderWatchlist(QWidget *current, QWidget &context);
    QWidget *renderChart(QWidget *current);
    QWidget *renderBook(QWidget *current);
    QWidget *renderTrades(QWidget *current);
    QWidget *renderTicket(QWidget *current);

    FullDesktopWorkspaceKey &key_;
    Options options_;
    std::shared_ptr<PageService> pages_;
    OmsChartSelection selection_;
    QHash<QString, QPointer<OmsPanelHost>> hosts_;
    std::optional<OmsTicketInputs> ticketInputs_;
    FullDesktopDockingWorkspace *workspace_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavrin
