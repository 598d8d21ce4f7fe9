// The trade desk under a busy feed: 5,000 market-data frames a second,
// paced on the wall clock in reads of one millisecond, go the way received
// WebSocket messages go - the action table, the market-data handler, the
// event bus - into the desk's shown order book (a crypto instrument), its
// price ladder in the desk's panel frame (a forex instrument) and the
// positions panel holding both. Per ten frames: four quotes of each
// instrument and one order book of each.
//
// A listener behind the views checks every event against their state (it
// must already show that event) and counts the events. Paints are counted
// per view as the event-loop turns in which any widget of the view painted:
// each view at most once per 16 ms display frame; the positions' data
// refreshes at most once per 180 ms (their price cells animate in between).
// The UI thread's time (handling, state, painting; the checker's own time
// taken out) is summed per 16 ms display frame of the wall clock. The run
// fails when a frame is lost or a view paints or refreshes more often than
// allowed; counters (and a line per run on stderr) print the figures.

#include "app/dataSdk/ws/ws_dispatch_table.h"
#include "app/dataSdk/ws/wsHandle/market_data_handle.h"
#include "app/events/market_events.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/order_book_state.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/order_book/order_book_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/full_desktop_positions_panel.h"
#include "app/modules/home/widgets/ladder/quote_price_ladder.h"
#include "app/utils/event_bus/event_bus.h"

#include "bench_quote_feed.h"
#include "bench_time_windows.h"
#include "qt_benchmark_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace tavrin;
using namespace Qt::StringLiterals;

constexpr int framesPerSecond = 5000;
constexpr qint64 runMs = 2000;
constexpr qint64 displayFrameMs = DisplayFrameTimes::frameMs;
constexpr qint64 readEveryUs = 1000;
constexpr qint64 settleMs = 400;

const QString forexTicker = u"EURUSD"_s;
const QString cryptoTicker = u"BTCUSDT"_s;
constexpr int forexCode = benchForexCode;
constexpr int cryptoCode = benchCryptoCode;

// Ten frames of one hundredth of a second of the feed, by their index.
QString feedFrame(int i)
{
    switch (i % 10) {
    case 4:
        return QString::fromUtf8(benchDepthFrame(i, cryptoTicker, cryptoCode));
    case 9:
        return QString::fromUtf8(benchDepthFrame(i, forexTicker, forexCode));
    default:
        return QString::fromUtf8(i % 2 ? benchQuoteFrame(i, cryptoTicker, cryptoCode)
                                       : benchQuoteFrame(i, forexTicker, forexCode));
    }
}

OrderItemDTO holding(const QString &id, const QString &ticker, int marketCode)
{
    OrderItemDTO item;
    item.orderId = OrderId(id);
    item.ticker = ticker;
    item.marketType = WireEnum<MarketTypeEnum>(marketCode);
    item.orderType = OrderTypeEnum::marketing;
    item.orderSide = OrderSideEnum::buy;
    item.qty = Quantity(Decimal::fromInt64(2));
    return item;
}

// The positions panel over answers that come at once: one open position
// per instrument of the feed.
struct PositionsFixture {
    Observable<CoinType> coin;
    Observable<QStringList> menu;

    PositionsPanelServices services()
    {
        coin.set(CoinType::usdt);
        menu.set({u"forex"_s, u"crypto"_s});
        PositionsPanelServices services;
        using OrderList = PositionsPanelServices::OrderList;
        services.holdingOrders = [](PositionsPanelServices::OrderPage) -> QCoro::Task<OrderList> {
            const QList<OrderItemDTO> rows{holding(u"P1"_s, forexTicker, forexCode),
                                           holding(u"P2"_s, cryptoTicker, cryptoCode)};
            co_return OrderList{0, {rows.size(), rows}, QString()};
        };
        services.tradeHistory = [](PositionsPanelServices::OrderPage) -> QCoro::Task<OrderList> {
            co_return OrderList{0, {0, {}}, QString()};
        };
        services.spotWallet = []() -> QCoro::Task<ApiBaseResponseModel<WalletDetailVO>> {
            co_return ApiBaseResponseModel<WalletDetailVO>{0, WalletDetailVO{}, QString()};
        };
        services.coinType = &coin;
        services.marketMenu = &menu;
        services.coinNickname = [](CoinTypeEnum) { return u"USDT"_s; };
        services.syncSubscriptions = [] {};
        return services;
    }
};

// Counts, per shown window, the event-loop turns in which any of its
// widgets painted.
class PaintTurns : public QObject {
public:
    struct View {
        qint64 turns = 0;
        qint64 lastTurn = -1;
    };

    void watch(QWidget *window) { views_.insert(window, {}); }
    void nextTurn() { ++turn_; }
    const View &of(QWidget *window) const { return views_.find(window).value(); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const auto found = views_.find(static_cast<QWidget *>(watched)->window());
        if (found != views_.end() && found->lastTurn != turn_) {
            found->lastTurn = turn_;
            ++found->turns;
        }
        return false;
    }

private:
    QHash<QWidget *, View> views_;
    qint64 turn_ = 0;
};

// Checks each event against the views' state right after the views handled
// it (the bus calls listeners in the order they listen); keeps its own time.
struct StateChecker {
    const QuotePriceLadder &ladder;
    const OrderBookPanel &book;
    const PositionsPanelState &positions;
    qint64 quotes = 0;
    qint64 depths = 0;
    qint64 misses = 0;
    qint64 forexQuotes = 0;
    qint64 ladderStartSequence = 0;
    qint64 ns = 0;

    void quote(const MarketQuoteItem &item)
    {
        timed(quotes, [&] {
            if (item.ticker != forexTicker)
                return livePrice(MarketType::crypto, item) && book.state().layout(400).middlePrice == item.ask;
            ++forexQuotes;
            return ladder.state().ladder().sequence() == ladderStartSequence + forexQuotes
                   && livePrice(MarketType::forex, item);
        });
    }

    void depth(const MarketQuoteDepth &item)
    {
        timed(depths, [&] {
            if (item.ticker != forexTicker) {
                const OrderBookLayout layout = book.state().layout(400);
                return !layout.bids.isEmpty() && layout.bids.first().price == item.bids.first().price
                       && layout.asks.last().price == item.asks.first().price;
            }
            const std::optional<MarketQuoteDepth> &shown = ladder.state().depth();
            return shown && shown->bids.size() == item.bids.size()
                   && shown->bids.first().price == item.bids.first().price
                   && shown->asks.first().price == item.asks.first().price;
        });
    }

    template <typename Reached>
    void timed(qint64 &count, Reached reached)
    {
        QElapsedTimer own;
        own.start();
        ++count;
        misses += reached() ? 0 : 1;
        ns += own.nsecsElapsed();
    }

    bool livePrice(MarketType channel, const MarketQuoteItem &item) const
    {
        const QHash<QString, Decimal> &prices = positions.livePrices();
        const auto found = prices.constFind(PositionsPanelState::positionQuoteKey(channel, item.ticker));
        return found != prices.constEnd() && *found == item.ask;
    }
};

void BM_TradeDeskFeed(benchmark::State &state)
{
    const qint64 frameTotal = runMs * framesPerSecond / 1000;
    QList<QString> frames;
    for (int i = 0; i < frameTotal; ++i)
        frames.append(feedFrame(i));
    const WsDispatchTable table({{3, &marketDataHandle}}, {{3, &takePlainMarketFrame}});

    BenchFigures figures{state, {}};
    bool allReached = true;
    bool withinFrames = true;
    for (auto _ : state) {
        PositionsFixture fixture;
        auto *ladder = new QuotePriceLadder({MarketType::forex, forexTicker}, nullptr, benchQuoteFeed());
        TerminalPanel ladderPanel(ladder, u"深度"_s);
        FullDesktopPositionsPanel positions(fixture.services(), FullDesktopPositionsPanel::Hooks{});
        auto book = std::make_unique<OrderBookPanel>(InstrumentKey{MarketType::crypto, cryptoTicker}, nullptr, benchQuoteFeed());
        book->resize(260, 460);
        ladderPanel.resize(260, 460);
        positions.resize(1000, 300);
        book->show();
        ladderPanel.show();
        positions.show();
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        if (positions.state().orderRows().size() != 2) {
            state.SkipWithError("the positions did not load");
            break;
        }

        PaintTurns paints;
        paints.watch(book.get());
        paints.watch(&ladderPanel);
        paints.watch(&positions);
        qApp->installEventFilter(&paints);
        StateChecker checker{*ladder, *book, positions.state()};
        checker.ladderStartSequence = ladder->state().ladder().sequence();
        const Subscription quotes =
            eventBus().subscribe<MarketQuoteEvent>([&](const MarketQuoteEvent &event) { checker.quote(event.data); });
        // The positions' data refreshes (their price cells then animate
        // on their own, painting at most once per display frame).
        std::vector<qint64> refreshAtMs;
        QElapsedTimer wall;
        const quint64 startRevision = positions.state().revision()();
        const Subscription refreshes = positions.state().revision().subscribe([&](quint64 revision) {
            if (revision != startRevision)
                refreshAtMs.push_back(wall.elapsed());
        });
        const Subscription depths = eventBus().subscribe<MarketQuoteDepthEvent>(
            [&](const MarketQuoteDepthEvent &event) { checker.depth(event.data); });

        PacedFeed feed{.framesPerSecond = framesPerSecond, .readEveryUs = readEveryUs, .settleMs = settleMs};
        feed.beforeLoop = [&] { paints.nextTurn(); };
        feed.ownNs = [&] { return checker.ns; };
        wall.start();
        const PacedFeed::Result fed = feed.run(frames, table);
        const qint64 feedMs = fed.feedMs;
        qApp->removeEventFilter(&paints);

        const FrameSpread onWall = addUiFrameFigures(figures, fed).onWall;

        const PaintTurns::View &bookView = paints.of(book.get());
        const PaintTurns::View &ladderView = paints.of(&ladderPanel);
        const PaintTurns::View &positionsView = paints.of(&positions);
        figures.add("book_paints", double(bookView.turns));
        figures.add("ladder_paints", double(ladderView.turns));
        figures.add("positions_paints", double(positionsView.turns));
        // One paint per started display frame of the feed and the settling.
        const qint64 allowedPaints = (feedMs + settleMs) / displayFrameMs + 1;
        // A refresh due within a read happens in the next turn, so two may
        // come up to one read closer than the delay.
        const qint64 positionsMost = mostWithin(refreshAtMs, PositionsPanelState::quoteRepaintDelay.count()
                                                                 - readEveryUs / 1000);
        figures.add("display_frames", double(allowedPaints));
        figures.add("positions_refreshes", double(refreshAtMs.size()));
        figures.worst("positions_most_refreshes_per_180ms", double(positionsMost));
        figures.add("frames", double(frames.size()));
        figures.add("dispatch_ms_per_frame", double(fed.dispatchNs) * 1e-6 / double(std::max<qint64>(1, feedMs))
                                                 * double(displayFrameMs));
        // Above the feed's length when the UI thread fell behind the feed.
        figures.add("feed_ms", double(feedMs));

        // Also printed when the run fails, where the counters are not.
        std::fprintf(stderr,
                     "feed %lld ms, UI ms per 16 ms frame mean %.3f max %.3f; paints in %lld display frames: "
                     "book %lld ladder %lld positions %lld; positions refreshes %zu (most %lld per 180 ms); "
                     "checked %lld quotes, %lld depths, %lld missed\n",
                     qint64(feedMs), onWall.meanMs, onWall.maxMs, allowedPaints, bookView.turns, ladderView.turns,
                     positionsView.turns, refreshAtMs.size(), positionsMost, checker.quotes, checker.depths,
                     checker.misses);

        const qint64 quoteFrames = frameTotal / 10 * 8;
        allReached = allReached && checker.misses == 0 && checker.quotes == quoteFrames
                     && checker.depths == frameTotal - quoteFrames;
        withinFrames = withinFrames && bookView.turns <= allowedPaints && ladderView.turns <= allowedPaints
                       && positionsView.turns <= allowedPaints && positionsMost <= 1;
    }
    if (state.error_occurred())
        return;
    if (!allReached)
        state.SkipWithError("a frame did not reach the views' state");
    else if (!withinFrames)
        state.SkipWithError("a view painted more often than allowed");
    figures.finish();
    state.SetItemsProcessed(qint64(state.iterations()) * frames.size());
}

BENCHMARK(BM_TradeDeskFeed)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QApplication>(
        argc, argv,
        {.figures = {{"BM_TradeDeskFeed", "ui_ms_per_frame_p99", "< 4 ms at the worst 1%", "8.2-9.2 ms"},
                     {"BM_TradeDeskFeed", "ui_ms_per_frame_mean", "(the mean)", "3.6-4.5 ms"}}, .ratios = {}});
}
