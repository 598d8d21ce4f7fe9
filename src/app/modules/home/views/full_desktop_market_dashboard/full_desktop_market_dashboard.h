#pragma once

#include "app/modules/home/views/full_desktop_home_slots.h"
#include "app/modules/home/views/full_desktop_market_dashboard/chart/market_chart_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_dashboard_selection.h"
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_indices_state.h"
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_navigation_state.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/market_watchlist_state.h"
#include "app/modules/home/views/full_desktop_workspace_key.h"
#include "app/modules/home/widgets/ladder/controllers/quote_feed.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin {

class ContentRegistry;
class FullDesktopDockingWorkspace;
class OmsPanelHost;
class WorkspaceStore;

// The market destination: the docking workspace "tavrin-desk.market.v2"
// with the navigation, screener list, chart, depth, indices and sector
// heat map around one selected instrument. Every panel gets the selection
// on each change; the depth slot of markets other than forex and spot is
// left out until the instrument's book has shown levels.
class FullDesktopMarketDashboard : public QWidget, public WorkspaceToolbarProvider {
    Q_OBJECT

public:
    struct Options {
        // Where the layout lives; the signed-in account's store when none.
        std::shared_ptr<WorkspaceStore> store = nullptr;
        // What the panels load through.
        std::function<MarketNavigationServices()> navigationServices = &MarketNavigationServices::app;
        std::function<MarketIndicesServices()> indicesServices = &MarketIndicesServices::app;
        std::function<MarketChartServices()> chartServices = &MarketChartServices::app;
        std::function<QuoteFeedServices()> quoteServices = &QuoteFeedServices::app;
        // The screener's and the heat map's market pages and favourites.
        std::function<MarketWatchlistServices()> listServices = &MarketWatchlistServices::app;
    };

    FullDesktopMarketDashboard(FullDesktopWorkspaceKey &key, Options options, QWidget *parent = nullptr);
    ~FullDesktopMarketDashboard() override;

    QWidget *buildToolbar(QWidget *parent) override;

    MarketDashboardSelection &selection() noexcept { return selection_; }
    FullDesktopDockingWorkspace *workspace() const noexcept { return workspace_; }
    // The body shown in a panel, once the workspace built it.
    QWidget *panelBody(const QString &panelId) const;

    // The home's body factory for the market destination.
    static DestinationBodyFactory factory(std::shared_ptr<WorkspaceStore> store = nullptr);

private:
    ContentRegistry contentRegistry();
    void refresh();
    void selectSymbol(const InstrumentKey &instrument);

    QWidget *renderNavigation(QWidget *current);
    QWidget *renderScreener(QWidget *current);
    QWidget *renderChart(QWidget *current);
    QWidget *renderDepth(QWidget *current);
    QWidget *renderSectors(QWidget *current);

    FullDesktopWorkspaceKey &key_;
    Options options_;
    MarketDashboardSelection selection_;
    QHash<QString, QPointer<OmsPanelHost>> hosts_;
    FullDesktopDockingWorkspace *workspace_ = nullptr;
};

} // namespace tavrin
