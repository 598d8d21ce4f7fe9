/*
 * Turns JSON values and texts of uncertain form into whole numbers, flags, decoded JSON and local
 * times. A value of the wrong kind gives none, so a caller can try its next key. An epoch count
 * beyond the range of a time throws FormatException instead, and so does a value that should have
 * been a list. Number texts pass one shape check before Qt parses them, and both epoch readers end
 * in the same range check.
 */
#include "app/dataSdk/models/lenient/lenient_json.h"

#include "app/utils/decimal/decimal.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/model/model_field.h"

#include <QLatin1StringView>

namespace tavrin {

namespace {

// The instants a time can hold, as for the strict readers.
constexpr qint64 kMaxEpochMs = 8'640'000'000'000'000;

// An optional sign and ASCII digits, at least one.
bool isWholeNumberText(QStringView text)
{
    // A sign alone fails like an empty text: for "+" pos starts at 1, which is already the size.
    qsizetype pos = (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) ? 1 : 0;
    if (pos == text.size())
        return false;
    for (; pos < text.size(); ++pos) {
        if (text[pos] < u'0' || text[pos] > u'9')
            return false;
    }
    return true;
}

std::optional<qint64> wholeNumberText(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (!isWholeNumberText(trimmed))
        return std::nullopt;
    bool ok = false;
    const qint64 number = trimmed.toLongLong(&ok); // ok is false beyond 64 bits
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

} // namespace

std::optional<qint64> LenientJson::wholeNumber(const JsonValue &value)
{
    if (value.isString())
        return wholeNumberText(value.asString());
    if (!value.isNumber())
        return std::nullopt;
    const JsonNumber &number = value.asNumber();
    // Integers skip Decimal; a number such as -2.9 goes through it and gives -2.
    if (number.isInteger())
        return number.toInt64();
    try {
        return Decimal::fromJsonNumber(number).truncatedToInt64();
    } catch (const FormatException &) {
        return std::nullopt; // an exponent too large to expand
    }
}

std::optional<qint64> LenientJson::wholeNumberAt(const ModelReader &reader, QStringView key)
{
    const std::optional<JsonValue> value = reader.any(key);
    return value ? wholeNumber(*value) : std::nullopt;
}

std::optional<bool> LenientJson::flag(const JsonValue &value, FlagWords words)
{
    if (value.isBool())
        return value.asBool();
    if (value.isNumber()) {
        // Zero in any notation (0, 0.0, -0e5) is false.
        try {
            return !Decimal::fromJsonNumber(value.asNumber()).isZero();
        } catch (const FormatException &) {
            return true; // a huge exponent: not zero
        }
    }
    if (!value.isString())
        return std::nullopt;
    // With both words set " Yes " is true; without trim the spaces stay and it gives none.
    QString text = value.asString().toLower();
    if (words.trim)
        text = text.trimmed();
    if (text == QLatin1StringView("true") || text == QLatin1StringView("1")
        || (words.yesNo && text == QLatin1StringView("yes")))
        return true;
    if (text == QLatin1StringView("false") || text == QLatin1StringView("0")
        || (words.yesNo && text == QLatin1StringView("no")))
        return false;
    return std::nullopt;
}

std::optional<JsonValue> LenientJson::decode(QStringView text)
{
    try {
        return Json::parse(text);
    } catch (const FormatException &) {
        return std::nullopt;
    }
}

QDateTime LenientJson::fromEpochMs(qint64 ms)
{
    // Testing both bounds avoids negating ms, which would overflow for the smallest qint64. The
    // bounds themselves are accepted.
    if (ms > kMaxEpochMs || ms < -kMaxEpochMs)
        throw FormatException(QStringLiteral("epoch count out of range: %1").arg(ms));
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
}

std::optional<QDateTime> LenientJson::fromEpochText(QStringView text)
{
    // The text is not trimmed here, so surrounding white space gives none, unlike in wholeNumber.
    if (!isWholeNumberText(text))
        return std::nullopt;
    bool ok = false;
    const qint64 count = text.toLongLong(&ok);
    // The shape is already checked, so a failure here means more than 64 bits.
    if (!ok)
        throw FormatException(QStringLiteral("epoch count out of range: %1").arg(text));
    // "1700000000" has 10 characters and becomes 1700000000000 ms; "1700000000000" has 13 and is
    // used unchanged. A sign counts as a character.
    if (text.size() > 10)
        return fromEpochMs(count);
    return fromEpochMs(count * 1000); // at most 10 characters: cannot overflow
}

std::optional<QDateTime> LenientJson::fromIsoText(QStringView text)
{
    const QDateTime parsed = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toLocalTime();
}

void LenientJson::throwNotAList(QStringView key, const JsonValue &value)
{
    // The lookup holds the address of the caller's value, so it must be used up before this call
    // ends.
    const FieldLookup field{.key = key, .expected = u"list", .value = &value, .present = true};
    throwFieldTypeError(field);
}

} // namespace tavrin
