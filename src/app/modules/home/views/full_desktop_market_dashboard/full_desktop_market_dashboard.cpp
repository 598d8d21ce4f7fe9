/*
 * Builds the market workspace and keeps its panels on one shared selection. The content registry
 * gives each panel a host with a render function, and the hosts are remembered by panel id. A
 * selection change runs refresh, which has each living host render again and then updates the
 * workspace's registry and suppressed panels. Clicks inside panels come back through selectSymbol,
 * closing the loop. Render functions receive the current widget and reuse it when its type still
 * fits, so a panel normally survives a change of instrument.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/full_desktop_market_dashboard.h"

#include "app/modules/home/controllers/full_desktop_workspaces.h"
#include "app/modules/home/views/full_desktop_market_dashboard/chrome/market_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/depth/market_depth_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/indices/market_indices_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/market_dashboard_panel_factories.h"
#include "app/modules/home/views/full_desktop_market_dashboard/navigation/market_navigation_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/oms_panel_host.h"
#include "app/modules/home/widgets/ladder/quote_price_ladder.h"
#include "app/modules/home/widgets/workspace/full_desktop_docking_workspace.h"
#include "app/modules/home/widgets/workspace/panel_build_context.h"

#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kMargin = 8;

} // namespace

// The selection's callback is bound before workspace_ is created, which is why refresh checks the
// pointer. The selection is set up only after the workspace is in place, so changes it reports
// from then on reach the panels.
FullDesktopMarketDashboard::FullDesktopMarketDashboard(FullDesktopWorkspaceKey &key, Options options, QWidget *parent)
    : QWidget(parent), key_(key), options_(std::move(options)), selection_([this] { refresh(); })
{
    setObjectName(QStringLiteral("fullDesktopMarketDashboard"));
    const DestinationWorkspace market = FullDesktopWorkspaces::market();
    FullDesktopDockingWorkspaceOptions workspaceOptions{{market.definition, contentRegistry(),
                                                         selection_.suppressedPanelIds(), options_.store,
                                                         market.restoreDefaultWhenEmpty}};
    workspaceOptions.embeddedTitleBars = market.embeddedTitleBars;
    workspace_ = new FullDesktopDockingWorkspace(std::move(workspaceOptions), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, 0, kMargin, kMargin);
    column->addWidget(workspace_);
    selection_.setUp();
    key_.mount(this);
}

FullDesktopMarketDashboard::~FullDesktopMarketDashboard() { key_.unmount(this); }

QWidget *FullDesktopMarketDashboard::buildToolbar(QWidget *parent) { return workspace_->buildToolbar(parent); }

QWidget *FullDesktopMarketDashboard::panelBody(const QString &panelId) const
{
    // An unknown id gives a null pointer, as does a host that has since been destroyed, so both
    // cases return no body.
    const OmsPanelHost *host = hosts_.value(panelId);
    return host ? host->current() : nullptr;
}

DestinationBodyFactory FullDesktopMarketDashboard::factory(std::shared_ptr<WorkspaceStore> store)
{
    // The lambda shares ownership of the store, keeping it alive for as long as the factory
    // exists. The new dashboard belongs to the parent it is given.
    return [store](const DestinationWorkspace &, FullDesktopWorkspaceKey &key, QWidget *parent) -> QWidget * {
        return new FullDesktopMarketDashboard(key, {.store = store}, parent);
    };
}

void FullDesktopMarketDashboard::selectSymbol(const InstrumentKey &instrument)
{
    selection_.selectSymbol(instrument);
}

void FullDesktopMarketDashboard::refresh()
{
    // The hosts are held by QPointer because they can be destroyed elsewhere; such entries turn
    // null and are skipped. as_const keeps the loop from detaching the hash.
    for (const QPointer<OmsPanelHost> &host : std::as_const(hosts_)) {
        if (host)
            host->refresh();
    }
    // The suppressed ids are read again on each change, because whether a panel is left out
    // depends on the selection.
    if (workspace_)
        workspace_->updateOptions(contentRegistry(), selection_.suppressedPanelIds());
}

ContentRegistry FullDesktopMarketDashboard::contentRegistry()
{
    using Render = OmsPanelHost::Render;
    // Maps a panel's type to its render function. A type id not named here falls through to the
    // sectors panel, so a new kind of panel needs its own branch above the last return.
    const auto renderOf = [this](const QString &typeId) -> Render {
        if (typeId == QLatin1String("market.list"))
            return [this](QWidget *current, OmsPanelHost &) { return renderNavigation(current); };
        if (typeId == QLatin1String("market.table"))
            return [this](QWidget *current, OmsPanelHost &) { return renderScreener(current); };
        if (typeId == QLatin1String("market.chart"))
            return [this](QWidget *current, OmsPanelHost &) { return renderChart(current); };
        if (typeId == QLatin1String("market.depth"))
            return [this](QWidget *current, OmsPanelHost &) { return renderDepth(current); };
        if (typeId == QLatin1String("market.indices"))
            return [this](QWidget *current, OmsPanelHost &) -> QWidget * {
                // The indices do not depend on the selection, so an existing panel is returned
                // untouched and the services are asked for only once per panel.
                return current ? current : new MarketIndicesPanel(options_.indicesServices());
            };
        return [this](QWidget *current, OmsPanelHost &) { return renderSectors(current); };
    };
    ContentRegistry registry;
    for (PanelContentDescriptor descriptor : FullDesktopWorkspaces::market().contents) {
        // The render function is chosen now, while the descriptor still has its type id, and the
        // builder keeps its own copy. The builder also captures this, so it must not run after the
        // dashboard is gone.
        descriptor.builder = [this, render = renderOf(descriptor.typeId)](
                                 PanelBuildContext &context, const PanelInstanceState &) -> QObject * {
            auto *made = new OmsPanelHost(render);
            made->setObjectName(QStringLiteral("marketPanel-") + context.panelId());
            // Hosts are stored by panel id, not type id. Building a panel again under the same id
            // replaces the entry, so refresh and panelBody then reach the newer host.
            hosts_.insert(context.panelId(), made);
            return made;
        };
        registry.registerDescriptor(std::move(descriptor));
    }
    return registry;
}

QWidget *FullDesktopMarketDashboard::renderNavigation(QWidget *current)
{
    MarketNavigationInputs inputs;
    inputs.symbol = selection_.symbol();
    inputs.marketType = selection_.market();
    inputs.onSelectSymbol = [this](const InstrumentKey &instrument) { selectSymbol(instrument); };
    // Choosing a market keeps the symbol: with ABC selected as a stock, a click on forex selects
    // ABC in forex. The symbol is read at the time of the click, not when the inputs were built.
    inputs.onSelectMarket = [this](MarketType market) { selectSymbol({market, selection_.symbol()}); };
    // On the first render current is null, so the cast fails and a new panel is made below. Later
    // renders only hand over new inputs, which leaves the panel's own state in place.
    if (auto *navigation = qobject_cast<MarketNavigationPanel *>(current)) {
        navigation->setInputs(std::move(inputs));
        return navigation;
    }
    return new MarketNavigationPanel(std::move(inputs), options_.navigationServices());
}

QWidget *FullDesktopMarketDashboard::renderScreener(QWidget *current)
{
    MarketScreenerPanelInputs inputs{selection_.symbol(), selection_.market(),
                                     [this](const InstrumentKey &instrument) { selectSymbol(instrument); }};
    // The factory gets the current widget along with the inputs, so the choice between reusing and
    // creating is made there.
    return marketScreenerPanel(current, inputs, options_.listServices);
}

QWidget *FullDesktopMarketDashboard::renderSectors(QWidget *current)
{
    MarketSectorsPanelInputs inputs{selection_.market(),
                                    [this](const InstrumentKey &instrument) { selectSymbol(instrument); }};
    return marketSectorsPanel(current, inputs, options_.listServices);
}

QWidget *FullDesktopMarketDashboard::renderChart(QWidget *current)
{
    if (auto *chart = qobject_cast<MarketChartPanel *>(current)) {
        // The existing chart is moved to the new instrument; chart services are requested only
        // when a chart is created.
        chart->setInstrument(selection_.instrument());
        return chart;
    }
    return new MarketChartPanel(selection_.instrument(), options_.chartServices());
}

QWidget *FullDesktopMarketDashboard::renderDepth(QWidget *current)
{
    const QString &ticker = selection_.symbol();
    const MarketType market = selection_.market();
    // Forex and spot use a price ladder in this slot, other markets the depth panel. Going from
    // forex to stock, current is a MarketPanel, the cast to MarketDepthPanel fails and a new
    // widget is returned; going from forex to spot keeps the ladder.
    if (market == MarketType::forex || market == MarketType::spot) {
        if (auto *panel = qobject_cast<MarketPanel *>(current)) {
            // Both the frame and its child are checked, since a MarketPanel alone does not prove
            // that it holds a ladder. If either cast fails, a new framed ladder is built.
            if (auto *ladder = qobject_cast<QuotePriceLadder *>(panel->child())) {
                ladder->setInstrument({market, ticker});
                return panel;
            }
        }
        return new MarketPanel(new QuotePriceLadder({market, ticker}, nullptr, options_.quoteServices()), QStringLiteral("盘口"));
    }
    if (auto *depth = qobject_cast<MarketDepthPanel *>(current)) {
        depth->setInstrument({market, ticker});
        return depth;
    }
    return new MarketDepthPanel({market, ticker}, options_.quoteServices());
}

} // namespace tavrin
