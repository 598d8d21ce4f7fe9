#include "app/data/model/market/economic_calendar_list_item.h"
#include "app/data/model/market/favourite_ticker_item.h"
#include "app/data/model/market/financial_calendar_home_calendar_home.h"
#include "app/data/model/market/financial_calendar_list_item.h"
#include "app/data/model/market/forex_item.h"
#include "app/data/model/market/interest_and_fee_item.h"
#include "app/data/model/market/k_line_frame.h"
#include "app/data/model/market/market_detail_item.h"
#include "app/data/model/market/market_list_item.h"
#include "app/data/model/market/market_quote_depth.h"
#include "app/data/model/market/market_quote_item.h"
#include "app/data/model/market/spot_item.h"
#include "app/data/model/market/stock_industry_list_item.h"
#include "app/data/model/market/stock_item.h"

#include "app/dataSdk/models/round_trip/model_round_trip.h"
#include "app/utils/model/scoped_time_zone.h"

namespace tavrin {
namespace {

using test::expectReadWrite;
using test::expectWritten;

Decimal dec(const char16_t *text)
{
    return Decimal::parse(QStringView(text));
}

// Local times are written as local ISO text: a zone eight hours east of
// UTC shows the conversion.
class OlderMarketModelsTest : public ::testing::Test {
    test::ScopedTimeZone zone_{"Asia/Shanghai"};
};

TEST_F(OlderMarketModelsTest, QuoteRequiresDecimalTextsAndDefaultsWhatIsAbsent)
{
    expectReadWrite<MarketQuoteItem>({
        {R"({"marketType":2,"ticker":"BTCUSDT","time":1700000000,"change":"1.5","percent":"-0.20","volume":12.5,)"
         R"("number":3,"high":"65000","low":"64000.5","ask":"64900.1","bid":"64899.9","close":"64900",)"
         R"("open":"64100","quoteVolume":"99"})",
         R"({"marketType":2,"ticker":"BTCUSDT","time":"2023-11-15T06:13:20.000","change":"1.5","percent":"-0.2",)"
         R"("volume":"12.5","number":3,"high":"65000","low":"64000.5","ask":"64900.1","bid":"64899.9",)"
         R"("close":"64900","open":"64100"})"},
        {R"({"marketType":0,"ticker":"EURUSD","time":"1700000000123","change":null})",
         R"({"marketType":0,"ticker":"EURUSD","time":"2023-11-15T06:13:20.123","change":"0","percent":"0",)"
         R"("volume":"0","number":0,"high":"0","low":"0","ask":"0","bid":"0","close":"0","open":"0"})"},
        {R"({"marketType":0,"ticker":"EURUSD","time":"soon"})",
         R"({"marketType":0,"ticker":"EURUSD","time":"2024-05-30T00:26:40.123","change":"0","percent":"0",)"
         R"("volume":"0","number":0,"high":"0","low":"0","ask":"0","bid":"0","close":"0","open":"0"})"},
        {R"({"marketType":0,"ticker":"EURUSD"})",
         R"({"marketType":0,"ticker":"EURUSD","time":"2024-05-30T00:26:40.123","change":"0","percent":"0",)"
         R"("volume":"0","number":0,"high":"0","low":"0","ask":"0","bid":"0","close":"0","open":"0"})"},
        {R"({"marketType":0,"ticker":"EURUSD","change":1.5})",
         R"(FormatException: "change": expected string, found number 1.5)"},
        {R"({"marketType":0,"ticker":"EURUSD","ask":"1.08 "})",
         R"(FormatException: "ask": expected decimal, found string "1.08 ")"},
        {R"({"marketType":"0","ticker":"EURUSD"})", R"(FormatException: "marketType": expected int, found string "0")"},
        // A market code this terminal does not know keeps its number.
        {R"({"marketType":42,"ticker":"EURUSD","time":"soon"})",
         R"({"marketType":42,"ticker":"EURUSD","time":"2024-05-30T00:26:40.123","change":"0","percent":"0",)"
         R"("volume":"0","number":0,"high":"0","low":"0","ask":"0","bid":"0","close":"0","open":"0"})"},
        {R"({"marketType":0})", R"(FormatException: "ticker": expected text, found nothing)"},
    });
}

TEST_F(OlderMarketModelsTest, DepthReadsBothSidesInOrderAndWritesThemUnderPluralKeys)
{
    expectReadWrite<MarketQuoteDepth>({
        {R"({"marketType":2,"ticker":"BTCUSDT","ask":[{"price":"101.5","volume":"2"},{"price":"102","volume":0.5}],)"
         R"("bid":[{"price":1.25,"volume":3}],"time":1700000000123})",
         R"({"marketType":2,"ticker":"BTCUSDT","asks":[{"price":"101.5","volume":"2"},{"price":"102","volume":"0.5"}],)"
         R"("bids":[{"price":"1.25","volume":"3"}],"time":"1700000000123"})"},
        {R"({"marketType":3,"ticker":"AAPL","ask":[],"bid":[]})",
         R"({"marketType":3,"ticker":"AAPL","asks":[],"bids":[],"time":null})"},
        {R"({"marketType":3,"ticker":"AAPL","ask":[{"volume":"1"}],"bid":[]})",
         R"(FormatException: "price": expected decimal, found nothing)"},
        {R"({"marketType":3,"ticker":"AAPL","ask":[1],"bid":[]})",
         R"(FormatException: "ask": expected list of objects, found number 1 at index 0)"},
        {R"({"marketType":3,"ticker":"AAPL","bid":[]})",
         R"(FormatException: "ask": expected list of objects, found nothing)"},
        {R"({"ticker":"AAPL","ask":[],"bid":[]})", R"(FormatException: "marketType": expected int, found nothing)"},
        {R"({"marketType":42,"ticker":"AAPL","ask":[],"bid":[]})",
         R"({"marketType":42,"ticker":"AAPL","asks":[],"bids":[],"time":null})"},
    });
}

TEST_F(OlderMarketModelsTest, ReadersOfStockRowsAndCalendarEntriesRequireEveryKey)
{
    expectReadWrite<StockItem>({
        {R"({"logo":"a.png","ticker":"AAPL","name":"Apple","tcp":"1.20","tc":"2.3","price":"190"})",
         R"({"logo":"a.png","ticker":"AAPL","name":"Apple","tcp":"1.2","tc":"2.3","price":"190"})"},
        {R"({"logo":"a.png","name":"Apple","tcp":"1","tc":"2","price":"3"})",
         R"(FormatException: "ticker": expected text, found nothing)"},
        {R"({"logo":"a.png","ticker":"AAPL","name":"Apple","tcp":1.2,"tc":"2","price":"3"})",
         R"(FormatException: "tcp": expected string, found number 1.2)"},
    });
    const char *financialIn = R"({"date":"2024-05-01","name":"Apple","logo":"a.png","ticker":"AAPL","earnings":"1.5",)"
                              R"("earningsPrevious":"1.4","revenue":"90B","revenuePrevious":"85B","value":"-",)"
                              R"("isBefore":"1","country":"US","total":2})";
    // midnight at UTC-5 is 05:00 UTC, 13:00 in Shanghai
    expectReadWrite<FinancialCalendarListItem>({
        {financialIn,
         R"({"date":"2024-05-01T13:00:00.000","name":"Apple","logo":"a.png","ticker":"AAPL","earnings":"1.5",)"
         R"("earningsPrevious":"1.4","revenue":"90B","revenuePrevious":"85B","value":"-","isBefore":"1",)"
         R"("country":"US","total":2})"},
        {R"({"date":"2024-05-01","name":"Apple","logo":"a.png","earnings":"1.5","earningsPrevious":"1.4",)"
         R"("revenue":"90B","revenuePrevious":"85B","value":"-","isBefore":"1","country":"US","total":2})",
         R"(FormatException: "ticker": expected text, found nothing)"},
        {R"({"date":"2024/05/01"})", R"(FormatException: "date": expected date, found string "2024/05/01")"},
        {R"({"name":"Apple"})", R"(FormatException: "date": expected date, found null)"},
    });
    expectReadWrite<EconomicCalendarListItem>({
        {R"({"date":"2024-12-31","time":"08:30","country":"US","level":3,"name":"CPI","value":"0.3",)"
         R"("forecastValue":"0.2","previousValue":"0.1","total":40})",
         R"({"date":"2024-12-31T13:00:00.000","time":"08:30","country":"US","level":"3","name":"CPI","value":"0.3",)"
         R"("forecastValue":"0.2","previousValue":"0.1","total":40})"},
        {R"({"date":"2024-12-31","time":"08:30","country":"US","level":"3","name":"CPI","value":"0.3",)"
         R"("forecastValue":"0.2","previousValue":"0.1","total":"40"})",
         R"(FormatException: "total": expected int, found string "40")"},
    });
}

TEST_F(OlderMarketModelsTest, ViewModelsWriteTheirKeysInTheirOrder)
{
    const QDateTime quoteTime = QDateTime::fromMSecsSinceEpoch(1700000000123);
    MarketDetailItem detail = MarketDetailItem::initEmpty();
    detail.tickSize = dec(u"0.01"); // not written
    expectWritten({
        {"candle frame",
         KLineFrame{.market = QStringLiteral("crypto"),
                    .ticker = QStringLiteral("BTCUSDT"),
                    .time = quoteTime,
                    .open = dec(u"1"),
                    .close = dec(u"2"),
                    .high = dec(u"3"),
                    .low = dec(u"0.5"),
                    .volume = dec(u"10.00"),
                    .quoteVolume = dec(u"20"),
                    .quote = dec(u"2")}
             .toJson(),
         R"({"market":"crypto","ticker":"BTCUSDT","open":"1","close":"2","high":"3","low":"0.5","formKline":false,)"
         R"("volume":"10","quoteVolume":"20","quote":"2","time":"2023-11-15T06:13:20.123"})"},
        {"quote-list row",
         MarketListItem{.ticker = QStringLiteral("AAPL"), .ask = dec(u"190.5"), .askTrend = 1, .pricePrecision = 2}
             .toJson(),
         R"({"logo":"","ticker":"AAPL","name":"","percent":"0","change":"0","ask":"190.5","bid":"0"})"},
        {"empty detail header", detail.toJson(),
         R"({"id":"","name":"","fullName":"","ticker":"","logo":"","percent":"0","change":"0","ask":"0","bid":"0",)"
         R"("high":"0","open":"0","close":"0","low":"0","volume":"0","number":0,"isFocus":false})"},
        {"crypto favourite",
         CryptoItem{{.logo = QStringLiteral("b.png"), .ticker = QStringLiteral("BTCUSDT"), .tcp = dec(u"-1.5")}}
             .toJson(),
         R"({"logo":"b.png","ticker":"BTCUSDT","name":"","tcp":"-1.5","tc":"0","price":"0"})"},
        {"industry stock", StockItemByIndustry{{.ticker = QStringLiteral("NVDA"), .price = dec(u"900")}}.toJson(),
         R"({"logo":"","ticker":"NVDA","name":"","tcp":"0","tc":"0","price":"900"})"},
        {"spot favourite", SpotItem{.icon = QStringLiteral("gold.png"), .ticker = QStringLiteral("XAUUSD")}.toJson(),
         R"({"icon":"gold.png","ticker":"XAUUSD","name":"","tcp":"0","tc":"0","price":"0"})"},
        {"forex favourite", ForexItem{.icon = QStringLiteral("eu.png"), .ticker = QStringLiteral("EURUSD")}.toJson(),
         R"({"icon":"eu.png","ticker":"EURUSD","name":""})"},
        {"industry", StockIndustryListItem{.id = QStringLiteral("7"), .sort = 2, .pec = dec(u"-0.5")}.toJson(),
         R"({"parentId":"","id":"7","name":"","icon":"","sort":2,"pec":"-0.5"})"},
        {"calendar tile", FinancialCalendarHomeCalendarHome::fromText(u" 12 ", {QStringLiteral("a.png")}).toJson(),
         R"({"icons":["a.png"],"number":12})"},
        {"calendar tile of an unreadable count", FinancialCalendarHomeCalendarHome::fromText(u"12a", {}).toJson(),
         R"({"icons":[],"number":0})"},
        {"funding line", InterestAndFeeItem{.fee = dec(u"0.05")}.toJson(),
         R"({"market":"","buyFundRate":"0.00","sellFundRate":"0.00","fee":"0.05","closeFee":"0"})"},
    });
}

} // namespace
} // namespace tavrin
