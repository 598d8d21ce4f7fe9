/*
 * Recognises bars in the common written forms without running the schema validator. knows()
 * compares the schema's definitions with the fixed texts that check() is written for; check() then
 * parses each text by hand and compares the resulting values. An empty result means undecided, not
 * invalid, so a parser here may refuse a valid but unusual text, but must not accept one that the
 * schema refuses. The functions share no changing state.
 */
#include "app/quant/market/quant_plain_bar_check.h"

#include "app/quant/persistence/quant_encoding.h"

#include <QDate>

namespace tavrin {

namespace {

// The digits of one side stay below 10^17, which fits quint64 with room to spare.
constexpr int kMaxSideDigits = 17;
constexpr qint64 kMicrosPerSecond = 1000000;

// ASCII only, unlike QChar::isDigit(), which also accepts the digits of other scripts.
bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The digits at [at, at + count), all of which must be digits.
bool digits(const char16_t *units, int at, int count, int &value)
{
    value = 0;
    for (int i = at; i < at + count; ++i) {
        if (!isDigit(units[i]))
            return false;
        value = value * 10 + (units[i] - u'0');
    }
    return true;
}

// The Julian day of 1970-01-01.
constexpr qint64 kEpochJulianDay = 2440588;

bool isIdStart(char16_t c)
{
    return isDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

bool QuantPlainBarCheck::knows(const JsonObject &schema)
{
    // These texts and the parsers below state the same rules twice. A changed schema definition
    // makes knows() return false; bringing only this table into line would let check() go on
    // answering by the old rules.
    static const struct {
        QStringView name;
        QStringView canonical;
    } known[] = {
        {u"Bar",
         uR"({"additionalProperties":false,"properties":{"close":{"$ref":"#/$defs/Decimal"},)"
         uR"("close_time":{"$ref":"#/$defs/Timestamp"},"high":{"$ref":"#/$defs/Decimal"},)"
         uR"("instrument_id":{"pattern":"^[A-Za-z0-9][A-Za-z0-9._:/-]{0,127}$","type":"string"},)"
         uR"("is_closed":{"const":true,"type":"boolean"},"is_warmup":{"type":"boolean"},)"
         uR"("low":{"$ref":"#/$defs/Decimal"},"open":{"$ref":"#/$defs/Decimal"},)"
         uR"("open_time":{"$ref":"#/$defs/Timestamp"},"timeframe":{"$ref":"#/$defs/Id"},)"
         uR"("volume":{"$ref":"#/$defs/NonNegativeDecimal"}},"required":["instrument_id","timeframe",)"
         uR"("open_time","close_time","open","high","low","close","is_warmup"],"type":"object"})"},
        {u"Id", uR"({"pattern":"^[A-Za-z0-9][A-Za-z0-9._:/-]{0,127}$","type":"string"})"},
        {u"Timestamp", uR"({"minLength":19,"type":"string"})"},
        {u"Decimal", uR"({"pattern":"^-?(0|[1-9][0-9]*)(\\.[0-9]+)?$","type":"string"})"},
        {u"NonNegativeDecimal", uR"({"pattern":"^(0|[1-9][0-9]*)(\\.[0-9]+)?$","type":"string"})"},
    };
    const JsonValue *defs = schema.find(u"$defs");
    if (defs == nullptr || !defs->isObject())
        return false;
    for (const auto &[name, canonical] : known) {
        const JsonValue *definition = defs->asObject().find(name);
        if (definition == nullptr || !definition->isObject())
            return false;
        try {
            // A definition that cannot be written canonically counts as a mismatch, so an
            // exception here does not reach the caller.
            if (quantCanonical(*definition) != canonical)
                return false;
        } catch (const std::exception &) {
            return false;
        }
    }
    return true;
}

std::optional<qint64> QuantPlainBarCheck::plainInstant(QStringView text)
{
    // The zone: "Z" or an offset of zero written in full.
    qsizetype size = text.size();
    if (text.endsWith(u'Z'))
        size -= 1;
    else if (text.endsWith(u"+00:00") || text.endsWith(u"-00:00"))
        size -= 6;
    else
        return std::nullopt;
    // Without the zone, 19 units are the time in whole seconds and 29 leave room for nine fraction
    // digits; 20 would be a point with nothing after it. The lower bound also keeps the fixed
    // positions below inside the text.
    if (size < 19 || size > 29 || size == 20)
        return std::nullopt;
    const char16_t *units = text.utf16();
    if (units[4] != u'-' || units[7] != u'-' || units[10] != u'T' || units[13] != u':' || units[16] != u':')
        return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(units, 0, 4, year) || !digits(units, 5, 2, month) || !digits(units, 8, 2, day)
        || !digits(units, 11, 2, hour) || !digits(units, 14, 2, minute) || !digits(units, 17, 2, second))
        return std::nullopt;
    if (year < 1 || !QDate::isValid(year, month, day) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    qint64 micros = 0;
    if (size > 19) {
        // "." and one or more digits; digits after the sixth do not count.
        if (units[19] != u'.')
            return std::nullopt;
        for (qsizetype i = 20; i < size; ++i) {
            if (!isDigit(units[i]))
                return std::nullopt;
            if (i < 26)
                micros = micros * 10 + (units[i] - u'0');
        }
        // Fills a short fraction up to six digits: .25 is read as 25, and four more steps make it
        // 250000.
        for (qsizetype i = size; i < 26; ++i)
            micros *= 10;
    }
    const qint64 days = QDate(year, month, day).toJulianDay() - kEpochJulianDay;
    const qint64 seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    return seconds * kMicrosPerSecond + micros;
}

std::optional<QuantPlainBarCheck::Decimal> QuantPlainBarCheck::plainDecimal(QStringView text)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    Decimal value;
    // A long run of digits can wrap the unsigned value, but the length test after the loop then
    // discards it.
    while (i < size && isDigit(units[i]))
        value.whole = value.whole * 10 + (units[i++] - u'0');
    // Refuses a text that does not start with a digit (a minus or a point included), too many
    // digits, and a leading zero as in 01. Testing i == 0 first keeps units[0] from being read in
    // an empty text.
    if (i == 0 || i > kMaxSideDigits || (units[0] == u'0' && i > 1))
        return std::nullopt;
    if (i == size)
        return value;
    if (units[i] != u'.')
        return std::nullopt;
    const qsizetype point = i++;
    while (i < size && isDigit(units[i]))
        value.fraction = value.fraction * 10 + (units[i++] - u'0');
    const qsizetype decimals = i - point - 1;
    if (i != size || decimals == 0 || decimals > kMaxSideDigits)
        return std::nullopt;
    // Brings fractions to one scale, so they compare as numbers: 1.5 becomes 5 * 10^16 and 1.25
    // becomes 25 * 10^15, while 1.5 and 1.50 come out equal.
    for (qsizetype k = decimals; k < kMaxSideDigits; ++k)
        value.fraction *= 10;
    return value;
}

bool QuantPlainBarCheck::isPlainId(QStringView text)
{
    if (text.isEmpty() || text.size() > 128 || !isIdStart(text.front().unicode()))
        return false;
    for (const QChar c : text.sliced(1)) {
        const char16_t u = c.unicode();
        if (!isIdStart(u) && u != u'.' && u != u'_' && u != u':' && u != u'/' && u != u'-')
            return false;
    }
    return true;
}

// is_closed and is_warmup are not among the arguments, so the answer does not speak for them.
std::optional<QuantPlainBarCheck::Instants> QuantPlainBarCheck::check(QStringView instrumentId, QStringView timeframe,
                                                                      QStringView openTime, QStringView closeTime,
                                                                      QStringView open, QStringView high,
                                                                      QStringView low, QStringView close,
                                                                      QStringView volume)
{
    if (!isPlainId(instrumentId) || !isPlainId(timeframe) || !plainDecimal(volume))
        return std::nullopt;
    const std::optional<qint64> opens = plainInstant(openTime);
    const std::optional<qint64> closes = plainInstant(closeTime);
    if (!opens || !closes || *opens >= *closes)
        return std::nullopt;
    const std::optional<Decimal> highs = plainDecimal(high);
    const std::optional<Decimal> lows = plainDecimal(low);
    if (!highs || !lows)
        return std::nullopt;
    // high and low go through the loop too, which refuses a zero in either and a high below low.
    // Volume is only parsed above, so it may be zero. With high 105, a close of 106 ends here
    // without an answer.
    for (const QStringView text : {open, high, low, close}) {
        const std::optional<Decimal> price = plainDecimal(text);
        if (!price || *price == Decimal{} || *highs < *price || *lows > *price)
            return std::nullopt;
    }
    return Instants{*opens, *closes};
}

} // namespace tavrin
