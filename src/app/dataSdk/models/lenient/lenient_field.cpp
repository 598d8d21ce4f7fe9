#include "app/dataSdk/models/lenient/lenient_field.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/model/json_text_form.h"

namespace tavrin::lenient_fields {

std::optional<Decimal> decimalOrNothing(const ModelReader &reader, QStringView key)
{
    try {
        return reader.decimal(key);
    } catch (const FormatException &) {
        return std::nullopt;
    }
}

std::optional<QString> firstTextOf(const JsonObject &record, KeyAliases keys)
{
    for (QStringView key : keys) {
        const JsonValue *value = record.find(key);
        if (!value || value->isNull())
            continue;
        QString text = jsonTextForm(*value);
        if (!text.isEmpty())
            return text;
    }
    return std::nullopt;
}

std::optional<QString> firstText(const ModelReader &reader, QStringView key, KeyAliases also)
{
    if (std::optional<QString> text = firstTextOf(reader.json(), {key}))
        return text;
    return firstTextOf(reader.json(), also);
}

qint64 wholeNumberOfId(const QString &text)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    // The number's own text only: no sign, space or leading zero it was
    // not read with.
    if (!ok || QString::number(number) != text)
        throw ArgumentError(QStringLiteral("The id \"%1\" is no whole number").arg(text));
    return number;
}

bool holdsTime(const JsonValue &value)
{
    return value.isInteger() || (value.isString() && !value.asString().trimmed().isEmpty());
}

std::optional<QDateTime> timeOf(const JsonValue &value, const UnreadableTime &unreadable)
{
    if (value.isInteger()) {
        const std::optional<qint64> ms = value.asNumber().toInt64();
        if (!ms)
            throw FormatException(QStringLiteral("epoch count out of range: %1").arg(value.asNumber().text()));
        return LenientJson::fromEpochMs(*ms);
    }
    if (!holdsTime(value))
        return std::nullopt;
    const QString text = value.asString().trimmed();
    if (std::optional<QDateTime> time = LenientJson::fromEpochText(text))
        return time;
    if (std::optional<QDateTime> time = LenientJson::fromIsoText(text))
        return time;
    return unreadable ? unreadable(text) : std::nullopt;
}

std::optional<QDateTime> firstTimeOf(const JsonObject &record, KeyAliases keys)
{
    for (QStringView key : keys) {
        const JsonValue *value = record.find(key);
        if (value && holdsTime(*value))
            return timeOf(*value);
    }
    return std::nullopt;
}

} // namespace tavrin::lenient_fields
