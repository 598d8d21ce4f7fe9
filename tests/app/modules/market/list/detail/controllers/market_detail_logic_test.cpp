/*
 * Checks the detail logic from set-up to order form: what it shows before and after the detail
 * answer, how quotes and depth frames change it, and which tickers it keeps subscribed. A test
 * sets the answers, opens a page for a row and then either compares values at once or sends frames
 * through quote() and depth(), which fire an event and drain the bus. Expected numbers follow from
 * the maker data of the fixture, the row given to open() and the JSON of the detail answer.
 * Subscriptions are read from the fixture's own registry.
 */
#include "app/modules/market/list/detail/controllers/market_detail_logic_fixture.h"

#include "app/events/market_events.h"
#include "app/events/trade_events.h"
#include "app/utils/container/dependency_container.h"

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::runTask;

Decimal d(const char *text)
{
    return Decimal::parse(QByteArrayView(text));
}

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Percent and change have more digits than a page shows, so rounding becomes visible. A precision
// of 0 leaves prices to the general format.
MarketListItem rowOf(const char *ask, const char *bid, int precision = 0)
{
    MarketListItem row;
    row.ask = d(ask);
    row.bid = d(bid);
    row.percent = d("1.23456");
    row.change = d("0.1234567");
    row.pricePrecision = precision;
    return row;
}

MarketQuoteItem quoteOf(qint64 market, const char *ticker, const char *ask, const char *bid)
{
    MarketQuoteItem quote;
    quote.marketType = WireEnum<MarketTypeEnum>(market);
    quote.ticker = s(ticker);
    quote.ask = d(ask);
    quote.bid = d(bid);
    // A fixed time, which a candle frame made from the quote must carry on unchanged.
    quote.time = 1'700'000'000'000;
    return quote;
}

// Asks get a volume of 3 and bids get none, so one frame covers both a known and a missing volume.
MarketQuoteDepth depthOf(qint64 market, const char *ticker, QList<const char *> asks, QList<const char *> bids)
{
    MarketQuoteDepth frame;
    frame.marketType = WireEnum<MarketTypeEnum>(market);
    frame.ticker = s(ticker);
    for (const char *price : asks)
        frame.asks.append(MarketQuoteDepthItem{d(price), DepthVolume(s("3"))});
    for (const char *price : bids)
        frame.bids.append(MarketQuoteDepthItem{d(price), std::nullopt});
    return frame;
}

class MarketDetailLogicTest : public test::MarketDetailLogicFixture {
protected:
    // Returns once the quote and whatever its handlers fired in turn, such as a candle frame, have
    // been delivered.
    void quote(const MarketQuoteItem &item)
    {
        eventBus().fire(MarketQuoteEvent(item));
        drainBus();
    }
    void depth(const MarketQuoteDepth &frame)
    {
        eventBus().fire(MarketQuoteDepthEvent(frame));
        drainBus();
    }
};

// ---- set-up ------------------------------------------------------------

TEST_F(MarketDetailLogicTest, SetUpShowsTheRowAndSubscribesBeforeTheDetailAnswersThenLoadsIt)
{
    answer(detailPath, R"({"code":0,"msg":"","data":{"ticker":"BTC/USDT","symbol":"BTCUSDT","name":"Bitcoin",
        "canOrder":true,"high":"43000.5","low":"41000.25","open":"42000","quoteVolume":"1234567","hasFocus":true,
        "pricePrecision":2,"maxQty":"50.9","minAmount":"10","buyRate":"0.125","openFee":"0.1","closeFee":"0.2",
        "volume":321,"number":12}})");
    answer(rankPath, R"({"code":0,"msg":"","data":[]})");
    const auto logic = open(MarketType::crypto, s("BTC/USDT"), rowOf("42001.123456", "42000.5"));

    // Before any answer: the row's values, the subscriptions, the requests.
    EXPECT_EQ(logic->detail()().ask, d("42001.1"));
    // The general format keeps six significant digits: 42001.123456 is shown as 42001.1, while
    // 42000.5 fits as it is. Percent and change are cut to two decimals instead.
    EXPECT_EQ(logic->detail()().bid, d("42000.5"));
    EXPECT_EQ(logic->detail()().percent, d("1.23"));
    EXPECT_EQ(logic->detail()().change, d("0.12"));
    EXPECT_EQ(logic->buyPrice()(), d("42001.1"));
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::crypto), QStringList{s("BTC/USDT")});
    // Crypto has a depth style in the maker data, so the ticker is subscribed in the depth market
    // as well.
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::cryptoDepth), QStringList{s("BTC/USDT")});
    EXPECT_TRUE(logic->topTradersLoading()());
    EXPECT_FALSE(logic->canOrder()());
    EXPECT_FALSE(logic->interestAndFee().has_value());

    runTask(logic->initialized());
    EXPECT_EQ(bodiesOf(detailPath), QList<JsonObject>{Json::parse(u"{\"ticker\":\"BTC/USDT\",\"market\":2}").toObject()});
    EXPECT_EQ(logic->symbol(), s("BTCUSDT"));
    EXPECT_TRUE(logic->canOrder()());
    EXPECT_TRUE(logic->isFavorite()());
    EXPECT_TRUE(logic->hasInfo());
    const MarketDetailItem &item = logic->detail()();
    EXPECT_EQ(item.name, s("Bitcoin"));
    EXPECT_EQ(item.open, d("42000"));
    // The answer gives the volume as a JSON number; the detail holds it as text.
    EXPECT_EQ(item.volume, s("321"));
    EXPECT_EQ(item.number, 12);
    EXPECT_EQ(item.pricePrecision, 2);
    EXPECT_EQ(item.maxQty, d("50.9"));
    EXPECT_DOUBLE_EQ(logic->high24h()(), 43000.5);
    EXPECT_DOUBLE_EQ(logic->low24h()(), 41000.25);
    EXPECT_EQ(logic->notionalText()(), s("1.23M"));
    // The first of the maker's crypto rates, 20 and 10.
    EXPECT_EQ(logic->marginRatio()(), 20);
    EXPECT_EQ(logic->coinType()(), CoinType::usdt);
    ASSERT_TRUE(logic->interestAndFee().has_value());
    // 0.125 rounds up to 0.13. The answer has no sell rate, which reads as 0.00.
    EXPECT_EQ(logic->interestAndFee()->buyFundRate, s("0.13"));
    EXPECT_EQ(logic->interestAndFee()->sellFundRate, s("0.00"));
    EXPECT_EQ(logic->interestAndFee()->fee, d("0.1"));
    EXPECT_EQ(logic->interestAndFee()->closeFee, d("0.2"));
    // The detail's precision of 2 now applies, so 42001.1 is padded to 42001.10. A default Decimal
    // is shown as dashes.
    EXPECT_EQ(logic->priceToPrecision(d("42001.1")), s("42001.10"));
    EXPECT_EQ(logic->priceToPrecision(Decimal()), s("--"));
}

TEST_F(MarketDetailLogicTest, AStockPageLoadsItsFirstNewsPageAndTheTradersOnce)
{
    answer(detailPath, R"({"code":0,"msg":"","data":{"ticker":"AAPL"}})");
    answer(newsPath, R"({"code":0,"msg":"","data":{"total":0,"items":[]}})");
    answer(rankPath, R"({"code":0,"msg":"","data":[]})");
    const auto logic = openLoaded(MarketType::stock, s("AAPL"));
    // Neither load is called by the test: the page starts both itself, and they may still run
    // after set-up has ended. The empty news page is what sets the finished flag.
    ASSERT_TRUE(test::waitUntil([&] { return !logic->topTradersLoading()() && logic->newsFinished()(); }));
    EXPECT_EQ(bodiesOf(newsPath).size(), 1);
    EXPECT_EQ(Json::compact(bodiesOf(newsPath).value(0)),
              QByteArray(R"({"page":1,"pageSize":20,"query":{"ticker":"AAPL","market":3}})"));
    EXPECT_EQ(bodiesOf(rankPath).size(), 1);
    // The detail of the answer that lacks everything else falls back.
    EXPECT_EQ(logic->symbol(), s("AAPL"));
    EXPECT_FALSE(logic->canOrder()());
    EXPECT_EQ(logic->detail()().volume, s("0"));
    // No depth style for stocks: the detail's prices stand.
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::stockDepth).isEmpty());
}

TEST_F(MarketDetailLogicTest, ADetailAnswerWithoutUsableDataEndsSetUpWithoutOrders)
{
    // One route for every case: the ticker names the answer.
    answerBy(detailPath, [](const JsonObject &body) {
        const QString ticker = body.value(u"ticker").toString();
        // Three shapes of unusable data under a code of 0: no data field, a null, and, for TEXT, a
        // string in place of an object.
        if (ticker == u"NODATA")
            return QByteArray(R"({"code":0,"msg":""})");
        if (ticker == u"NULL")
            return QByteArray(R"({"code":0,"msg":"","data":null})");
        return QByteArray(R"({"code":0,"msg":"","data":"not an object"})");
    });
    answer(rankPath, R"({"code":0,"msg":"","data":[]})");
    answer(createPath, R"({"code":0,"msg":"","data":true})");
    for (const char *ticker : {"NODATA", "NULL", "TEXT"}) {
        SCOPED_TRACE(ticker);
        const auto logic = openLoaded(MarketType::crypto, s(ticker), rowOf("2000", "1999"));
        EXPECT_FALSE(logic->canOrder()());
        EXPECT_FALSE(logic->interestAndFee().has_value());
        EXPECT_FALSE(logic->hasInfo());
        EXPECT_TRUE(logic->symbol().isEmpty());
        // The row's price stays, as there is no answer to replace it.
        EXPECT_EQ(logic->detail()().ask, d("2000"));
        // The order-result listeners were never installed: a created order
        // leaves the dialog waiting.
        runTask(logic->submitOrder(TradeEntity{}));
        eventBus().fire(OrderCreateSuccessEventNew{});
        drainBus();
        EXPECT_EQ(dialogOf(*logic).status, TradeResultDialogStatus::loading);
    }
}

// ---- live data -----------------------------------------------------------

TEST_F(MarketDetailLogicTest, ForexUnitPricesFollowTheDollarSideOfThePair)
{
    answer(detailPath, R"({"code":0,"msg":"","data":{"ticker":"X","canOrder":true}})");
    answer(rankPath, R"({"code":0,"msg":"","data":[]})");
    struct Case {
        const char *ticker;
        QStringList subscribed;
        const char *buyUnit;
        const char *sellUnit;
        const char *limitUnit; // with the limit tab and a limit price of 2.5
    };
    // EUR/GBP has no dollar side, so EUR/USD is subscribed too and its 1.1 and 1.09 are the unit
    // prices. With the dollar first, as in USD/JPY, the unit is 1. With the dollar second, as in
    // GBP/USD, the pair's own 0.86 and 0.85 serve, and it is the one case where the limit price of
    // 2.5 takes over.
    const QList<Case> cases{
        {"EUR/GBP", {s("EUR/GBP"), s("EUR/USD")}, "1.1", "1.09", "1.09"},
        {"USD/JPY", {s("USD/JPY")}, "1", "1", "1"},
        {"GBP/USD", {s("GBP/USD")}, "0.86", "0.85", "2.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ticker);
        const auto logic = openLoaded(MarketType::forex, s(c.ticker), rowOf("0.86", "0.85", 4));
        EXPECT_EQ(registry.getAllSubscriptions(MarketType::forex), c.subscribed);
        depth(depthOf(0, c.ticker, {"0.86"}, {"0.85"}));
        // The conversion ticker's frames set the dollar prices only.
        quote(quoteOf(0, "EUR/USD", "1.1", "1.09"));
        // Both a quote and a depth frame of the conversion ticker are sent, since either could
        // wrongly overwrite the page's own prices.
        depth(depthOf(0, "EUR/USD", {"1.1"}, {"1.09"}));
        EXPECT_EQ(logic->buyPrice()(), d("0.86"));
        EXPECT_EQ(logic->detail()().ask, d("0.86"));
        logic->setIsBuy(true);
        EXPECT_EQ(logic->unitPrice(), d(c.buyUnit));
        // On the buy side with the limit tab off there is no limit price to report.
        EXPECT_FALSE(logic->orderLimitPrice().has_value());
        logic->setIsBuy(false);
        EXPECT_EQ(logic->unitPrice(), d(c.sellUnit));
        // Set while selling, so the limit unit of EUR/GBP is the sell side's 1.09 and not 1.1.
        logic->setLimitPrice(d("2.5"));
        logic->setIsLimitOrder(true);
        EXPECT_EQ(logic->orderLimitPrice(), d(c.limitUnit));
        // Removing the logic must withdraw its tickers. The cases share one registry and compare
        // its whole list, so a ticker left over would break the next case.
        DependencyContainer::instance().remove<MarketDetailLogic>(MarketDetailLogic::containerTag({MarketType::forex, s(c.ticker)}));
        EXPECT_TRUE(registry.getAllSubscriptions(MarketType::forex).isEmpty());
    }
}

TEST_F(MarketDetailLogicTest, QuotesMoveTheDetailAndWidenTheDayRangeOnly)
{
    answer(detailPath, R"({"code":0,"msg":"","data":{"ticker":"AAPL","high":"200","low":"0"}})");
    answer(newsPath, R"({"code":0,"msg":"","data":{"total":0,"items":[]}})");
    answer(rankPath, R"({"code":0,"msg":"","data":[]})");
    const auto logic = openLoaded(MarketType::stock, s("AAPL"), rowOf("190", "189"));
    QList<KLineFrame> frames;
    const Subscription candles = eventBus().subscribe<KLineFrameEvent>([&](const KLineFrameEvent &e) { frames << e.frame; });

    struct Step {
        const char *high;
        const char *low;
        const char *volume;
        const char *quoteVolume;
        double high24h;
        double low24h;
        const char *notional;
        const char *candleVolume;
    };
    // The steps build on one another. A high of 195 leaves the known 200, then 210 widens it; a
    // low of 185 does not lift 180, but 170 lowers it. Zeros leave the range alone. The unreadable
    // quote volume keeps the text 2.50M, while 1000 becomes 1.00K and 999 stays 999.00.
    const QList<Step> steps{
        // A low of 0 from the detail is not known: the first quote starts it.
        {"195", "180", "1500", "2500000", 200, 180, "2.50M", "1500"},
        {"210", "185", "abc", "not a number", 210, 180, "2.50M", "0"},
        {"0", "0", "7", "1000", 210, 180, "1.00K", "7"},
        {"205", "170", "8", "999", 210, 170, "999.00", "8"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.high);
        MarketQuoteItem item = quoteOf(3, "AAPL", "191.5", "191.4");
        item.high = d(step.high);
        item.low = d(step.low);
        item.volume = s(step.volume);
        item.quoteVolume = s(step.quoteVolume);
        item.number = 42;
        quote(item);
        EXPECT_DOUBLE_EQ(logic->high24h()(), step.high24h);
        EXPECT_DOUBLE_EQ(logic->low24h()(), step.low24h);
        EXPECT_EQ(logic->notionalText()(), s(step.notional));
        // The detail keeps the volume text as it came, even "abc"; the candle needs a number and
        // gets 0 for it.
        EXPECT_EQ(logic->detail()().volume, s(step.volume));
        ASSERT_FALSE(frames.isEmpty());
        EXPECT_EQ(frames.last().volume, d(step.candleVolume));
    }
    EXPECT_EQ(logic->detail()().ask, d("191.5"));
    EXPECT_EQ(logic->buyPrice()(), d("191.5"));
    EXPECT_EQ(logic->sellPrice()(), d("191.4"));
    const KLineFrame &frame = frames.last();
    EXPECT_EQ(frame.market, s("stock"));
    EXPECT_EQ(frame.ticker, s("AAPL"));
    // Open and close are both the ask, 191.5, not the bid.
    EXPECT_EQ(frame.open, d("191.5"));
    EXPECT_EQ(frame.close, d("191.5"));
    // The candle's quoteVolume is filled from the quote's number, 42, and not from its quoteVolume
    // of 999.
    EXPECT_EQ(frame.quoteVolume, d("42"));
    EXPECT_EQ(frame.time.toMSecsSinceEpoch(), 1'700'000'000'000);

    // Another market's quote of the same ticker, or another ticker, changes nothing.
    quote(quoteOf(2, "AAPL", "1", "1"));
    quote(quoteOf(3, "MSFT", "1", "1"));
    EXPECT_EQ(logic->detail()().ask, d("191.5"));
    // One candle per step and none for the two foreign quotes, so those were turned away before a
    // frame was fired.
    EXPECT_EQ(frames.size(), steps.size());
}

TEST_F(MarketDetailLogicTest, TheDetailAnswerKeepsWhatALiveQuoteSetFirst)
{
    // The answer disagrees with the quote below on open, high, volume and number, and is alone in
    // giving a close and a low.
    answerBy(detailPath, [](const JsonObject &) {
        return QByteArray(R"({"code":0,"msg":"","data":{"ticker":"SOL/USDT","open":"1","close":"2","high":"3",)"
                          R"("low":"0.5","volume":99,"number":98}})");
    });
    answer(rankPath, R"({"code":0,"msg":"","data":[]})");
    const auto logic = open(MarketType::crypto, s("SOL/USDT"), rowOf("100", "99"));
    // The bus delivers in the next turn of the event loop; the answer needs
    // a connection, a request and a reply first, so the quote comes first.
    MarketQuoteItem item = quoteOf(2, "SOL/USDT", "101", "100");
    item.open = d("10");
    item.high = d("30");
    item.volume = s("5");
    item.number = 4;
    eventBus().fire(MarketQuoteEvent(item));
    drainBus();
    // Lets the detail answer arrive after the quote. Fields the quote had set keep its values,
    // such as a high of 30 over 3; close and low, which it left out, come from the answer.
    runTask(logic->initialized());
    const MarketDetailItem &detail = logic->detail()();
    EXPECT_EQ(detail.open, d("10"));
    EXPECT_EQ(detail.high, d("30"));
    EXPECT_EQ(detail.close, d("2"));
    EXPECT_EQ(detail.low, d("0.5"));
    EXPECT_EQ(detail.volume, s("5"));
    EXPECT_EQ(detail.number, 4);
}

TEST_F(MarketDetailLogicTest, DepthFramesSetTheBookAndTheBestPricesSideBySide)
{
    answer(detailPath, R"({"code":0,"msg":"","data":{"ticker":"BTC/USDT"}})");
    answer(rankPath, R"({"code":0,"msg":"","data":[]})");
    const auto logic = openLoaded(MarketType::crypto, s("BTC/USDT"), rowOf("100", "99"));
    // Two asks and one bid: the first level of each side becomes the best price.
    depth(depthOf(2, "BTC/USDT", {"101.123456789", "102"}, {"100.5"}));
    // Without a price precision prices take the general format.
    EXPECT_EQ(logic->buyPrice()(), d("101.123"));
    EXPECT_EQ(logic->sellPrice()(), d("100.5"));
    EXPECT_EQ(logic->askLevels()().size(), 2);
    // A bid without a volume stays without one rather than turning into 0.
    EXPECT_EQ(logic->bidLevels()().value(0).volume, std::nullopt);

    // A side without levels keeps its price; other tickers are not this book.
    depth(depthOf(2, "BTC/USDT", {}, {"99.5"}));
    depth(depthOf(2, "ETH/USDT", {"1"}, {"1"}));
    // The empty ask side clears the ask levels, yet the buy price stays at 101.123; the bid side
    // moves to 99.5 in the same frame.
    EXPECT_EQ(logic->buyPrice()(), d("101.123"));
    EXPECT_EQ(logic->sellPrice()(), d("99.5"));
    EXPECT_TRUE(logic->askLevels()().isEmpty());
    logic->setIsBuy(false);
    // The current price follows the chosen side, so selling gives the bid.
    EXPECT_EQ(logic->nowPrice(), d("99.5"));
}

TEST_F(MarketDetailLogicTest, ChoicesOfTheFormComeFromTheMakerAndTheDetail)
{
    answer(detailPath, R"({"code":0,"msg":"","data":{"ticker":"SPOT1","maxQty":"12.7","maxAmount":"5000",)"
                       R"("openFee":"0"}})");
    answer(rankPath, R"({"code":0,"msg":"","data":[]})");
    const auto logic = openLoaded(MarketType::spot, s("SPOT1"), rowOf("10", "9"));
    // The maker lists no leverage for spot: unleveraged.
    EXPECT_EQ(logic->marginRatios(), QList<qint64>{1});
    EXPECT_EQ(logic->marginRatio()(), 1);
    EXPECT_EQ(logic->paymentList(), (QList<CoinType>{CoinType::usd, CoinType::usdt}));
    EXPECT_EQ(logic->allowTimeType().size(), 6);
    EXPECT_EQ(logic->allowTimeType().value(1), KlineTypeEnum::thirtyMinute);
    // 20 units at an ask of 10 make the amount of 200 checked below, worked out even though the
    // order is not affordable.
    logic->setQuantity(d("20"));
    const OrderAmountItem amount = logic->orderAmountItem();
    // No balance without a wallet: nothing is affordable.
    EXPECT_FALSE(amount.withinLimits);
    EXPECT_EQ(amount.quantityLimit, d("0"));
    EXPECT_EQ(amount.amount, d("200"));
    logic->onChangePaymentType(CoinType::usd);
    EXPECT_EQ(logic->coinType()(), CoinType::usd);

    // Without an open fee the success card has no fee line.
    answer(createPath, R"({"code":0,"msg":"","data":true})");
    // The detail answer was a usable object, so the order-result listeners are installed and the
    // created event can turn the dialog to success.
    runTask(logic->submitOrder(logic->buildCheckedTreadEntity({.quantity = Decimal::fromInt64(20), .price = Price(Decimal::fromInt64(10))})));
    eventBus().fire(OrderCreateSuccessEventNew{});
    drainBus();
    ASSERT_EQ(dialogOf(*logic).status, TradeResultDialogStatus::success);
    EXPECT_EQ(dialogOf(*logic).details.size(), 4);
}

TEST_F(MarketDetailLogicTest, HidingThePageWithdrawsItsTickersUnlessTheFormKeepsThem)
{
    answer(detailPath, R"({"code":0,"msg":"","data":{"ticker":"EUR/GBP"}})");
    answer(rankPath, R"({"code":0,"msg":"","data":[]})");
    const auto logic = openLoaded(MarketType::forex, s("EUR/GBP"), rowOf("0.86", "0.85"));
    const QStringList both{s("EUR/GBP"), s("EUR/USD")};
    // Forex has a depth style, so the conversion ticker EUR/USD is subscribed for depth as well as
    // for quotes.
    ASSERT_EQ(registry.getAllSubscriptions(MarketType::forexDepth), both);

    logic->handleVisibilityChanged(false);
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::forex).isEmpty());
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::forexDepth).isEmpty());
    // Noted after hiding, so the later comparison shows that coming back asks for a sync of its
    // own.
    const int syncsWhileHidden = syncs;
    logic->handleVisibilityChanged(true);
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::forex), both);
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::forexDepth), both);
    EXPECT_GT(syncs, syncsWhileHidden);

    // The order form covering the page keeps the quotes.
    logic->setKeepSubscriptionsActive(true);
    // The flag has to be set before the page is hidden, because hiding is the moment at which the
    // tickers are withdrawn.
    logic->handleVisibilityChanged(false);
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::forex), both);
}

} // namespace
} // namespace tavrin
