#include "app/utils/model/model_writer.h"

#include "app/utils/date/local_epoch_cache.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

ModelWriter &ModelWriter::put(QStringView key, JsonValue value)
{
    // The keys of a table are distinct: no need to look for an existing one.
    object_.append(key.toString(), std::move(value));
    return *this;
}

ModelWriter &ModelWriter::agree(QStringView key, const JsonValue &value)
{
    const JsonValue *written = object_.find(key);
    if (!written)
        return put(key, value);
    if (*written != value)
        throw ArgumentError(QStringLiteral("Two values for the key %1 of one record").arg(key));
    return *this;
}

ModelWriter &ModelWriter::text(QStringView key, const std::optional<QString> &value)
{
    return put(key, value ? JsonValue(*value) : JsonValue());
}

ModelWriter &ModelWriter::integer(QStringView key, std::optional<qint64> value)
{
    return put(key, value ? JsonValue(*value) : JsonValue());
}

ModelWriter &ModelWriter::real(QStringView key, std::optional<double> value)
{
    return put(key, value ? JsonValue(JsonNumber::fromDouble(*value)) : JsonValue());
}

ModelWriter &ModelWriter::decimal(QStringView key, const std::optional<Decimal> &value)
{
    return put(key, value ? JsonValue(value->toString()) : JsonValue());
}

ModelWriter &ModelWriter::time(QStringView key, const std::optional<QDateTime> &value)
{
    // QDateTime counts whole milliseconds, so this is the floor of the
    // microseconds divided by 1,000.
    if (!value || !value->isValid())
        return put(key, nullptr);
    return put(key, value->toMSecsSinceEpoch());
}

ModelWriter &ModelWriter::isoTime(QStringView key, const std::optional<QDateTime> &value)
{
    if (!value || !value->isValid())
        return put(key, nullptr);
    return put(key, value->toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")));
}

ModelWriter &ModelWriter::isoTimeOfInstant(QStringView key, std::optional<qint64> epochMs)
{
    if (!epochMs)
        return put(key, nullptr);
    return put(key, LocalEpochCache::shared().localText(*epochMs, u"yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

ModelWriter &ModelWriter::boolean(QStringView key, std::optional<bool> value)
{
    return put(key, value ? JsonValue(*value) : JsonValue());
}

ModelWriter &ModelWriter::textList(QStringView key, const std::optional<QStringList> &value)
{
    if (!value)
        return put(key, nullptr);
    JsonArray array;
    array.reserve(value->size());
    for (const QString &text : *value)
        array.append(text);
    return put(key, std::move(array));
}

ModelWriter &ModelWriter::integerList(QStringView key, const std::optional<QList<qint64>> &value)
{
    if (!value)
        return put(key, nullptr);
    JsonArray array;
    array.reserve(value->size());
    for (qint64 integer : *value)
        array.append(integer);
    return put(key, std::move(array));
}

ModelWriter &ModelWriter::mapList(QStringView key, const std::optional<QList<JsonObject>> &value)
{
    if (!value)
        return put(key, nullptr);
    JsonArray array;
    array.reserve(value->size());
    for (const JsonObject &map : *value)
        array.append(map);
    return put(key, std::move(array));
}

ModelWriter &ModelWriter::map(QStringView key, const std::optional<JsonObject> &value)
{
    return put(key, value ? JsonValue(*value) : JsonValue());
}

ModelWriter &ModelWriter::any(QStringView key, const std::optional<JsonValue> &value)
{
    return put(key, value.value_or(JsonValue()));
}

} // namespace tavrin
