#include "app/quant/backtest/cash/book/quant_cash_bar.h"

#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/contracts/quant_timestamp.h"

namespace tavrin {

namespace {

using K = QuantCashKeys;

constexpr qint64 kMicrosPerSecond = 1000000;

// "YYYY-MM-DDTHH:MM:SSZ", or an empty text outside the years 1 to 9999.
QString utcSeconds(qint64 micros)
{
    char16_t text[20];
    if (!QuantTimestamp::writeUtcSeconds(micros, text))
        return QString();
    text[19] = u'Z';
    return QString(reinterpret_cast<const QChar *>(text), 20);
}


} // namespace

JsonObject QuantCashBar::toJson() const
{
    JsonObject bar;
    bar.reserve(9);
    bar.append(K::instrumentId, instrumentId);
    bar.append(K::timeframe, timeframe);
    bar.append(K::openTime, utcSeconds(openTime));
    bar.append(K::closeTime, utcSeconds(closeTime));
    bar.append(K::open, open.toString());
    bar.append(K::high, high.toString());
    bar.append(K::low, low.toString());
    bar.append(K::close, close.toString());
    bar.append(K::isWarmup, warmup);
    return bar;
}

bool QuantCashBar::passesContract() const
{
    // 0001-01-01T00:00:00Z and 10000-01-01T00:00:00Z.
    constexpr qint64 kFirst = qint64(-62135596800) * kMicrosPerSecond;
    constexpr qint64 kEnd = qint64(253402300800) * kMicrosPerSecond;
    const auto inCalendar = [](qint64 t) { return t % kMicrosPerSecond == 0 && t >= kFirst && t < kEnd; };
    if (!inCalendar(openTime) || !inCalendar(closeTime) || openTime >= closeTime)
        return false;
    // Texts of at most 12 digits before the point and 20 after it: every
    // price from a low above zero to a high below 10^12.
    static const QuantDecimal kTooLarge = QuantDecimal::parse(u"1000000000000");
    if (low <= QuantDecimal::zero || high >= kTooLarge || low > high)
        return false;
    for (const QuantDecimal *price : {&open, &high, &low, &close}) {
        if (price->exponent() < -20)
            return false;
    }
    return open >= low && open <= high && close >= low && close <= high;
}

} // namespace tavrin
