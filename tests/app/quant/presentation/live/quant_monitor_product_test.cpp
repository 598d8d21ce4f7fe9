/*
 * Checks how the product picker finds out what a broker lets one trade, using a fake backend that
 * serves ticker lists, search hits and ticker details from fields the tests fill. Binding loads
 * the markets; from there either the user picks a market and a ticker, or a model's ticker is
 * locked and its market has to be worked out. The tests cover the paging and filtering of a
 * market's list, the locked search, and replies that arrive after they have stopped mattering.
 * Held replies let a test decide when an answer arrives.
 */
#include "app/quant/presentation/live/quant_monitor_product.h"

#include "monitor_backend_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace tavrin {
namespace {

constexpr char kList[] = "market/ticker-list";
constexpr char kSearch[] = "market/search-ticker";
constexpr char kDetail[] = "market/ticker-detail";

// Builds one row of a ticker list. A missing market is sent as null, while a missing canOrder
// leaves the key out altogether. Rows of both kinds are accepted below: GBPUSD without either is
// still listed for the market that was asked.
JsonObject listed(const char *ticker, std::optional<qint64> market, std::optional<bool> canOrder = std::nullopt,
                  const char *name = "")
{
    JsonObject json{{QStringLiteral("ticker"), QString::fromLatin1(ticker)}, {QStringLiteral("name"), QString::fromLatin1(name)}};
    json.insert(QStringLiteral("market"), market ? JsonValue(*market) : JsonValue());
    if (canOrder)
        json.insert(QStringLiteral("canOrder"), *canOrder);
    return json;
}

class QuantMonitorProductTest : public test::MonitorBackendFixture {
protected:
    void SetUp() override
    {
        MonitorBackendFixture::SetUp();
        answerData(QStringLiteral("public/get-maker-info"),
                   JsonObject{{QStringLiteral("market"), JsonArray{QStringLiteral("forex"), QStringLiteral("crypto")}}});
        // Pages by market type and page number; a total per market.
        answer(QString::fromLatin1(kList), [this](const test::BrokerCall &call, const Forward &) {
            const JsonObject body = call.body.toObject();
            const qint64 type = body.value(u"query").toObject().value(u"marketType").asNumber().toInt64().value_or(-1);
            const qint64 number = body.value(u"page").asNumber().toInt64().value_or(0);
            const auto pages = book.find(type);
            JsonArray items;
            if (pages != book.end() && number <= qint64(pages->second.size()))
                items = pages->second.at(std::size_t(number - 1));
            return success(JsonObject{{QStringLiteral("total"), totals[type]}, {QStringLiteral("items"), items}});
        });
        answer(QString::fromLatin1(kSearch), [this](const test::BrokerCall &, const Forward &) { return success(hits); });
        answer(QString::fromLatin1(kDetail), [this](const test::BrokerCall &call, const Forward &) {
            JsonObject detail = details.value(call.body.toObject().value(u"ticker").toString()).toObject();
            return success(detail);
        });
        products = std::make_unique<QuantMonitorProducts>([this] { return api; });
        // Subscribed before the bind, so the count already includes its notifications. Tests
        // therefore compare the count before and after a step and never rely on its absolute
        // value.
        notes = products->subscribe([this] { ++notified; });
        test::runTask(products->bind(false, QString()));
        ASSERT_EQ(products->markets().size(), 2);
        // The market numbers are taken from what the bind returned, so the tests don't depend on
        // how names map to numbers.
        forex = products->markets().at(0).marketType;
        crypto = products->markets().at(1).marketType;
    }
    void TearDown() override
    {
        // The listener is cancelled before the object it listens to is destroyed.
        notes.cancel();
        products.reset();
        MonitorBackendFixture::TearDown();
    }
    QStringList tickers() const
    {
        QStringList list;
        for (const TickerListItemDTO &item : products->tickers())
            list << item.ticker.value_or(QString()) + u'=' + item.name.value_or(QString());
        return list;
    }
    // Sets the detail the broker returns for a ticker, replacing an earlier one. Without a market
    // the reply leaves it open which market the ticker belongs to.
    void detailOf(const char *ticker, std::optional<qint64> market, bool canOrder = true)
    {
        JsonObject detail{{QStringLiteral("ticker"), QString::fromLatin1(ticker)}, {QStringLiteral("canOrder"), canOrder}};
        if (market)
            detail.insert(QStringLiteral("marketType"), *market);
        details.insert(QString::fromLatin1(ticker), detail);
    }

    std::map<qint64, std::vector<JsonArray>> book;
    std::map<qint64, qint64> totals;
    JsonArray hits;
    JsonObject details;
    std::unique_ptr<QuantMonitorProducts> products;
    Subscription notes;
    int notified = 0;
    qint64 forex = 0;
    qint64 crypto = 0;
};

TEST_F(QuantMonitorProductTest, AMarketsListIsPagedDeduplicatedAndFilteredForOrdering)
{
    struct Case {
        const char *name;
        std::vector<JsonArray> pages;
        qint64 total;
        QStringList expected;
        std::optional<QString> error;
    };
    // In the second case four rows arrive for a total of 4, so paging ends without an error though
    // just three tickers are distinct. EURUSD keeps its first place with the later name "c", and
    // USDJPY is dropped because it can't be ordered. In the third, page two holds a repeat, a
    // blank ticker and one of another market. Nothing new with the total of 10 unmet ends the load
    // with an error, and no partial list is shown.
    const std::vector<Case> cases{
        {"empty", {JsonArray{}}, 0, {}, std::nullopt},
        {"repeats keep the first place and the last values",
         {JsonArray{listed("EURUSD", forex, true, "a"), listed("GBPUSD", std::nullopt, std::nullopt, "b")},
          JsonArray{listed("EURUSD", forex, true, "c"), listed("USDJPY", forex, false, "d")}},
         4, {QStringLiteral("EURUSD=c"), QStringLiteral("GBPUSD=b")}, std::nullopt},
        {"a page of nothing new",
         {JsonArray{listed("EURUSD", forex)},
          JsonArray{listed("EURUSD", forex), listed("", forex), listed("BTCUSDT", crypto)}},
         10, {}, QStringLiteral("Bad state: 经纪商产品列表分页未完成，请重试")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        book[forex] = c.pages;
        totals[forex] = c.total;
        test::runTask(products->selectMarket(forex));
        EXPECT_EQ(tickers(), c.expected);
        EXPECT_EQ(products->error(), c.error);
        EXPECT_FALSE(products->loading());
    }
    EXPECT_EQ(callsOf(QString::fromLatin1(kList)).first().body.toObject().value(u"pageSize"), JsonValue(200));

    // The free choice: a listed ticker's detail, completed with the market.
    book[forex] = {JsonArray{listed("EURUSD", forex), listed("GBPUSD", forex)}};
    totals[forex] = 2;
    test::runTask(products->selectMarket(forex));
    detailOf("EURUSD", std::nullopt);
    detailOf("GBPUSD", forex, false);
    test::runTask(products->selectTicker(QStringLiteral("EURUSD")));
    ASSERT_TRUE(products->detail());
    // The detail named no market, so it takes the selected one.
    EXPECT_EQ(products->detail()->marketType, forex);
    EXPECT_TRUE(products->canTrade());
    test::runTask(products->selectTicker(QStringLiteral("GBPUSD")));
    EXPECT_FALSE(products->canTrade());
    const int before = notified;
    // USDJPY isn't in the list, so the choice is ignored without even a notification, and GBPUSD
    // stays selected.
    test::runTask(products->selectTicker(QStringLiteral("USDJPY")));
    EXPECT_EQ(notified, before);
    detailOf("GBPUSD", crypto);
    // Choosing the selected ticker again fetches its detail anew. This one names crypto while
    // forex is selected, so it is refused as another product's.
    test::runTask(products->selectTicker(QStringLiteral("GBPUSD")));
    EXPECT_EQ(products->error(), QStringLiteral("Bad state: 经纪商返回了其他产品的配置"));
}

// Neither of the other stops can apply here, neither a page without new tickers nor a total that
// is reached, so the page limit alone ends the loop. The tickers gathered until then are thrown
// away.
TEST_F(QuantMonitorProductTest, AListPastAThousandPagesIsRefused)
{
    // Every page brings a new ticker and the total is never reached.
    answer(QString::fromLatin1(kList), [](const test::BrokerCall &call, const Forward &) {
        const qint64 number = call.body.toObject().value(u"page").asNumber().toInt64().value_or(0);
        const QByteArray ticker = "T" + QByteArray::number(number);
        return success(JsonObject{{QStringLiteral("total"), qint64(1'000'000'000)},
                                  {QStringLiteral("items"), JsonArray{listed(ticker.constData(), std::nullopt)}}});
    });
    test::runTask(products->selectMarket(forex));
    EXPECT_EQ(products->error(), QStringLiteral("Bad state: 经纪商产品列表过大，请重试"));
    EXPECT_EQ(callsOf(QString::fromLatin1(kList)).size(), QuantMonitorProducts::maximumPages);
    EXPECT_TRUE(products->tickers().isEmpty());
}

// A locked ticker comes without a market. An exact search hit with a market settles it at once, so
// EURUSDX doesn't count; hits in two markets are an error without any paging. If an exact hit
// lacks a market, or there is no hit, the lists of all markets are paged to find it.
TEST_F(QuantMonitorProductTest, ALockedBindSettlesTheMarketBySearchOrByPagingEveryMarketAtOnce)
{
    struct Case {
        const char *name;
        JsonArray hits;
        JsonArray forexList, cryptoList;
        bool paged;
        std::optional<qint64> market; // none: the error
        std::optional<QString> error;
    };
    const std::vector<Case> cases{
        {"the search alone", JsonArray{listed("EURUSD", forex), listed("EURUSDX", crypto)}, {}, {}, false, forex, std::nullopt},
        {"a hit without a market pages every market",
         JsonArray{listed("EURUSD", forex), listed("EURUSD", std::nullopt)}, JsonArray{listed("EURUSD", forex)},
         JsonArray{}, true, forex, std::nullopt},
        {"nowhere", JsonArray{}, JsonArray{}, JsonArray{}, true, std::nullopt,
         QStringLiteral("Bad state: 模型指定的产品不可用")},
        {"in two markets", JsonArray{listed("EURUSD", forex), listed("EURUSD", crypto)}, {}, {}, false, std::nullopt,
         QStringLiteral("Bad state: 模型指定的 ticker 对应多个市场")},
    };
    // The detail names no market, so being able to trade also depends on the market the bind has
    // settled.
    detailOf("EURUSD", std::nullopt);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hits = c.hits;
        book[forex] = {c.forexList};
        totals[forex] = c.forexList.size();
        book[crypto] = {c.cryptoList};
        totals[crypto] = c.cryptoList.size();
        const qsizetype listings = callsOf(QString::fromLatin1(kList)).size();
        if (c.paged)
            held.insert(QString::fromLatin1(kList));
        const auto binding = launch(products->bind(true, QStringLiteral(" EURUSD ")));
        if (c.paged) {
            // Both markets are asked before either answers.
            awaitHeld(2);
            held.clear();
            EXPECT_EQ(backend.releaseHeldReplies(), 2);
        }
        ASSERT_TRUE(test::waitUntil([&] { return *binding; }));
        // Both lists fit on one page, so paging costs one request per market.
        EXPECT_EQ(callsOf(QString::fromLatin1(kList)).size() - listings, c.paged ? 2 : 0);
        EXPECT_EQ(products->marketType(), c.market);
        EXPECT_EQ(products->error(), c.error);
        EXPECT_EQ(products->canTrade(), !c.error);
        // The surrounding blanks are trimmed before the ticker is searched for and stored.
        EXPECT_EQ(products->modelTicker(), QStringLiteral("EURUSD"));
        EXPECT_EQ(callsOf(QString::fromLatin1(kSearch)).last().body.toObject().value(u"keyword"),
                  JsonValue(QStringLiteral("EURUSD")));
    }
    // Locked: no user choice.
    const int before = notified;
    test::runTask(products->selectMarket(forex));
    EXPECT_EQ(notified, before);
}

TEST_F(QuantMonitorProductTest, RepliesAfterAClearADisposeOrANewerRequestChangeNothing)
{
    book[forex] = {JsonArray{listed("EURUSD", forex)}};
    totals[forex] = 1;
    book[crypto] = {JsonArray{listed("BTCUSDT", crypto)}};
    totals[crypto] = 1;

    // A newer market wins over the older one's late page.
    held.insert(QString::fromLatin1(kList));
    const auto older = launch(products->selectMarket(forex));
    awaitHeld(1);
    // Stops further holding but keeps the reply already held, so the crypto request below is
    // answered at once and overtakes the forex one.
    held.clear();
    test::runTask(products->selectMarket(crypto));
    EXPECT_EQ(backend.releaseHeldReplies(), 1);
    // The older task must have finished before the checks; otherwise they would pass simply
    // because its late page hadn't been handled yet.
    ASSERT_TRUE(test::waitUntil([&] { return *older; }));
    EXPECT_EQ(tickers(), QStringList{QStringLiteral("BTCUSDT=")});
    EXPECT_EQ(products->marketType(), crypto);

    // A clear: the late page is dropped; the lock and the model's ticker stay.
    test::runTask(products->bind(true, QStringLiteral("BTCUSDT")));
    // Unlocked again, since a locked product ignores selectMarket, yet still with a model ticker
    // whose survival can be checked after the clear.
    test::runTask(products->bind(false, QStringLiteral("BTCUSDT")));
    held.insert(QString::fromLatin1(kList));
    const auto cleared = launch(products->selectMarket(forex));
    awaitHeld(1);
    held.clear();
    products->clear();
    // Counted after the clear, which may notify on its own account; what must stay silent is the
    // late reply.
    const int afterClear = notified;
    EXPECT_EQ(backend.releaseHeldReplies(), 1);
    ASSERT_TRUE(test::waitUntil([&] { return *cleared; }));
    EXPECT_EQ(notified, afterClear);
    EXPECT_TRUE(products->tickers().isEmpty());
    EXPECT_FALSE(products->bound());
    EXPECT_FALSE(products->productLocked());
    EXPECT_EQ(products->modelTicker(), QStringLiteral("BTCUSDT"));

    // A dispose: nothing more, not even a notification.
    test::runTask(products->bind(false, QString()));
    held.insert(QString::fromLatin1(kList));
    const auto disposed = launch(products->selectMarket(forex));
    awaitHeld(1);
    held.clear();
    products->dispose();
    // The object still exists after dispose, so it can be asked, and it must answer that trading
    // isn't possible.
    const int afterDispose = notified;
    EXPECT_EQ(backend.releaseHeldReplies(), 1);
    ASSERT_TRUE(test::waitUntil([&] { return *disposed; }));
    EXPECT_EQ(notified, afterDispose);
    EXPECT_FALSE(products->canTrade());
}

} // namespace
} // namespace tavrin
