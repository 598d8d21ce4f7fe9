/*
 * Downloads one instrument's candles from the broker as CSV text with import settings. The
 * coroutine checks the request against the current time, fetches the price and quantity steps,
 * walks the pages from the range's end towards its start while filling one table, and finally
 * writes that table out. Taking a page and writing the file happen on worker threads, one at a
 * time while the coroutine waits, so the table needs no lock. A failure at any step leaves by
 * exception, and the caller then gets no download.
 */
#include "app/quant/adapters/broker/quant_broker_candle_download.h"

#include "app/data/providers/api_provider.h"
#include "app/quant/adapters/broker/quant_broker_candle_table.h"
#include "app/quant/adapters/broker/quant_broker_envelope.h"
#include "app/quant/market/quant_broker_instrument_metadata.h"
#include "app/quant/market/quant_csv_historical_data_provider.h"
#include "app/quant/market/quant_import_specification.h"
#include "app/quant/market/quant_market_time.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"

#include <QCoroFuture>
#include <QRegularExpression>
#include <QTimeZone>
#include <QtConcurrent>

#include <exception>
#include <limits>

namespace tavrin {

namespace {

// Only asked for, not relied on: a shorter page does not end the paging, an empty one does.
constexpr qint64 kCandlesPerRequest = 1000;
// Bounds a walk in which every page moves the cursor back by only a little.
constexpr qint64 kMaxAdvances = 200000;
// Matches the 18 decimals that the simulated step's pattern allows.
constexpr qint64 kMaxPrecision = 18;

[[noreturn]] void formatFailure(const char *utf8)
{
    throw FormatException(QString::fromUtf8(utf8));
}

void throwIfStopped(const std::function<bool()> &stopped)
{
    // An empty function means the download cannot be stopped.
    if (stopped && stopped())
        throw StateError(QString::fromUtf8("行情下载已停止"));
}

bool isUtc(const QDateTime &time)
{
    if (!time.isValid())
        return false;
    // UTC can be held as a time spec or as a time zone, and both are accepted. A local time is
    // refused even where the local zone happens to equal UTC.
    return time.timeSpec() == Qt::UTC || (time.timeSpec() == Qt::TimeZone && time.timeZone() == QTimeZone::utc());
}

bool isCsvSafeInstrument(const QString &id)
{
    // The table joins its fields with commas and adds no quoting, so a comma, quote or line break
    // in the id would shift or split the CSV's columns.
    static const QRegularExpression unsafe(QStringLiteral("[,\r\n\"]"));
    return !id.isEmpty() && !unsafe.match(id).hasMatch();
}

// The request's period in milliseconds; FormatException when the request
// cannot be downloaded as it stands.
qint64 checkedPeriodMs(const QuantBrokerImportRequest &request, qint64 acquiredMs)
{
    const qint64 seconds = QuantImportSpecification::timeframeSeconds(request.timeframe);
    // The end may not lie after the acquisition time. Since takePage keeps only bars that close by
    // the end, every stored bar has closed, which is what lets the table mark each line as closed.
    if (seconds == 0 || !isUtc(request.start) || !isUtc(request.end) || request.end <= request.start
        || request.end.toMSecsSinceEpoch() > acquiredMs || !isBrokerQuoteCurrency(request.quoteCurrency)
        || !isCsvSafeInstrument(request.instrumentId))
        formatFailure("请选择有效产品、周期、计价货币和已结束的 UTC 时间范围");
    const qint64 periodMs = seconds * 1000;
    // Bars open on whole multiples of the period counted from the epoch. With a period of 300,000
    // ms, a start at 00:07 UTC leaves a remainder of 120,000 and is refused, while 00:05 passes.
    if (request.start.toMSecsSinceEpoch() % periodMs != 0 || request.end.toMSecsSinceEpoch() % periodMs != 0)
        formatFailure("时间范围需要对齐所选 K 线周期");
    return periodMs;
}

struct InstrumentSteps {
    QString price;
    QString quantity;
    QString minimumNotional;
};

InstrumentSteps stepsOf(const TickerDetailDTO &detail, const QuantBrokerImportRequest &request)
{
    // The ticker must match exactly. The market type is compared only when the answer carries one.
    if (detail.ticker != request.instrumentId
        || (detail.marketType && *detail.marketType != request.market.marketType))
        formatFailure("经纪商返回了其他产品的配置，未导入");
    InstrumentSteps steps;
    // A tick size above zero wins. One that is absent, zero or negative falls back to the price
    // precision, and precisionStep falls back in turn to the simulated step. The quantity below
    // has no tick size and starts at its precision.
    steps.price = detail.tickSize && detail.tickSize->sign() > 0
                      ? detail.tickSize->toString()
                      : QuantBrokerCandleDownload::precisionStep(detail.pricePrecision, request.simulatedPriceStep);
    steps.quantity = QuantBrokerCandleDownload::precisionStep(detail.quantityPrecision, request.simulatedQuantityStep);
    steps.minimumNotional = detail.minAmount ? detail.minAmount->toString() : QStringLiteral("0");
    return steps;
}

// What a worker's takePage gave: the oldest open time, or its failure.
struct PageTaken {
    qint64 oldest = 0;
    // Null on success. The worker's exception travels as a value and is rethrown in the coroutine,
    // so the caller meets the same exception type that was thrown here.
    std::exception_ptr failure;
};

// Adds the page's bars that lie within [startMs, endMs] and gives the
// page's oldest open time.
qint64 takePage(const QList<KlineResponseDTO> &page, const QString &instrumentId, qint64 startMs, qint64 endMs,
                qint64 periodMs, QuantBrokerCandleTable &table)
{
    // The caller passes no empty page, so this start value is always replaced.
    qint64 oldest = std::numeric_limits<qint64>::max();
    for (const KlineResponseDTO &candle : page) {
        if (!candle.openTimeMs || (candle.ticker && *candle.ticker != instrumentId))
            formatFailure("经纪商行情缺少时间或产品不一致，未导入");
        const qint64 openMs = *candle.openTimeMs;
        // Taken before the range filter: a page lying wholly outside the range still moves the
        // cursor back.
        oldest = std::min(oldest, openMs);
        // The last bar kept closes exactly at the end. For a range of 0 to 180,000 ms and a period
        // of 60,000, the opens 0, 60,000 and 120,000 stay, and 180,000 is skipped.
        if (openMs < startMs || openMs > endMs - periodMs)
            continue;
        // Checked only for bars inside the range, so an incomplete candle outside it does not fail
        // the download.
        if (openMs % periodMs != 0 || !candle.open || !candle.high || !candle.low || !candle.close || !candle.volume)
            formatFailure("经纪商行情时间、价格或成交量不完整，未导入");
        table.add(openMs, *candle.open, *candle.high, *candle.low, *candle.close, *candle.volume);
    }
    return oldest;
}

JsonObject specificationOf(const QuantBrokerImportRequest &request, const InstrumentSteps &steps,
                           qint64 acquiredMs, const QString &performanceStart, JsonArray sessions)
{
    JsonObject instrument;
    instrument.append(QStringLiteral("instrument_id"), request.instrumentId);
    instrument.append(QStringLiteral("quote_currency"), request.quoteCurrency);
    instrument.append(QStringLiteral("price_step"), steps.price);
    instrument.append(QStringLiteral("quantity_step"), steps.quantity);
    // The smallest order is taken to be one quantity step.
    instrument.append(QStringLiteral("minimum_quantity"), steps.quantity);
    instrument.append(QStringLiteral("minimum_notional"), steps.minimumNotional);
    instrument.append(QStringLiteral("money_step"), QStringLiteral("0.00000001"));
    instrument.append(QStringLiteral("timezone"), QStringLiteral("UTC"));
    instrument.append(QStringLiteral("calendar_id"), QStringLiteral("csv-utc-sessions-v1"));
    JsonObject spec;
    spec.append(QStringLiteral("instrument"), std::move(instrument));
    spec.append(QStringLiteral("timeframe"), request.timeframe);
    spec.append(QStringLiteral("source"), QStringLiteral("Broker API · %1 · %2 · %3 · available bars only")
                                              .arg(request.market.code, request.instrumentId, request.timeframe));
    spec.append(QStringLiteral("adjustment"), QStringLiteral("raw-no-actions"));
    spec.append(QStringLiteral("volume_unit"), QStringLiteral("base_quantity"));
    // The time helper takes microseconds, hence the factor of 1000.
    spec.append(QStringLiteral("acquired_at"), QuantMarketTime::normalised(acquiredMs * 1000));
    spec.append(QStringLiteral("performance_start"), performanceStart);
    spec.append(QStringLiteral("calendar_version"), 1);
    spec.append(QStringLiteral("sessions"), std::move(sessions));
    return spec;
}

// The size failure is handed back as a flag, and the coroutine turns it into the exception.
struct WrittenDownload {
    QuantBrokerDownload download;
    bool tooLarge = false;
};

// The CSV bytes and import settings of the finished table. Run on a
// worker: 200,000 bars take far longer to write than a display frame.
WrittenDownload writeDownload(const QuantBrokerCandleTable &table, const QuantBrokerImportRequest &request,
                              const InstrumentSteps &steps, qint64 acquiredMs)
{
    QuantBrokerCandleTable::Written written = table.write();
    WrittenDownload out;
    out.download.bytes = written.csv.toUtf8();
    // The limit applies to the UTF-8 bytes, so the text has to be converted before it can be
    // measured.
    if (out.download.bytes.size() > QuantCsvHistoricalDataProvider::kMaxCsvBytes) {
        out.tooLarge = true;
        out.download.bytes.clear();
        return out;
    }
    const JsonObject spec =
        specificationOf(request, steps, acquiredMs, table.firstOpenText(), std::move(written.sessions));
    out.download.spec = QString::fromUtf8(Json::compact(JsonValue(spec)));
    return out;
}

} // namespace

QString QuantBrokerCandleDownload::precisionStep(std::optional<qint64> precision, const QString &simulatedStep)
{
    if (!precision) {
        static const QRegularExpression pattern(
            QRegularExpression::anchoredPattern(QStringLiteral("(0|[1-9][0-9]*)(\\.[0-9]{1,18})?")));
        // Of that form, the step is above zero exactly when a digit is not 0.
        static const QRegularExpression nonZeroDigit(QStringLiteral("[1-9]"));
        // "0.01" and "5" pass and are returned unchanged. "01" and "1." miss the pattern, and
        // "0.00" fits it but has no digit above 0.
        if (!pattern.match(simulatedStep).hasMatch() || !simulatedStep.contains(nonZeroDigit))
            formatFailure("请在回测计价设置中填写有效的模拟步长");
        return simulatedStep;
    }
    if (*precision < 0 || *precision > kMaxPrecision)
        formatFailure("经纪商未提供有效产品精度，无法导入");
    // Handled apart because the line below would ask for minus one zeros.
    if (*precision == 0)
        return QStringLiteral("1");
    // A precision of 3 gives "0.", two zeros and "1", so "0.001"; a precision of 1 gives "0.1".
    return QStringLiteral("0.") + QString(*precision - 1, QLatin1Char('0')) + QLatin1Char('1');
}

QCoro::Task<QuantBrokerDownload> QuantBrokerCandleDownload::run(std::shared_ptr<ApiProvider> api,
                                                               QuantBrokerImportRequest request,
                                                               std::function<bool()> stopped)
{
    throwIfStopped(stopped);
    // Read once, so the check of the range's end and the recorded acquisition time use the same
    // instant.
    const qint64 acquiredMs = Clock::current().nowMs();
    const qint64 periodMs = checkedPeriodMs(request, acquiredMs);
    const qint64 startMs = request.start.toMSecsSinceEpoch();
    const qint64 endMs = request.end.toMSecsSinceEpoch();

    // A page of a thousand candles takes longer to decode into its models
    // than a display frame: the download's answers are read on workers.
    const ApiProvider onWorkers = api->readingOnWorkers();
    const TickerDTO detailQuery{.ticker = request.instrumentId, .market = WireEnum<MarketTypeEnum>(request.market.marketType)};
    auto detailCall = onWorkers.marketGetTickerDetail(detailQuery);
    const InstrumentSteps steps = stepsOf(brokerData(co_await std::move(detailCall)), request);

    QuantBrokerCandleTable table(request.instrumentId, request.timeframe, periodMs);
    // Pages are requested from this time backwards, beginning at the range's end.
    qint64 cursor = endMs;
    for (qint64 advances = 0;; ++advances) {
        if (advances > kMaxAdvances)
            formatFailure("行情请求次数超限，请缩小时间范围");
        throwIfStopped(stopped);
        const KlineRequestDTO pageQuery{.market = WireEnum<MarketTypeEnum>(request.market.marketType),
                                        .ticker = request.instrumentId,
                                        .interval = request.timeframe,
                                        .startTime = QString::number(cursor),
                                        .limit = kCandlesPerRequest};
        auto pageCall = onWorkers.marketGetKlineList(pageQuery);
        QList<KlineResponseDTO> page = brokerData(co_await std::move(pageCall));
        // An answer read on its worker after the download was stopped (by a
        // cancel, or by its account's store closing) goes no further.
        throwIfStopped(stopped);
        // No older candles exist. The bars gathered so far are still written, even if they begin
        // after the requested start.
        if (page.isEmpty())
            break;
        // A page's thousand bars are checked and written as CSV lines on a
        // worker: on the UI thread that took as long as the answer's
        // decoding. The table is this coroutine's alone while it waits. The
        // page goes with the work, so its models are freed there too.
        QFuture<PageTaken> taking = QtConcurrent::run([page = std::move(page), &request, startMs, endMs, periodMs,
                                                       &table] {
            PageTaken taken;
            try {
                taken.oldest = takePage(page, request.instrumentId, startMs, endMs, periodMs, table);
            } catch (...) {
                taken.failure = std::current_exception();
            }
            return taken;
        });
        const PageTaken taken = co_await taking;
        // Reached only after the worker has finished, so nothing still refers to the table or the
        // request when the exception unwinds them.
        if (taken.failure)
            std::rethrow_exception(taken.failure);
        const qint64 oldest = taken.oldest;
        // Each page must hold a candle older than the cursor; otherwise the next request would
        // repeat this one without end.
        if (oldest >= cursor)
            formatFailure("经纪商历史行情分页未向前推进，未保存残缺下载");
        // One millisecond earlier leaves out the candle just read: an oldest open of 540,000 makes
        // the next cursor 539,999.
        cursor = oldest - 1;
        if (startMs >= oldest)
            break;
    }
    // Must come before the writing, which reads the open time of the first bar.
    if (table.isEmpty())
        formatFailure("所选市场、产品和时间范围内没有已收盘行情");

    // The worker gets the table by move and its own copies of the rest. The table must not be used
    // here afterwards.
    QFuture<WrittenDownload> writing = QtConcurrent::run(writeDownload, std::move(table), request, steps, acquiredMs);
    WrittenDownload written = co_await writing;
    if (written.tooLarge)
        formatFailure("行情超过 64 MiB，请缩小时间范围");
    co_return std::move(written.download);
}

} // namespace tavrin
