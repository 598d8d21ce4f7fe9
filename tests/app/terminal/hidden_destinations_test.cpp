// The whole terminal while a trader watches the trade destination: with
// every destination built once and left, the local back end's prices move
// twice a second, and the destinations behind the shown one must do no
// work for them (they would cost the trader's CPU for nothing). Each
// catches up once when it is shown again.

#include "trader_road_fixture.h"

#include "support/test_support.h"

#include "app/modules/home/views/full_desktop_home_view.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_position_rows.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_position_table.h"
#include "app/quant/presentation/live/quant_monitor_account.h"
#include "app/quant/presentation/live/quant_monitor_logs.h"
#include "app/quant/presentation/live/quant_monitor_positions.h"
#include "app/events/market_events.h"
#include "app/modules/home/views/full_desktop_market_dashboard/chart/market_chart_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/indices/market_indices_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/screener/market_screener_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/market_heat_map_view.h"
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/market_sectors_panel.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/full_desktop_positions_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/watchlist/stock_row.h"
#include "app/modules/home/widgets/ladder/quote_price_ladder.h"
#include "app/modules/home/widgets/tape/quote_time_sales.h"
#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/modules/market/widgets/kline/controllers/price_double.h"
#include "app/modules/market/widgets/kline/kline_chart_widgets.h"
#include "app/widgets/network_image/network_image_loader.h"

#include <QApplication>
#include <QChildEvent>
#include <QHash>
#include <QStackedWidget>

#include <algorithm>
#include <chrono>

namespace tavrin::test {
namespace {

using namespace std::chrono_literals;

// The work done inside each page of the workbench's stack while it is
// behind the shown one: paints, widgets made (a rebuild) and layouts asked
// for, each told by the class of the widget it was done in.
class HiddenPageWork : public QObject {
public:
    explicit HiddenPageWork(QStackedWidget &pages) : pages_(pages) { qApp->installEventFilter(this); }
    ~HiddenPageWork() override { qApp->removeEventFilter(this); }

    QStringList of(const QWidget *page) const { return work_.value(page); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const char *what = nullptr;
        switch (event->type()) {
        case QEvent::Paint:
            what = "paint";
            break;
        case QEvent::LayoutRequest:
            what = "layout";
            break;
        case QEvent::ChildAdded:
            if (static_cast<QChildEvent *>(event)->child()->isWidgetType())
                what = "new widget";
            break;
        default:
            break;
        }
        if (!what || !watched->isWidgetType())
            return false;
        if (const QWidget *page = hiddenPageOf(static_cast<QWidget *>(watched)))
            work_[page] << QString::fromLatin1(what) + QStringLiteral(" in ") + QString::fromLatin1(watched->metaObject()->className());
        return false;
    }

private:
    const QWidget *hiddenPageOf(const QWidget *widget) const
    {
        for (const QWidget *at = widget; at; at = at->parentWidget()) {
            if (at->parentWidget() == &pages_)
                return at == pages_.currentWidget() ? nullptr : at;
        }
        return nullptr;
    }

    QStackedWidget &pages_;
    QHash<const QWidget *, QStringList> work_;
};

class HiddenDestinations : public TraderRoadFixture {
protected:
    HiddenDestinations() : TraderRoadFixture(2) {}

    // The prices the trade destination's watchlist shows now.
    QStringList watchedPrices() const
    {
        QStringList prices;
        for (const StockRow *row : window->findChildren<StockRow *>())
            if (isShown(row))
                prices << row->quote().formattedPrice();
        return prices;
    }

    // What every widget of a page shows, hidden or not, in order: a page
    // that refreshed while behind another changed some of it.
    static QStringList textsIn(const QWidget *page)
    {
        QStringList texts;
        for (const QWidget *child : page->findChildren<QWidget *>())
            if (const QString text = shownText(child); !text.isEmpty())
                texts << whereIn(page, child) + QStringLiteral(": ") + text;
        return texts;
    }

    // The widget's class, and its parents' up to the page.
    static QString whereIn(const QWidget *page, const QWidget *widget)
    {
        QStringList chain;
        for (const QWidget *at = widget; at && at != page; at = at->parentWidget())
            chain << QString::fromLatin1(at->metaObject()->className()).remove(QStringLiteral("tavrin::"));
        return chain.join(QStringLiteral(" < "));
    }

    // One tick of the back end, seen by the shown watchlist.
    void nextTick()
    {
        const QStringList before = watchedPrices();
        advance(500ms);
        waitFor([&] { return watchedPrices() != before; });
    }

    FullDesktopQuantDashboard *quantDashboard() const
    {
        return window->findChild<FullDesktopQuantDashboard *>(QStringLiteral("fullDesktopQuantDashboard"));
    }

    // The quant destination's run monitor on the usdt account, whose open
    // positions have their profits pushed every second, then back to the
    // trade destination.
    void watchTheRunMonitorsPositions()
    {
        ASSERT_TRUE(openDestination(QStringLiteral("algo_trade")));
        ASSERT_NE(quantDashboard(), nullptr);
        ASSERT_TRUE(clickOn(named(QStringLiteral("quant-section-运行监控"))));
        QuantRunMonitor &monitor = quantDashboard()->runMonitor();
        ASSERT_TRUE(waitFor([&] { return !monitor.accounts().accounts().isEmpty(); })) << "the run monitor loads no accounts";
        monitor.choose(QStringLiteral("account"), QStringLiteral("100"));
        ASSERT_TRUE(waitFor([&] { return !monitor.positions().positions().isEmpty(); }))
            << "the usdt account shows no open position";
        ASSERT_TRUE(openDestination(QStringLiteral("trade")));
    }

    // The market destination until its chart's candles have followed a
    // quote: they load their history over the back end first, which under
    // load can take longer than the destination stays open on the way
    // through the workbench. Then back to the trade destination.
    void watchTheMarketChartFollowTheQuotes()
    {
        ASSERT_TRUE(openDestination(QStringLiteral("market")));
        const FullDesktopHomeView *home = workbench();
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(waitUntilAtWallPace(clock, [home] {
            return quotesTakenBehind(*home, nullptr).value(QStringLiteral("market chart candles")) > 0;
        })) << "the market chart's candles follow no quote while shown";
        ASSERT_TRUE(openDestination(QStringLiteral("trade")));
    }

    // The profits the run monitor's positions table shows, row by row.
    QStringList runMonitorProfits() const
    {
        QStringList profits;
        for (const QuantMonitorPositionTable *table : window->findChildren<QuantMonitorPositionTable *>(QStringLiteral("quant-monitor-positions-rows")))
            for (qsizetype row = 0; row < table->lineCount(); ++row)
                profits << table->line(row).cells.value(QuantMonitorPositionRows::figureColumns[0]);
        return profits;
    }

    // How many quotes the market destination's states have taken in.
    int marketQuotesTaken() const
    {
        int taken = 0;
        for (MarketScreenerPanel *screener : window->findChildren<MarketScreenerPanel *>())
            taken += screener->state().quotesTaken();
        for (MarketSectorsPanel *sectors : window->findChildren<MarketSectorsPanel *>())
            taken += sectors->state().quotesTaken();
        for (const MarketIndicesPanel *indices : window->findChildren<MarketIndicesPanel *>())
            taken += indices->state().quotesTaken();
        return taken;
    }

    // How many quotes the live views of the pages but the one given took
    // in, view by view: the market chart's figures and candles, the price
    // ladders, the tapes and the positions.
    static QHash<QString, int> quotesTakenBehind(const FullDesktopHomeView &home, const QWidget *shown)
    {
        QHash<QString, int> taken;
        for (int at = 0; at < home.pages()->count(); ++at) {
            const QWidget *page = home.pages()->widget(at);
            if (page == shown)
                continue;
            for (const MarketChartPanel *chart : page->findChildren<MarketChartPanel *>()) {
                taken[QStringLiteral("market chart figures")] += chart->state().quotesTaken();
                if (const auto *candles = dynamic_cast<const KlineChartWidgets *>(chart->chartView()))
                    taken[QStringLiteral("market chart candles")] += candles->logic()->quotesTaken();
            }
            for (const QuotePriceLadder *ladder : page->findChildren<QuotePriceLadder *>())
                taken[QStringLiteral("price ladder")] += ladder->state().quotesTaken();
            for (const QuoteTimeSales *tape : page->findChildren<QuoteTimeSales *>())
                taken[QStringLiteral("time and sales")] += tape->state().quotesTaken();
            for (FullDesktopPositionsPanel *positions : page->findChildren<FullDesktopPositionsPanel *>())
                taken[QStringLiteral("positions")] += positions->state().quotesTaken();
        }
        return taken;
    }

    // Where the market chart and the positions of a page differ from the
    // newest quotes the feed sent.
    static QStringList staleLiveFigures(const QWidget &page,
                                        const QHash<std::pair<qint64, QString>, MarketQuoteItem> &newest)
    {
        QStringList stale;
        const auto newestOf = [&](MarketType channel, const QString &ticker) { return newestQuoteOf(newest, channel, ticker); };
        for (const MarketChartPanel *chart : page.findChildren<MarketChartPanel *>()) {
            const MarketQuoteItem *quote = newestOf(chart->state().market(), chart->state().symbol());
            if (!quote)
                continue;
            if (chart->state().price() != quote->ask || chart->state().percent() != quote->percent)
                stale << QStringLiteral("chart figures ") + chart->state().symbol();
            const auto *candles = dynamic_cast<const KlineChartWidgets *>(chart->chartView());
            const auto last = candles ? candles->logic()->lastCandleAtRest() : nullptr;
            if (!last || last->close != priceDouble(quote->ask))
                stale << QStringLiteral("chart candle ") + chart->state().symbol();
        }
        for (FullDesktopPositionsPanel *positions : page.findChildren<FullDesktopPositionsPanel *>()) {
            const PositionsPanelState &state = positions->state();
            for (const OrderItemDTO &row : state.orderRows()) {
                const std::optional<MarketType> channel =
                    row.marketType ? PositionsPanelState::positionMarketType(row.marketType->wire()) : std::nullopt;
                if (!channel || !row.ticker)
                    continue;
                if (const MarketQuoteItem *quote = newestOf(*channel, *row.ticker);
                    quote && state.currentPositionPrice(row) != quote->ask)
                    stale << QStringLiteral("position ") + *row.ticker;
            }
        }
        return stale;
    }

    // The newest quote the feed sent of the ticker on the channel, if any.
    static const MarketQuoteItem *newestQuoteOf(const QHash<std::pair<qint64, QString>, MarketQuoteItem> &newest,
                                                MarketType channel, const QString &ticker)
    {
        for (auto it = newest.cbegin(); it != newest.cend(); ++it)
            if (it.key().second == ticker && carries(channel, WireEnum<MarketTypeEnum>(it.key().first)))
                return &it.value();
        return nullptr;
    }

    // Where the market destination's states differ from the newest quotes
    // the feed sent: what a state shows of an instrument that was quoted.
    static QStringList staleMarketFigures(const QWidget &market,
                                          const QHash<std::pair<qint64, QString>, MarketQuoteItem> &newest)
    {
        QStringList stale;
        const auto newestOf = [&](MarketType channel, const QString &ticker) { return newestQuoteOf(newest, channel, ticker); };
        for (MarketScreenerPanel *screener : market.findChildren<MarketScreenerPanel *>())
            for (const MarketLiveQuote &row : screener->state().quotes())
                if (const MarketQuoteItem *quote = newestOf(screener->state().market(), row.ticker);
                    quote && (row.ask != quote->ask || row.bid != quote->bid || row.percent != quote->percent))
                    stale << QStringLiteral("screener ") + row.ticker;
        for (MarketSectorsPanel *sectors : market.findChildren<MarketSectorsPanel *>())
            for (const MarketHeatItem &item : sectors->state().items())
                if (const MarketQuoteItem *quote = newestOf(sectors->state().market(), item.ticker);
                    quote && item.percent != quote->percent)
                    stale << QStringLiteral("heat map ") + item.ticker;
        for (const MarketIndicesPanel *indices : market.findChildren<MarketIndicesPanel *>())
            for (const MarketLiveQuote &row : indices->state().items())
                if (const MarketQuoteItem *quote = newestOf(MarketType::indices, row.ticker);
                    quote && (row.ask != quote->ask || row.percent != quote->percent))
                    stale << QStringLiteral("indices ") + row.ticker;
        return stale;
    }

    // How often the market destination's live views have refreshed.
    int marketRefreshes() const
    {
        int refreshes = 0;
        for (const MarketScreenerPanel *screener : window->findChildren<MarketScreenerPanel *>())
            refreshes += screener->refreshCount();
        for (const MarketHeatMapView *map : window->findChildren<MarketHeatMapView *>())
            refreshes += map->refreshCount();
        return refreshes;
    }
};

TEST_F(HiddenDestinations, DoNoWorkPerTickAndCatchUpOnceWhenShown)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openWholeWorkbench());
    ASSERT_NO_FATAL_FAILURE(watchTheMarketChartFollowTheQuotes());
    ASSERT_NO_FATAL_FAILURE(watchTheRunMonitorsPositions());
    // What opening the destinations left to do settles first, the pictures
    // their pages fetched too (a news cover that arrived, or gave its place
    // back, lays its card out once): that is the page's opening, not a
    // tick's work.
    advance(2s);
    ASSERT_TRUE(waitFor([] { return NetworkImageLoader::shared().loadsUnderWay() == 0; }));
    advance(2s);
    FullDesktopHomeView *home = workbench();
    ASSERT_NE(home, nullptr);
    ASSERT_GT(marketRefreshes(), 0) << "the market destination has live views to watch";
    const int marketBefore = marketRefreshes();
    const int takenBefore = marketQuotesTaken();
    ASSERT_GT(takenBefore, 0) << "the market destination's states followed the quotes while shown";
    const QHash<QString, int> liveTakenBefore = quotesTakenBehind(*home, home->pages()->currentWidget());
    for (const QString &view : {QStringLiteral("market chart figures"), QStringLiteral("market chart candles"),
                               QStringLiteral("positions")})
        ASSERT_GT(liveTakenBefore.value(view), 0) << "the " << view.toStdString() << " followed the quotes while shown";
    // The newest quote of each instrument, as the feed sent it.
    QHash<std::pair<qint64, QString>, MarketQuoteItem> newest;
    const Subscription feed = eventBus().subscribe<MarketQuoteEvent>([&newest](const MarketQuoteEvent &event) {
        newest.insert({event.data.marketType.wire(), event.data.ticker}, event.data);
    });
    QuantRunMonitor &runMonitor = quantDashboard()->runMonitor();
    const QStringList profitsBefore = runMonitorProfits();
    ASSERT_FALSE(profitsBefore.isEmpty()) << "the run monitor's table shows the positions";
    {
        // The run monitor's positions hear their pushed profits; neither
        // they nor the run log (which follows their other changes) do any
        // other work for them.
        int pushesHeard = 0;
        int positionChanges = 0;
        const Subscription floats = runMonitor.positions().subscribeFloats([&pushesHeard](const QString &) { ++pushesHeard; });
        const Subscription changes = runMonitor.positions().subscribe([&positionChanges] { ++positionChanges; });
        const qsizetype logEntries = runMonitor.logs().logs().size();
        HiddenPageWork work(*home->pages());
        QHash<const QWidget *, QStringList> textsBefore;
        for (int at = 0; at < home->pages()->count(); ++at)
            textsBefore.insert(home->pages()->widget(at), textsIn(home->pages()->widget(at)));
        int seen = 0;
        for (int tick = 0; tick < 10; ++tick) {
            const QStringList before = watchedPrices();
            nextTick();
            seen += watchedPrices() != before;
        }
        ASSERT_GE(seen, 5) << "the trade destination saw the prices move";
        EXPECT_GT(pushesHeard, 0) << "the run monitor's positions heard their profits";
        EXPECT_EQ(positionChanges, 0) << "the hidden run monitor's positions told their readers of other changes";
        EXPECT_EQ(runMonitor.logs().logs().size(), logEntries) << "the hidden run log logged a tick";
        for (int at = 0; at < home->pages()->count(); ++at) {
            const QWidget *page = home->pages()->widget(at);
            if (page == home->pages()->currentWidget())
                continue;
            const QStringList done = work.of(page);
            EXPECT_TRUE(done.isEmpty()) << "the hidden page " << page->metaObject()->className() << " worked "
                                        << done.size() << " times: "
                                        << done.mid(0, 12).join(QStringLiteral("; ")).toStdString();
            const QStringList before = textsBefore.value(page);
            const QStringList after = textsIn(page);
            QStringList changed;
            for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i)
                if (before.value(i) != after.value(i))
                    changed << before.value(i) + QStringLiteral(" -> ") + after.value(i);
            EXPECT_TRUE(changed.isEmpty()) << "the hidden page " << page->metaObject()->className()
                                           << " refreshed what it shows: "
                                           << changed.mid(0, 8).join(QStringLiteral("; ")).toStdString();
        }
    }
    EXPECT_EQ(marketRefreshes(), marketBefore) << "the hidden market destination refreshed its live views";
    EXPECT_EQ(marketQuotesTaken(), takenBefore) << "the hidden market destination's states took in quotes";
    EXPECT_EQ(quotesTakenBehind(*home, home->pages()->currentWidget()), liveTakenBefore)
        << "the hidden destinations' live views took in quotes";

    // Shown again, the market destination catches up at once (before any
    // further tick), and once: each of its live views refreshes one time.
    const QWidget *market = nullptr;
    for (int at = 0; at < home->pages()->count(); ++at)
        if (home->pages()->widget(at)->findChild<MarketScreenerPanel *>())
            market = home->pages()->widget(at);
    ASSERT_NE(market, nullptr);
    const QStringList frozen = textsIn(market);
    const QWidget *assets = nullptr;
    for (int at = 0; at < home->pages()->count(); ++at)
        if (home->pages()->widget(at)->metaObject()->className() == QByteArrayView("tavrin::FullDesktopAssetsDashboard"))
            assets = home->pages()->widget(at);
    ASSERT_NE(assets, nullptr);
    const QStringList assetsFrozen = textsIn(assets);
    const qsizetype liveViews =
        market->findChildren<MarketScreenerPanel *>().size() + market->findChildren<MarketHeatMapView *>().size();
    ASSERT_TRUE(clickOn(destinationTab(QStringLiteral("market"))));
    nextFrames();
    EXPECT_EQ(marketRefreshes(), marketBefore + liveViews);
    EXPECT_NE(textsIn(market), frozen) << "the market destination shows the prices it missed";
    EXPECT_GT(marketQuotesTaken(), takenBefore) << "shown again, the states took in the quotes they missed";
    EXPECT_EQ(staleMarketFigures(*market, newest), QStringList()) << "the market destination shows the newest quotes";
    EXPECT_EQ(staleLiveFigures(*market, newest), QStringList()) << "the market chart shows the newest quote";
    // The assets destination's figures follow the floating profit it missed.
    ASSERT_TRUE(clickOn(destinationTab(QStringLiteral("assets"))));
    nextFrames();
    EXPECT_NE(textsIn(assets), assetsFrozen) << "the assets destination shows the profit it missed";
    EXPECT_EQ(staleLiveFigures(*assets, newest), QStringList()) << "the assets' positions show the newest quotes";
    // The run monitor's positions show the profits they missed, as formed
    // from the positions now.
    EXPECT_EQ(runMonitorProfits(), profitsBefore) << "the hidden positions table refreshed";
    ASSERT_TRUE(clickOn(destinationTab(QStringLiteral("algo_trade"))));
    nextFrames();
    QStringList expected;
    for (const QuantMonitorPositionRows::Row &row : QuantMonitorPositionRows::of(runMonitor.positions()).rows)
        expected << row.cells.value(QuantMonitorPositionRows::figureColumns[0]);
    EXPECT_EQ(runMonitorProfits(), expected);
    EXPECT_NE(runMonitorProfits(), profitsBefore) << "the run monitor shows the profits it missed";
}

} // namespace
} // namespace tavrin::test
