#include "app/dataSdk/models/order/create_order_dtoo.h"
#include "app/dataSdk/models/order/history_stat_dto.h"
#include "app/dataSdk/models/order/order_close_dto.h"
#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/dataSdk/models/order/order_limit_cancel_dto.h"
#include "app/dataSdk/models/order/order_query_dto.h"
#include "app/dataSdk/models/order/order_update_dto.h"

#include "app/dataSdk/models/round_trip/model_round_trip.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {
namespace {

using test::expectReadWrite;
using test::expectWritten;

Decimal dec(const char16_t *text)
{
    return Decimal::parse(QStringView(text));
}

TEST(OrderModelsTest, OrderItemReadsEveryTypeWordAndWritesTimesAsEpochMilliseconds)
{
    expectReadWrite<OrderItemDTO>({
        {R"({"tickerName":"Bitcoin","tickerLogo":"btc.png","orderId":"9001","ticker":"BTCUSDT","marketType":2,)"
         R"("orderType":0,"orderSide":1,"qty":"0.5","closeQty":0,"price":"64000.10","fee":"1.2","marginAmount":"3200",)"
         R"("totalAmount":"32000.05","marginRate":"10","interestRate":"0.01","stopLose":"60000","stopProfit":null,)"
         R"("profit":"-12.5","coinType":100,"flowFee":"0","commission":"0.3","hasFollow":true,)"
         R"("followNickname":"Ace","followAvatar":"a.png","gmtOpen":1700000000,"gmtClose":"1700000360000",)"
         R"("pricePrecision":2,"closeFee":"1.1","closePrice":"64100"})",
         R"({"tickerName":"Bitcoin","tickerLogo":"btc.png","orderId":"9001","ticker":"BTCUSDT","marketType":2,)"
         R"("orderType":0,"orderSide":1,"qty":"0.5","closeQty":"0","price":"64000.1","fee":"1.2",)"
         R"("marginAmount":"3200",)"
         R"("totalAmount":"32000.05","marginRate":"10","interestRate":"0.01","stopLose":"60000","stopProfit":null,)"
         R"("profit":"-12.5","coinType":100,"flowFee":"0","commission":"0.3","hasFollow":true,)"
         R"("followNickname":"Ace","followAvatar":"a.png","gmtOpen":1700000000000,"gmtClose":1700000360000,)"
         R"("pricePrecision":2,"closeFee":"1.1","closePrice":"64100"})"},
        {R"({"gmtOpen":"2024-01-01","orderSide":1.9})",
         R"({"tickerName":null,"tickerLogo":null,"orderId":null,"ticker":null,"marketType":null,"orderType":null,)"
         R"("orderSide":1,"qty":null,"closeQty":null,"price":null,"fee":null,"marginAmount":null,"totalAmount":null,)"
         R"("marginRate":null,"interestRate":null,"stopLose":null,"stopProfit":null,"profit":null,"coinType":null,)"
         R"("flowFee":null,"commission":null,"hasFollow":null,"followNickname":null,"followAvatar":null,)"
         R"("gmtOpen":1717000000123,"gmtClose":null,"pricePrecision":null,"closeFee":null,"closePrice":null})"},
        {R"({"orderSide":"1"})", R"(FormatException: "orderSide": expected int, found string "1")"},
        {R"({"qty":""})", R"(FormatException: "qty": expected decimal, found string "")"},
        {R"({"hasFollow":"false"})", R"(FormatException: "hasFollow": expected bool, found string "false")"},
    });
}

TEST(OrderModelsTest, OrderItemKeepsCodesItDoesNotKnowAndReadsItsTypedValues)
{
    expectReadWrite<OrderItemDTO>({
        {R"({"orderId":"77","marketType":99,"orderType":5,"orderSide":7,"coinType":3,"qty":"0.001"})",
         R"({"tickerName":null,"tickerLogo":null,"orderId":"77","ticker":null,"marketType":99,"orderType":5,)"
         R"("orderSide":7,"qty":"0.001","closeQty":null,"price":null,"fee":null,"marginAmount":null,"totalAmount":null,)"
         R"("marginRate":null,"interestRate":null,"stopLose":null,"stopProfit":null,"profit":null,"coinType":3,)"
         R"("flowFee":null,"commission":null,"hasFollow":null,"followNickname":null,"followAvatar":null,)"
         R"("gmtOpen":null,"gmtClose":null,"pricePrecision":null,"closeFee":null,"closePrice":null})"},
    });
    const OrderItemDTO row = test::readModel<OrderItemDTO>(
        R"({"orderId":"9001","marketType":2,"orderSide":1,"coinType":7,"qty":"0.5","price":"64000.10"})");
    EXPECT_EQ(row.orderId, OrderId(QStringLiteral("9001")));
    EXPECT_EQ(memberOf(row.marketType), MarketTypeEnum::crypto);
    EXPECT_TRUE(holds(row.orderSide, OrderSideEnum::buy));
    EXPECT_EQ(memberOf(row.coinType), std::nullopt);
    EXPECT_EQ(row.qty, Quantity(dec(u"0.5")));
    EXPECT_EQ(row.price, Price(dec(u"64000.1")));
}

TEST(OrderModelsTest, PricesAndSizesWriteBackTheShortestTextOfWhatTheyRead)
{
    // The typed fields keep the exact value, not the wire's spelling: a
    // trailing zero, a negative zero, an exponent or a JSON number all come
    // back as the one shortest decimal text.
    const auto written = [](const char *qty, const char *price) {
        return std::string(R"({"tickerName":null,"tickerLogo":null,"orderId":null,"ticker":null,"marketType":null,)")
               + R"("orderType":null,"orderSide":null,"qty":")" + qty + R"(","closeQty":null,"price":")" + price
               + R"(","fee":null,"marginAmount":null,"totalAmount":null,"marginRate":null,"interestRate":null,)"
               + R"("stopLose":null,"stopProfit":null,"profit":null,"coinType":null,"flowFee":null,"commission":null,)"
               + R"("hasFollow":null,"followNickname":null,"followAvatar":null,"gmtOpen":null,"gmtClose":null,)"
               + R"("pricePrecision":null,"closeFee":null,"closePrice":null})";
    };
    const struct {
        const char *input;
        const char *qty;
        const char *price;
    } cases[] = {
        {R"({"qty":"1.10","price":"64000.100"})", "1.1", "64000.1"},
        {R"({"qty":"-0","price":"-0.000"})", "0", "0"},
        {R"({"qty":"1e-8","price":"2.5E3"})", "0.00000001", "2500"},
        {R"({"qty":0.10,"price":1e2})", "0.1", "100"},
        {R"({"qty":"+2","price":".5"})", "2", "0.5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        const OrderItemDTO row = test::readModel<OrderItemDTO>(c.input);
        const std::string out = test::compactText(row.toJson());
        EXPECT_EQ(out, written(c.qty, c.price));
        EXPECT_EQ(test::compactText(test::readModel<OrderItemDTO>(out.c_str()).toJson()), out)
            << "the written text reads back as itself";
    }
}

TEST(OrderModelsTest, AmountsAreReadInTheOrdersCoinAndWrittenBackUnderIt)
{
    const struct {
        const char *coinType;
        Coin coin;
    } cases[] = {
        {"100", Coin::usdt()},
        {"0", Coin::usd()},
        {"101", Coin(QStringLiteral("101"))}, // a code the terminal does not know keeps its number
        {"null", Coin()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.coinType);
        const std::string input = std::string(R"({"fee":"1.10","profit":-0.5,"coinType":)") + c.coinType
                                  + R"(,"closeFee":"2.5E3"})";
        const OrderItemDTO row = test::readModel<OrderItemDTO>(input.c_str());
        EXPECT_EQ(row.fee, Money(dec(u"1.1"), c.coin));
        EXPECT_EQ(row.profit, Money(dec(u"-0.5"), c.coin));
        EXPECT_EQ(row.closeFee, Money(dec(u"2500"), c.coin));
        EXPECT_EQ(row.totalAmount, std::nullopt);
        const std::string out = test::compactText(row.toJson());
        EXPECT_NE(out.find(R"("fee":"1.1","marginAmount":null,"totalAmount":null,)"), std::string::npos) << out;
        EXPECT_NE(out.find(std::string(R"("profit":"-0.5","coinType":)") + c.coinType + R"(,"flowFee":null,)"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find(R"("closeFee":"2500",)"), std::string::npos) << out;
    }
}

TEST(OrderModelsTest, AnAmountInAnotherCoinThanTheOrdersIsRefusedWhenWritten)
{
    OrderItemDTO row;
    row.coinType = CoinTypeEnum::usdt;
    row.fee = Money(dec(u"1"), Coin::usdt());
    row.profit = Money(dec(u"2"), Coin()); // names no coin: the order's stands
    EXPECT_NE(test::compactText(row.toJson()).find(R"("coinType":100)"), std::string::npos);
    row.marginAmount = Money(dec(u"3"), Coin::usd());
    EXPECT_THROW(row.toJson(), ArgumentError);
    row.marginAmount = Money(dec(u"3"), Coin(QStringLiteral("101")));
    EXPECT_THROW(row.toJson(), ArgumentError);
}

TEST(OrderModelsTest, HistoryTotalReadsNumberAndTextAlike)
{
    expectReadWrite<HistoryStatDTO>({
        {R"({"totalProfile":12.5})", R"({"totalProfile":"12.5"})"},
        {R"({"totalProfile":"12.50"})", R"({"totalProfile":"12.5"})"},
        {R"({"totalProfit":3})", R"({"totalProfile":null})"},
        {R"({"totalProfile":true})", R"(FormatException: "totalProfile": expected decimal, found bool)"},
    });
}

TEST(OrderModelsTest, RequestBodiesWriteEveryKeyWithNullForNoValue)
{
    expectWritten({
        {"market buy of 2.5 at leverage 10 in usdt",
         CreateOrderDTOO{.ticker = QStringLiteral("ETHUSDT"),
                         .orderType = OrderTypeEnum::marketing,
                         .orderSide = OrderSideEnum::buy,
                         .qty = dec(u"2.5"),
                         .coinType = CoinTypeEnum::usdt,
                         .walletType = WalletTypeEnum::spot,
                         .price = dec(u"3100.20"),
                         .marginRate = 10,
                         .marketType = MarketTypeEnum::crypto}
             .toJson(),
         R"({"ticker":"ETHUSDT","orderType":0,"orderSide":1,"qty":"2.5","coinType":100,"walletType":0,)"
         R"("price":"3100.2","marginRate":10,"stopLoss":null,"takeProfit":null,"marketType":2})"},
        {"required codes are numbers even when unset", CreateOrderDTOO{}.toJson(),
         R"({"ticker":null,"orderType":0,"orderSide":0,"qty":null,"coinType":0,"walletType":0,"price":null,)"
         R"("marginRate":0,"stopLoss":null,"takeProfit":null,"marketType":null})"},
        {"clearing the stop-loss",
         OrderUpdateDTO{.orderId = OrderId(QStringLiteral("42")), .stopProfit = Price(dec(u"70000")), .clearStopLoss = true,
                        .clearTakeProfit = false}
             .toJson(),
         R"({"userId":null,"orderId":"42","qty":null,"price":null,"stopLose":null,"stopProfit":"70000",)"
         R"("clearStopLoss":true,"clearTakeProfit":false})"},
        {"close", OrderCloseDTO{.orderId = OrderId(QStringLiteral("42")), .qty = Quantity(dec(u"0.25"))}.toJson(),
         R"({"userId":null,"orderId":"42","qty":"0.25"})"},
        {"cancel", OrderLimitCancelDTO{.orderId = OrderId(QStringLiteral("43"))}.toJson(), R"({"userId":null,"orderId":"43"})"},
        {"query with only the currency", OrderQueryDTO{.coinType = CoinTypeEnum::usd}.toJson(),
         R"({"walletType":null,"marketType":null,"orderType":null,"coinType":0,"orderSide":null,)"
         R"("startTime":null,"endTime":null})"},
        {"history query of one day",
         OrderQueryDTO{.orderType = OrderTypeEnum::limit,
                       .coinType = CoinTypeEnum::usdt,
                       .startTime = QDateTime::fromMSecsSinceEpoch(1714521600000, Qt::UTC),
                       .endTime = QDateTime::fromMSecsSinceEpoch(1714607999999, Qt::UTC).toLocalTime()}
             .toJson(),
         R"({"walletType":null,"marketType":null,"orderType":1,"coinType":100,"orderSide":null,)"
         R"("startTime":1714521600000,"endTime":1714607999999})"},
    });
}

} // namespace
} // namespace tavrin
