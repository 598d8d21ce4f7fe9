#include "app/modules/home/views/full_desktop_oms_dashboard/full_desktop_oms_dashboard.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chart/chart_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chart/empty_chart_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/order_book_state.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/news_risk/news_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/news_risk/risk_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/order_book/order_book_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/watchlist/full_desktop_market_watchlist.h"
#include "app/modules/home/views/workbench_scope.h"
#include "app/modules/home/widgets/ladder/quote_price_ladder.h"
#include "app/modules/home/widgets/tape/quote_time_sales.h"
#include "app/modules/home/widgets/workspace/full_desktop_docking_workspace.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"
#include "app/modules/home/workbench/workspace/full_desktop_default_layouts.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// A chart without the candle machinery: the panel's own logic is tested
// on its own.
ChartPanelServices quietChart()
{
    // The detail load finishes at once with an empty result, and the chart view is a bare label
    // with the ticker, so the chart panel can be built without market data.
    ChartPanelServices services;
    services.loadDetail = [](TickerDTO) -> QCoro::Task<TickerDetailDTO> { co_return TickerDetailDTO{}; };
    services.chartView = [](const InstrumentKey &instrument, int) -> QWidget * { return new QLabel(instrument.ticker); };
    return services;
}

MarketWatchlistServices noMarkets()
{
    MarketWatchlistServices services;
    // No menu at all, which is a different answer from an empty list of markets.
    services.marketMenu = []() -> std::optional<QStringList> { return std::nullopt; };
    return services;
}

class FullDesktopOmsDashboardTest : public ::testing::Test {
protected:
    std::unique_ptr<FullDesktopOmsDashboard> open()
    {
        OmsPanelHooks hooks;
        // Each call means that the dashboard built a ticket anew, so the length of tickets counts
        // the builds and its last entry holds the latest inputs. The hook captures the fixture,
        // which outlives the dashboard because each test holds that in a local variable.
        hooks.orderTicket = [this](const OmsTicketInputs &inputs) -> QWidget * {
            tickets.append(inputs);
            return new QLabel(QStringLiteral("ticket"));
        };
        hooks.positions = [] { return new QLabel(QStringLiteral("positions")); };
        // The broker refuses ETFs alone, which the last test relies on. Crypto depth is read
        // through the fixture when the dashboard asks, not copied here.
        auto dashboard = std::make_unique<FullDesktopOmsDashboard>(
            key, FullDesktopOmsDashboard::Options{.hooks = hooks,
                                                  .store = store,
                                                  .brokerAllows = [](MarketType type) { return type != MarketType::etf; },
                                                  .cryptoHasDepth = [this] { return cryptoDepth; },
                                                  .chartServices = &quietChart,
                                                  .watchlistServices = &noMarkets});
        // The size and the event run come before the dashboard is handed out, so that the tests
        // meet a desk that is already shown.
        dashboard->resize(1600, 900);
        dashboard->show();
        QCoreApplication::processEvents();
        return dashboard;
    }

    // Members are destroyed in reverse order, so the scope, declared first, outlasts the key, the
    // store and the recorded tickets.
    test::WorkbenchScope scope;
    FullDesktopWorkspaceKey key;
    std::shared_ptr<test::MemoryWorkspaceStore> store = std::make_shared<test::MemoryWorkspaceStore>();
    bool cryptoDepth = true;
    QList<OmsTicketInputs> tickets;
};

TEST_F(FullDesktopOmsDashboardTest, TheDeskShowsItsEightPanelsInTheBuiltInLayout)
{
    auto dashboard = open();
    // The key finds the live dashboard; the last test checks that it finds nothing once the
    // dashboard is gone.
    EXPECT_EQ(key.state(), dashboard.get());
    FullDesktopDockingWorkspace *workspace = dashboard->workspace();
    EXPECT_EQ(workspace->storageKey(), QStringLiteral("workbench.tavrin-desk.trade"));
    // The list holds all eight panels, hidden ones too: book and trades appear here and again
    // among the hidden ids below.
    EXPECT_EQ(workspace->panelIds(),
              (QStringList{QStringLiteral("market"), QStringLiteral("chart"), QStringLiteral("book"),
                           QStringLiteral("trades"), QStringLiteral("order"), QStringLiteral("positions"),
                           QStringLiteral("risk"), QStringLiteral("news")}));
    EXPECT_EQ(dashboard->hiddenPanelIds(), (QStringList{QStringLiteral("book"), QStringLiteral("trades")}))
        << "nothing selected: the stock market";
    EXPECT_TRUE(qobject_cast<FullDesktopMarketWatchlist *>(dashboard->panelBody(QStringLiteral("market"))));
    EXPECT_TRUE(qobject_cast<EmptyChartPanel *>(dashboard->panelBody(QStringLiteral("chart"))));
    EXPECT_TRUE(qobject_cast<RiskPanel *>(dashboard->panelBody(QStringLiteral("risk"))));
    EXPECT_TRUE(qobject_cast<NewsPanel *>(dashboard->panelBody(QStringLiteral("news"))));
    // Opening the desk builds the ticket once, with no symbol and the stock market as the starting
    // point.
    ASSERT_EQ(tickets.size(), 1);
    EXPECT_EQ(tickets.first(), (OmsTicketInputs{std::nullopt, MarketType::stock, true}));
    // The cast gives null if the root is not a split node, hence the assertion before its id is
    // read. The id shows that the built-in trade layout was used, as the test's store was given
    // nothing to restore.
    const auto *root = dynamic_cast<const SplitDockNode *>(workspace->state().workspaceState().tree().get());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->id(), QStringLiteral("default-trade-1"));

    const DestinationWorkspace trade = FullDesktopWorkspaces::trade();
    // The order panel is looked up by its type id, so the check does not depend on its place in
    // the trade workspace. Its one setting is the account.
    const auto order = std::find_if(trade.contents.begin(), trade.contents.end(), [](const PanelContentDescriptor &d) {
        return d.typeId == QLatin1String("trading.orderEntry");
    });
    ASSERT_NE(order, trade.contents.end());
    ASSERT_EQ(order->settings.size(), 1);
    EXPECT_EQ(order->settings.first().key, QStringLiteral("accountId"));
    EXPECT_EQ(order->settings.first().label, QStringLiteral("账户"));
}

TEST_F(FullDesktopOmsDashboardTest, TheSelectionRetargetsTheInstrumentPanels)
{
    auto dashboard = open();
    dashboard->selection().selectInstrument({MarketType::forex, QStringLiteral("EURUSD")});
    QCoreApplication::processEvents();
    // Forex brings back the two panels that the stock market had hidden.
    EXPECT_TRUE(dashboard->hiddenPanelIds().isEmpty());
    auto *chart = qobject_cast<ChartPanel *>(dashboard->panelBody(QStringLiteral("chart")));
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->activeInstrument(), (InstrumentKey{MarketType::forex, QStringLiteral("EURUSD")}));
    auto *book = qobject_cast<TerminalPanel *>(dashboard->panelBody(QStringLiteral("book")));
    ASSERT_TRUE(book) << "forex shows the price ladder in a frame";
    EXPECT_TRUE(qobject_cast<QuotePriceLadder *>(book->child()));
    auto *trades = qobject_cast<TerminalPanel *>(dashboard->panelBody(QStringLiteral("trades")));
    ASSERT_TRUE(trades);
    EXPECT_TRUE(qobject_cast<QuoteTimeSales *>(trades->child()));
    EXPECT_EQ(tickets.last(), (OmsTicketInputs{QStringLiteral("EURUSD"), MarketType::forex, true}));

    // Adding an instrument opens a second tab and makes it the active one, so the book and the
    // ticket follow it to BTCUSDT. The chart panel must stay the same object, or it would lose its
    // tabs.
    dashboard->selection().addChartInstrument({MarketType::crypto, QStringLiteral("BTCUSDT")});
    QCoreApplication::processEvents();
    EXPECT_EQ(qobject_cast<ChartPanel *>(dashboard->panelBody(QStringLiteral("chart"))), chart) << "updated in place";
    EXPECT_EQ(chart->tabs().size(), 2);
    auto *orderBook = qobject_cast<OrderBookPanel *>(dashboard->panelBody(QStringLiteral("book")));
    ASSERT_TRUE(orderBook) << "crypto with depth shows the order book";
    EXPECT_EQ(orderBook->state().symbol(), QStringLiteral("BTCUSDT"));
    EXPECT_EQ(tickets.last().symbol, QStringLiteral("BTCUSDT"));

    // Tab 1 is the BTCUSDT tab that is already active. Selecting it must not build another ticket,
    // as a rebuild could discard what the user has typed.
    const qsizetype built = tickets.size();
    dashboard->selection().selectChartTab(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(tickets.size(), built) << "the same instrument keeps its ticket";

    // This replaces the instrument of the active tab and adds none, which is why two removals
    // below are enough to empty the chart.
    dashboard->selection().selectInstrument({MarketType::stock, QStringLiteral("AAPL")});
    QCoreApplication::processEvents();
    EXPECT_EQ(dashboard->hiddenPanelIds(), (QStringList{QStringLiteral("book"), QStringLiteral("trades")}));

    // The higher index goes first, so that the other tab keeps index 0. AAPL leaves first and
    // EURUSD last, so the ticket ends with no symbol but the forex market.
    dashboard->selection().removeChartInstrument(1);
    dashboard->selection().removeChartInstrument(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(qobject_cast<EmptyChartPanel *>(dashboard->panelBody(QStringLiteral("chart"))));
    EXPECT_EQ(tickets.last(), (OmsTicketInputs{std::nullopt, MarketType::forex, true}))
        << "the removed instrument's market stays";
}

TEST_F(FullDesktopOmsDashboardTest, CryptoWithoutDepthHidesTheBookAndTrades)
{
    // Set before open(), so the dashboard sees a market without depth from its first build.
    cryptoDepth = false;
    auto dashboard = open();
    dashboard->selection().selectInstrument({MarketType::crypto, QStringLiteral("BTCUSDT")});
    EXPECT_EQ(dashboard->hiddenPanelIds(), (QStringList{QStringLiteral("book"), QStringLiteral("trades")}));
    // brokerAllows refuses the ETF market, so the selection keeps its previous instrument instead
    // of moving to SPY.
    dashboard->selection().selectInstrument({MarketType::etf, QStringLiteral("SPY")});
    EXPECT_EQ(dashboard->selection().value()().symbol(), QStringLiteral("BTCUSDT")) << "a market the broker lacks";
    // Destroying the dashboard has to clear the key, or the key would point to a dead object.
    dashboard.reset();
    EXPECT_EQ(key.state(), nullptr);
}

} // namespace
} // namespace tavrin
