#include "app/dataSdk/enums/kline_type_enum.h"
#include "app/dataSdk/models/kline/kline_request_dto.h"
#include "app/dataSdk/models/kline/kline_response_dto.h"
#include "app/dataSdk/models/market/maker_info_dto.h"
#include "app/dataSdk/models/market/market_dto_bool_ext.h"
#include "app/dataSdk/models/market/market_status_vo.h"

#include "app/dataSdk/models/round_trip/model_round_trip.h"

namespace tavrin {
namespace {

using test::expectReadWrite;
using test::expectWritten;
using test::readModel;

// Seven market entries: the given one for forex, fill for the other six.
std::string sevenMarkets(const char *forex, const char *fill)
{
    std::string text = std::string(R"({"forex":)") + forex;
    for (const char *key : {"spot", "crypto", "stock", "etf", "fund", "indices"})
        text += std::string(",\"") + key + "\":" + fill;
    return text + "}";
}

TEST(KlineModelsTest, CandleReadsTimeFromItsWireKeyAndWritesMilliseconds)
{
    expectReadWrite<KlineResponseDTO>({
        {R"({"ticker":"BTCUSDT","high":"65000.5","low":64000,"open":"64100.00","close":"64900","volume":"12.30",)"
         R"("quoteVolume":"790000","quote":"3","time":"1700000000","openTime":1})",
         R"({"ticker":"BTCUSDT","high":"65000.5","low":"64000","open":"64100","close":"64900","volume":"12.3",)"
         R"("quoteVolume":"790000","quote":"3","time":1700000000000})"},
        {R"({"time":1700000000123})",
         R"({"ticker":null,"high":null,"low":null,"open":null,"close":null,"volume":null,"quoteVolume":null,)"
         R"("quote":null,"time":1700000000123})"},
        {R"({"volume":"1,5"})", R"(FormatException: "volume": expected decimal, found string "1,5")"},
    });
    expectWritten({
        {"request of the newest candles",
         KlineRequestDTO{.market = MarketTypeEnum::crypto,
                         .ticker = QStringLiteral("BTCUSDT"),
                         .interval = value(KlineTypeEnum::fifteenMinute).toString(),
                         .startTime = QStringLiteral("1700000000000"),
                         .limit = 1000}
             .toJson(),
         R"({"market":2,"ticker":"BTCUSDT","interval":"15m","startTime":"1700000000000","limit":1000})"},
        {"limit is always a number", KlineRequestDTO{}.toJson(),
         R"({"market":null,"ticker":null,"interval":null,"startTime":null,"limit":0})"},
    });
}

TEST(MakerInfoModelsTest, ReadsMerchantsMarketsAndPerMarketHolders)
{
    const std::string styles = sevenMarkets(R"({"klineStyle":true,"listStyle":"v2","depthStyle":false})", "{}");
    const std::string rates = sevenMarkets("[1,10,50]", "[]");
    const std::string full = R"({"makerInfo":{"id":"m1","userNumber":"U1","type":1,"shortName":"Tavrin",)"
                             R"("logo":"t.png","webSide":"https://t.example"},"dataSourceInfo":null,)"
                             R"("market":["forex",3],"marketStyle":)" +
                             styles + R"(,"marginRateList":)" + rates + "}";
    const std::string emptyStyle = R"({"klineStyle":null,"listStyle":null,"depthStyle":null})";
    const std::string written =
        R"({"makerInfo":{"id":"m1","userNumber":"U1","type":1,"shortName":"Tavrin","logo":"t.png",)"
        R"("webSide":"https://t.example"},"dataSourceInfo":null,"market":["forex","3"],"marketStyle":)" +
        sevenMarkets(R"({"klineStyle":true,"listStyle":"v2","depthStyle":false})", emptyStyle.c_str()) +
        R"(,"marginRateList":)" + rates + "}";

    const std::string noFund = R"({"marketStyle":{"forex":{},"spot":{},"crypto":{},"stock":{},"etf":{},"indices":{}}})";
    const std::string textRate = R"({"marginRateList":)" + sevenMarkets(R"([1,"10"])", "[]") + "}";
    const std::string nullRates = R"({"marginRateList":)" + sevenMarkets("null", "[]") + "}";
    expectReadWrite<MakerInfoDTO>({
        {full.c_str(), written.c_str()},
        {R"({"marketStyle":null})",
         R"({"makerInfo":null,"dataSourceInfo":null,"market":null,"marketStyle":null,"marginRateList":null})"},
        {noFund.c_str(), R"(FormatException: "fund": expected object, found null)"},
        {textRate.c_str(), R"(FormatException: "forex": expected list of int, found string "10" at index 1)"},
        {nullRates.c_str(), R"(FormatException: "forex": expected list of int, found null)"},
        {R"({"marginRateList":[]})", R"(FormatException: "marginRateList": expected object, found array)"},
        {R"({"makerInfo":{"type":"1"}})", R"(FormatException: "type": expected int, found string "1")"},
    });
}

TEST(MakerInfoModelsTest, PicksAMarketEntryByChannelOrExactName)
{
    const std::string json = R"({"marginRateList":)" + sevenMarkets("[1,10,50]", "[]") + "}";
    const MarketDTO<QList<qint64>> rates = *readModel<MakerInfoDTO>(json.c_str()).marginRateList;
    const QList<qint64> forex{1, 10, 50};
    EXPECT_EQ(byType(rates, MarketType::forex), forex);
    EXPECT_EQ(byType(rates, MarketType::fund), QList<qint64>());
    EXPECT_EQ(byType(rates, MarketType::forexDepth), std::nullopt);
    EXPECT_EQ(byType(rates, MarketType::cryptoKline), std::nullopt);
    EXPECT_EQ(byTypeStr(rates, u"forex"), forex);
    EXPECT_EQ(byTypeStr(rates, u"Forex"), std::nullopt);
    EXPECT_EQ(byTypeStr(rates, u"forex_depth"), std::nullopt);
}

TEST(MarketStatusModelsTest, ReadsEveryMarketsStateAndTimes)
{
    expectReadWrite<MarketStatusVO>({
        {R"({"status":true,"gmtStart":1700000000,"gmtEnd":""})",
         R"({"status":true,"gmtStart":1700000000000,"gmtEnd":1717000000123})"},
        {R"({"status":"open"})", R"(FormatException: "status": expected bool, found string "open")"},
    });

    // The market-status answer must carry all seven markets.
    const JsonObject all =
        Json::parse(QByteArrayView(sevenMarkets(R"({"status":true})", R"({"status":false,"gmtEnd":1700000000})")))
            .asObject();
    const auto status = MarketDTO<MarketStatusVO>::fromJson(all, &marketObjectEntry<MarketStatusVO>);
    EXPECT_EQ(byType(status, MarketType::forex)->status, true);
    EXPECT_EQ(byTypeStr(status, u"indices")->gmtEnd, QDateTime::fromMSecsSinceEpoch(1700000000000));
    JsonObject missing = all;
    missing.remove(u"etf");
    EXPECT_THROW(MarketDTO<MarketStatusVO>::fromJson(missing, &marketObjectEntry<MarketStatusVO>), FormatException);
}

} // namespace
} // namespace tavrin
