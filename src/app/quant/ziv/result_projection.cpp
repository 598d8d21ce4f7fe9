/*
 * Turns the JSON values of a result report into numbers, rows and display texts. Input that cannot
 * be read is answered with an empty optional, a dash, an empty object or the text itself, so
 * callers need no checks beforehand. Numbers and times try a quick reading of the raw characters
 * first and fall back to a general one over resultText; the two must agree wherever both apply.
 * Money and times are worked out on digits and integers, which keeps binary rounding out of them.
 */
#include "app/quant/ziv/result_projection.h"

#include "app/quant/ziv/ziv_json.h"

#include <QLocale>
#include <QRegularExpression>

#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

// Shown by the percent, money and time readers for a value they cannot read.
const QString kDash = u"—"_s;

// Adds one to a text of decimal digits.
QString incremented(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    // Reached when every digit was a nine and is now zero: 199 becomes 200 above, but 999 becomes
    // 000 and then 1000.
    return u'1' + digits;
}

// Takes bare digits; a sign would be counted as one. A comma goes before a digit when a multiple
// of three digits is left: in 1234567 that is at index 1 and 4, giving 1,234,567.
QString grouped(const QString &digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

// Integer division in C++ rounds toward zero; this one rounds down, so -1 over 86400 gives -1 and
// the remainder taken from it is not negative.
qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The civil date of a day count from 1970-01-01.
void civilFromDays(qint64 z, qint64 &year, int &month, int &day)
{
    // Moves the origin to 1 March of year 0. With years starting in March the leap day comes last,
    // so it shifts no month. Day 0 becomes 719468: era 4, day 135080 of the era, year 369 of it,
    // day 306 of that year.
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    // Takes the leap days out before dividing by 365, so the last day of a leap year does not
    // spill into the next.
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. Day 306 gives month 10, which is January, and day 1.
    const qint64 mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March year before, hence the one added: 369 + 1600 + 1 is
    // 1970.
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

// The common text form behind the general readings. An integer keeps its own digits, so a large
// one loses nothing through a double; other numbers get the shortest text that reads back as the
// same double. Arrays and objects become compact JSON.
QString resultText(const JsonValue &value)
{
    switch (value.type()) {
    case JsonValue::Type::Null:
        return u"null"_s;
    case JsonValue::Type::Bool:
        return value.asBool() ? u"true"_s : u"false"_s;
    case JsonValue::Type::Number: {
        const JsonNumber &number = value.asNumber();
        if (number.isInteger())
            return number.text();
        return QString::number(number.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    case JsonValue::Type::String:
        return value.asString();
    default:
        return QString::fromUtf8(Json::compact(value));
    }
}

namespace {

// Whole-text scanners for the three number forms these readers accept,
// ASCII digits only: views of long result lists read them per cell, where a
// regular expression match costs more than the rest of the row.
qsizetype digitsFrom(QStringView text, qsizetype at)
{
    qsizetype end = at;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
        ++end;
    return end - at;
}

// -?d+.d+
bool isDecimalForm(QStringView text)
{
    qsizetype at = text.startsWith(u'-') ? 1 : 0;
    const qsizetype whole = digitsFrom(text, at);
    if (whole == 0 || at + whole >= text.size() || text[at + whole] != u'.')
        return false;
    at += whole + 1;
    const qsizetype fraction = digitsFrom(text, at);
    return fraction > 0 && at + fraction == text.size();
}

// [+-]?(d+.?d*|.d+)([eE][+-]?d+)?
bool isNumberLiteral(QStringView text)
{
    qsizetype at = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    const qsizetype whole = digitsFrom(text, at);
    at += whole;
    qsizetype fraction = 0;
    if (at < text.size() && text[at] == u'.') {
        fraction = digitsFrom(text, at + 1);
        at += 1 + fraction;
    }
    // One side of the point may be empty but not both: 5. and .5 pass, a lone point does not.
    if (whole == 0 && fraction == 0)
        return false;
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        ++at;
        if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
            ++at;
        const qsizetype exponent = digitsFrom(text, at);
        // An exponent mark without digits, as in 1e or 1e+, spoils the whole text.
        if (exponent == 0)
            return false;
        at += exponent;
    }
    return at == text.size();
}

} // namespace

std::optional<double> resultNumber(const JsonValue &value)
{
    // Most numbers are plain decimal texts read from a report: read from
    // their bytes or units, without making a text of each (a report holds
    // millions). Anything else, or anything the reader stops in, takes the
    // long way.
    const auto plain = [](const char *begin, const char *end) -> std::optional<double> {
        // from_chars also reads words such as inf and nan, so the first character, or the one
        // after a minus, must be a digit or a point.
        const auto startsPlain = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
        if (begin == end || !(startsPlain(*begin) || (*begin == '-' && end - begin > 1 && startsPlain(begin[1]))))
            return std::nullopt;
        double number = 0;
        const auto [stop, error] = std::from_chars(begin, end, number);
        // A number followed by anything else is refused here, not cut short: 12abc stops at the a.
        if (error != std::errc() || stop != end || !std::isfinite(number))
            return std::nullopt;
        return number;
    };
    if (const std::optional<QByteArrayView> bytes = value.textBytes()) {
        if (const std::optional<double> number = plain(bytes->data(), bytes->data() + bytes->size()))
            return number;
    } else if (value.isString() && value.asString().size() < 64) {
        const QString &units = value.asString();
        char ascii[64];
        bool narrow = true;
        for (qsizetype i = 0; narrow && i < units.size(); ++i) {
            narrow = units.at(i).unicode() < 128;
            ascii[i] = char(units.at(i).unicode());
        }
        if (narrow) {
            if (const std::optional<double> number = plain(ascii, ascii + units.size()))
                return number;
        }
    }
    // The general reading adds what the quick one refuses: surrounding white space, a leading plus
    // and numbers beyond the range of a double.
    const QString text = resultText(value).trimmed();
    if (!isNumberLiteral(text))
        return std::nullopt;
    // The literal is ASCII: read it without the locale machinery, which a
    // ranking of many trials would otherwise pay for on every metric.
    QVarLengthArray<char, 64> ascii;
    for (const QChar c : text) {
        // from_chars takes no leading plus, so that one is dropped; a plus in an exponent comes
        // later and is kept, as in +1e+5.
        if (c != u'+' || !ascii.isEmpty())
            ascii.append(char(c.unicode()));
    }
    double number = 0;
    const auto [end, error] = std::from_chars(ascii.begin(), ascii.end(), number);
    if (error == std::errc::result_out_of_range)
        number = text.toDouble();
    else if (error != std::errc() || end != ascii.end())
        return std::nullopt;
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

JsonObject resultMap(const JsonValue &value)
{
    return value.isObject() ? value.asObject() : JsonObject();
}

const JsonValue &resultMember(const JsonObject &object, QStringView key)
{
    // A missing key yields a shared static null, so a reference can be returned either way. A
    // found member lives in the object and must not be used after it.
    static const JsonValue none;
    const JsonValue *found = object.find(key);
    return found ? *found : none;
}

const JsonValue &resultMember(const JsonValue &object, QStringView key)
{
    static const JsonObject empty;
    return resultMember(object.isObject() ? object.asObject() : empty, key);
}

// The room is extra capacity only, so that members added later need not move the copied ones.
JsonObject resultCopyWithRoom(const JsonObject &object, qsizetype room)
{
    JsonObject copy;
    copy.reserve(object.size() + room);
    // The keys of one object are distinct already.
    for (const JsonMember &member : object)
        copy.append(member.key, member.value);
    return copy;
}

JsonArray resultRows(const JsonValue &value)
{
    if (!value.isArray())
        return {};
    JsonArray rows;
    rows.reserve(value.asArray().size());
    for (const JsonValue &element : value.asArray())
        rows.append(resultMap(element));
    return rows;
}

QString resultDecimalText(const QString &text)
{
    // Without a fraction the text is left alone, or 100 would lose its zeros. With one, 1.500
    // becomes 1.5 and 2.000 becomes 2. by way of the loop, then 2.
    if (!isDecimalForm(text))
        return text;
    QString out = text;
    while (out.endsWith(u'0'))
        out.chop(1);
    if (out.endsWith(u'.'))
        out.chop(1);
    return out;
}

QString resultPercent(const JsonValue &value)
{
    const std::optional<double> number = resultNumber(value);
    if (!number)
        return kDash;
    // The factor is applied before rounding to two places: 0.1234 gives 12.34%.
    return QString::number(*number * 100, 'f', 2) + u'%';
}

// Rounds on the digits, half away from zero: 1.005 gives 1.01, which a double could miss. White
// space, a plus sign or an exponent gives the dash.
QString resultMoneyText(const JsonValue &value)
{
    // -?d+(.d+)?
    const QString text = resultText(value);
    const bool negative = text.startsWith(u'-');
    const qsizetype wholeAt = negative ? 1 : 0;
    const qsizetype whole = digitsFrom(text, wholeAt);
    if (whole == 0)
        return kDash;
    qsizetype end = wholeAt + whole;
    QString fraction;
    if (end < text.size()) {
        const qsizetype digits = text[end] == u'.' ? digitsFrom(text, end + 1) : 0;
        if (digits == 0 || end + 1 + digits != text.size())
            return kDash;
        fraction = text.mid(end + 1);
    }
    // Two digits are kept and the third decides the rounding, so three must be there: .5 is read
    // as 500.
    while (fraction.size() < 3)
        fraction += u'0';
    // Whole part and cents form one digit string, so a carry runs through both: 999.995 is 99999,
    // then 100000, shown as 1,000.00.
    QString cents = text.mid(wholeAt, whole) + fraction.left(2);
    if (fraction[2] >= u'5')
        cents = incremented(cents);
    qsizetype start = 0;
    while (start < cents.size() - 1 && cents[start] == u'0')
        ++start;
    cents = cents.mid(start);
    // At least one digit must remain before the point: 0.05 has shrunk to 5 and is filled up to
    // 005.
    while (cents.size() < 3)
        cents.prepend(u'0');
    // A negative amount that rounds to nothing loses its sign: -0.004 is shown as 0.00.
    const bool zero = cents.count(u'0') == cents.size();
    const QString sign = negative && !zero ? u"-"_s : QString();
    return sign + grouped(cents.left(cents.size() - 2)) + u'.' + cents.right(2);
}

namespace {

// resultTime of the plain form the engine writes: a positive integer of
// nanoseconds without sign, spaces or leading zeros, within the years up to
// 9999. Nothing for any other value, which the general reading takes.
std::optional<QString> plainResultTime(const JsonValue &value)
{
    qint64 nanos = 0;
    const auto digitsOf = [&nanos](QByteArrayView text) {
        if (text.isEmpty() || text.size() > 19 || text[0] == '0')
            return false;
        quint64 read = 0;
        for (const char c : text) {
            if (c < '0' || c > '9')
                return false;
            read = read * 10 + quint64(c - '0');
        }
        // Nineteen digits stay below 2^64; the instant must fit 63 bits.
        if (read > quint64(std::numeric_limits<qint64>::max()))
            return false;
        nanos = qint64(read);
        return true;
    };
    if (const std::optional<QByteArrayView> bytes = value.textBytes()) {
        if (!digitsOf(*bytes))
            return std::nullopt;
    } else if (value.isString()) {
        QVarLengthArray<char, 24> ascii;
        const QString &text = value.asString();
        if (text.size() > 19)
            return std::nullopt;
        // A unit beyond ASCII becomes a letter, which digitsOf refuses; a plain cast could turn it
        // into a digit.
        for (const QChar c : text)
            ascii.append(c.unicode() < 128 ? char(c.unicode()) : 'x');
        if (!digitsOf(QByteArrayView(ascii.data(), ascii.size())))
            return std::nullopt;
    } else if (value.isNumber() && value.asNumber().isInteger()) {
        const std::optional<qint64> integer = value.asNumber().toInt64();
        if (!integer || *integer <= 0)
            return std::nullopt;
        nanos = *integer;
    } else {
        return std::nullopt;
    }
    // Digits below a microsecond are dropped, not rounded. The value is positive, so plain
    // division already rounds down. For 1700000000123456789 this leaves 1700000000 seconds and
    // 123456 microseconds: 2023-11-14 22:13:20.123456Z.
    const qint64 microseconds = nanos / 1000;
    const qint64 seconds = microseconds / 1000000;
    const qint64 fractionMicros = microseconds - seconds * 1000000;
    const qint64 days = seconds / 86400;
    const qint64 daySeconds = seconds - days * 86400;
    qint64 year;
    int month, day;
    civilFromDays(days, year, month, day);
    if (year > 9999)
        return std::nullopt;
    char16_t out[30];
    int at = 0;
    const auto put = [&](qint64 number, int width) {
        // Digits come out lowest first, so each field is filled from its right end, with zeros on
        // the left.
        for (int i = width - 1; i >= 0; --i) {
            out[at + i] = char16_t(u'0' + number % 10);
            number /= 10;
        }
        at += width;
    };
    put(year, 4);
    out[at++] = u'-';
    put(month, 2);
    out[at++] = u'-';
    put(day, 2);
    out[at++] = u' ';
    put(daySeconds / 3600, 2);
    out[at++] = u':';
    put(daySeconds / 60 % 60, 2);
    out[at++] = u':';
    put(daySeconds % 60, 2);
    // The longest form, with six fraction digits and the Z, takes 27 units of the buffer.
    if (fractionMicros == 0) {
        out[at++] = u' ';
        out[at++] = u'U';
        out[at++] = u'T';
        out[at++] = u'C';
    } else {
        out[at++] = u'.';
        put(fractionMicros / 1000, 3);
        if (fractionMicros % 1000 != 0)
            put(fractionMicros % 1000, 3);
        out[at++] = u'Z';
    }
    return QString::fromUtf16(out, at);
}

} // namespace

// The general reading also takes white space, a leading plus, leading zeros and instants beyond 63
// bits. Zero, negative and non-integer values give the dash. Its text must match the quick form
// for any instant both can read.
QString resultTime(const JsonValue &value)
{
    if (std::optional<QString> plain = plainResultTime(value))
        return std::move(*plain);
    static const QRegularExpression integer(u"^[+-]?\\d+$"_s);
    const QString own = resultText(value);
    const QString text = own.trimmed();
    if (!integer.match(text).hasMatch())
        return kDash;
    const bool negative = text.startsWith(u'-');
    QString digits = text.mid(text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0);
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (negative || digits == u"0")
        return kDash;
    // At most 8.64e15 ms: 8.64e21 ns, 22 digits.
    const QString beyond = own + u" ns"_s;
    // Tested before the sum below, which cannot overflow with 22 digits in 128 bits.
    if (digits.size() > 22)
        return beyond;
    __extension__ typedef __int128 Wide;
    Wide nanoseconds = 0;
    for (const QChar c : digits)
        nanoseconds = nanoseconds * 10 + (c.unicode() - u'0');
    const Wide micros = nanoseconds / 1000;
    if (micros / 1000 > Wide(8640000000000000))
        return beyond;
    // Fits: the test above leaves at most about 8.64e18, and 63 bits hold 9.22e18.
    const qint64 microseconds = qint64(micros);
    const qint64 seconds = floorDiv(microseconds, 1000000);
    const qint64 fractionMicros = microseconds - seconds * 1000000;
    const qint64 days = floorDiv(seconds, 86400);
    const qint64 daySeconds = seconds - days * 86400;
    qint64 year;
    int month, day;
    civilFromDays(days, year, month, day);
    // Years past 9999 get a plus and six digits, so 10000 is written +010000.
    const QString yearText = year <= 9999 ? QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'))
                                          : u'+' + QStringLiteral("%1").arg(year, 6, 10, QLatin1Char('0'));
    QString out = yearText + u'-' + twoDigits(month) + u'-' + twoDigits(day) + u'T' + twoDigits(daySeconds / 3600)
                  + u':' + twoDigits(daySeconds / 60 % 60) + u':' + twoDigits(daySeconds % 60) + u'.';
    out += QStringLiteral("%1").arg(fractionMicros / 1000, 3, 10, QLatin1Char('0'));
    if (fractionMicros % 1000 != 0)
        out += QStringLiteral("%1").arg(fractionMicros % 1000, 3, 10, QLatin1Char('0'));
    out += u'Z';
    out.replace(out.indexOf(u'T'), 1, u" "_s);
    // Matches a fraction of exactly three zeros; .000005Z keeps its digits, since the Z does not
    // follow the third zero.
    const qsizetype whole = out.indexOf(u".000Z");
    if (whole >= 0)
        out.replace(whole, 5, u" UTC"_s);
    return out;
}

QString zivHistorySummary(const JsonObject &input)
{
    // The stream may be nested twice: under training, and there in a list from which the one whose
    // id equals main is picked. Without a match the value is null and the text for data not yet
    // frozen is returned.
    JsonValue chosen = input.value(u"training").isObject() ? input.value(u"training") : JsonValue(input);
    if (chosen.asObject().value(u"streams").isArray()) {
        const JsonValue main = chosen.asObject().value(u"main");
        JsonValue found;
        for (const JsonValue &stream : chosen.asObject().value(u"streams").asArray()) {
            if (stream.isObject() && stream.asObject().value(u"id") == main) {
                found = stream;
                break;
            }
        }
        chosen = found;
    }
    if (!chosen.isObject() || !chosen.asObject().value(u"csv").isString())
        return u"本次行情尚未冻结"_s;
    const JsonObject &stream = chosen.asObject();
    JsonValue spec = stream.value(u"history_spec");
    // The specification may arrive as JSON text. Text that does not parse counts as no
    // specification, so the summary is still made.
    if (spec.isString()) {
        try {
            spec = zivJson(spec.asString());
        } catch (const std::exception &) {
            spec = JsonValue();
        }
    }
    // The records: the lines holding anything but white space, less the
    // header. Counted in place (a long stream has hundreds of thousands).
    qint64 count = -1;
    const JsonValue csvValue = stream.value(u"csv");
    // The view borrows its characters from csvValue, which must stay in scope for the whole count.
    const QStringView csv = csvValue.asString();
    for (qsizetype start = 0; start < csv.size();) {
        qsizetype end = csv.indexOf(u'\n', start);
        if (end < 0)
            end = csv.size();
        for (qsizetype i = start; i < end; ++i) {
            if (!csv[i].isSpace()) {
                ++count;
                break;
            }
        }
        // Steps over the line break, which also ends the loop when the last line has none. A
        // header, two records and a blank line count from -1 to 2.
        start = end + 1;
    }
    const auto level = [&](const char16_t *key) {
        const JsonValue outer = spec.isObject() ? spec.asObject().value(QStringView(key)) : JsonValue();
        return resultText(outer.isObject() ? outer.asObject().value(u"id") : JsonValue());
    };
    return level(u"instrument") + u" · "_s + level(u"timeframe") + u" · "_s + QString::number(count) + u" 根"_s;
}

} // namespace tavrin
