// The trade tab's order list under a busy feed: one market tab holding a
// load's maximum of 100 open positions (ten of each of ten forex pairs),
// loaded by the real controller from a loopback server, and 1,000 market-data
// frames a second, paced on the wall clock in reads of one millisecond, the
// way received WebSocket messages go - the action table, the market-data
// handler, the event bus - into the controller and the page. Per ten
// frames: eight quotes and two order books, each of one pair in turn.
//
// A listener behind the page checks every event against the cards' state
// (every card of the frame's pair must already hold its close-side price)
// and counts the events. Paints are counted as the event-loop turns in
// which any widget of the page's window painted: at most once per 16 ms
// display frame. The UI thread's time (handling, state, painting; the
// checker's own time taken out) is summed per 16 ms display frame of the
// wall clock. In the middle of the feed a position is closed: the close
// request goes out in the turn it is asked for.
//
// A second benchmark times the trade history's second page of 100 closed
// trades: from the answer's arrival to the page showing 200 cards, as the
// longest turn of the UI thread and their sum.

#include "app/config/app_config.h"
#include "app/data/providers/api_provider.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/dataSdk/utils/http_environment.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/dataSdk/ws/ws_dispatch_table.h"
#include "app/dataSdk/ws/wsHandle/market_data_handle.h"
#include "app/events/market_events.h"
#include "app/modules/market/widgets/await_trade_result/controllers/recording_trade_result_presenter.h"
#include "app/modules/trade/history/controllers/history_logic.h"
#include "app/modules/trade/history/views/history_page.h"
#include "app/modules/trade/holding/controllers/holding_list_logic.h"
#include "app/modules/trade/holding/views/holding_list_page.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/page/page_service.h"
#include "app/services/user/user_info_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/json/json_writer.h"
#include "app/utils/storage/key_value_store.h"

#include "backend/server/backend_response.h"
#include "backend/server/backend_server.h"

#include "bench_quote_feed.h"
#include "bench_time_windows.h"
#include "qt_benchmark_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

using namespace tavrin;
using namespace Qt::StringLiterals;

constexpr int framesPerSecond = 1000;
constexpr qint64 runMs = 3000;
constexpr qint64 displayFrameMs = DisplayFrameTimes::frameMs;
constexpr qint64 readEveryUs = 1000;
constexpr qint64 settleMs = 400;
constexpr int pairs = 10;
constexpr int ordersPerPair = 10;
const QString prefix = u"/bench"_s;

QString pairOf(int i) { return u"PAIR%1"_s.arg(i % pairs, 2, 10, QLatin1Char('0')); }

QString feedFrame(int i)
{
    const QString ticker = pairOf(i);
    return QString::fromUtf8(i % 10 == 4 || i % 10 == 9 ? benchDepthFrame(i, ticker, benchForexCode)
                                                         : benchQuoteFrame(i, ticker, benchForexCode));
}

QByteArray envelope(const QByteArray &data) { return R"({"code":0,"msg":"","data":)" + data + "}"; }

JsonValue decimal(const char *text) { return JsonNumber::fromText(QByteArrayView(text)).value(); }

qint64 integerOf(const JsonObject &body, QStringView key, qint64 fallback)
{
    const JsonValue value = body.value(key);
    return value.isInteger() ? value.asNumber().toInt64().value_or(fallback) : fallback;
}

JsonObject orderItem(int i, bool closed)
{
    JsonObject item;
    item.insert(u"orderId"_s, (closed ? u"C%1"_s : u"O%1"_s).arg(i, 4, 10, QLatin1Char('0')));
    item.insert(u"ticker"_s, pairOf(i));
    item.insert(u"tickerName"_s, pairOf(i));
    item.insert(u"marketType"_s, 0);
    item.insert(u"orderSide"_s, i % 2);
    item.insert(u"coinType"_s, 100);
    item.insert(u"price"_s, decimal("1.08200"));
    item.insert(u"qty"_s, 1000 + i);
    item.insert(u"totalAmount"_s, decimal("1082.00"));
    item.insert(u"gmtOpen"_s, qint64(1704067200000) + i * 60000);
    if (closed) {
        item.insert(u"gmtClose"_s, qint64(1704067200000) + i * 60000 + 30000);
        item.insert(u"closePrice"_s, decimal("1.08300"));
    }
    item.insert(u"marginRate"_s, 100);
    item.insert(u"marginAmount"_s, decimal("10.82"));
    item.insert(u"profit"_s, decimal("1.25"));
    item.insert(u"fee"_s, decimal("0.54"));
    return item;
}

QByteArray orderPage(int first, int count, qint64 total, bool closed)
{
    JsonArray items;
    for (int i = first; i < first + count; ++i)
        items.append(orderItem(i, closed));
    JsonObject page;
    page.insert(u"total"_s, total);
    page.insert(u"items"_s, items);
    return envelope(Json::compact(JsonValue(page)));
}

JsonObject bodyOf(const BackendRequest &request)
{
    return request.body.isEmpty() ? JsonObject() : Json::parse(QByteArrayView(request.body)).toObject();
}

template <typename T>
T waited(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// The services the trade pages find in the container, over a loopback
// server that answers the paths they call: a broker of forex only, both
// coins, an empty wallet, 100 open positions and 1,000 closed trades.
struct TradeWorld {
    QTemporaryDir dir;
    BackendServer server;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<HttpUtil> http;
    MarketSubscriptionRegistry registry;
    int closeRequests = 0;
    qint64 closeAskedNs = 0;
    qint64 closeSentNs = 0;
    QElapsedTimer clock;

    TradeWorld()
    {
        clock.start();
        server.listenOnLoopback();
        const auto answer = [this](const QString &path, std::function<QByteArray(const JsonObject &)> reply) {
            server.routes().add("POST", prefix + path, [reply](const BackendRequest &request) {
                return BackendResponse{200, "application/json", reply(bodyOf(request))};
            });
        };
        answer(u"/app-api/v1/public/get-maker-info"_s, [](const JsonObject &) {
            return envelope(R"({"makerInfo":{"id":"m-1","shortName":"Prime"},"market":["forex"]})");
        });
        answer(u"/app-api/v1/public/get-support-coin"_s, [](const JsonObject &) {
            return envelope(R"({"usd":{"status":true,"nickname":"USD"},"usdt":{"status":true,"nickname":"USDT"}})");
        });
        answer(u"/app-api/v1/fund/get-spot-wallet"_s, [](const JsonObject &) { return envelope("{}"); });
        answer(u"/app-api/v1/order/get-holding-orders"_s, [](const JsonObject &body) {
            // The badges ask for one item and read the total.
            const qint64 size = integerOf(body, u"pageSize", 100);
            return orderPage(0, int(std::min<qint64>(size, pairs * ordersPerPair)), pairs * ordersPerPair, false);
        });
        answer(u"/app-api/v1/order/trade-history"_s, [](const JsonObject &body) {
            const qint64 page = integerOf(body, u"page", 1);
            return orderPage(int((page - 1) * 100), 100, 1000, true);
        });
        answer(u"/app-api/v1/order/close-order"_s, [this](const JsonObject &) {
            ++closeRequests;
            closeSentNs = clock.nsecsElapsed();
            return envelope("true");
        });

        const QString origin = server.origin().toString();
        AppConfig::resetForTesting();
        AppConfig::setEndpoints({origin + prefix, origin + u"/tavrin-auth"_s, server.settings().basicAuthToken(),
                                 u"ws://127.0.0.1/tavrin-bff-socket/ws"_s, origin + u"/tavrin-bff-socket"_s, origin});
        DependencyContainer &shared = DependencyContainer::instance();
        waited(KeyValueStore::openDefaultContainer(dir.filePath(u"default-store.json"_s)));
        store = waited(KeyValueStore::open(dir.filePath(u"store.json"_s)));
        auto users = std::make_shared<UserInfoService>(*store, std::make_shared<MemoryCredentialStore>());
        users->setToken(u"access-1"_s, u"Bearer"_s, u"refresh-1"_s, 7200);
        users->updateOne(UserStoreKey::id, u"u-1"_s);
        shared.put<UserInfoService>(users);
        http = std::make_unique<HttpUtil>(std::make_shared<HttpEnvironment>(shared));
        http->client().setBaseUrl(server.origin().toString() + prefix);
        shared.put<ApiProvider>(std::make_shared<ApiProvider>(http.get()));
        auto pages = shared.put<PageService>(std::make_shared<PageService>());
        waited(pages->syncMarketMakerInfo());
        waited(pages->getSupportUSD());
        shared.put<WalletService>(std::make_shared<WalletService>());
    }

    ~TradeWorld()
    {
        DependencyContainer::instance().reset();
        KeyValueStore::resetDefaultContainerForTesting();
        AppConfig::resetForTesting();
    }
};

// Counts the event-loop turns in which any widget of the window painted.
class PaintTurns : public QObject {
public:
    explicit PaintTurns(QWidget *window) : window_(window) {}
    void nextTurn() { ++turn_; }
    qint64 turns() const { return turns_; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == window_ && lastTurn_ != turn_) {
            lastTurn_ = turn_;
            ++turns_;
        }
        return false;
    }

private:
    QWidget *window_;
    qint64 turn_ = 0;
    qint64 lastTurn_ = -1;
    qint64 turns_ = 0;
};

// Checks each event against the cards right after the page took it.
struct CardChecker {
    const HoldingListPage &page;
    qint64 events = 0;
    qint64 misses = 0;
    qint64 ns = 0;

    void frame(const QString &ticker, const Decimal &ask, const Decimal &bid)
    {
        QElapsedTimer own;
        own.start();
        ++events;
        bool reached = true;
        for (const HoldingOrderCard *card : page.cards()) {
            if (card->row().item.ticker != ticker)
                continue;
            const Decimal &wanted = card->row().item.isBuy ? bid : ask;
            reached = reached && card->row().livePrice == wanted && card->priceText() == wanted.toString();
        }
        misses += reached ? 0 : 1;
        ns += own.nsecsElapsed();
    }
};

void BM_TradeOrderListFeed(benchmark::State &state)
{
    const qint64 frameTotal = runMs * framesPerSecond / 1000;
    QList<QString> frames;
    for (int i = 0; i < frameTotal; ++i)
        frames.append(feedFrame(i));
    const WsDispatchTable table({{3, &marketDataHandle}}, {{3, &takePlainMarketFrame}});

    BenchFigures figures{state, {}};
    bool allReached = true;
    bool withinFrames = true;
    bool closeAtOnce = true;
    for (auto _ : state) {
        TradeWorld world;
        HoldingListLogic::Options options;
        options.registry = &world.registry;
        options.sync = [] {};
        options.presenter = std::make_shared<test::RecordingTradeResultPresenter>();
        options.showToast = [](QString) {};
        DependencyContainer::instance().put<HoldingListLogic>(std::make_shared<HoldingListLogic>(std::move(options)));
        QWidget window;
        window.resize(1280, 800);
        auto *page = new HoldingListPage(&window);
        page->resize(1280, 800);
        window.show();
        QElapsedTimer loading;
        loading.start();
        while (page->cards().size() != pairs * ordersPerPair && loading.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (page->cards().size() != pairs * ordersPerPair) {
            state.SkipWithError("the order list did not load its 100 positions");
            break;
        }
        HoldingListLogic &logic = page->logic();

        PaintTurns paints(&window);
        qApp->installEventFilter(&paints);
        CardChecker checker{*page};
        const Subscription quotes = eventBus().subscribe<MarketQuoteEvent>([&](const MarketQuoteEvent &event) {
            checker.frame(event.data.ticker, event.data.ask, event.data.bid);
        });
        const Subscription depths = eventBus().subscribe<MarketQuoteDepthEvent>([&](const MarketQuoteDepthEvent &event) {
            checker.frame(event.data.ticker, event.data.asks.first().price, event.data.bids.first().price);
        });

        // Halfway through the feed a position is closed.
        const HoldingItemWithFrame closing = page->cards().front()->row();
        bool asked = false;
        // Held to its end: the close runs on while the feed goes on.
        std::optional<QCoro::Task<bool>> close;
        PacedFeed feed{.framesPerSecond = framesPerSecond, .readEveryUs = readEveryUs, .settleMs = settleMs};
        feed.beforeLoop = [&] { paints.nextTurn(); };
        feed.ownNs = [&] { return checker.ns; };
        feed.afterTurn = [&](qint64 elapsedMs) {
            if (asked || elapsedMs < runMs / 2)
                return;
            asked = true;
            world.closeAskedNs = world.clock.nsecsElapsed();
            close.emplace(logic.onCloseOrder(closing, Decimal::fromInt64(1)));
        };
        const PacedFeed::Result fed = feed.run(frames, table);
        qApp->removeEventFilter(&paints);

        const FrameSpread onWall = addUiFrameFigures(figures, fed).onWall;
        const qint64 allowedPaints = (fed.feedMs + settleMs) / displayFrameMs + 1;
        figures.add("page_paints", double(paints.turns()));
        figures.add("display_frames", double(allowedPaints));
        figures.add("frames", double(frames.size()));
        figures.add("feed_ms", double(fed.feedMs));
        const double closeMs = world.closeRequests == 1 ? double(world.closeSentNs - world.closeAskedNs) * 1e-6 : -1;
        figures.worst("close_request_ms", closeMs);
        std::fprintf(stderr,
                     "feed %lld ms, UI ms per 16 ms frame mean %.3f p99 %.3f max %.3f; page paints %lld in %lld display "
                     "frames; checked %lld events, %lld missed; close answered %.3f ms after it was asked\n",
                     qint64(fed.feedMs), onWall.meanMs, onWall.p99Ms, onWall.maxMs, paints.turns(), allowedPaints,
                     checker.events, checker.misses, closeMs);
        allReached = allReached && checker.misses == 0 && checker.events == frameTotal;
        withinFrames = withinFrames && paints.turns() <= allowedPaints;
        closeAtOnce = closeAtOnce && world.closeRequests == 1;
        delete page;
        HoldingListLogic::forget(DependencyContainer::instance());
    }
    if (state.error_occurred())
        return;
    if (!allReached)
        state.SkipWithError("a frame did not reach the cards' state");
    else if (!withinFrames)
        state.SkipWithError("the page painted more often than once per display frame");
    else if (!closeAtOnce)
        state.SkipWithError("the close was not sent during the feed");
    figures.finish();
    state.SetItemsProcessed(qint64(state.iterations()) * frames.size());
}

BENCHMARK(BM_TradeOrderListFeed)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TradeHistoryNextPage(benchmark::State &state)
{
    BenchFigures figures{state, {}};
    for (auto _ : state) {
        TradeWorld world;
        QWidget window;
        window.resize(1280, 800);
        auto *page = new HistoryPage(&window);
        page->resize(1280, 800);
        window.show();
        QElapsedTimer waiting;
        waiting.start();
        while (page->shownRecords() != 100 && waiting.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (page->shownRecords() != 100) {
            state.SkipWithError("the history did not load its first page");
            break;
        }
        // Scrolling to the end asks for the next page; its answer's turn
        // and the turns after it until 200 cards show are timed.
        HistoryLogic &logic = page->logic();
        QScrollBar *bar = page->list()->verticalScrollBar();
        bar->setValue(bar->maximum());
        while (!logic.loading()() && waiting.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        qint64 longestNs = 0;
        qint64 sumNs = 0;
        while (page->shownRecords() != 200 && waiting.elapsed() < 20000) {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents();
            const qint64 ns = turn.nsecsElapsed();
            // From the turn that took the answer on.
            if (logic.records()().size() == 200) {
                longestNs = std::max(longestNs, ns);
                sumNs += ns;
            }
        }
        if (page->shownRecords() != 200) {
            state.SkipWithError("the history did not show its second page");
            break;
        }
        figures.worst("append_longest_turn_ms", double(longestNs) * 1e-6);
        figures.worst("append_ui_ms", double(sumNs) * 1e-6);
        std::fprintf(stderr, "history page of 100 appended: longest turn %.3f ms, UI %.3f ms in all\n",
                     double(longestNs) * 1e-6, double(sumNs) * 1e-6);
        delete page;
    }
    if (state.error_occurred())
        return;
    figures.finish();
}

BENCHMARK(BM_TradeHistoryNextPage)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QApplication>(argc, argv);
}
