#include "app/quant/adapters/broker/quant_broker_candle_table.h"

#include "app/quant/market/quant_market_time.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

constexpr qsizetype kOpenColumn = 2;
constexpr qsizetype kCloseColumn = 3;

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
    QStringList fields{instrumentId_,     timeframe_,        timeText(openMs),  timeText(openMs + periodMs_),
                       open.toString(),   high.toString(),   low.toString(),    close.toString(),
                       volume.toString(), QStringLiteral("true")};
    const auto [place, inserted] = bars_.try_emplace(openMs, fields);
    if (!inserted && place->second != fields)
        throw FormatException(QString::fromUtf8("经纪商返回了冲突的重复 K 线，未导入"));
    if (static_cast<qsizetype>(bars_.size()) > kMaxBars)
        throw FormatException(QString::fromUtf8("最多导入 200000 根行情，请缩小时间范围"));
}

QString QuantBrokerCandleTable::firstOpenText() const
{
    return bars_.begin()->second.at(kOpenColumn);
}

QuantBrokerCandleTable::Written QuantBrokerCandleTable::write() const
{
    Written written;
    written.csv = QStringLiteral("instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n");
    QString sessionOpen;
    QString sessionClose;
    const auto closeSession = [&] {
        if (!sessionOpen.isEmpty())
            written.sessions.append(JsonObject{{QStringLiteral("open"), sessionOpen},
                                               {QStringLiteral("close"), sessionClose}});
    };
    for (const auto &[openMs, fields] : bars_) {
        Q_UNUSED(openMs);
        written.csv += fields.join(QLatin1Char(','));
        written.csv += QLatin1Char('\n');
        if (sessionClose != fields.at(kOpenColumn)) {
            closeSession();
            sessionOpen = fields.at(kOpenColumn);
        }
        sessionClose = fields.at(kCloseColumn);
    }
    closeSession();
    return written;
}

} // namespace tavrin
