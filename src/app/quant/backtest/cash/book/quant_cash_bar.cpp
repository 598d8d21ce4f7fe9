#include "app/quant/backtest/cash/book/quant_cash_bar.h"

#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_state_fields.h"
#include "app/quant/contracts/quant_timestamp.h"

#include <algorithm>
#include <cstring>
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

// Whether two members hold texts, the same ones.
bool sameTexts(const JsonValue &a, const JsonValue &b)
{
    return a.isString() && b.isString() && quantCashSameText(a.asString(), b.asString());
}

// The instant of a close time text toJson writes on the day of a close
// time text read before (last, at lastInstant), else nothing: the
// time of day read at its fixed places, the date taken as the last one's.
// A text that gives nothing here may still be one writtenTime reads.
std::optional<qint64> timeOnDayOf(const JsonValue &value, const JsonValue &last, qint64 lastInstant)
{
    constexpr qint64 kMicrosPerDay = 86400 * kMicrosPerSecond;
    if (!value.isString() || !last.isString() || value.asString().size() != 20 || last.asString().size() != 20)
        return std::nullopt;
    const char16_t *u = reinterpret_cast<const char16_t *>(value.asString().constData());
    if (std::memcmp(u, last.asString().constData(), 11 * sizeof(char16_t)) != 0 || u[13] != u':' || u[16] != u':'
        || u[19] != u'Z')
        return std::nullopt;
    const auto digit = [u](int at) { return unsigned(u[at]) - unsigned(u'0'); };
    for (const int at : {11, 12, 14, 15, 17, 18}) {
        if (digit(at) > 9)
            return std::nullopt;
    }
    const unsigned hour = digit(11) * 10 + digit(12);
    const unsigned minute = digit(14) * 10 + digit(15);
    const unsigned second = digit(17) * 10 + digit(18);
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const qint64 dayStart = lastInstant - ((lastInstant % kMicrosPerDay) + kMicrosPerDay) % kMicrosPerDay;
    return dayStart + qint64(hour * 3600 + minute * 60 + second) * kMicrosPerSecond;
}

// known: a time text already read, and its instant; last: a map read
// before, its keys, close time and close taken where map repeats them.
std::optional<QuantCashBar> readBarMap(const JsonObject &map, bool trailingZeros,
                                       const QuantCashBar::KnownTime *known = nullptr,
                                       const QuantCashBar::LastMap *last = nullptr)
{
    static const QString *const keys[] = {&K::instrumentId, &K::timeframe, &K::openTime, &K::closeTime, &K::open,
                                          &K::high,         &K::low,       &K::close,    &K::isWarmup};
    if (map.size() != qsizetype(std::size(keys)))
        return std::nullopt;
    const JsonMember *members = &*map.begin();
    // The last map's keys are these keys' texts, mostly of the very storage
    // of map's (a feed writes its keys from one set of texts).
    const JsonMember *lastMembers = last ? &*last->map.begin() : nullptr;
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        if (!quantCashSameText(members[i].key, lastMembers ? lastMembers[i].key : *keys[i]))
            return std::nullopt;
    }
    if (!members[0].value.isString() || !members[1].value.isString() || !members[8].value.isBool())
        return std::nullopt;
    constexpr std::size_t kLastCloseTime = 3;
    constexpr std::size_t kLastClose = 7;
    // The prices first: a feed's texts that are not canonical mostly show
    // there ("100.50"), and such a map is refused before any time is read.
    // An open at the last close's text is that close as it was read.
    const std::optional<QuantDecimal> open = lastMembers && sameTexts(members[4].value, lastMembers[kLastClose].value)
                                                 ? std::optional<QuantDecimal>(last->close)
                                                 : writtenPrice(members[4].value, trailingZeros);
    const std::optional<QuantDecimal> high = open ? writtenPrice(members[5].value, trailingZeros) : std::nullopt;
    const std::optional<QuantDecimal> low = high ? writtenPrice(members[6].value, trailingZeros) : std::nullopt;
    const std::optional<QuantDecimal> close = low ? writtenPrice(members[7].value, trailingZeros) : std::nullopt;
    if (!close)
        return std::nullopt;
    const JsonValue &openText = members[2].value;
    std::optional<qint64> openTime;
    if (lastMembers && sameTexts(openText, lastMembers[kLastCloseTime].value))
        openTime = last->closeTime;
    else if (known && openText.isString() && quantCashSameText(openText.asString(), known->text))
        openTime = known->instant;
    else
        openTime = writtenTime(openText);
    std::optional<qint64> closeTime;
    if (openTime && lastMembers)
        closeTime = timeOnDayOf(members[3].value, lastMembers[kLastCloseTime].value, last->closeTime);
    if (openTime && !closeTime)
        closeTime = writtenTime(members[3].value);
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

std::optional<QuantCashBar> QuantCashBar::ofGivenMap(const JsonObject &map, const LastMap &last)
{
    return readBarMap(map, true, nullptr, &last);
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
