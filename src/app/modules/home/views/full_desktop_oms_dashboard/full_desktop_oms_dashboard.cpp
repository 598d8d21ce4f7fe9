/*
 * Assembles the trade workspace and keeps its panels in step with one chart selection. Each panel
 * type is mapped to a render function held by an OmsPanelHost. A render function takes the body
 * shown so far and returns either that same widget, updated in place, or a new one. When the
 * selection or the maker info changes, refresh() goes through the live hosts and then gives the
 * workspace a new registry and a new list of hidden panels. User actions in the watchlist and the
 * chart call back into the selection, which closes the loop.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/full_desktop_oms_dashboard.h"

#include "app/modules/home/controllers/full_desktop_workspaces.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chart/chart_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chart/empty_chart_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/news_risk/news_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/news_risk/risk_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/oms_panel_host.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/order_book/order_book_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/watchlist/full_desktop_market_watchlist.h"
#include "app/modules/home/widgets/ladder/quote_price_ladder.h"
#include "app/modules/home/widgets/tape/quote_time_sales.h"
#include "app/modules/home/widgets/workspace/dock_placeholder_content.h"
#include "app/modules/home/widgets/workspace/full_desktop_docking_workspace.h"
#include "app/modules/home/widgets/workspace/panel_build_context.h"
#include "app/services/page/page_service.h"
#include "app/utils/container/dependency_container.h"

#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kMargin = 8;

// A render of a panel whose body is built once and then left alone.
std::function<QWidget *(QWidget *, OmsPanelHost &)> once(std::function<QWidget *()> build)
{
    // A body made this way ignores later refreshes, so it does not follow the selection.
    return [build = std::move(build)](QWidget *current, OmsPanelHost &) { return current ? current : build(); };
}

} // namespace

// Members initialise in declaration order, so options_ and pages_ are ready before selection_
// receives a check that reads them.
FullDesktopOmsDashboard::FullDesktopOmsDashboard(FullDesktopWorkspaceKey &key, Options options, QWidget *parent)
    : QWidget(parent), key_(key), options_(std::move(options)),
      pages_(DependencyContainer::instance().tryFind<PageService>()),
      selection_(options_.brokerAllows ? options_.brokerAllows : OmsChartSelection::MarketCheck([this](MarketType type) {
          // Without a page service no market is allowed.
          return pages_ && pages_->brokerMarkets().allows(enumEntry(type).value.toString());
      }))
{
    setObjectName(QStringLiteral("fullDesktopOmsDashboard"));
    // Set before the workspace options are put together, because hiddenPanelIds() is called there
    // and takes a missing function as "crypto has no depth".
    if (!options_.cryptoHasDepth)
        options_.cryptoHasDepth = [this] { return pages_ && pages_->checkMarketHasDepth(MarketType::crypto); };
    const DestinationWorkspace trade = FullDesktopWorkspaces::trade();
    // contentRegistry() only prepares the builders at this point; a host comes into being when a
    // builder is called.
    FullDesktopDockingWorkspaceOptions workspaceOptions{
        {trade.definition, contentRegistry(), hiddenPanelIds(), options_.store, trade.restoreDefaultWhenEmpty}};
    workspaceOptions.embeddedTitleBars = trade.embeddedTitleBars;
    workspace_ = new FullDesktopDockingWorkspace(std::move(workspaceOptions), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, 0, kMargin, kMargin);
    column->addWidget(workspace_);
    subscriptions_.push_back(selection_.value().subscribe([this](const OmsChartSelectionValue &) { refresh(); }));
    // hiddenPanelIds() asks for the crypto depth again at each refresh, so an answer that changes
    // with the maker info reaches the workspace.
    if (pages_)
        subscriptions_.push_back(pages_->makerInfo().subscribe([this](const auto &) { refresh(); }));
    key_.mount(this);
}

// Pairs with the mount at the end of the constructor. The key is held by reference, so it has to
// outlive the dashboard.
FullDesktopOmsDashboard::~FullDesktopOmsDashboard() { key_.unmount(this); }

QWidget *FullDesktopOmsDashboard::buildToolbar(QWidget *parent) { return workspace_->buildToolbar(parent); }

QStringList FullDesktopOmsDashboard::hiddenPanelIds() const
{
    return OmsChartSelection::hiddenPanelIds(selection_.value()(), options_.cryptoHasDepth && options_.cryptoHasDepth());
}

// Null for an unknown id, for a panel not built yet and for one whose host has been destroyed.
QWidget *FullDesktopOmsDashboard::panelBody(const QString &panelId) const
{
    const OmsPanelHost *host = hosts_.value(panelId);
    return host ? host->current() : nullptr;
}

// The returned factory keeps a share of the store and hands it to each dashboard it makes; the
// other options keep their defaults.
DestinationBodyFactory FullDesktopOmsDashboard::factory(std::shared_ptr<WorkspaceStore> store)
{
    return [store](const DestinationWorkspace &, FullDesktopWorkspaceKey &key, QWidget *parent) -> QWidget * {
        return new FullDesktopOmsDashboard(key, {.store = store}, parent);
    };
}

void FullDesktopOmsDashboard::refresh()
{
    // Entries outlive their hosts: a destroyed host leaves a null QPointer in the hash, which is
    // skipped.
    for (const QPointer<OmsPanelHost> &host : std::as_const(hosts_)) {
        if (host)
            host->refresh();
    }
    if (workspace_)
        workspace_->updateOptions(contentRegistry(), hiddenPanelIds());
}

// The host is made without a parent and the hash only watches it, so it belongs to whoever
// receives it from the builder. Building a panel again under the same id replaces the entry, and
// refresh() and panelBody() then reach the newer host only.
OmsPanelHost *FullDesktopOmsDashboard::host(const QString &panelId,
                                            std::function<QWidget *(QWidget *, OmsPanelHost &)> render)
{
    auto *made = new OmsPanelHost(std::move(render));
    made->setObjectName(QStringLiteral("omsPanel-") + panelId);
    hosts_.insert(panelId, made);
    return made;
}

// Makes a complete registry at each call, since refresh() passes one to updateOptions() each time.
// The builders capture this, so they must not be called after the dashboard is gone.
ContentRegistry FullDesktopOmsDashboard::contentRegistry()
{
    using Render = std::function<QWidget *(QWidget *, OmsPanelHost &)>;
    const auto renderOf = [this](const QString &typeId, const QString &title) -> Render {
        if (typeId == QLatin1String("market.watchlist"))
            return [this](QWidget *current, OmsPanelHost &host) { return renderWatchlist(current, host); };
        if (typeId == QLatin1String("market.chart"))
            return [this](QWidget *current, OmsPanelHost &) { return renderChart(current); };
        if (typeId == QLatin1String("trading.orderBook"))
            return [this](QWidget *current, OmsPanelHost &) { return renderBook(current); };
        if (typeId == QLatin1String("trading.recentTrades"))
            return [this](QWidget *current, OmsPanelHost &) { return renderTrades(current); };
        // renderTicket() calls the orderTicket hook without checking it, so the panel is wired up
        // only when the hook exists; otherwise it gets the placeholder at the end.
        if (typeId == QLatin1String("trading.orderEntry") && options_.hooks.orderTicket)
            return [this](QWidget *current, OmsPanelHost &) { return renderTicket(current); };
        if (typeId == QLatin1String("trading.positions") && options_.hooks.positions)
            return once(options_.hooks.positions);
        if (typeId == QLatin1String("trading.riskMonitor"))
            return once([] { return new RiskPanel; });
        if (typeId == QLatin1String("market.news"))
            return once([] { return new NewsPanel; });
        // Types without a body of their own show a placeholder with the descriptor's title.
        return once([title] { return new DockPlaceholderContent(title); });
    };
    ContentRegistry registry;
    // Taken by value, because the builder is replaced and the descriptor then moved into the
    // registry.
    for (PanelContentDescriptor descriptor : FullDesktopWorkspaces::trade().contents) {
        // The render function is chosen now, from the descriptor; the panel id is known only when
        // the builder runs.
        descriptor.builder = [this, render = renderOf(descriptor.typeId, descriptor.title)](
                                 PanelBuildContext &context, const PanelInstanceState &) -> QObject * {
            return host(context.panelId(), render);
        };
        registry.registerDescriptor(std::move(descriptor));
    }
    return registry;
}

QWidget *FullDesktopOmsDashboard::renderWatchlist(QWidget *current, QWidget &context)
{
    const OmsChartSelectionValue &value = selection_.value()();
    MarketWatchlistInputs inputs;
    inputs.selectedSymbol = value.symbol();
    inputs.onSelectInstrument = [this](const InstrumentKey &instrument) { selection_.selectInstrument(instrument); };
    inputs.onAddChart = [this](const InstrumentKey &instrument) { selection_.addChartInstrument(instrument); };
    // Order entry opens over the watchlist's own panel.
    inputs.onTrade = [this, context = QPointer<QWidget>(&context)](const InstrumentKey &instrument) {
        // The panel may have been closed since this render, in which case the dashboard itself
        // serves as the context.
        if (options_.hooks.openOrderEntry)
            options_.hooks.openOrderEntry(context ? context.data() : this, {instrument.market, instrument.ticker});
    };
    inputs.chartInstrumentCount = int(value.chartEntries.size());
    // Holds a copy of the entries as they are at this render. A change of the selection renders
    // again and replaces it.
    inputs.isChartInstrument = [entries = value.chartEntries](const InstrumentKey &instrument) {
        return entries.contains(instrument);
    };
    // qobject_cast gives null for a null body, so the first render falls through to the
    // construction below. The services are requested only there, not at each update.
    if (auto *watchlist = qobject_cast<FullDesktopMarketWatchlist *>(current)) {
        watchlist->setInputs(std::move(inputs));
        return watchlist;
    }
    return new FullDesktopMarketWatchlist(std::move(inputs), options_.watchlistServices());
}

QWidget *FullDesktopOmsDashboard::renderChart(QWidget *current)
{
    const OmsChartSelectionValue &value = selection_.value()();
    // Empty and filled charts are different widget types. Removing the last instrument fails the
    // cast to EmptyChartPanel and adding the first fails the one to ChartPanel, so each crossing
    // builds a new body.
    if (value.chartEntries.isEmpty())
        return qobject_cast<EmptyChartPanel *>(current) ? current : new EmptyChartPanel;
    ChartPanelInputs inputs{value.chartEntries, value.activeChart,
                            [this](int index) { selection_.selectChartTab(index); },
                            [this](int index) { selection_.removeChartInstrument(index); }};
    if (auto *chart = qobject_cast<ChartPanel *>(current)) {
        chart->setInputs(std::move(inputs));
        return chart;
    }
    return new ChartPanel(std::move(inputs), options_.chartServices());
}

// Forex and spot show a price ladder inside a TerminalPanel, other markets an OrderBookPanel.
// Moving from a stock to another stock updates the book in place; moving from a stock to a forex
// pair finds no ladder to reuse and builds one. Without a selected symbol the ticker is empty.
QWidget *FullDesktopOmsDashboard::renderBook(QWidget *current)
{
    const OmsChartSelectionValue &value = selection_.value()();
    const QString ticker = value.symbol().value_or(QString());
    const MarketType market = value.symbolMarketType();
    if (market == MarketType::forex || market == MarketType::spot) {
        if (auto *panel = qobject_cast<TerminalPanel *>(current)) {
            if (auto *ladder = qobject_cast<QuotePriceLadder *>(panel->child())) {
                ladder->setInstrument({market, ticker});
                return panel;
            }
        }
        return new TerminalPanel(new QuotePriceLadder({market, ticker}), QStringLiteral("深度"));
    }
    if (auto *book = qobject_cast<OrderBookPanel *>(current)) {
        book->setInstrument({market, ticker});
        return book;
    }
    return new OrderBookPanel({market, ticker});
}

QWidget *FullDesktopOmsDashboard::renderTrades(QWidget *current)
{
    const OmsChartSelectionValue &value = selection_.value()();
    const QString ticker = value.symbol().value_or(QString());
    if (auto *panel = qobject_cast<TerminalPanel *>(current)) {
        // The tape sits inside the panel, so the panel is kept and only its child gets the new
        // instrument.
        if (auto *tape = qobject_cast<QuoteTimeSales *>(panel->child())) {
            tape->setInstrument({value.symbolMarketType(), ticker});
            return panel;
        }
    }
    return new TerminalPanel(new QuoteTimeSales({value.symbolMarketType(), ticker}), QStringLiteral("最新成交"));
}

QWidget *FullDesktopOmsDashboard::renderTicket(QWidget *current)
{
    const OmsChartSelectionValue &value = selection_.value()();
    const OmsTicketInputs inputs{value.symbol(), value.symbolMarketType(), true};
    // A refresh also comes from changes that leave the symbol and market as they were, such as new
    // maker info; the ticket is then left untouched. The test for a current body matters when the
    // panel is built anew: the inputs may equal the remembered ones while there is no ticket yet.
    if (current && ticketInputs_ == inputs)
        return current;
    ticketInputs_ = inputs;
    // The hook may decline by returning false, and a new ticket is then built for the inputs.
    if (current && options_.hooks.updateOrderTicket && options_.hooks.updateOrderTicket(current, inputs))
        return current;
    return options_.hooks.orderTicket(inputs);
}

} // namespace tavrin
