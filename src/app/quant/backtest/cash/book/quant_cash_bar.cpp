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

// The text utcSeconds writes for micros: known's, when it is one.
QString utcSeconds(qint64 micros, const QuantBarContract::KnownTime *known)
{
    // A calendar timestamp's first 19 characters are its instant written
    // in UTC to the second: with only "Z" after them, it is this form.
    if (known && known->instant == micros && micros % kMicrosPerSecond == 0 && known->text.size() == 20
        && known->text.back() == u'Z')
        return known->text;
    return utcSeconds(micros);
}

// The members of a written bar by position.
enum Member { OpenTime = 2, CloseTime, Open, High, Low, Close };

} // namespace

JsonObject QuantCashBar::toJson(const QuantBarContract::KnownTime *known) const
{
    JsonObject bar;
    bar.reserve(9);
    bar.append(K::instrumentId, instrumentId);
    bar.append(K::timeframe, timeframe);
    bar.append(K::openTime, utcSeconds(openTime, known));
    bar.append(K::closeTime, utcSeconds(closeTime, known));
    bar.append(K::open, open.toString());
    bar.append(K::high, high.toString());
    bar.append(K::low, low.toString());
    bar.append(K::close, close.toString());
    bar.append(K::isWarmup, warmup);
    return bar;
}

bool QuantCashBar::passesContract(const JsonObject &written) const
{
    // toJson wrote a time to the second, and outside the calendar's years
    // an empty text.
    const JsonMember *member = written.begin();
    if (openTime % kMicrosPerSecond != 0 || closeTime % kMicrosPerSecond != 0 || openTime >= closeTime
        || member[OpenTime].value.asString().isEmpty() || member[CloseTime].value.asString().isEmpty())
        return false;
    const QuantDecimal *prices[] = {&open, &high, &low, &close};
    for (int field = Open; field <= Close; ++field) {
        const QuantDecimal &price = *prices[field - Open];
        if (price <= QuantDecimal::zero || member[field].value.asString().size() > 34 || price < low || price > high)
            return false;
    }
    return true;
}

} // namespace tavrin
