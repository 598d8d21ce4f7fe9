/*
 * Provides the ground the detail page tests stand on: a served maker answer, registered services,
 * instrument logic and ways to feed it market data. SetUp fills the shared container, openLogic
 * adds a logic to it, and the tests then push depth frames and wait on the bus or on virtual
 * frames. Events are delivered asynchronously, so a helper that fires one also drains the bus
 * before it returns.
 */
#include "market_detail_page_fixture.h"

#include "app/events/market_events.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "support/test_support.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tavrin::test {

namespace {

// The depthStyle flags decide which markets have a depth feed: forex and crypto do, the other five
// do not. Tests that expect an order book or its absence rely on them.
const char *const kMaker = R"({"code":0,"msg":"","data":{
  "makerInfo":{"id":"m-9","userNumber":"9","type":1,"shortName":"Desk","logo":""},
  "market":["forex","spot","crypto","stock","etf","fund","indices"],
  "marketStyle":{
    "forex":{"klineStyle":false,"listStyle":"v1","depthStyle":true},
    "spot":{"klineStyle":false,"listStyle":"v1","depthStyle":false},
    "crypto":{"klineStyle":false,"listStyle":"v1","depthStyle":true},
    "stock":{"klineStyle":false,"listStyle":"v2","depthStyle":false},
    "etf":{"klineStyle":false,"listStyle":"v2","depthStyle":false},
    "fund":{"klineStyle":false,"listStyle":"v3","depthStyle":false},
    "indices":{"klineStyle":false,"listStyle":"v1","depthStyle":false}},
  "marginRateList":{"forex":[100],"spot":[],"crypto":[20],"stock":[5],"etf":[1],"fund":[1],"indices":[10]}}})";

// Carries no data; drainBus fires it to mark a place in the queue.
struct PageBusMarker final : AppEvent {};

} // namespace

void MarketDetailPageFixture::SetUp()
{
    ApiProviderFixture::SetUp();
    DependencyContainer &shared = DependencyContainer::instance();
    // The order matters: the provider must be registered and the answer served before the sync
    // task asks for the maker data.
    shared.put<ApiProvider>(std::make_shared<ApiProvider>(http.get()));
    serve("POST", QStringLiteral("/app-api/v1/public/get-maker-info"), jsonAnswer(QByteArray(kMaker)));
    pages = shared.put<PageService>(std::make_shared<PageService>());
    runTask(pages->syncMarketMakerInfo());
    // Stops a test at once if the maker data did not arrive; without it the depth tests would fail
    // later for a reason harder to see.
    ASSERT_TRUE(pages->checkMarketHasDepth(MarketType::crypto));
}

void MarketDetailPageFixture::TearDown()
{
    // The container lets go of its services first, then the bus is drained of what is still
    // queued, and only then does the base fixture shut down.
    DependencyContainer::instance().reset();
    drainBus();
    ApiProviderFixture::TearDown();
}

std::shared_ptr<MarketDetailLogic> MarketDetailPageFixture::openLogic(MarketType market, const QString &ticker,
                                                                      MarketListItem row)
{
    // The ticker argument wins over whatever the row carries, so the key and the row agree.
    row.ticker = ticker;
    MarketDetailLogicOptions options;
    options.registry = &registry;
    // The sync and the toast are replaced by functions that do nothing, which keeps a test free of
    // both.
    options.sync = [] {};
    options.showToast = [](QString, std::chrono::milliseconds) {};
    auto logic = std::make_shared<MarketDetailLogic>(InstrumentKey{market, ticker}, std::move(row), std::move(options));
    logic->didPush();
    // Registered under a tag made from market and ticker, so that logics for different instruments
    // can live side by side. The test goes on with the instance the container returns.
    logic = DependencyContainer::instance().put<MarketDetailLogic>(
        logic, {.tag = MarketDetailLogic::containerTag({market, ticker})});
    runTask(logic->initialized());
    drainBus();
    return logic;
}

// Prices rise by 1 from the first, for bids as well as asks: levels(64000, {"1", "2"}) gives
// 64000.00 and 64001.00. A null entry leaves the volume absent, whereas "" gives a volume that is
// present but empty.
QList<MarketQuoteDepthItem> MarketDetailPageFixture::levels(double firstPrice, std::initializer_list<const char *> volumes)
{
    QList<MarketQuoteDepthItem> result;
    double price = firstPrice;
    for (const char *volume : volumes) {
        MarketQuoteDepthItem level;
        level.price = Decimal::parse(QString::number(price, 'f', 2));
        if (volume)
            level.volume.emplace(QString::fromLatin1(volume));
        result.append(level);
        price += 1;
    }
    return result;
}

// Volumes grow by 10 with each level: levelCount(5, 90) gives prices 90.00 to 94.00 with volumes
// 10 to 50. A count of 0 gives an empty list.
QList<MarketQuoteDepthItem> MarketDetailPageFixture::levelCount(int count, double firstPrice)
{
    QList<MarketQuoteDepthItem> result;
    for (int i = 0; i < count; ++i)
        result.append({Decimal::parse(QString::number(firstPrice + i, 'f', 2)), DepthVolume(QString::number(10 * (i + 1)))});
    return result;
}

void MarketDetailPageFixture::pushDepth(const MarketDetailLogic &logic, QList<MarketQuoteDepthItem> asks,
                                        QList<MarketQuoteDepthItem> bids)
{
    MarketQuoteDepth frame;
    frame.marketType = *marketTypeEnum(logic.market());
    frame.ticker = logic.ticker();
    frame.asks = std::move(asks);
    frame.bids = std::move(bids);
    eventBus().fire(MarketQuoteDepthEvent(std::move(frame)));
    drainBus();
}

void MarketDetailPageFixture::drainBus()
{
    bool seen = false;
    // The subscription must live until the wait is over, as its handler writes to the local flag.
    const Subscription marker = eventBus().subscribe<PageBusMarker>([&](const PageBusMarker &) { seen = true; });
    eventBus().fire(PageBusMarker{});
    // What the deliveries before the marker fire in turn (a quote's candle
    // frame) is delivered in a later turn: wait for the bus to be quiet.
    ASSERT_TRUE(waitUntil([&] { return seen && eventBus().pendingCount() == 0; }));
}

// Each check is preceded by 20 ms of virtual time, so work held back for a later frame gets its
// turn. A condition that already holds still costs one such step.
bool MarketDetailPageFixture::frameUntil(const std::function<bool()> &condition)
{
    return waitUntil([&] {
        clock.advanceBy(std::chrono::milliseconds(20));
        return condition();
    });
}

// Plays a drag by hand: press at y = 20, move to 80 and 180, release at 180. The timestamps rise
// by one for each event. A move names no button of its own but reports the left one as held, and
// the release reports none held.
void MarketDetailPageFixture::pullDown(QWidget &viewport)
{
    const std::pair<QEvent::Type, int> steps[] = {
        {QEvent::MouseButtonPress, 0}, {QEvent::MouseMove, 60}, {QEvent::MouseMove, 160}, {QEvent::MouseButtonRelease, 160}};
    quint64 time = 0;
    for (const auto &[type, down] : steps) {
        const QPointF local(viewport.width() / 2, 20 + down);
        QMouseEvent event(type, local, viewport.mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        event.setTimestamp(++time);
        QApplication::sendEvent(&viewport, &event);
    }
}

// The layout makes the page a child of the window, so the caller owns both through the returned
// pointer. With no margins the page gets the full width asked for, which matters where a width
// threshold is tested.
std::unique_ptr<QWidget> MarketDetailPageFixture::windowOf(QWidget *page, int width, int height)
{
    auto window = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(page);
    window->resize(width, height);
    window->show();
    QApplication::processEvents();
    return window;
}

} // namespace tavrin::test
