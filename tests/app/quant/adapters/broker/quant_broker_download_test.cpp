/*
 * Checks the bar download from request to result: the product detail gives the steps, candle pages
 * are read backwards from the end of the range, and the outcome is a CSV with a JSON
 * specification. Most tests start from a valid request, detail or page, change one thing, and
 * compare the result, the failure text or the recorded requests. Some also pass the result to the
 * CSV importer, to show that the two parts fit together and satisfy the contract schema.
 */
#include "app/quant/adapters/broker/broker_backend_fixture.h"
#include "app/quant/adapters/broker/broker_failure_text.h"

#include "app/quant/adapters/broker/quant_broker_market_data.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/market/quant_csv_historical_data_provider.h"
#include "app/utils/date/time_zone_scope.h"
#include "app/utils/json/json_writer.h"

#include <QFile>

#include <chrono>

// Stands outside the namespaces because Q_INIT_RESOURCE declares the resource's initialiser where
// it is used; inside a namespace it would refer to a function that does not exist there.
static void initQuantContractResourcesForBroker()
{
    Q_INIT_RESOURCE(quant_contracts);
}

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::failureText;
using test::runTask;

const QString kDetail = QStringLiteral("market/ticker-detail");
const QString kCandles = QStringLiteral("market/kline-list");
constexpr qint64 kMinuteMs = 60 * 1000;
constexpr qint64 kHourMs = 60 * kMinuteMs;

QDateTime utc(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

qint64 ms(const char *iso)
{
    return utc(iso).toMSecsSinceEpoch();
}

JsonObject candle(qint64 openMs, const QString &price = QStringLiteral("100.50"),
                  const QString &ticker = QStringLiteral("BTCUSDT"))
{
    JsonObject object;
    object.append(QStringLiteral("ticker"), ticker);
    object.append(QStringLiteral("open"), price);
    object.append(QStringLiteral("high"), QStringLiteral("101.00"));
    object.append(QStringLiteral("low"), QStringLiteral("99.95"));
    object.append(QStringLiteral("close"), price);
    object.append(QStringLiteral("volume"), QStringLiteral("2.500"));
    object.append(QStringLiteral("time"), openMs);
    return object;
}

// Takes the object by value, so the caller's candle keeps the key.
JsonObject without(JsonObject object, QStringView key)
{
    object.remove(key);
    return object;
}

// Tick size 0.05 and price precision 3, which would mean 0.001, disagree, so the price step in a
// result tells which of them was used. Quantity precision 4 means a step of 0.0001.
JsonObject detail(std::function<void(JsonObject &)> change = {})
{
    JsonObject object{{QStringLiteral("ticker"), QStringLiteral("BTCUSDT")}, {QStringLiteral("marketType"), 2},
                      {QStringLiteral("tickSize"), QStringLiteral("0.05")},  {QStringLiteral("pricePrecision"), 3},
                      {QStringLiteral("quantityPrecision"), 4},              {QStringLiteral("minAmount"), QStringLiteral("10.50")},
                      {QStringLiteral("quoteCurrency"), QStringLiteral("USDT")}};
    if (change)
        change(object);
    return object;
}

const QuantSchemaValidator &historicalValidator()
{
    // Built once and shared by the tests that import. If the lambda throws, the static stays
    // uninitialised and the next call tries again.
    static const QuantSchemaValidator validator = [] {
        // Has to come before the file is opened: until the resource is registered its path may not
        // be found.
        initQuantContractResourcesForBroker();
        QFile file(QStringLiteral(":/assets/quant_host/schema.json"));
        if (!file.open(QIODevice::ReadOnly))
            throw StateError(QStringLiteral("contract schema missing"));
        const JsonObject document = decodeQuantJson(QString::fromUtf8(file.readAll())).asObject();
        return QuantSchemaValidator(QuantCsvHistoricalDataProvider::historicalSchema(document));
    }();
    return validator;
}

class QuantBrokerDownloadTest : public test::BrokerBackendFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since it signs in and builds the client that each download
        // uses.
        BrokerBackendFixture::SetUp();
        // Now is 2024-01-01T00:00:00.250Z: the acquisition keeps its milliseconds.
        clock.advanceBy(250ms);
    }

    // BTCUSDT hourly bars from 2023-12-31T20:00Z to 2024-01-01T00:00Z.
    static QuantBrokerImportRequest request(std::function<void(QuantBrokerImportRequest &)> change = {})
    {
        // The range holds four hourly bars, opening at 20:00, 21:00, 22:00 and 23:00. The
        // simulated steps 0.5 and 0.001 differ from what the default detail yields, 0.05 and
        // 0.0001, so a result shows where its steps came from.
        QuantBrokerImportRequest r{
            .market = {2, QStringLiteral("crypto"), QStringLiteral("电子货币")},
            .instrumentId = QStringLiteral("BTCUSDT"),
            .timeframe = QStringLiteral("1h"),
            .quoteCurrency = QStringLiteral("USDT"),
            .simulatedPriceStep = QStringLiteral("0.5"),
            .simulatedQuantityStep = QStringLiteral("0.001"),
            .start = utc("2023-12-31T20:00:00Z"),
            .end = utc("2024-01-01T00:00:00Z"),
        };
        if (change)
            change(r);
        return r;
    }

    // Answers the detail with the object.
    void serveDetail(JsonObject answer)
    {
        script(kDetail, [answer](const test::BrokerCall &, const Forward &) { return success(answer); });
    }

    // Answers every candle request with the same page.
    void servePage(JsonArray candles)
    {
        // The cursor is ignored, so a page meant to succeed needs a bar at or before the start of
        // the range. Without one the same answer comes again and paging cannot move back.
        script(kCandles, [candles](const test::BrokerCall &, const Forward &) { return success(candles); });
    }

    // The temporary market data object lives until the end of the full expression, and runTask
    // finishes the task within it, so the coroutine does not outlive the object.
    QuantBrokerDownload download(const QuantBrokerImportRequest &r, QuantBrokerMarketData::StopTest stopped = {})
    {
        return runTask(QuantBrokerMarketData(api).download(r, std::move(stopped)));
    }

    // Use this where a failure is expected: a download that succeeds gives "ok", and its result is
    // dropped.
    QString downloadFailure(const QuantBrokerImportRequest &r, QuantBrokerMarketData::StopTest stopped = {})
    {
        return failureText(QuantBrokerMarketData(api).download(r, std::move(stopped)));
    }

    // Despite its name, startTime carries the upper bound of a request: the newest open time that
    // may be answered. It is sent as a string.
    QStringList cursors() const
    {
        QStringList sent;
        for (const test::BrokerCall &call : callsOf(kCandles))
            sent << call.body.toObject().value(u"startTime").toString();
        return sent;
    }

    // The times of the CSV are UTC whatever the machine's zone.
    test::TimeZoneScope zone{"Asia/Shanghai"};
};

TEST_F(QuantBrokerDownloadTest, DemoBrokerMinutesArePagedBackwardsAndImportAsOneDataset)
{
    // A range of 1500 bars does not fit in one page of 1000, so this test needs a second request.
    const QuantBrokerImportRequest wanted = request([](QuantBrokerImportRequest &r) {
        r.timeframe = QStringLiteral("1m");
        r.start = utc("2023-12-30T23:00:00Z"); // 1500 minutes before the end
        r.end = utc("2024-01-01T00:00:00Z");
    });

    const QuantBrokerDownload result = download(wanted);

    // The first page runs from the end back 999 minutes; its newest bar opens at the end and is
    // out of range, which leaves 999. The second page starts 1000 minutes back and supplies the
    // other 501, passing the start, so there is no third request.
    const qint64 endMs = ms("2024-01-01T00:00:00Z");
    // The demo broker answers the 1000 newest candles that open at or
    // before the cursor; the next cursor is one before the oldest of them.
    EXPECT_EQ(cursors(), (QStringList{QString::number(endMs), QString::number(endMs - 999 * kMinuteMs - 1)}));
    const QList<test::BrokerCall> details = callsOf(kDetail);
    // The detail is asked for once per download, not once per page.
    ASSERT_EQ(details.size(), 1);
    EXPECT_EQ(QString::fromUtf8(Json::compact(details.first().body)), QStringLiteral(R"({"ticker":"BTCUSDT","market":2})"));
    EXPECT_EQ(QString::fromUtf8(Json::compact(callsOf(kCandles).first().body)),
              QStringLiteral(R"({"market":2,"ticker":"BTCUSDT","interval":"1m","startTime":"%1","limit":1000})").arg(endMs));
    for (const test::BrokerCall &call : calls)
        EXPECT_TRUE(call.silenced) << call.operation.toStdString();

    // The importer reads the CSV under the specification, so a bar outside the sessions or a
    // missing row would show here. The first open and the last close must be exactly the bounds
    // requested.
    const QuantCsvHistoricalDataProvider importer(historicalValidator());
    const QuantDatasetSnapshot snapshot = importer.importCsv(result.bytes, Json::parse(result.spec));
    EXPECT_EQ(snapshot.bars().size(), 1500);
    EXPECT_EQ(snapshot.bars().first().value(u"open_time").toString(), QStringLiteral("2023-12-30T23:00:00.000Z"));
    EXPECT_EQ(snapshot.bars().last().value(u"close_time").toString(), QStringLiteral("2024-01-01T00:00:00.000Z"));
    EXPECT_EQ(snapshot.dataset().value(u"source").toString(),
              QStringLiteral("Broker API · crypto · BTCUSDT · 1m · available bars only"));
}

TEST_F(QuantBrokerDownloadTest, CsvAndSpecificationAreWrittenExactly)
{
    serveDetail(detail());
    // A bar opening at the end and one before the start are left out; the
    // one closing exactly at the end is kept; the page's order is the
    // server's.
    servePage(JsonArray{candle(ms("2024-01-01T00:00:00Z")), candle(ms("2023-12-31T23:00:00Z")),
                        candle(ms("2023-12-31T21:00:00Z"), QStringLiteral("100.00")),
                        candle(ms("2023-12-31T22:00:00Z")), candle(ms("2023-12-31T20:00:00Z")),
                        candle(ms("2023-12-31T19:00:00Z"))});

    const QuantBrokerDownload result = download(request());

    // The rows are sorted by open time although the page is not, and numbers lose their trailing
    // zeros: 101.00 becomes 101 and 2.500 becomes 2.5.
    EXPECT_EQ(result.bytes, QByteArray("instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n"
                                       "BTCUSDT,1h,2023-12-31T20:00:00.000Z,2023-12-31T21:00:00.000Z,100.5,101,99.95,100.5,2.5,true\n"
                                       "BTCUSDT,1h,2023-12-31T21:00:00.000Z,2023-12-31T22:00:00.000Z,100,101,99.95,100,2.5,true\n"
                                       "BTCUSDT,1h,2023-12-31T22:00:00.000Z,2023-12-31T23:00:00.000Z,100.5,101,99.95,100.5,2.5,true\n"
                                       "BTCUSDT,1h,2023-12-31T23:00:00.000Z,2024-01-01T00:00:00.000Z,100.5,101,99.95,100.5,2.5,true\n"));
    // Compared as text, so the order of the keys counts too. The price step is the tick size, the
    // quantity step comes from precision 4, and the minimum quantity repeats it because the detail
    // names none. The four bars join up and make one session.
    EXPECT_EQ(result.spec,
              QString::fromUtf8(
                  R"({"instrument":{"instrument_id":"BTCUSDT","quote_currency":"USDT","price_step":"0.05",)"
                  R"("quantity_step":"0.0001","minimum_quantity":"0.0001","minimum_notional":"10.5",)"
                  R"("money_step":"0.00000001","timezone":"UTC","calendar_id":"csv-utc-sessions-v1"},)"
                  R"("timeframe":"1h","source":"Broker API · crypto · BTCUSDT · 1h · available bars only",)"
                  R"("adjustment":"raw-no-actions","volume_unit":"base_quantity",)"
                  R"("acquired_at":"2024-01-01T00:00:00.250Z","performance_start":"2023-12-31T20:00:00.000Z",)"
                  R"("calendar_version":1,"sessions":[{"open":"2023-12-31T20:00:00.000Z","close":"2024-01-01T00:00:00.000Z"}]})"));
    // The page reached back past the start: no second request.
    EXPECT_EQ(callsOf(kCandles).size(), 1);
}

TEST_F(QuantBrokerDownloadTest, SessionsAreTheRunsOfBackToBackBars)
{
    serveDetail(detail());
    // The bar at 00:00 opens exactly at the start of the range, which is far enough back to end
    // the paging.
    servePage(JsonArray{candle(ms("2023-12-31T05:00:00Z")), candle(ms("2023-12-31T06:00:00Z")),
                        candle(ms("2023-12-31T00:00:00Z")), candle(ms("2023-12-31T01:00:00Z")),
                        candle(ms("2023-12-31T02:00:00Z")), candle(ms("2023-12-31T03:00:00Z"))});

    const QuantBrokerDownload result = download(request([](QuantBrokerImportRequest &r) {
        r.start = utc("2023-12-31T00:00:00Z");
        r.end = utc("2023-12-31T08:00:00Z");
    }));

    // Bars open at 00:00 to 03:00 and at 05:00 and 06:00. The missing 04:00 bar splits them: the
    // first session closes at 04:00, the second runs from 05:00 to 07:00. The requested end of
    // 08:00 does not stretch it, as no bar opens at 07:00.
    EXPECT_EQ(QString::fromUtf8(Json::compact(Json::parse(result.spec).toObject().value(u"sessions"))),
              QStringLiteral(R"([{"open":"2023-12-31T00:00:00.000Z","close":"2023-12-31T04:00:00.000Z"},)"
                             R"({"open":"2023-12-31T05:00:00.000Z","close":"2023-12-31T07:00:00.000Z"}])"));
    const QuantCsvHistoricalDataProvider importer(historicalValidator());
    EXPECT_EQ(importer.importCsv(result.bytes, Json::parse(result.spec)).bars().size(), 6);
}

TEST_F(QuantBrokerDownloadTest, StepsComeFromTheTickSizeThePrecisionsOrTheSimulatedSteps)
{
    struct Case {
        const char *what;
        std::function<void(JsonObject &)> change;
        QString simulatedQuantityStep;
        QString priceStep;    // or the failure text
        QString quantityStep;
    };
    const auto removing = [](std::initializer_list<const char16_t *> keys) {
        return [keys](JsonObject &o) {
            for (const char16_t *key : keys)
                o.remove(QStringView(key));
        };
    };
    // A positive tick size wins over the precision; a tick size of zero counts as none, so
    // precision 8 gives 0.00000001. Precision 0 is valid and means a step of 1. A simulated step
    // is kept as typed, down to its last zero. A precision of 19 or -1 fails the download and is
    // not replaced by the simulated step.
    const QList<Case> cases{
        {"tick size over precision", {}, QStringLiteral("0.001"), QStringLiteral("0.05"), QStringLiteral("0.0001")},
        {"precision 0", [](JsonObject &o) { o.remove(u"tickSize"); o.insert(QStringLiteral("pricePrecision"), 0); },
         QStringLiteral("0.001"), QStringLiteral("1"), QStringLiteral("0.0001")},
        {"zero tick size", [](JsonObject &o) { o.insert(QStringLiteral("tickSize"), QStringLiteral("0")); o.insert(QStringLiteral("pricePrecision"), 8); },
         QStringLiteral("0.001"), QStringLiteral("0.00000001"), QStringLiteral("0.0001")},
        {"simulated steps unchanged", removing({u"tickSize", u"pricePrecision", u"quantityPrecision"}),
         QStringLiteral("0.000000010"), QStringLiteral("0.5"), QStringLiteral("0.000000010")},
        {"simulated step zero", removing({u"quantityPrecision"}), QStringLiteral("0"),
         QStringLiteral("FormatException: 请在回测计价设置中填写有效的模拟步长"), {}},
        {"simulated step with a leading zero", removing({u"quantityPrecision"}), QStringLiteral("01"),
         QStringLiteral("FormatException: 请在回测计价设置中填写有效的模拟步长"), {}},
        {"precision above 18", [](JsonObject &o) { o.insert(QStringLiteral("quantityPrecision"), 19); },
         QStringLiteral("0.001"), QStringLiteral("FormatException: 经纪商未提供有效产品精度，无法导入"), {}},
        {"negative precision", [](JsonObject &o) { o.remove(u"tickSize"); o.insert(QStringLiteral("pricePrecision"), -1); },
         QStringLiteral("0.001"), QStringLiteral("FormatException: 经纪商未提供有效产品精度，无法导入"), {}},
    };
    // The 23:00 bar is the one kept; the 19:00 bar lies before the start and ends the paging.
    servePage(JsonArray{candle(ms("2023-12-31T23:00:00Z")), candle(ms("2023-12-31T19:00:00Z"))});
    for (const Case &c : cases) {
        serveDetail(detail(c.change));
        const QuantBrokerImportRequest r = request([&](QuantBrokerImportRequest &q) { q.simulatedQuantityStep = c.simulatedQuantityStep; });
        // An empty quantity step marks a case that has to fail, and the price step then holds the
        // failure text.
        if (c.quantityStep.isEmpty()) {
            EXPECT_EQ(downloadFailure(r), c.priceStep) << c.what;
            continue;
        }
        const JsonObject instrument = Json::parse(download(r).spec).toObject().value(u"instrument").toObject();
        EXPECT_EQ(instrument.value(u"price_step").toString(), c.priceStep) << c.what;
        EXPECT_EQ(instrument.value(u"quantity_step").toString(), c.quantityStep) << c.what;
        // Without a minimum in the detail, the smallest quantity is one step.
        EXPECT_EQ(instrument.value(u"minimum_quantity").toString(), c.quantityStep) << c.what;
    }
}

TEST_F(QuantBrokerDownloadTest, AnInvalidRequestFailsBeforeAnyRequestIsSent)
{
    const QString invalid = QStringLiteral("FormatException: 请选择有效产品、周期、计价货币和已结束的 UTC 时间范围");
    struct Case {
        const char *what;
        std::function<void(QuantBrokerImportRequest &)> change;
        QString expected;
    };
    // Now is 250 ms past the default end, so an end of 01:00 lies in the future. The local start
    // is the same instant as before and is refused for its time specification alone. A comma,
    // quote or line feed in the instrument would break the CSV, whose fields are written without
    // quotes.
    const QList<Case> cases{
        {"end later than now", [](QuantBrokerImportRequest &r) { r.end = utc("2024-01-01T01:00:00Z"); }, invalid},
        {"end equal to start", [](QuantBrokerImportRequest &r) { r.end = r.start; }, invalid},
        {"end before start", [](QuantBrokerImportRequest &r) { std::swap(r.start, r.end); }, invalid},
        {"timeframe the table lacks", [](QuantBrokerImportRequest &r) { r.timeframe = QStringLiteral("2h"); }, invalid},
        {"local start", [](QuantBrokerImportRequest &r) { r.start = r.start.toLocalTime(); }, invalid},
        {"no end", [](QuantBrokerImportRequest &r) { r.end = QDateTime(); }, invalid},
        {"lower-case currency", [](QuantBrokerImportRequest &r) { r.quoteCurrency = QStringLiteral("usdt"); }, invalid},
        {"empty instrument", [](QuantBrokerImportRequest &r) { r.instrumentId.clear(); }, invalid},
        {"comma in instrument", [](QuantBrokerImportRequest &r) { r.instrumentId = QStringLiteral("BTC,USDT"); }, invalid},
        {"quote in instrument", [](QuantBrokerImportRequest &r) { r.instrumentId = QStringLiteral("BTC\"USDT"); }, invalid},
        {"line feed in instrument", [](QuantBrokerImportRequest &r) { r.instrumentId = QStringLiteral("BTC\nUSDT"); }, invalid},
        {"start at half past for hours", [](QuantBrokerImportRequest &r) { r.start = utc("2023-12-31T09:30:00Z"); },
         QStringLiteral("FormatException: 时间范围需要对齐所选 K 线周期")},
        {"end at noon for days",
         [](QuantBrokerImportRequest &r) {
             // The start is midnight UTC and fits the day, so the end at noon is what fails the
             // alignment.
             r.timeframe = QStringLiteral("1d");
             r.start = utc("2023-12-01T00:00:00Z");
             r.end = utc("2023-12-31T12:00:00Z");
         },
         QStringLiteral("FormatException: 时间范围需要对齐所选 K 线周期")},
        {"stopped before it began", {}, QStringLiteral("Bad state: 行情下载已停止")},
    };
    for (const Case &c : cases) {
        // The case without a change has a valid request and a stop test that is true from the
        // first question, so its failure can come from the stop alone.
        const bool stopAtOnce = !c.change;
        EXPECT_EQ(downloadFailure(request(c.change), [stopAtOnce] { return stopAtOnce; }), c.expected) << c.what;
    }
    // Looked at once after the loop: neither the detail nor a candle request was sent in any case.
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(QuantBrokerDownloadTest, FaultyBrokerAnswersFailTheDownload)
{
    struct Case {
        const char *what;
        JsonObject detail;
        JsonArray page;
        QString expected;
    };
    // The last bar of the range; it closes exactly at the end and is kept.
    const qint64 last = ms("2023-12-31T23:00:00Z");
    // One hour before the start: a page with this bar reaches past the range, so the paging ends
    // and the outcome depends on the other bars.
    const qint64 before = ms("2023-12-31T19:00:00Z");
    // A bar is first tested against the range and then for its alignment. The one at 22:30 closes
    // at 23:30, inside the range, and fails the download; the one at 23:30 would close at 00:30,
    // past the end, and is just left out. Two bars at 23:00 may repeat each other, but 100.50
    // against 100.55 is a conflict. A page holding only the bar at the end never lets the cursor
    // get back to the start.
    const QList<Case> cases{
        {"detail of another instrument", detail([](JsonObject &o) { o.insert(QStringLiteral("ticker"), QStringLiteral("ETHUSDT")); }),
         {}, QStringLiteral("FormatException: 经纪商返回了其他产品的配置，未导入")},
        {"detail of another market", detail([](JsonObject &o) { o.insert(QStringLiteral("marketType"), 3); }), {},
         QStringLiteral("FormatException: 经纪商返回了其他产品的配置，未导入")},
        {"candle without time", detail(), JsonArray{without(candle(last), u"time")},
         QStringLiteral("FormatException: 经纪商行情缺少时间或产品不一致，未导入")},
        {"candle of another instrument", detail(), JsonArray{candle(last, QStringLiteral("100.50"), QStringLiteral("ETHUSDT"))},
         QStringLiteral("FormatException: 经纪商行情缺少时间或产品不一致，未导入")},
        {"kept candle without volume", detail(), JsonArray{without(candle(last), u"volume"), candle(before)},
         QStringLiteral("FormatException: 经纪商行情时间、价格或成交量不完整，未导入")},
        {"kept candle off the hour", detail(), JsonArray{candle(last - 30 * kMinuteMs), candle(before)},
         QStringLiteral("FormatException: 经纪商行情时间、价格或成交量不完整，未导入")},
        {"two different bars at one open", detail(),
         JsonArray{candle(last), candle(last, QStringLiteral("100.55")), candle(before)},
         QStringLiteral("FormatException: 经纪商返回了冲突的重复 K 线，未导入")},
        {"a page that does not move back", detail(), JsonArray{candle(ms("2024-01-01T00:00:00Z"))},
         QStringLiteral("FormatException: 经纪商历史行情分页未向前推进，未保存残缺下载")},
        {"no candles", detail(), JsonArray{}, QStringLiteral("FormatException: 所选市场、产品和时间范围内没有已收盘行情")},
        {"candles outside the range only", detail(), JsonArray{candle(before)},
         QStringLiteral("FormatException: 所选市场、产品和时间范围内没有已收盘行情")},
        {"identical repeats and a misaligned bar past the end", detail(),
         JsonArray{candle(last), candle(last), candle(last + 30 * kMinuteMs), candle(before)}, QStringLiteral("ok")},
    };
    for (const Case &c : cases) {
        // Both answers are replaced for each case, so nothing of the case before remains in force.
        serveDetail(c.detail);
        servePage(c.page);
        EXPECT_EQ(downloadFailure(request()), c.expected) << c.what;
    }
}

TEST_F(QuantBrokerDownloadTest, ACandleRefusalFailsWithTheServersMessage)
{
    serveDetail(detail());
    // The refusal is a code in the answer's envelope, given after the detail has succeeded, so it
    // is the candle request that fails.
    script(kCandles, [](const test::BrokerCall &, const Forward &) {
        return BackendResponse::json(JsonObject{{QStringLiteral("code"), 429}, {QStringLiteral("msg"), QStringLiteral("请求过于频繁")}});
    });

    const QString failure = downloadFailure(request());
    // Only the message is looked for, because the HTTP layer may put its own words around it.
    EXPECT_TRUE(failure.contains(QStringLiteral("请求过于频繁"))) << failure.toStdString();
}

TEST_F(QuantBrokerDownloadTest, AStopTakesEffectWhenTheRequestInFlightIsAnswered)
{
    struct Case {
        const char *what;
        QString stopDuring;
        qsizetype candleRequests;
    };
    // A stop during the detail prevents the first candle request. One during a candle request lets
    // that request finish, but the download then fails, and the bars just received are not
    // returned.
    for (const Case &c : QList<Case>{{"during the detail", kDetail, 0}, {"during a candle request", kCandles, 1}}) {
        calls.clear();
        // The script and the stop test each hold a copy of the pointer, so the flag set while the
        // back end answers is the one the download reads.
        auto stop = std::make_shared<bool>(false);
        script(c.stopDuring, [stop](const test::BrokerCall &, const Forward &forward) {
            *stop = true;
            // The real answer is passed on, so the request itself succeeds and the failure is due
            // to the stop.
            return forward();
        });
        EXPECT_EQ(downloadFailure(request(), [stop] { return *stop; }), QStringLiteral("Bad state: 行情下载已停止")) << c.what;
        EXPECT_EQ(callsOf(kCandles).size(), c.candleRequests) << c.what;
        // Both operations go back to the demo endpoints before the next case scripts its own.
        scripts.clear();
    }
}

} // namespace
} // namespace tavrin
