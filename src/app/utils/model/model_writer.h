#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <concepts>
#include <optional>

namespace tavrin {

// Builds the JSON object of one model, one call per row of its table, in
// table order (a model's FieldTable, model_fields.h, makes the calls); the
// object keeps that order. Every call writes its key: a field without a
// value is written as null, never left out (a key marked "not written"
// gets no call; "written as" passes the other key).
//
//   JsonObject toJson() const
//   {
//       ModelWriter w;
//       w.integer(u"id", id).text(u"name", name).decimal(u"price", price);
//       return w.object();
//   }
class ModelWriter {
public:
    ModelWriter &text(QStringView key, const std::optional<QString> &value);
    ModelWriter &integer(QStringView key, std::optional<qint64> value);
    // A non-finite number throws ArgumentError: JSON cannot carry it.
    ModelWriter &real(QStringView key, std::optional<double> value);
    // The plain decimal text as a JSON string ("2.5", "3").
    ModelWriter &decimal(QStringView key, const std::optional<Decimal> &value);
    // Epoch milliseconds of the instant (in UTC) as a JSON number.
    ModelWriter &time(QStringView key, const std::optional<QDateTime> &value);
    // The form of the view models: ISO-8601 local time without a zone, with
    // milliseconds ("2024-01-02T03:04:05.006"). QDateTime holds no
    // microseconds, so there are never more fraction digits.
    ModelWriter &isoTime(QStringView key, const std::optional<QDateTime> &value);
    // The same form of an instant (milliseconds since the epoch, UTC), made
    // local through the process's LocalEpochCache: call it on the UI thread.
    ModelWriter &isoTimeOfInstant(QStringView key, std::optional<qint64> epochMs);
    ModelWriter &boolean(QStringView key, std::optional<bool> value);
    // A nested model: X::toJson().
    template <typename X>
    ModelWriter &model(QStringView key, const X &value);
    template <typename X>
    ModelWriter &model(QStringView key, const std::optional<X> &value);
    // A list of models: an array of X::toJson().
    template <typename X>
    ModelWriter &list(QStringView key, const QList<X> &value);
    template <typename X>
    ModelWriter &list(QStringView key, const std::optional<QList<X>> &value);
    ModelWriter &textList(QStringView key, const std::optional<QStringList> &value);
    ModelWriter &integerList(QStringView key, const std::optional<QList<qint64>> &value);
    ModelWriter &mapList(QStringView key, const std::optional<QList<JsonObject>> &value);
    ModelWriter &map(QStringView key, const std::optional<JsonObject> &value);
    ModelWriter &any(QStringView key, const std::optional<JsonValue> &value);
    // The typed values of the models, written as their wire forms: a
    // price or quantity as its decimal text, an enum field as its number,
    // an id as its text.
    template <typename V>
        requires requires(const V &v) { { v.decimal() } -> std::convertible_to<const Decimal &>; }
    ModelWriter &decimal(QStringView key, const std::optional<V> &value)
    {
        return decimal(key, value ? std::optional<Decimal>(value->decimal()) : std::nullopt);
    }
    template <typename V>
        requires requires(const V &v) { { v.wire() } -> std::convertible_to<qint64>; }
    ModelWriter &integer(QStringView key, const std::optional<V> &value)
    {
        return integer(key, value ? std::optional<qint64>(value->wire()) : std::nullopt);
    }
    template <typename V>
        requires requires(const V &v) { { v.text() } -> std::convertible_to<const QString &>; }
    ModelWriter &text(QStringView key, const std::optional<V> &value)
    {
        return text(key, value ? std::optional<QString>(value->text()) : std::nullopt);
    }
    // A list of ids, as the list of their texts.
    template <typename Id>
        requires requires(const Id &id) { { id.text() } -> std::convertible_to<const QString &>; }
    ModelWriter &textList(QStringView key, const std::optional<QList<Id>> &value)
    {
        if (!value)
            return textList(key, std::optional<QStringList>());
        QStringList texts;
        texts.reserve(value->size());
        for (const Id &id : *value)
            texts.append(id.text());
        return textList(key, std::optional<QStringList>(std::move(texts)));
    }
    // Any other value, written as given.
    ModelWriter &put(QStringView key, JsonValue value);
    // A key that two rows write (an amount's coin and the record's own row
    // for its coin key): the value stays where a row already wrote it and
    // must be the same there, else ArgumentError; a key no row wrote yet
    // is appended.
    ModelWriter &agree(QStringView key, const JsonValue &value);

    const JsonObject &object() const noexcept { return object_; }

private:
    JsonObject object_;
};

template <typename X>
ModelWriter &ModelWriter::model(QStringView key, const X &value)
{
    return put(key, value.toJson());
}

template <typename X>
ModelWriter &ModelWriter::model(QStringView key, const std::optional<X> &value)
{
    return value ? model(key, *value) : put(key, nullptr);
}

template <typename X>
ModelWriter &ModelWriter::list(QStringView key, const QList<X> &value)
{
    JsonArray array;
    array.reserve(value.size());
    for (const X &item : value)
        array.append(item.toJson());
    return put(key, std::move(array));
}

template <typename X>
ModelWriter &ModelWriter::list(QStringView key, const std::optional<QList<X>> &value)
{
    return value ? list(key, *value) : put(key, nullptr);
}

} // namespace tavrin
