/*
 * Builds live market desks off screen and returns them as hidden widgets ready to be pictured.
 * Each exported function hands marketDesk a ticker, a market and a stage callback. marketDesk
 * shows the dashboard, pumps events until chart and indices have loaded, runs the callback and
 * settles again. The callbacks either push quotes or a book through the event bus or drive the
 * navigation panel. Waiting is done by running the event loop on the calling thread, and a load
 * that reaches its time limit is pictured as it stands, without an error.
 */
#include "screenshots/market_dashboard_gallery.h"

#include "app/data/providers/api_provider.h"
#include "app/events/market_events.h"
#include "app/modules/home/views/full_desktop_market_dashboard/chart/market_chart_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/full_desktop_market_dashboard.h"
#include "app/modules/home/views/full_desktop_market_dashboard/indices/market_indices_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/navigation/market_navigation_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/navigation/navigation_row.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"
#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/modules/market/widgets/kline/kline_chart_widgets.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "screenshots/trade_chart_gallery.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The market desk with one instrument selected; holds the workspace key
// for as long as the dashboard lives.
class MarketDeskScreen : public QWidget {
public:
    MarketDeskScreen(const QString &ticker, MarketType market)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 8, 0, 0);
        dashboard_ =
            new FullDesktopMarketDashboard(key_, {.store = std::make_shared<test::MemoryWorkspaceStore>()}, this);
        dashboard_->selection().selectSymbol({market, ticker});
        column->addWidget(dashboard_);
    }
    // The dashboard is deleted here by hand because key_ is a member: left to QWidget's child
    // cleanup, it would go only after key_ had already been destroyed.
    ~MarketDeskScreen() override { delete dashboard_; }

    // Gives the body of the panel with this id as the asked type, or null when it is absent or of
    // another type, so callers must test the result.
    template <typename Panel>
    Panel *panel(const char *id) const
    {
        return qobject_cast<Panel *>(dashboard_->panelBody(QString::fromLatin1(id)));
    }

    // True once both the candles and the indices have stopped loading. A panel or chart view that
    // does not exist yet counts as not loaded, which keeps marketDesk waiting while the dashboard
    // is still being built.
    bool loaded() const
    {
        const auto *chart = panel<MarketChartPanel>("market.chart");
        const auto *candles = chart ? dynamic_cast<KlineChartWidgets *>(chart->chartView()) : nullptr;
        const auto *indices = panel<MarketIndicesPanel>("market.indices");
        return candles && !candles->logic()->loading().value() && indices && !indices->state().loading();
    }

private:
    FullDesktopWorkspaceKey key_;
    FullDesktopMarketDashboard *dashboard_;
};

// Runs events for a span of real time. The 50 caps a single pass in milliseconds and is not a
// sleep; a slow handler can make the whole wait overrun.
void settle(int realMs)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < realMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The order book the socket would push: eight levels each side around the
// back end's current quote, one tick apart.
void fireBook(const QString &ticker, MarketType market)
{
    const auto api = DependencyContainer::instance().find<ApiProvider>();
    TickerDTO request;
    request.ticker = ticker;
    request.market = *marketTypeEnum(market);
    TickerDetailDTO detail;
    // A failed request leaves the desk without a book, and the picture is still made.
    try {
        detail = QCoro::waitFor(api->marketGetTickerDetail(request)).data;
    } catch (const std::exception &) {
        return;
    }
    // Both sides are needed as starting prices, so a one-sided quote gives no book at all.
    if (!detail.ask || !detail.bid)
        return;
    const Decimal tick = detail.tickSize.value_or(Decimal::parse(QStringView(u"0.01")));
    MarketQuoteDepth depth;
    depth.marketType = WireEnum<MarketTypeEnum>(request.market->wire());
    depth.ticker = ticker;
    const char *volumes[] = {"1,250", "860", "2,400", "310", "1,780", "640", "3,100", "950"};
    for (int i = 0; i < 8; ++i) {
        // Level 0 sits on the quote itself and later levels move away from it. With a tick of 0.01
        // and an ask of 100.00 the asks run from 100.00 to 100.07, while the bids step down from
        // the bid.
        const Decimal step = tick * Decimal::fromInt64(i);
        depth.asks.append({*detail.ask + step, DepthVolume(QString::fromLatin1(volumes[i]))});
        // The volumes are read backwards for the bids, so that the sides differ: the best ask
        // shows 1,250 and the best bid 950.
        depth.bids.append({*detail.bid - step, DepthVolume(QString::fromLatin1(volumes[7 - i]))});
    }
    // The first book shows the depth slot, whose panel hears the next one.
    eventBus().fire(MarketQuoteDepthEvent(depth));
    // The pause lets the panel made by the first event come into being before the same book is
    // fired again.
    settle(200);
    eventBus().fire(MarketQuoteDepthEvent(depth));
}

// The quotes the socket would push, so that the ladder has a history.
void fireQuotes(const QString &ticker, MarketType market, std::initializer_list<const char *> prices)
{
    for (const char *price : prices) {
        MarketQuoteItem quote;
        quote.marketType = WireEnum<MarketTypeEnum>(value(*marketTypeEnum(market)));
        quote.ticker = ticker;
        quote.ask = Decimal::parse(QString::fromLatin1(price));
        // Bid and ask are equal, so these quotes carry no spread.
        quote.bid = quote.ask;
        eventBus().fire(MarketQuoteEvent(quote));
    }
}

// Prepares the demo desk before the dashboard is built, loads it, then stages it. An empty stage
// is allowed and skipped. The returned screen is hidden and keeps its do-not-show attribute.
std::unique_ptr<MarketDeskScreen> marketDesk(const ScreenContext &context, const QString &ticker, MarketType market,
                                             const std::function<void(MarketDeskScreen &)> &stage = {})
{
    prepareDemoDesk(context);
    auto screen = std::make_unique<MarketDeskScreen>(ticker, market);
    // Shown once off screen so that the panels build, then held until the
    // candles and the indices have come over the loopback.
    screen->setAttribute(Qt::WA_DontShowOnScreen);
    screen->resize(1280, 800);
    screen->show();
    QElapsedTimer waited;
    waited.start();
    // Gives up after 15 seconds; the stage then still runs on whatever has loaded.
    while (!screen->loaded() && waited.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (stage)
        stage(*screen);
    // Lets the panels take in and draw what the stage fired before the screen is hidden.
    settle(500);
    screen->hide();
    return screen;
}

} // namespace

std::unique_ptr<QWidget> marketWorkspaceStockScreen(const ScreenContext &context)
{
    // The ticker and market given to fireBook must match the selected instrument, or the book
    // would belong to another one.
    return marketDesk(context, QStringLiteral("AAPL"), MarketType::stock,
                      [](MarketDeskScreen &) { fireBook(QStringLiteral("AAPL"), MarketType::stock); });
}

std::unique_ptr<QWidget> marketWorkspaceForexScreen(const ScreenContext &context)
{
    return marketDesk(context, QStringLiteral("EURUSD"), MarketType::forex, [](MarketDeskScreen &) {
        fireQuotes(QStringLiteral("EURUSD"), MarketType::forex,
                   {"1.08520", "1.08524", "1.08518", "1.08531", "1.08527", "1.08535", "1.08529"});
    });
}

std::unique_ptr<QWidget> marketWorkspaceCryptoScreen(const ScreenContext &context)
{
    return marketDesk(context, QStringLiteral("BTCUSDT"), MarketType::crypto,
                      [](MarketDeskScreen &) { fireBook(QStringLiteral("BTCUSDT"), MarketType::crypto); });
}

std::unique_ptr<QWidget> marketWorkspaceSearchScreen(const ScreenContext &context)
{
    return marketDesk(context, QStringLiteral("AAPL"), MarketType::stock, [](MarketDeskScreen &screen) {
        if (auto *navigation = screen.panel<MarketNavigationPanel>("market.list")) {
            // Setting the text from code emits textChanged but not textEdited, so the search
            // started here relies on the former.
            navigation->searchField()->setText(QStringLiteral("US"));
            QElapsedTimer waited;
            waited.start();
            // Waits for the results body rather than a fixed time, for at most 5 seconds.
            while (navigation->state().body() != MarketNavigationState::Body::searchResults
                   && waited.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    });
}

std::unique_ptr<QWidget> marketWorkspaceFavoritesScreen(const ScreenContext &context)
{
    return marketDesk(context, QStringLiteral("BTCUSDT"), MarketType::crypto, [](MarketDeskScreen &screen) {
        if (auto *navigation = screen.panel<MarketNavigationPanel>("market.list")) {
            // Calling first() on an empty list is not allowed, hence the check; without rows the
            // click is left out and the wait below still runs.
            if (!navigation->rows().isEmpty())
                navigation->rows().first()->click();
            QElapsedTimer waited;
            waited.start();
            while (navigation->state().loadingFavorites() && waited.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    });
}

} // namespace tavrin
