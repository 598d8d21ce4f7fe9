#include "app/dataSdk/models/market/ticker_detail_dto.h"
#include "app/dataSdk/models/market/ticker_dto.h"
#include "app/dataSdk/models/market/ticker_list_item_dto.h"
#include "app/dataSdk/models/market/ticker_list_query_dto.h"

#include "app/dataSdk/models/round_trip/model_round_trip.h"

namespace tavrin {
namespace {

using test::expectReadWrite;
using test::expectWritten;

TEST(TickerModelsTest, ListItemReadsAndWritesItsKeysInOrder)
{
    expectReadWrite<TickerListItemDTO>({
        {R"({"canOrder":true,"market":3,"logo":"l.png","ticker":"AAPL","symbol":"AAPL.US","name":"Apple",)"
         R"("percent":1.25,"change":"-0.50","ask":"189.1","bid":189,"pricePrecision":2,"Market":4,"x":[]})",
         R"({"market":3,"logo":"l.png","ticker":"AAPL","symbol":"AAPL.US","name":"Apple","percent":"1.25",)"
         R"("change":"-0.5","ask":"189.1","bid":"189","pricePrecision":2,"canOrder":true})"},
        {R"({"ticker":700,"market":null})",
         R"({"market":null,"logo":null,"ticker":"700","symbol":null,"name":null,"percent":null,"change":null,)"
         R"("ask":null,"bid":null,"pricePrecision":null,"canOrder":null})"},
        {R"({"canOrder":"true"})", R"(FormatException: "canOrder": expected bool, found string "true")"},
        {R"({"pricePrecision":"2"})", R"(FormatException: "pricePrecision": expected int, found string "2")"},
        {R"({"percent":"abc"})", R"(FormatException: "percent": expected decimal, found string "abc")"},
    });
}

TEST(TickerModelsTest, DetailReadsQuoteCurrencyLenientlyAndVolumeAsAnInteger)
{
    expectReadWrite<TickerDetailDTO>({
        {R"({"name":"Euro","fullName":"Euro / US Dollar","ticker":"EURUSD","symbol":"EUR/USD","quoteCurrency":"USD",)"
         R"("logo":"eu.png,us.png","marketType":0,"percent":"0.12","change":"0.0013","ask":"1.0851","bid":"1.0849",)"
         R"("high":"1.09","open":"1.08","close":"1.0850","low":"1.07","volume":1234.9,"quoteVolume":1234.9,)"
         R"("number":17,"hasFocus":false,"pricePrecision":5,"minPrice":"0.00001","maxPrice":"100","maxQty":"50.5",)"
         R"("maxAmount":"1e6","minAmount":"1","tickSize":"0.00001","quantityPrecision":2,"canOrder":true,)"
         R"("buyRate":"0.1","sellRate":"0.2","openFee":"0.05","closeFee":"0.06"})",
         R"({"name":"Euro","fullName":"Euro / US Dollar","ticker":"EURUSD","symbol":"EUR/USD","quoteCurrency":"USD",)"
         R"("logo":"eu.png,us.png","marketType":0,"percent":"0.12","change":"0.0013","ask":"1.0851","bid":"1.0849",)"
         R"("high":"1.09","open":"1.08","close":"1.085","low":"1.07","volume":1234,"quoteVolume":"1234.9",)"
         R"("number":17,"hasFocus":false,"pricePrecision":5,"minPrice":"0.00001","maxPrice":"100","maxQty":"50.5",)"
         R"("maxAmount":"1000000","minAmount":"1","tickSize":"0.00001","quantityPrecision":2,"canOrder":true,)"
         R"("buyRate":"0.1","sellRate":"0.2","openFee":"0.05","closeFee":"0.06"})"},
        // quoteCurrency never fails the read; anything but a string gives no value
        {R"({"quoteCurrency":840,"ticker":"X"})",
         R"({"name":null,"fullName":null,"ticker":"X","symbol":null,"quoteCurrency":null,"logo":null,)"
         R"("marketType":null,)"
         R"("percent":null,"change":null,"ask":null,"bid":null,"high":null,"open":null,"close":null,"low":null,)"
         R"("volume":null,"quoteVolume":null,"number":null,"hasFocus":null,"pricePrecision":null,"minPrice":null,)"
         R"("maxPrice":null,"maxQty":null,"maxAmount":null,"minAmount":null,"tickSize":null,"quantityPrecision":null,)"
         R"("canOrder":null,"buyRate":null,"sellRate":null,"openFee":null,"closeFee":null})"},
        {R"({"quoteCurrency":{"code":"USD"},"volume":"12"})",
         R"(FormatException: "volume": expected int, found string "12")"},
        {R"({"hasFocus":1})", R"(FormatException: "hasFocus": expected bool, found number 1)"},
    });
}

TEST(TickerModelsTest, RequestBodiesWriteEveryKey)
{
    expectWritten({
        {"instrument", TickerDTO{.ticker = QStringLiteral("BTCUSDT"), .market = MarketTypeEnum::crypto}.toJson(),
         R"({"ticker":"BTCUSDT","market":2})"},
        {"empty instrument", TickerDTO{}.toJson(), R"({"ticker":null,"market":null})"},
        {"list query without market", TickerListQueryDTO{}.toJson(), R"({"marketType":null})"},
        {"favourite query without market", TickerFavoriteQueryDTO{}.toJson(), R"({"marketType":null})"},
        {"favourite query", TickerFavoriteQueryDTO{{.marketType = MarketTypeEnum::stock}}.toJson(), R"({"marketType":3})"},
    });
}

} // namespace
} // namespace tavrin
