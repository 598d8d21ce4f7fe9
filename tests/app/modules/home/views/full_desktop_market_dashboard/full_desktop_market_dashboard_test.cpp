/*
 * Builds the whole market dashboard with stub services and checks which panels it has and how they
 * follow the selected instrument. SetUp() shows the widget and lets it settle; from then on a test
 * changes the selection or sends a book over the event bus, settles again and looks at the
 * workspace frames, the panel bodies and the registry. Settling after each step is required,
 * because the clock's pending work and Qt's posted events do not run by themselves here.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/full_desktop_market_dashboard.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/modules/home/controllers/full_desktop_workspaces.h"
#include "app/modules/home/views/full_desktop_market_dashboard/chart/market_chart_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/chrome/market_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_depth_state.h"
#include "app/modules/home/views/full_desktop_market_dashboard/depth/market_depth_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/navigation/market_navigation_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/screener/market_screener_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/market_sectors_panel.h"
#include "app/modules/home/widgets/ladder/quote_price_ladder.h"
#include "app/modules/home/widgets/workspace/full_desktop_docking_workspace.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"
#include "app/modules/home/workbench/workspace/full_desktop_default_layouts.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/event_bus/event_bus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace tavrin {
namespace {

// The order counts: it is compared with the order of the workspace's contents and is also passed
// on when the built-in layout is looked up.
const QStringList kPanels{QStringLiteral("market.list"),    QStringLiteral("market.table"),
                          QStringLiteral("market.chart"),   QStringLiteral("market.depth"),
                          QStringLiteral("market.indices"), QStringLiteral("market.sectors")};

// The destination over services that never reach a server.
class FullDesktopMarketDashboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FullDesktopMarketDashboard::Options options;
        options.store = std::make_shared<test::MemoryWorkspaceStore>();
        // All its functions are empty, so the navigation panel has to work without search,
        // favourites or a menu.
        options.navigationServices = [] { return MarketNavigationServices{}; };
        // The index, quote and list services share the fixture's registry, so a subscription made
        // by any of those panels can be seen in one place.
        options.indicesServices = [this] { return MarketIndicesServices{{}, &registry, [] {}}; };
        // No detail loader, and a plain widget in place of the chart, so the tests do not depend
        // on a real chart view.
        options.chartServices = [] {
            return MarketChartServices{{}, [](const InstrumentKey &, const QString &) { return new QWidget; }};
        };
        options.quoteServices = [this] { return QuoteFeedServices{&registry, [] {}, {}}; };
        options.listServices = [this] {
            MarketWatchlistServices services;
            // Answers at once with an empty page, so the table is built without rows and no
            // request is left waiting on the clock.
            services.tickerList = [](PageQuery<TickerListQueryDTO>) -> QCoro::Task<PageResultTotal<TickerListItemDTO>> {
                co_return PageResultTotal<TickerListItemDTO>{};
            };
            services.favoriteList = [](TickerFavoriteQueryDTO) -> QCoro::Task<QList<TickerListItemDTO>> { co_return {}; };
            services.marketMenu = []() -> std::optional<QStringList> { return std::nullopt; };
            services.registry = &registry;
            services.syncSubscriptions = [] {};
            return services;
        };
        dashboard = std::make_unique<FullDesktopMarketDashboard>(key, std::move(options));
        dashboard->resize(1400, 900);
        dashboard->show();
        settle();
    }

    // The clock goes first because its callbacks may change widgets and post Qt events; the two
    // calls after it deliver those. In the opposite order such events would still be queued when a
    // test looks at the panels.
    void settle()
    {
        clock.runPending();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Sends a book over the event bus and settles. Without levels both sides stay empty; with
    // levels there is a single ask at 190, so one side is enough to count as a book.
    void book(qint64 market, const char *ticker, bool withLevels)
    {
        MarketQuoteDepth depth;
        depth.marketType = WireEnum<MarketTypeEnum>(market);
        depth.ticker = QString::fromLatin1(ticker);
        if (withLevels)
            depth.asks.append({Decimal::fromInt64(190), DepthVolume(QStringLiteral("3"))});
        eventBus().fire(MarketQuoteDepthEvent(depth));
        settle();
    }

    // Members are destroyed in reverse order, so the dashboard goes first, while the registry, the
    // key and the clock it uses still exist. Keep it last.
    VirtualClock clock;
    Clock::Override clockOverride{clock};
    MarketSubscriptionRegistry registry;
    FullDesktopWorkspaceKey key;
    std::unique_ptr<FullDesktopMarketDashboard> dashboard;
};

TEST_F(FullDesktopMarketDashboardTest, SixPanelsOverTheBuiltInTree)
{
    const DestinationWorkspace market = FullDesktopWorkspaces::market();
    QStringList types;
    for (const PanelContentDescriptor &descriptor : market.contents)
        types.append(descriptor.typeId);
    EXPECT_EQ(types, kPanels);
    EXPECT_EQ(market.definition.id(), QStringLiteral("tavrin-desk.market.v2"));
    // Looked up by the definition's own id, so a renamed workspace without a built-in layout fails
    // at the null check below.
    const DockNodePtr builtIn = FullDesktopDefaultLayouts::layoutFor(market.definition.id(), kPanels);
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(market.definition.defaultLayout(), builtIn);
    EXPECT_EQ(key.state(), dashboard.get()) << "the home reaches the toolbar through the key";
}

TEST_F(FullDesktopMarketDashboardTest, DepthSlotAppearsWithTheSelectedInstrumentsBook)
{
    // At start: nothing selected, the chart invites a pick, the depth waits.
    auto *chart = qobject_cast<MarketChartPanel *>(dashboard->panelBody(QStringLiteral("market.chart")));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->chartView(), nullptr);
    // No frame means the slot is absent from the workspace, not merely empty.
    EXPECT_EQ(dashboard->workspace()->frameOf(QStringLiteral("market.depth")), nullptr);
    EXPECT_NE(qobject_cast<MarketScreenerPanel *>(dashboard->panelBody(QStringLiteral("market.table"))), nullptr);
    EXPECT_NE(qobject_cast<MarketSectorsPanel *>(dashboard->panelBody(QStringLiteral("market.sectors"))), nullptr);

    // Selecting alone changes the chart but does not bring up the depth slot; for a stock that
    // takes a book with levels.
    dashboard->selection().selectSymbol({MarketType::stock, QStringLiteral("AAPL")});
    settle();
    EXPECT_EQ(chart->chartKey(), QStringLiteral("market-chart-stock-AAPL"));
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::stock), QStringList()) << "the depth panel is not built yet";
    book(3, "AAPL", true);
    EXPECT_NE(dashboard->workspace()->frameOf(QStringLiteral("market.depth")), nullptr);
    auto *depth = qobject_cast<MarketDepthPanel *>(dashboard->panelBody(QStringLiteral("market.depth")));
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->state().symbol(), QStringLiteral("AAPL"));
    // The registration appears together with the panel, which shows that the depth panel makes it
    // and not the selection.
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::stock), QStringList{QStringLiteral("AAPL")});

    book(3, "AAPL", false);
    EXPECT_EQ(dashboard->workspace()->frameOf(QStringLiteral("market.depth")), nullptr) << "an empty book hides it";

    // No book is sent for EURUSD, yet the slot is there: for forex it holds a price ladder inside
    // a MarketPanel frame, so it does not wait for depth data.
    dashboard->selection().selectSymbol({MarketType::forex, QStringLiteral("EURUSD")});
    settle();
    EXPECT_NE(dashboard->workspace()->frameOf(QStringLiteral("market.depth")), nullptr);
    auto *frame = qobject_cast<MarketPanel *>(dashboard->panelBody(QStringLiteral("market.depth")));
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(qobject_cast<QuotePriceLadder *>(frame->child()), nullptr);
    auto *navigation = qobject_cast<MarketNavigationPanel *>(dashboard->panelBody(QStringLiteral("market.list")));
    ASSERT_NE(navigation, nullptr);
    // The selection was made on the dashboard, not in the navigation panel, so this checks that
    // both symbol and market are passed down to it.
    EXPECT_EQ(navigation->state().inputs().symbol, QStringLiteral("EURUSD"));
    EXPECT_EQ(navigation->state().inputs().marketType, MarketType::forex);
}

} // namespace
} // namespace tavrin
