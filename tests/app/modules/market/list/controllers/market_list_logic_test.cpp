/*
 * Drives MarketListLogic against a local back end, the event bus and a virtual clock, checking
 * paging, refreshes, row preparation, live quotes, favourites and subscriptions. A test first sets
 * what a path answers, then builds the list with make(), which also puts it in the container;
 * firstLoad() moves the clock so that the initial request goes out. From there the test runs
 * getList() or fires events, draining the bus before it looks at the rows. Pages asked for are
 * read back from the recorded request bodies, so a request that must not be sent shows up as an
 * extra entry.
 */
#include "app/events/market_events.h"
#include "app/modules/market/list/controllers/market_list_logic.h"
#include "app/modules/market/list/detail/controllers/market_detail_logic_fixture.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "support/test_support.h"

#include <QTimer>

#include <QCoroSignal>

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

using namespace std::chrono_literals;

const QString tickerListPath = QStringLiteral("/app-api/v1/market/ticker-list");
const QString favouriteListPath = QStringLiteral("/app-api/v1/market/favorite-list");

// The ticker fills %1 twice, so item("A") is named "N A". Prices travel as JSON strings, which
// keeps their decimals exact.
QByteArray item(const QString &ticker, const char *ask = "1.10", const char *bid = "1.00")
{
    return QStringLiteral(R"({"ticker":"%1","name":"N %1","logo":"","ask":"%2","bid":"%3","change":"0.1","percent":"0.5","pricePrecision":2})")
        .arg(ticker, QLatin1String(ask), QLatin1String(bid))
        .toUtf8();
}

// Gives -1 for a missing, non-integer or too large value, so an absent field can't pass for page 1
// or for market 0.
qint64 intOf(const JsonValue &value) { return value.isInteger() ? value.asNumber().toInt64().value_or(-1) : -1; }

QByteArray envelope(const QByteArray &data) { return R"({"code":0,"msg":"","data":)" + data + "}"; }

// A market of `count` tickers T1.., served 20 a page.
QByteArray pageOf(int count, qint64 page)
{
    QByteArrayList items;
    // Rows are counted from 0 but tickers from 1: with 45 tickers, page 3 runs i from 40 to 44 and
    // gives T41 to T45. Page 4 would start at 60, so its loop never runs and its items are empty.
    // The total stays 0 on each page, so paging can't lean on it here.
    for (int i = int((page - 1) * 20); i < std::min<int>(count, int(page * 20)); ++i)
        items << item(QStringLiteral("T%1").arg(i + 1));
    return envelope(R"({"total":0,"items":[)" + items.join(',') + "]}");
}

// The market is the number used on the wire; these tests use 0 for forex, 2 for crypto and 3 for
// stock. Change and percent are fixed because no test here checks them.
MarketQuoteItem quote(qint64 market, const char *ticker, const char *ask, const char *bid)
{
    MarketQuoteItem quote;
    quote.marketType = WireEnum<MarketTypeEnum>(market);
    quote.ticker = QString::fromLatin1(ticker);
    quote.ask = Decimal::parse(QByteArrayView(ask));
    quote.bid = Decimal::parse(QByteArrayView(bid));
    quote.change = Decimal::parse(QByteArrayView("0.2"));
    quote.percent = Decimal::parse(QByteArrayView("-1.5"));
    return quote;
}

QStringList tickersOf(const MarketListLogic &logic)
{
    QStringList tickers;
    for (const MarketListItem &row : logic.list())
        tickers << row.ticker;
    return tickers;
}

class MarketListLogicTest : public MarketDetailLogicFixture {
protected:
    // A list registered as its page does; its first page is asked for at
    // the next display frame.
    std::shared_ptr<MarketListLogic> make(MarketType market, bool focus = false)
    {
        // The container tag is made from both market and focus, so a favourites list and a plain
        // list of one market can be registered side by side. Calls to sync are counted in the
        // fixture.
        auto logic = std::make_shared<MarketListLogic>(
            market, focus, MarketListLogic::Options{.registry = &registry, .sync = [this] { ++syncs; }});
        return DependencyContainer::instance().put(logic, {.tag = MarketListLogic::containerTag(market, focus)});
    }
    // Lets the first-frame load run and waits for it.
    void firstLoad(MarketListLogic &logic)
    {
        // Not loading is also the state before the load has begun, so the wait asks for an
        // advanced page number too.
        clock.advanceBy(20ms);
        ASSERT_TRUE(waitUntil([&] { return !logic.loading()() && logic.nextPage() > 1; }));
    }
    QList<qint64> pagesAsked() const
    {
        QList<qint64> pages;
        for (const JsonObject &body : bodiesOf(tickerListPath))
            pages << intOf(body.value(u"page"));
        return pages;
    }

    // Declared before useClock: members are destroyed in reverse order, so the override ends while
    // the clock it was given still exists.
    VirtualClock clock;
    Clock::Override useClock{clock};
};

TEST_F(MarketListLogicTest, PagesUntilAnEmptyPageAndAsksForThatPageAgain)
{
    // At 20 a page, 45 tickers make pages of 20, 20 and 5 rows, and page 4 is the first empty one.
    answerBy(tickerListPath, [](const JsonObject &body) { return pageOf(45, intOf(body.value(u"page"))); });
    auto logic = make(MarketType::forex);
    firstLoad(*logic);
    EXPECT_EQ(logic->list().size(), 20);
    EXPECT_EQ(intOf(bodiesOf(tickerListPath).first().value(u"query").toObject().value(u"marketType")), 0);

    // A second call while one is in flight returns at once: one request.
    QCoro::Task<void> first = logic->getList();
    // A QCoro task runs at once up to its first suspension, so the first call is already waiting
    // for its answer when this one is made.
    QCoro::Task<void> second = logic->getList();
    // Runs the second task to its end before the first: it returns while the first load still
    // counts as loading, which shows that it did not wait for that load.
    runTask(std::move(second));
    EXPECT_TRUE(logic->loading()());
    runTask(std::move(first));
    EXPECT_FALSE(logic->loading()());
    runTask(logic->getList());
    EXPECT_EQ(logic->list().size(), 45);
    EXPECT_EQ(logic->nextPage(), 4);
    // The end: an empty page changes nothing, and the next call asks again.
    runTask(logic->getList());
    runTask(logic->getList());
    EXPECT_EQ(logic->nextPage(), 4);
    // Pages 2 and 3 were asked for once each in spite of the overlapping calls. The repeated 4 is
    // the empty page, which neither advanced the number nor stopped later calls.
    EXPECT_EQ(pagesAsked(), (QList<qint64>{1, 2, 3, 4, 4}));
    EXPECT_EQ(tickersOf(*logic).first(), QStringLiteral("T1"));
    EXPECT_EQ(tickersOf(*logic).last(), QStringLiteral("T45"));
}

TEST_F(MarketListLogicTest, ARefreshDuringALoadDropsTheAnswerInFlightAndLoadsTheFirstPageAgain)
{
    int calls = 0;
    // The answer depends on the order of arrival, not on the page asked for: both requests ask for
    // page 1, and the ticker tells which answer ended up in the list.
    answerBy(tickerListPath, [&calls](const JsonObject &) {
        ++calls;
        return envelope(R"({"items":[)" + item(calls == 1 ? QStringLiteral("OLD") : QStringLiteral("NEW")) + "]}");
    });
    auto logic = make(MarketType::forex);
    // The virtual clock has not moved, so the first-frame load has not run and this call sends the
    // first request.
    QCoro::Task<void> inFlight = logic->getList();
    logic->refreshData();
    EXPECT_TRUE(logic->list().isEmpty());
    runTask(std::move(inFlight));
    // The second request must have arrived and its answer been applied; the loading flag alone
    // could be read between the two loads.
    ASSERT_TRUE(waitUntil([&] { return calls == 2 && !logic->loading()(); }));
    EXPECT_EQ(tickersOf(*logic), QStringList{QStringLiteral("NEW")});
    // The dropped answer must not count as a page either, or this would be 3.
    EXPECT_EQ(logic->nextPage(), 2);
    EXPECT_EQ(pagesAsked(), (QList<qint64>{1, 1}));
}

// A page's rows are given to the views first and join the list only once
// they are done with them; a refresh meanwhile drops the held page, and a
// view that went no longer holds pages.
TEST_F(MarketListLogicTest, APagesRowsJoinTheListOnceItsViewsHavePreparedThem)
{
    // Page 2 holds just T21 to T25, short enough to compare in full.
    answerBy(tickerListPath, [](const JsonObject &body) { return pageOf(25, intOf(body.value(u"page"))); });
    auto logic = make(MarketType::forex);
    firstLoad(*logic);
    ASSERT_EQ(logic->list().size(), 20);
    QTimer release;
    release.setSingleShot(true);
    QList<QStringList> given;
    // The tickers are noted before the wait, so `given` grows as soon as a page is offered, while
    // the co_await holds that page back until the timer fires.
    Subscription preparing = logic->prepareRowsWith([&](QList<MarketListItem> rows) -> QCoro::Task<void> {
        QStringList tickers;
        for (const MarketListItem &row : rows)
            tickers << row.ticker;
        given << tickers;
        co_await qCoro(&release, &QTimer::timeout);
    });

    // Started detached because the load can't end before the timer fires, and the timer is started
    // further down; running the task to its end here would wait for ever.
    startDetached(logic->getList(), QStringLiteral("the test's second page"));
    ASSERT_TRUE(waitUntil([&] { return given.size() == 1; }));
    EXPECT_EQ(given.first(), (QStringList{QStringLiteral("T21"), QStringLiteral("T22"), QStringLiteral("T23"),
                                          QStringLiteral("T24"), QStringLiteral("T25")}));
    EXPECT_EQ(logic->list().size(), 20);
    EXPECT_TRUE(logic->loading()());
    // A zero timeout fires in the next turn of the event loop, which lets the waiting callback
    // return and the held page join.
    release.start(0);
    ASSERT_TRUE(waitUntil([&] { return !logic->loading()(); }));
    EXPECT_EQ(tickersOf(*logic).last(), QStringLiteral("T25"));
    EXPECT_EQ(logic->nextPage(), 3);

    // Refreshed while the first page is held: that page goes, the next
    // load's page joins alone.
    logic->refreshData();
    ASSERT_TRUE(waitUntil([&] { return given.size() == 2; }));
    EXPECT_TRUE(logic->list().isEmpty());
    // This second refresh comes while a page is held by the callback, so two first pages are
    // offered, but one may join.
    logic->refreshData();
    ASSERT_TRUE(waitUntil([&] { return given.size() == 3; }));
    release.start(0);
    // One timeout serves whichever callbacks still wait. A size of 20 rather than 40 shows that
    // the page held first was dropped.
    ASSERT_TRUE(waitUntil([&] { return !logic->loading()() && logic->list().size() == 20; }));
    EXPECT_EQ(logic->nextPage(), 2);

    // With the subscription cancelled nobody holds the page: the load ends without the timer, and
    // `given` stays at 3.
    preparing.cancel();
    runTask(logic->getList());
    EXPECT_EQ(logic->list().size(), 25);
    EXPECT_EQ(given.size(), 3);
}

TEST_F(MarketListLogicTest, AnItemWithoutATickerIsSkippedAndThePageAdvances)
{
    answerBy(tickerListPath, [](const JsonObject &body) {
        // Later pages give C, so its place after A and B shows that the skipped item did not upset
        // the paging.
        if (intOf(body.value(u"page")) > 1)
            return envelope(R"({"items":[)" + item(QStringLiteral("C")) + "]}");
        return envelope(R"({"items":[)" + item(QStringLiteral("A")) + R"(,{"name":"no ticker","ask":"1"},)"
                        + item(QStringLiteral("B")) + "]}");
    });
    auto logic = make(MarketType::crypto);
    firstLoad(*logic);
    runTask(logic->getList());
    EXPECT_EQ(tickersOf(*logic), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(logic->nextPage(), 3);
}

TEST_F(MarketListLogicTest, QuotesChangeKnownRowsInPlaceAndAreAnnouncedOncePerWindow)
{
    answerBy(tickerListPath, [](const JsonObject &) {
        return envelope(R"({"items":[)" + item(QStringLiteral("EURUSD"), "1.10", "1.00") + "]}");
    });
    auto logic = make(MarketType::forex);
    firstLoad(*logic);
    int announced = 0;
    // The model itself is the context object, so the connection ends with it. Only the number of
    // dataChanged signals matters here.
    QObject::connect(&logic->rows(), &QAbstractItemModel::dataChanged, &logic->rows(), [&announced] { ++announced; });

    struct Case {
        const char *what;
        MarketQuoteItem quote;
        const char *ask;
        int askDirection;
        int bidDirection;
    };
    // The quotes build on one another, so order matters: a direction compares with the price the
    // row held before. The ask goes 1.10, 1.1000001 (up, 1), 1.10000010 (equal in value, 0), then
    // 1.05 (down, -1); the bid goes 1.00, 0.99 (-1), 0.99 (0), 1.20 (1).
    const Case cases[] = {
        {"an unknown ticker changes nothing", quote(0, "GBPUSD", "9", "9"), "1.10", 0, 0},
        {"another market changes nothing", quote(2, "EURUSD", "9", "9"), "1.10", 0, 0},
        {"a rise, decimals compared exactly", quote(0, "EURUSD", "1.1000001", "0.99"), "1.1000001", 1, -1},
        {"an unchanged ask (other text) is direction 0", quote(0, "EURUSD", "1.10000010", "0.99"), "1.10000010", 0, 0},
        {"a fall", quote(0, "EURUSD", "1.05", "1.20"), "1.05", -1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        eventBus().fire(MarketQuoteEvent(c.quote));
        // Events are delivered in a later turn of the event loop, so the row is read only after
        // draining.
        drainBus();
        const MarketListItem row = logic->list().first();
        EXPECT_TRUE(row.ask == Decimal::parse(QByteArrayView(c.ask))) << row.ask.toString().toStdString();
        EXPECT_EQ(row.askTrend, c.askDirection);
        EXPECT_EQ(row.bidTrend, c.bidDirection);
    }
    // All of it within one window: nothing announced yet, then once.
    EXPECT_EQ(announced, 0);
    // The window is 200 ms of virtual time: silent at 199, one announcement at 200, and nothing in
    // the second after it, as no further quote came.
    clock.advanceBy(199ms);
    EXPECT_EQ(announced, 0);
    clock.advanceBy(1ms);
    EXPECT_EQ(announced, 1);
    clock.advanceBy(1s);
    EXPECT_EQ(announced, 1);
    // A quote carries prices but no name, so the loaded name must survive.
    EXPECT_EQ(logic->list().first().name, QStringLiteral("N EURUSD"));
}

TEST_F(MarketListLogicTest, AFavouritesListDropsUnfavouritedRowsOfItsOwnMarketOnly)
{
    int loads = 0;
    // Favourites answer with a bare array, not an object with items. A's ask changes from 1 to 2
    // on the second load, which makes the reload visible.
    answerBy(favouriteListPath, [&loads](const JsonObject &) {
        ++loads;
        return envelope("[" + item(QStringLiteral("A"), loads == 1 ? "1" : "2") + "," + item(QStringLiteral("B")) + "]");
    });
    answerBy(tickerListPath, [](const JsonObject &) { return envelope(R"({"items":[)" + item(QStringLiteral("A")) + "]}"); });
    // Both lists show the same market and both hold A, so the last checks can tell that
    // unfavouriting touches the favourites list alone.
    auto favourites = make(MarketType::stock, true);
    auto plain = make(MarketType::stock, false);
    firstLoad(*favourites);
    firstLoad(*plain);
    // The market stands at the top level of this request, whereas the plain list nests it under
    // "query".
    EXPECT_EQ(intOf(bodiesOf(favouriteListPath).first().value(u"marketType")), 3);
    // Being visible registers the tickers; without it the registry would be empty at the end
    // whatever the events did.
    favourites->handleVisibilityChanged(true);

    eventBus().fire(TickerFavoriteChangedEvent(QStringLiteral("A"), MarketType::forex, false));
    eventBus().fire(TickerFavoriteChangedEvent(QStringLiteral("B"), MarketType::stock, true));
    // Neither event may change the rows: the first is for A in another market, the second marks as
    // favourite a row already there.
    drainBus();
    EXPECT_EQ(tickersOf(*favourites), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    // A reload replaces rows in place, directions back to 0.
    eventBus().fire(MarketQuoteEvent(quote(3, "A", "5", "5")));
    drainBus();
    runTask(favourites->getList());
    EXPECT_EQ(tickersOf(*favourites), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(favourites->list().first().ask.toString(), QStringLiteral("2"));
    // The ask fell from the quoted 5 to the reloaded 2, yet the direction is 0 and not -1, since a
    // loaded row starts afresh.
    EXPECT_EQ(favourites->list().first().askTrend, 0);

    eventBus().fire(TickerFavoriteChangedEvent(QStringLiteral("A"), MarketType::stock, false));
    eventBus().fire(TickerFavoriteChangedEvent(QStringLiteral("B"), MarketType::stock, false));
    drainBus();
    EXPECT_TRUE(favourites->list().isEmpty());
    EXPECT_EQ(tickersOf(*plain), QStringList{QStringLiteral("A")});
    // The last unfavourite leaves an empty set registered.
    EXPECT_TRUE(registry.getMergedSubscriptions(QString(), MarketType::stock).isEmpty());
}

TEST_F(MarketListLogicTest, OnlyAVisibleListRegistersItsTickers)
{
    answerBy(tickerListPath, [](const JsonObject &) {
        return envelope(R"({"items":[)" + item(QStringLiteral("X")) + "," + item(QStringLiteral("Y")) + "]}");
    });
    auto logic = make(MarketType::crypto);
    firstLoad(*logic);
    // Loading rows alone registers nothing; visibility is what puts X and Y in the registry and
    // takes them out again.
    EXPECT_TRUE(registry.getMergedSubscriptions(QString(), MarketType::crypto).isEmpty());
    logic->handleVisibilityChanged(true);
    EXPECT_EQ(registry.getMergedSubscriptions(QString(), MarketType::crypto).size(), 2);
    logic->handleVisibilityChanged(false);
    EXPECT_TRUE(registry.getMergedSubscriptions(QString(), MarketType::crypto).isEmpty());
    // Quotes still change the rows of a hidden list.
    eventBus().fire(MarketQuoteEvent(quote(2, "X", "7", "6")));
    drainBus();
    EXPECT_EQ(logic->list().first().ask.toString(), QStringLiteral("7"));
}

} // namespace
} // namespace tavrin::test
