// The market detail page of a crypto instrument (with an order book) open
// in its desktop workspace under a busy feed: 1,000 quotes and 200 order
// book frames a second, paced on the wall clock in reads of one
// millisecond, go the way received WebSocket messages go - the action
// table, the market-data handler, the event bus - into the page's logic
// and from its values into the page's panels. The page's requests (the
// maker's market styles, the ticker detail, the top traders) are answered
// in-process; one open position of the instrument is held.
//
// Three feeds: both kinds of frame, quotes only and order books only. Per
// panel (region) the rebuilds of its content and its paints are timed as
// they happen and counted per display frame (the beats of the clock's
// display frames, every 16 ms, on which the page's views repaint
// together): the most in any frame and the mean per 16 ms of the feed. A region rebuilds only when a value it reads changed:
// quotes change the detail record, order books the levels and the best
// prices. The UI thread's time (handling, state, painting) is summed per
// 16 ms display frame of the wall clock. A run fails when a frame does not
// reach the logic, a region rebuilds or paints twice within a display
// frame, a region rebuilds under a feed whose values it does not read, or
// a shown region that reads them misses the last frame; counters (and
// lines on stderr) print the figures. Two window widths: 1280 (the order
// book beside the chart) and 1000 (the depth panel in the right column).

#include "app/config/app_config.h"
#include "app/data/providers/api_provider.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/dataSdk/utils/http_client.h"
#include "app/dataSdk/utils/http_environment.h"
#include "app/dataSdk/utils/http_interceptor.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/dataSdk/ws/ws_dispatch_table.h"
#include "app/dataSdk/ws/wsHandle/market_data_handle.h"
#include "app/events/market_events.h"
#include "app/modules/market/list/detail/controllers/holding_positions_feed.h"
#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/list/detail/desktop/detail_action_panel.h"
#include "app/modules/market/list/detail/desktop/detail_chart_card.h"
#include "app/modules/market/list/detail/desktop/detail_depth_panel.h"
#include "app/modules/market/list/detail/desktop/detail_desktop_view.h"
#include "app/modules/market/list/detail/desktop/detail_order_book_panel.h"
#include "app/modules/market/list/detail/desktop/detail_position_panel.h"
#include "app/modules/market/list/detail/desktop/detail_stats_panel.h"
#include "app/modules/market/list/detail/desktop/detail_trader_panel.h"
#include "app/modules/market/list/detail/desktop/detail_workspace_header.h"
#include "app/modules/market/list/detail/page/market_detail_page.h"
#include "app/services/page/page_service.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/storage/key_value_store.h"

#include "bench_quote_feed.h"
#include "bench_time_windows.h"
#include "qt_benchmark_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tavrin;
using namespace Qt::StringLiterals;

constexpr int quotesPerSecond = 1000;
constexpr int depthsPerSecond = 200;
constexpr qint64 runMs = 2000;
constexpr qint64 readMs = 1;

const QString ticker = u"BTCUSDT"_s;

// The market maker's styles (crypto with an order book, no candles), the
// instrument's detail and no top traders, as the operator's API answers.
const char *const makerAnswer = R"({"code":0,"msg":"","data":{
  "makerInfo":{"id":"m-1","userNumber":"1","type":1,"shortName":"Desk","logo":""},
  "market":["forex","spot","crypto","stock","etf","fund","indices"],
  "marketStyle":{
    "forex":{"klineStyle":false,"listStyle":"v1","depthStyle":true},
    "spot":{"klineStyle":false,"listStyle":"v1","depthStyle":false},
    "crypto":{"klineStyle":false,"listStyle":"v1","depthStyle":true},
    "stock":{"klineStyle":false,"listStyle":"v2","depthStyle":false},
    "etf":{"klineStyle":false,"listStyle":"v2","depthStyle":false},
    "fund":{"klineStyle":false,"listStyle":"v3","depthStyle":false},
    "indices":{"klineStyle":false,"listStyle":"v1","depthStyle":false}},
  "marginRateList":{"forex":[100],"spot":[],"crypto":[20,50],"stock":[5],"etf":[1],"fund":[1],"indices":[10]}}})";
const char *const detailAnswer = R"({"code":0,"msg":"","data":{
  "name":"BTC/USDT","fullName":"Bitcoin / Tether","ticker":"BTCUSDT","symbol":"BTCUSDT","logo":"",
  "marketType":2,"percent":"2.02","change":"850.5","ask":"48001.5","bid":"48000.5","high":"48900.0",
  "low":"47950.0","open":"47150.0","close":"48000.5","volume":2840,"quoteVolume":"136321420",
  "number":2840,"hasFocus":false,"pricePrecision":1,"minPrice":"0.1","maxPrice":"1000000",
  "maxQty":"100","maxAmount":"1000000","minAmount":"0.001","tickSize":"0.1","quantityPrecision":3,
  "canOrder":true,"buyRate":"0.01","sellRate":"0.01","openFee":"0.1","closeFee":"0.1"}})";
const char *const emptyListAnswer = R"({"code":0,"msg":"","data":[]})";
const char *const emptyObjectAnswer = R"({"code":0,"msg":"","data":{}})";

// Answers every request of the page without a network.
class InProcessAnswers final : public HttpInterceptor {
public:
    QCoro::Task<HttpInterceptorResult> onRequest(HttpRequestOptions &options, HttpClient &) override
    {
        const char *answer = emptyObjectAnswer;
        if (options.path.endsWith(u"/public/get-maker-info"))
            answer = makerAnswer;
        else if (options.path.endsWith(u"/market/ticker-detail"))
            answer = detailAnswer;
        else if (options.path.endsWith(u"-list") || options.path.endsWith(u"-list-by-ticker"))
            answer = emptyListAnswer;
        co_return HttpInterceptorResult::resolve(
            HttpResponse{200, "OK", HttpHeaders{}, Json::parse(QByteArrayView(answer)), options, {}});
    }
};

// The trade pages' holdings as they stand: one open position of the
// instrument, nothing loading.
class HeldPosition final : public HoldingPositionsFeed {
public:
    HeldPosition()
    {
        HoldingItemWithFrame row;
        row.item.id = OrderId(u"P1"_s);
        row.item.market = u"crypto"_s;
        row.item.ticker = ticker;
        row.item.isBuy = true;
        row.item.price = Price(Decimal::fromInt64(47500));
        row.item.quantity = Quantity(Decimal::fromInt64(2));
        row.item.amount = Money(Decimal::fromInt64(95000), Coin::usdt());
        row.item.marginRatio = 20;
        row.item.margin = Money(Decimal::fromInt64(4750), Coin::usdt());
        row.item.pricePrecision = 1;
        crypto_.set({{row.item.id.text(), row}});
    }

    const Observable<TradeOrderStatus> &orderStatus() const override { return status_; }
    const Observable<bool> &isLoading() const override { return idle_; }
    const Observable<bool> &closePending() const override { return idle_; }
    void changeOrderStatus(int index) override { status_ = TradeOrderStatus(index); }
    void getHolding() override {}
    const Observable<HoldingOrderMap> &getOrderList(const QString &tabKey) override
    {
        return tabKey == u"Crypto" ? crypto_ : none_;
    }
    void onShowCloseQuantify(const HoldingItemWithFrame &) override {}
    void onShowModifyLimitOrder(const HoldingItemWithFrame &) override {}
    void selectMarketByValue(const QString &) override {}

private:
    Observable<TradeOrderStatus> status_{TradeOrderStatus::holding};
    Observable<bool> idle_{false};
    Observable<HoldingOrderMap> crypto_;
    Observable<HoldingOrderMap> none_;
};

// The process around the page: the key-value store, the API client over
// the in-process answers, the page service with the maker's styles, the
// holdings, and the page's logic started as the route's binding starts it.
struct DetailWorld {
    QTemporaryDir dir;
    MarketSubscriptionRegistry registry;
    std::unique_ptr<HttpUtil> http;
    std::shared_ptr<PageService> pages;
    std::shared_ptr<MarketDetailLogic> logic;

    DetailWorld()
    {
        // An address that is never contacted: every request is answered
        // in-process.
        AppConfig::resetForTesting();
        AppConfig::setEndpoints({u"http://in-process.invalid/tavrin-bff-app"_s, u"http://in-process.invalid/tavrin-auth"_s,
                                 QString(), u"ws://in-process.invalid/tavrin-bff-socket/ws"_s,
                                 u"http://in-process.invalid/tavrin-bff-socket"_s, u"http://in-process.invalid"_s});
        QCoro::waitFor(KeyValueStore::openDefaultContainer(dir.filePath(u"store.json"_s)));
        DependencyContainer &container = DependencyContainer::instance();
        http = std::make_unique<HttpUtil>(std::make_shared<HttpEnvironment>(container));
        http->client().addInterceptor(std::make_shared<InProcessAnswers>());
        container.put<ApiProvider>(std::make_shared<ApiProvider>(http.get()));
        pages = container.put<PageService>(std::make_shared<PageService>());
        QCoro::waitFor(pages->syncMarketMakerInfo());
        container.put<HoldingPositionsFeed>(std::make_shared<HeldPosition>());

        MarketListItem row;
        row.ticker = ticker;
        row.name = u"BTC/USDT"_s;
        MarketDetailLogicOptions options;
        options.registry = &registry;
        options.sync = [] {};
        options.showToast = [](QString, std::chrono::milliseconds) {};
        auto made = std::make_shared<MarketDetailLogic>(InstrumentKey{MarketType::crypto, ticker}, row, std::move(options));
        made->didPush();
        logic = container.put<MarketDetailLogic>(made,
                                                 {.tag = MarketDetailLogic::containerTag({MarketType::crypto, ticker})});
        QCoro::waitFor(logic->initialized());
    }
    ~DetailWorld()
    {
        logic.reset();
        DependencyContainer::instance().reset();
        KeyValueStore::resetDefaultContainerForTesting();
        AppConfig::resetForTesting();
    }
    DetailWorld(const DetailWorld &) = delete;
    DetailWorld &operator=(const DetailWorld &) = delete;

    bool ready() const { return logic->hasInfo() && logic->hasDepth(); }
};

enum class Feed { mixed, quotesOnly, depthsOnly };

int feedRate(Feed feed)
{
    return feed == Feed::mixed        ? quotesPerSecond + depthsPerSecond
           : feed == Feed::quotesOnly ? quotesPerSecond
                                      : depthsPerSecond;
}

// The frames of one run: per 12 frames (a hundredth of a second) ten
// quotes and two order books, or only one kind at its own rate.
QList<QString> feedFrames(Feed feed)
{
    QList<QString> frames;
    for (int i = 0; i < feedRate(feed) * runMs / 1000; ++i) {
        const bool depth = feed == Feed::depthsOnly || (feed == Feed::mixed && i % 6 == 5);
        frames.append(QString::fromUtf8(depth ? benchDepthFrame(i, ticker, benchCryptoCode)
                                              : benchQuoteFrame(i, ticker, benchCryptoCode)));
    }
    return frames;
}

// One region of the page: what it reads of the feed, and when it rebuilt
// and painted.
struct Region {
    const char *name;
    DetailLivePanel *panel;
    bool readsQuotes;
    bool readsDepth;
    std::vector<qint64> rebuildAtUs = {};
    std::vector<qint64> paintAtUs = {};
    // The display frames they fell in.
    std::vector<qint64> rebuildFrames = {};
    std::vector<qint64> paintFrames = {};
    int lastRebuilds = 0;

    bool reads(Feed feed) const
    {
        return feed == Feed::mixed ? readsQuotes || readsDepth : feed == Feed::quotesOnly ? readsQuotes : readsDepth;
    }
    void poll(qint64 atUs, qint64 frame)
    {
        for (; lastRebuilds < panel->refreshCount(); ++lastRebuilds) {
            rebuildAtUs.push_back(atUs);
            rebuildFrames.push_back(frame);
        }
    }
};

// Times the rebuilds and paints of the regions as they happen: a rebuild
// is seen at the start of the event after the one that made it, a paint
// at its own event.
class RegionWatch : public QObject {
public:
    explicit RegionWatch(std::vector<Region> &regions, const QElapsedTimer &wall) : regions_(regions), wall_(wall) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const qint64 atUs = wall_.nsecsElapsed() / 1000;
        const auto frame = qint64(Clock::current().displayFrame());
        for (Region &region : regions_) {
            region.poll(atUs, frame);
            if (event->type() == QEvent::Paint && region.panel == watched) {
                region.paintAtUs.push_back(atUs);
                region.paintFrames.push_back(frame);
            }
        }
        return false;
    }

private:
    std::vector<Region> &regions_;
    const QElapsedTimer &wall_;
};

std::vector<Region> regionsOf(const DetailDesktopView &view)
{
    // Quotes change the detail record (its prices, range and volume);
    // order books change the levels and the best prices.
    const auto region = [](const char *name, DetailLivePanel *panel, bool readsQuotes, bool readsDepth) {
        return Region{name, panel, readsQuotes, readsDepth, {}, {}, {}, {}, panel ? panel->refreshCount() : 0};
    };
    std::vector<Region> regions{
        region("header", view.header(), true, true),
        region("chart", view.chartCard(), false, false),
        region("positions", view.positionPanel(), false, true),
        region("order_book", view.orderBookPanel(), false, true),
        region("traders", view.traderPanel(), false, false),
        region("action", view.actionPanel(), false, true),
        region("depth", view.depthPanel(), false, true),
        region("stats", view.statsPanel(), true, true),
    };
    std::erase_if(regions, [](const Region &region) { return region.panel == nullptr; });
    return regions;
}

std::size_t countBefore(const std::vector<qint64> &atUs, qint64 endUs)
{
    return std::size_t(std::count_if(atUs.begin(), atUs.end(), [&](qint64 at) { return at < endUs; }));
}

void BM_MarketDetailFeed(benchmark::State &state)
{
    const Feed feed = Feed(state.range(0));
    const int width = int(state.range(1));
    const QList<QString> frames = feedFrames(feed);
    const WsDispatchTable table({{3, &marketDataHandle}}, {{3, &takePlainMarketFrame}});
    BenchFigures figures{state, {}};
    std::string fault;
    for (auto _ : state) {
        DetailWorld world;
        if (!world.ready()) {
            state.SkipWithError("the page's logic did not load the instrument and its order book");
            break;
        }
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto *page = new MarketDetailPage(world.logic, DependencyContainer::instance());
        column->addWidget(page);
        window.resize(width, 800);
        window.show();
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The page is open with live values when the feed starts: one quote
        // and one order book first, so that the first values' one-off work
        // (the panels growing to their rows, the first glyphs drawn) is not
        // counted as the feed's.
        table.dispatch(QString::fromUtf8(benchQuoteFrame(-1, ticker, benchCryptoCode)));
        table.dispatch(QString::fromUtf8(benchDepthFrame(-1, ticker, benchCryptoCode)));
        settle.restart();
        while (settle.elapsed() < 200)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!page->isDesktopLayout() || page->desktopView()->positionPanel() == nullptr) {
            state.SkipWithError("the page did not show its desktop workspace with positions");
            break;
        }
        std::vector<Region> regions = regionsOf(*page->desktopView());

        qint64 quotes = 0;
        qint64 depths = 0;
        const Subscription quoteCount = eventBus().subscribe<MarketQuoteEvent>([&](const MarketQuoteEvent &) { ++quotes; });
        const Subscription depthCount =
            eventBus().subscribe<MarketQuoteDepthEvent>([&](const MarketQuoteDepthEvent &) { ++depths; });

        QElapsedTimer wall;
        RegionWatch watch(regions, wall);
        qApp->installEventFilter(&watch);
        PacedFeed paced{.framesPerSecond = feedRate(feed), .readEveryUs = readMs * 1000};
        paced.afterTurn = [&](qint64) {
            for (Region &region : regions)
                region.poll(wall.nsecsElapsed() / 1000, qint64(Clock::current().displayFrame()));
        };
        wall.start();
        const PacedFeed::Result fed = paced.run(frames, table);
        qApp->removeEventFilter(&watch);

        const qint64 depthFrames = std::count_if(frames.begin(), frames.end(),
                                                 [](const QString &frame) { return frame.contains(u"\"msgType\":2"); });
        if (quotes != frames.size() - depthFrames || depths != depthFrames)
            fault = "a frame did not reach the page's logic";

        const double feedFrames = double(std::max<std::size_t>(1, fed.feedFrames()));
        std::fprintf(stderr, "%s feed at %d px: %lld ms\n",
                     feed == Feed::mixed ? "mixed" : feed == Feed::quotesOnly ? "quotes-only" : "depths-only", width,
                     static_cast<long long>(fed.feedMs));
        for (const Region &region : regions) {
            const std::string name = region.name;
            const qint64 rebuildsMost = mostPerSlot(region.rebuildFrames, 1);
            const qint64 paintsMost = mostPerSlot(region.paintFrames, 1);
            const double rebuildsMean = double(countBefore(region.rebuildAtUs, fed.feedMs * 1000)) / feedFrames;
            const double paintsMean = double(countBefore(region.paintAtUs, fed.feedMs * 1000)) / feedFrames;
            const bool shown = region.panel->isVisible();
            figures.add(name + "_rebuilds", double(region.rebuildAtUs.size()));
            figures.add(name + "_paints", double(region.paintAtUs.size()));
            figures.worst(name + "_rebuilds_most_per_frame", double(rebuildsMost));
            figures.worst(name + "_paints_most_per_frame", double(paintsMost));
            std::fprintf(stderr,
                         "  %-10s %s rebuilds %4zu (most %lld, mean %.3f per 16 ms; first at %lld ms), paints %4zu "
                         "(most %lld, mean %.3f per 16 ms)\n",
                         region.name, shown ? "shown " : "hidden", region.rebuildAtUs.size(),
                         static_cast<long long>(rebuildsMost), rebuildsMean,
                         static_cast<long long>(region.rebuildAtUs.empty() ? -1 : region.rebuildAtUs.front() / 1000),
                         region.paintAtUs.size(),
                         static_cast<long long>(paintsMost), paintsMean);
            if (rebuildsMost > 1 || paintsMost > 1)
                fault = std::string("the ") + region.name + " region rebuilt or painted twice within a display frame";
            if (!region.reads(feed) && !region.rebuildAtUs.empty())
                fault = std::string("the ") + region.name + " region rebuilt under values it does not read";
            if (shown && region.reads(feed)
                && (region.rebuildAtUs.empty() || region.rebuildAtUs.back() < fed.lastFrameMs * 1000))
                fault = std::string("the ") + region.name + " region did not show the last frame";
        }

        const auto [onWall, onCpu] = addUiFrameFigures(figures, fed);
        figures.add("dispatch_ms_per_frame", double(fed.dispatchNs) * 1e-6 / double(std::max<qint64>(1, fed.feedMs))
                                                 * double(DisplayFrameTimes::frameMs));
        figures.add("feed_ms", double(fed.feedMs));
        std::fprintf(stderr,
                     "  UI ms per 16 ms frame: mean %.3f p99 %.3f max %.3f (on the processor: mean %.3f p99 %.3f); "
                     "%lld quotes, %lld order books\n",
                     onWall.meanMs, onWall.p99Ms, onWall.maxMs, onCpu.meanMs, onCpu.p99Ms,
                     static_cast<long long>(quotes), static_cast<long long>(depths));
        window.close();
    }
    if (state.error_occurred())
        return;
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    figures.finish();
    state.SetItemsProcessed(qint64(state.iterations()) * frames.size());
}

BENCHMARK(BM_MarketDetailFeed)
    ->ArgNames({"feed", "width"})
    ->ArgsProduct({{int(Feed::mixed), int(Feed::quotesOnly), int(Feed::depthsOnly)}, {1280, 1000}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QApplication>(
        argc, argv,
        {.figures = {{"BM_MarketDetailFeed/feed:0/width:1280/", "ui_ms_per_frame_p99", "< 4 ms at the worst 1%",
                      "8.4-14.6 ms"},
                     {"BM_MarketDetailFeed/feed:0/width:1280/", "ui_ms_per_frame_mean", "(the mean)", "4.0-4.9 ms"}}, .ratios = {}});
}
