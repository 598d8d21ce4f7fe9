/*
 * Collects bars as finished CSV lines in a map ordered by open time, so pages that arrive newest
 * first are still written oldest first. Adding rejects conflicts and excess as they occur; writing
 * then makes one pass that yields both the CSV text and the trading sessions.
 */
#include "app/quant/adapters/broker/quant_broker_candle_table.h"

#include "app/quant/market/quant_market_time.h"
#include "app/utils/errors/exceptions.h"

#include <optional>

namespace tavrin {

namespace {

QString timeText(qint64 ms)
{
    return QuantMarketTime::normalised(ms * 1000);
}

} // namespace

QuantBrokerCandleTable::QuantBrokerCandleTable(QString instrumentId, QString timeframe, qint64 periodMs)
    : instrumentId_(std::move(instrumentId))
    , timeframe_(std::move(timeframe))
    , periodMs_(periodMs)
{
}

void QuantBrokerCandleTable::add(qint64 openMs, const Decimal &open, const Decimal &high, const Decimal &low,
                                 const Decimal &close, const Decimal &volume)
{
    const QChar comma = QLatin1Char(',');
    // The close time is computed from the period, not taken from the broker.
    const QString line = instrumentId_ + comma + timeframe_ + comma + timeText(openMs) + comma +
                         timeText(openMs + periodMs_) + comma + open.toString() + comma + high.toString() + comma +
                         low.toString() + comma + close.toString() + comma + volume.toString() +
                         QStringLiteral(",true");
    // An existing line is left in place, so a repeat can be compared with it.
    const auto [place, inserted] = bars_.try_emplace(openMs, line);
    if (!inserted && place->second != line)
        throw FormatException(QString::fromUtf8("经纪商返回了冲突的重复 K 线，未导入"));
    // Counts distinct open times; identical repeats do not use up the limit.
    if (static_cast<qsizetype>(bars_.size()) > kMaxBars)
        throw FormatException(QString::fromUtf8("最多导入 200000 根行情，请缩小时间范围"));
}

QString QuantBrokerCandleTable::firstOpenText() const
{
    return timeText(bars_.begin()->first);
}

QuantBrokerCandleTable::Written QuantBrokerCandleTable::write() const
{
    Written written;
    qsizetype size = 0;
    // Adds up the exact length, one extra for each line feed, so the text is allocated once.
    for (const auto &[openMs, line] : bars_)
        size += line.size() + 1;
    written.csv = QStringLiteral("instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n");
    written.csv.reserve(written.csv.size() + size);
    // A session is a run of bars each opening where the last one closed.
    std::optional<qint64> sessionOpen;
    qint64 sessionClose = 0;
    const auto closeSession = [&] {
        if (sessionOpen)
            written.sessions.append(JsonObject{{QStringLiteral("open"), timeText(*sessionOpen)},
                                               {QStringLiteral("close"), timeText(sessionClose)}});
    };
    for (const auto &[openMs, line] : bars_) {
        written.csv += line;
        written.csv += QLatin1Char('\n');
        // With a period of 60,000, bars opening at 0, 60,000 and 180,000 give the sessions 0 to
        // 120,000 and 180,000 to 240,000.
        if (!sessionOpen || sessionClose != openMs) {
            closeSession();
            sessionOpen = openMs;
        }
        sessionClose = openMs + periodMs_;
    }
    // The last run has no later bar to end it. An empty table adds no session.
    closeSession();
    return written;
}

} // namespace tavrin
