#include "app/quant/backtest/cash/book/quant_cash_bar.h"

#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_state_fields.h"
#include "app/quant/contracts/quant_timestamp.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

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

// The instant of a text toJson writes for it, else nothing.
std::optional<qint64> writtenTime(const JsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QString &text = value.asString();
    if (text.size() != 20 || text.back() != u'Z')
        return std::nullopt;
    return QuantTimestamp::calendarInstant(text);
}

// The price of a canonical decimal text, (0|[1-9][0-9]*)(.[0-9]*[1-9])?,
// of at most 18 digits (with trailingZeros, zeros may also end the
// fraction: "100.50"); else nothing.
std::optional<QuantDecimal> writtenPrice(const JsonValue &value, bool trailingZeros)
{
    if (!value.isString())
        return std::nullopt;
    const QString &text = value.asString();
    const qsizetype n = text.size();
    if (n == 0 || n > 19)
        return std::nullopt; // more than 18 digits
    const char16_t *units = reinterpret_cast<const char16_t *>(text.constData());
    // The integer part, then the fraction after one point with a digit on
    // each side.
    std::uint64_t coefficient = 0;
    qsizetype i = 0;
    while (i < n && units[i] >= u'0' && units[i] <= u'9')
        coefficient = coefficient * 10 + (units[i++] - u'0');
    const qsizetype integerDigits = i;
    int fraction = 0;
    if (i < n && units[i] == u'.' && integerDigits > 0 && i + 1 < n) {
        ++i;
        while (i < n && units[i] >= u'0' && units[i] <= u'9') {
            coefficient = coefficient * 10 + (units[i++] - u'0');
            ++fraction;
        }
        if (fraction == 0)
            return std::nullopt;
    }
    if (i != n || integerDigits == 0 || integerDigits + fraction > 18)
        return std::nullopt;
    // No leading zero before more digits, no trailing zero after the point.
    if ((units[0] == u'0' && integerDigits > 1) || (!trailingZeros && fraction > 0 && units[n - 1] == u'0'))
        return std::nullopt;
    return QuantDecimal::fromScaled(QuantU128(coefficient), fraction);
}

// known: a time text already read, and its instant.
std::optional<QuantCashBar> readBarMap(const JsonObject &map, bool trailingZeros,
                                       const QuantCashBar::KnownTime *known = nullptr)
{
    static const QString *const keys[] = {&K::instrumentId, &K::timeframe, &K::openTime, &K::closeTime, &K::open,
                                          &K::high,         &K::low,       &K::close,    &K::isWarmup};
    if (map.size() != qsizetype(std::size(keys)))
        return std::nullopt;
    const JsonMember *members = &*map.begin();
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        if (!quantCashSameText(members[i].key, *keys[i]))
            return std::nullopt;
    }
    if (!members[0].value.isString() || !members[1].value.isString() || !members[8].value.isBool())
        return std::nullopt;
    // The prices first: a feed's texts that are not canonical mostly show
    // there ("100.50"), and such a map is refused before any time is read.
    const std::optional<QuantDecimal> open = writtenPrice(members[4].value, trailingZeros);
    const std::optional<QuantDecimal> high = open ? writtenPrice(members[5].value, trailingZeros) : std::nullopt;
    const std::optional<QuantDecimal> low = high ? writtenPrice(members[6].value, trailingZeros) : std::nullopt;
    const std::optional<QuantDecimal> close = low ? writtenPrice(members[7].value, trailingZeros) : std::nullopt;
    if (!close)
        return std::nullopt;
    const JsonValue &openText = members[2].value;
    const std::optional<qint64> openTime =
        known && openText.isString() && quantCashSameText(openText.asString(), known->text)
            ? std::optional<qint64>(known->instant)
            : writtenTime(openText);
    const std::optional<qint64> closeTime = openTime ? writtenTime(members[3].value) : std::nullopt;
    if (!closeTime)
        return std::nullopt;
    return QuantCashBar{.instrumentId = members[0].value.asString(),
                        .timeframe = members[1].value.asString(),
                        .openTime = *openTime,
                        .closeTime = *closeTime,
                        .open = *open,
                        .high = *high,
                        .low = *low,
                        .close = *close,
                        .warmup = members[8].value.asBool()};
}

} // namespace

std::optional<QuantCashBar> QuantCashBar::ofMap(const JsonObject &map)
{
    return readBarMap(map, false);
}

std::optional<QuantCashBar> QuantCashBar::ofGivenMap(const JsonObject &map)
{
    return readBarMap(map, true);
}

std::optional<QuantCashBar> QuantCashBar::ofGivenMap(const JsonObject &map, const KnownTime &lastClose)
{
    return readBarMap(map, true, &lastClose);
}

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
