#include "app/data/model/trade/bank_card_info.h"
#include "app/data/model/trade/holding_item_response.h"
#include "app/data/model/trade/trade_entity.h"
#include "app/data/model/trade/trade_history_item.h"
#include "app/data/model/trade/user_home_page_response.h"
#include "app/data/model/trade/ws_profit_float_response.h"

#include "app/dataSdk/models/round_trip/model_round_trip.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/model/scoped_time_zone.h"

namespace tavrin {
namespace {

using test::expectReadWrite;
using test::expectWritten;

Decimal dec(const char16_t *text)
{
    return Decimal::parse(QStringView(text));
}

class OlderTradeModelsTest : public ::testing::Test {
    test::ScopedTimeZone zone_{"Asia/Shanghai"};
};

TEST_F(OlderTradeModelsTest, BankCardRequiresEveryKeyAsAString)
{
    const char *card = R"({"id":"1","userId":"u1","bankCountry":"CN","bankCity":"Beijing","bankName":"BOC",)"
                       R"("bankAddress":"1 Fuxingmen","swiftCode":"BKCHCNBJ","bankAccount":"6222","holderName":"Mei",)"
                       R"("holderAddress":"Shanghai","status":"1"})";
    expectReadWrite<BankCardInfo>({
        {card, card},
        {R"({"id":"1","userId":"u1","bankCountry":"CN","bankCity":"Beijing","bankName":"BOC","bankAddress":"x",)"
         R"("swiftCode":null,"bankAccount":"6222","holderName":"Mei","holderAddress":"Shanghai","status":"1"})",
         R"(FormatException: "swiftCode": expected text, found null)"},
        {R"({"id":1})", R"(FormatException: "id": expected string, found number 1)"},
    });
}

TEST_F(OlderTradeModelsTest, RowsKeepFractionalQuantitiesAndWriteLocalIsoTimes)
{
    const QDateTime open = QDateTime::fromMSecsSinceEpoch(1700000000123);
    const QDateTime close = QDateTime::fromMSecsSinceEpoch(1700003600000);
    expectWritten({
        {"half a coin held",
         HoldingItemResponse{.id = OrderId(QStringLiteral("9001")),
                             .market = QStringLiteral("crypto"),
                             .ticker = QStringLiteral("BTCUSDT"),
                             .isBuy = true,
                             .price = Price(dec(u"64000.10")),
                             .quantity = Quantity(dec(u"0.5")),
                             .amount = Money(dec(u"32000.05"), Coin::usdt()),
                             .time = open,
                             .marginRatio = 10,
                             .margin = Money(dec(u"3200"), Coin::usdt()),
                             .profit = Money(dec(u"-12.5"), Coin::usdt()),
                             .hasFollow = true,
                             .pricePrecision = 2}
             .toJson(),
         R"({"id":"9001","market":"crypto","ticker":"BTCUSDT","isBuy":true,"isUsd":false,"price":"64000.1",)"
         R"("quantity":0.5,"amount":"32000.05","time":"2023-11-15T06:13:20.123","icon":"","fullName":"",)"
         R"("marginRatio":10,"stopLoss":"0","takeProfit":"0","fee":"0","interestRatio":"0","margin":"3200",)"
         R"("profit":"-12.5"})"},
        {"a hundredth of a lot closed",
         TradeHistoryItem{.id = OrderId(QStringLiteral("77")),
                          .market = QStringLiteral("外汇"),
                          .ticker = QStringLiteral("EURUSD"),
                          .marginRatio = 100,
                          .isUsd = true,
                          .quantity = Quantity(dec(u"0.01")),
                          .qty = Quantity(dec(u"0.02")),
                          .closeQty = Quantity(dec(u"0.01")),
                          .openPrice = Price(dec(u"1.0850")),
                          .closePrice = Price(dec(u"1.0870")),
                          .lossProfit = Money(dec(u"2"), Coin::usd()),
                          .openTime = open,
                          .closeTime = close,
                          .stopLose = Price(dec(u"1.08")),
                          .closeFee = Money(dec(u"0.1"), Coin::usd())}
             .toJson(),
         R"({"id":"77","market":"外汇","ticker":"EURUSD","icon":"","fullName":"","marginRatio":100,"isCreate":true,)"
         R"("isBuy":false,"isUsd":true,"quantity":0.01,"openPrice":"1.085","closePrice":"1.087","amount":"0",)"
         R"("lossProfit":"2","openTime":"2023-11-15T06:13:20.123","closeTime":"2023-11-15T07:13:20.000",)"
         R"("brokerName":"","accountType":"","fee":"0","interestRatio":"0","margin":"0"})"},
        {"order float",
         WsProfitFloatResponse{.orderId = OrderId(QStringLiteral("9001")), .profitFloat = Money(dec(u"-3.25"), Coin())}
             .toJson(),
         R"({"ticker":"","orderId":"9001","profitFloat":"-3.25","usdtFloat":"0","usdFloat":"0","market":""})"},
        {"profile header",
         UserHomePageResponse{.avatar = QStringLiteral("a.png"),
                              .nickName = QStringLiteral("Mei"),
                              .id = UserId(QStringLiteral("u1")),
                              .gender = true,
                              .fansNumber = 3,
                              .isFocus = true,
                              .title = QStringLiteral("Pilot"),
                              .titleIcon = QStringLiteral("p.png")}
             .toJson(),
         R"({"email":"","avatar":"a.png","nickName":"Mei","id":"u1","role":"","shortId":"","country":"","city":"",)"
         R"("gender":true,"description":"","age":0,"backgroundImg":"","fansNumber":3,"focusNumber":0,)"
         R"("articleNumber":0,"flashNumber":0,"isFriend":false,"isFocus":true,"addFriend":false,)"
         R"("verificationFriend":false,"title":"Pilot","flashList":[]})"},
    });
}

TEST_F(OlderTradeModelsTest, ARowsAmountsAreInTheCoinItsUsdFlagSays)
{
    const Money oneUsd(dec(u"1"), Coin::usd());
    const Money oneUsdt(dec(u"1"), Coin::usdt());
    EXPECT_NO_THROW(HoldingItemResponse({.isUsd = true, .amount = oneUsd, .fee = oneUsd}).toJson());
    EXPECT_NO_THROW(HoldingItemResponse({.isUsd = false, .profit = oneUsdt}).toJson());
    EXPECT_THROW(HoldingItemResponse({.isUsd = false, .margin = oneUsd}).toJson(), ArgumentError);
    EXPECT_THROW(HoldingItemResponse({.isUsd = false, .fee = Money(dec(u"1"), Coin(QStringLiteral("101")))}).toJson(),
                 ArgumentError)
        << "the flag cannot say a coin the terminal does not know";
    EXPECT_THROW(TradeHistoryItem({.isUsd = true, .lossProfit = oneUsdt}).toJson(), ArgumentError);
}

TEST_F(OlderTradeModelsTest, TicketTextListsTwelveValuesWithoutTheCurrencyFlag)
{
    const TradeEntity ticket{.isBuy = true,
                             .coin = CoinType::usd,
                             .market = MarketType::crypto,
                             .orderType = TradeOrderType::limitPrice,
                             .price = Price(dec(u"64000.5")),
                             .quantity = Quantity(dec(u"0.25")),
                             .ticker = QStringLiteral("BTCUSDT"),
                             .marginRatio = 20};
    EXPECT_EQ(ticket.toString().toStdString(),
              "TradeEntity{isBuy: true, takeProfit: 0, stopLose: 0, market: MarketType.crypto, orderId: , "
              "orderType: TradeOrderType.limitPrice, price: 64000.5, limitTime: 0, quantity: 0.25, ticker: BTCUSDT, "
              "type: TradeType.create, marginRatio: 20}");
}

} // namespace
} // namespace tavrin
