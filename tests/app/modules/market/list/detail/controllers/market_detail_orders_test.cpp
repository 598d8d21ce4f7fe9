#include "app/modules/market/list/detail/controllers/market_detail_logic_fixture.h"

#include "app/events/trade_events.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/format/key_text.h"

namespace tavrin {
namespace {

using namespace std::chrono_literals;

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

Price exactPrice(const char *text)
{
    return Price::parse(QString::fromLatin1(text));
}

QString key(const char *name)
{
    return keyText(QString::fromLatin1(name));
}

class MarketDetailOrdersTest : public test::MarketDetailLogicFixture {
protected:
    void SetUp() override
    {
        MarketDetailLogicFixture::SetUp();
        answer(detailPath, R"({"code":0,"msg":"","data":{"ticker":"BTC/USDT","symbol":"BTCUSDT","canOrder":true,)"
                           R"("openFee":"0.1"}})");
        answer(rankPath, R"({"code":0,"msg":"","data":[]})");
        logic = openLoaded(MarketType::crypto, s("BTC/USDT"));
        ASSERT_EQ(logic->marginRatio()(), 20);
    }

    void answerOrder(const char *json) { answer(createPath, json); }
    const TradeResultDialogValue &dialog() const { return dialogOf(*logic); }
    QStringList detailLines() const
    {
        QStringList lines;
        for (const TradeResultDialogDetail &line : dialog().details)
            lines << line.label + u'=' + line.value;
        return lines;
    }

    std::shared_ptr<MarketDetailLogic> logic;
};

TEST_F(MarketDetailOrdersTest, TheOrderBodyCarriesTheFormsChoicesAndPricesByTheirShortestText)
{
    answerOrder(R"({"code":0,"msg":"","data":true})");
    struct Case {
        TradeEntityRequest request;
        CoinType coin;
        const char *body;
    };
    const QList<Case> cases{
        {{.withStops = true, .isBuy = true, .orderType = TradeOrderType::limitPrice, .quantity = Decimal::fromInt64(3), .price = exactPrice("0.1") + exactPrice("0.2"),
          .takeProfit = exactPrice("45000.5"), .stopLoss = Price()},
         CoinType::usdt,
         R"({"ticker":"BTCUSDT","orderType":1,"orderSide":1,"qty":"3","coinType":100,"walletType":0,)"
         R"("price":"0.3","marginRate":20,"stopLoss":null,"takeProfit":"45000.5","marketType":2})"},
        // Stops are left out unless the form sets them.
        {{.withStops = false, .isBuy = false, .orderType = TradeOrderType::marketPrice, .quantity = Decimal::fromInt64(1), .price = exactPrice("41000.1"),
          .takeProfit = exactPrice("50000"), .stopLoss = exactPrice("40000")},
         CoinType::usd,
         R"({"ticker":"BTCUSDT","orderType":0,"orderSide":0,"qty":"1","coinType":0,"walletType":0,)"
         R"("price":"41000.1","marginRate":20,"stopLoss":null,"takeProfit":null,"marketType":2})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        logic->onChangePaymentType(c.coin);
        const TradeEntity entity = logic->buildCheckedTreadEntity(c.request);
        EXPECT_EQ(entity.type, TradeType::create);
        EXPECT_TRUE(entity.orderId.isEmpty());
        test::runTask(logic->submitOrder(entity));
        EXPECT_EQ(Json::compact(bodiesOf(createPath).last()), QByteArray(c.body));
        eventBus().fire(OrderCreateSuccessEventNew{});
        drainBus();
        EXPECT_EQ(dialog().status, TradeResultDialogStatus::success);
    }
}

TEST_F(MarketDetailOrdersTest, TheSuccessCardListsTheOrderWithTheFeeRoundedUpToTheCent)
{
    answerOrder(R"({"code":0,"msg":"","data":true})");
    // 3 x 41.0333 x 0.1 % = 0.1230999: shown as 0.13, never 0.12.
    const TradeEntity limit = logic->buildCheckedTreadEntity(
        {.isBuy = false, .orderType = TradeOrderType::limitPrice, .quantity = Decimal::fromInt64(3), .price = exactPrice("41.0333")});
    test::runTask(logic->submitOrder(limit));
    EXPECT_EQ(dialog().status, TradeResultDialogStatus::loading);
    EXPECT_TRUE(logic->awaitingOrderResult()());
    eventBus().fire(OrderCreateSuccessEventNew{});
    drainBus();
    ASSERT_EQ(dialog().status, TradeResultDialogStatus::success);
    EXPECT_FALSE(logic->awaitingOrderResult()());
    EXPECT_EQ(detailLines(), (QStringList{
                                 key("tradeOrder_historySearch_isBuy") + u'=' + key("tradeOrder_collectSell"),
                                 key("tradeOrder_holdingList_qty") + s("=3"),
                                 key("tradeOrder_holdingList_price") + s("=41.0333"),
                                 key("tradeOrder_accountType") + s("=USDT"),
                                 key("tradeOrder_serviceCharge") + s("=0.13"),
                             }));
    EXPECT_EQ(dialog().title, key("tradeOrder_limitOrderSubmitted"));
    EXPECT_EQ(dialog().subtitle, key("tradeOrder_limitOrderPendingFill"));
    EXPECT_TRUE(dialog().isLimitOrderPending);
    EXPECT_FALSE(dialog().enableImageActions);
    EXPECT_EQ(dialog().ticker, s("BTCUSDT"));
    EXPECT_EQ(dialog().makerName, s("Prime"));
    EXPECT_EQ(dialog().makerLogo, s("https://maker.test/logo.png"));
    // A later outcome event while nothing is awaited changes nothing.
    eventBus().fire(OrderCreateTimeoutEvent(s("late")));
    drainBus();
    EXPECT_EQ(dialog().status, TradeResultDialogStatus::success);
}

TEST_F(MarketDetailOrdersTest, TheSuccessCardShowsAFractionalQuantityExactly)
{
    answerOrder(R"({"code":0,"msg":"","data":true})");
    const TradeEntity entity = logic->buildCheckedTreadEntity(
        {.isBuy = true, .orderType = TradeOrderType::marketPrice, .quantity = Decimal::parse(u"0.001"),
         .price = exactPrice("3000")});
    test::runTask(logic->submitOrder(entity));
    eventBus().fire(OrderCreateSuccessEventNew{});
    drainBus();
    ASSERT_EQ(dialog().status, TradeResultDialogStatus::success);
    EXPECT_TRUE(detailLines().contains(key("tradeOrder_holdingList_qty") + s("=0.001"))) << detailLines().join(u'\n').toStdString();
}

TEST_F(MarketDetailOrdersTest, TheWatchdogFailsTheOrderTenSecondsAfterTheServerAcceptedIt)
{
    answerOrder(R"({"code":0,"msg":"","data":true})");
    int timeouts = 0;
    const Subscription counted = eventBus().subscribe<OrderCreateTimeoutEvent>([&](const auto &) { ++timeouts; });
    const TradeEntity entity =
        logic->buildCheckedTreadEntity({.isBuy = true, .orderType = TradeOrderType::marketPrice, .quantity = Decimal::fromInt64(2),
                                        .price = exactPrice("100")});
    test::runTask(logic->submitOrder(entity));
    test::runTask(logic->submitOrder(entity)); // awaited: nothing is sent
    EXPECT_EQ(bodiesOf(createPath).size(), 1);

    clock.advanceBy(9999ms);
    drainBus();
    EXPECT_EQ(timeouts, 0);
    EXPECT_EQ(dialog().status, TradeResultDialogStatus::loading);
    clock.advanceBy(1ms);
    drainBus();
    EXPECT_EQ(timeouts, 0); // told on this page only, never broadcast
    EXPECT_EQ(dialog().status, TradeResultDialogStatus::failure);
    EXPECT_EQ(dialog().subtitle, key("marketPage_timeoutTip"));
    EXPECT_FALSE(logic->awaitingOrderResult()());
    EXPECT_EQ(presenter->dialogs.size(), 1U);

    // The server's own reason wins over the watchdog, which then stays quiet.
    test::runTask(logic->submitOrder(entity));
    eventBus().fire(OrderCreateTimeoutEvent(s("Insufficient margin")));
    drainBus();
    EXPECT_EQ(dialog().subtitle, s("Insufficient margin"));
    clock.advanceBy(10s);
    drainBus();
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(dialog().subtitle, s("Insufficient margin"));
}

TEST_F(MarketDetailOrdersTest, ARefusedOrFailedRequestShowsItsFailureAndFreesTheFlow)
{
    struct Case {
        const char *name;
        BackendResponse reply;
        const char *failureKey;
        bool requestLayerNotice;
    };
    const QList<Case> cases{
        {"data false", jsonAnswer(R"({"code":0,"msg":"","data":false})"), "errorTip_abnormal", false},
        {"business error", jsonAnswer(R"({"code":1001,"msg":"Market closed","data":null})"), "errorTip_netError", true},
        {"server error", BackendResponse{502, "text/plain", "down"}, "errorTip_netError", true},
    };
    const TradeEntity entity =
        logic->buildCheckedTreadEntity({.isBuy = true, .orderType = TradeOrderType::marketPrice, .quantity = Decimal::fromInt64(1),
                                        .price = exactPrice("100")});
    const auto current = std::make_shared<qsizetype>(0);
    backend.routes().add("POST", prefix() + createPath,
                         [cases, current](const BackendRequest &) { return cases.at(*current).reply; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        *current = &c - cases.data();
        const qsizetype noticesBefore = notices->texts.size();
        test::runTask(logic->submitOrder(entity));
        EXPECT_EQ(dialog().status, TradeResultDialogStatus::failure);
        EXPECT_EQ(dialog().subtitle, key(c.failureKey));
        EXPECT_FALSE(logic->awaitingOrderResult()());
        // The order is not sent silently: the request layer tells its error.
        EXPECT_EQ(notices->texts.size() > noticesBefore, c.requestLayerNotice);
        // The watchdog never started.
        clock.advanceBy(10s);
        drainBus();
        EXPECT_EQ(dialog().subtitle, key(c.failureKey));
    }
}

TEST_F(MarketDetailOrdersTest, TheTradeSheetOpensOnlyWhereTheMarketTradesAndKeepsQuotesWhileOpen)
{
    answerOrder(R"({"code":0,"msg":"","data":true})");
    logic->setIsBuy(false);
    logic->setQuantity(Decimal::fromInt64(7));
    int opened = 0;
    const TradeSheetOpener form = [&](MarketDetailLogic &shown) -> QCoro::Task<std::optional<TradeEntity>> {
        ++opened;
        EXPECT_EQ(&shown, logic.get());
        EXPECT_TRUE(shown.isBuy());
        EXPECT_TRUE(shown.quantity()().isZero());
        EXPECT_TRUE(shown.keepSubscriptionsActive());
        co_return shown.buildCheckedTreadEntity({.isBuy = true, .quantity = Decimal::fromInt64(1), .price = exactPrice("100")});
    };
    test::runTask(logic->onShowTradeSheet(form));
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(logic->keepSubscriptionsActive());
    EXPECT_EQ(bodiesOf(createPath).size(), 1);
    EXPECT_TRUE(logic->awaitingOrderResult()());

    const TradeSheetOpener dismissed = [&](MarketDetailLogic &) -> QCoro::Task<std::optional<TradeEntity>> {
        ++opened;
        co_return std::nullopt;
    };
    for (const MarketType market : {MarketType::stock, MarketType::fund, MarketType::etf}) {
        SCOPED_TRACE(value(market).toString().toStdString());
        toasts.clear();
        const auto page = openLoaded(market, s("SPY"));
        test::runTask(page->onShowTradeSheet(dismissed));
        EXPECT_EQ(toasts, QStringList{key("StayTuned") + s("|3000")});
    }
    EXPECT_EQ(opened, 1);

    // A form that fails gives the quotes back to the lifecycle and passes
    // its failure on.
    const TradeSheetOpener broken = [](MarketDetailLogic &) -> QCoro::Task<std::optional<TradeEntity>> {
        throw StateError(QStringLiteral("no window"));
        co_return std::nullopt;
    };
    EXPECT_THROW(test::runTask(logic->onShowTradeSheet(broken)), StateError);
    EXPECT_FALSE(logic->keepSubscriptionsActive());
}

TEST_F(MarketDetailOrdersTest, ClosingThePageClosesItsDialogAndWithdrawsItsTickers)
{
    answerOrder(R"({"code":0,"msg":"","data":true})");
    test::runTask(logic->submitOrder(logic->buildCheckedTreadEntity({.quantity = Decimal::fromInt64(1), .price = exactPrice("100")})));
    ASSERT_FALSE(presenter->dialogs.empty());
    ASSERT_FALSE(registry.getAllSubscriptions(MarketType::crypto).isEmpty());
    DependencyContainer::instance().remove<MarketDetailLogic>(
        MarketDetailLogic::containerTag({MarketType::crypto, s("BTC/USDT")}));
    EXPECT_FALSE(presenter->dialogs.back()->open);
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::crypto).isEmpty());
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::cryptoDepth).isEmpty());
    // The watchdog went with it: no failure opens a dialog again.
    const size_t dialogs = presenter->dialogs.size();
    clock.advanceBy(10s);
    drainBus();
    EXPECT_EQ(presenter->dialogs.size(), dialogs);
    EXPECT_FALSE(presenter->dialogs.back()->open);
}

} // namespace
} // namespace tavrin
