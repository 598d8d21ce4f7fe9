#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"
#include "app/utils/model/model_field.h"
#include "app/utils/model/utc_str_to_local.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <initializer_list>

namespace tavrin {

// The other keys a field is read under, tried in order when the main key
// has no value: a braced list at a call ({u"nickName"}), or the alias array
// of a model's field table. It refers to the keys: use it within the call.
class KeyAliases {
public:
    constexpr KeyAliases() noexcept = default;
    // The list lives to the end of the call that names it, as long as the
    // look-up that uses it.
    constexpr KeyAliases(std::initializer_list<QStringView> keys) noexcept
    {
        data_ = keys.begin();
        size_ = keys.size();
    }
    constexpr KeyAliases(const QStringView *keys, std::size_t size) noexcept : data_(keys), size_(size) {}

    constexpr const QStringView *begin() const noexcept { return data_; }
    constexpr const QStringView *end() const noexcept { return data_ + size_; }

private:
    const QStringView *data_ = nullptr;
    std::size_t size_ = 0;
};

// Reads the fields of one model from a JSON object, one call per row of the
// model's table, in table order. A model names its rows once in a
// FieldTable (model_fields.h), which makes these calls; a model calls the
// reader itself only for a reading no row can say. The calls:
//
//   static Foo fromJson(const JsonObject &json)
//   {
//       ModelReader r(json);
//       return Foo{
//           .id = r.integer(u"id").required(),
//           .name = r.text(u"name", {u"nickName"}),
//           .price = r.decimal(u"price"),
//           .items = r.list<FooItem>(u"items"),
//       };
//   }
//
// Each call looks up the key, then its aliases in order, and takes the first
// value that is present and not null; an absent key and null both give no
// value. A model's rows usually follow the wire's key order, so each look-up
// starts after the member found last and wraps around (keys of an object
// are distinct, so where it starts changes nothing but the cost). Lookups are exact and case-sensitive; keys nobody asks for are
// ignored, and so is a key marked "not read" (make no call). A value of the
// wrong JSON type, or a decimal that does not parse, throws FormatException
// naming the key, which aborts the whole read: no partial model escapes.
class ModelReader {
public:
    using Aliases = KeyAliases;

    explicit ModelReader(JsonObject json, NowSource now = {});

    // text: a string unchanged, a number as its text, a boolean as
    // "true"/"false" (see jsonTextForm).
    ModelField<QString> text(QStringView key, Aliases also = {}) const;
    // int: a JSON number truncated toward zero (3.9 gives 3, -3.9 gives -3);
    // a number beyond 64 bits and every other type are type errors.
    ModelField<qint64> integer(QStringView key, Aliases also = {}) const;
    // real: a JSON number as the nearest double.
    ModelField<double> real(QStringView key, Aliases also = {}) const;
    // decimal: the value's text form parsed exactly (Decimal::parse).
    ModelField<Decimal> decimal(QStringView key, Aliases also = {}) const;
    // time: the value's text form read as an epoch count (utcStrToLocal),
    // in local time; never a failure, unreadable text gives the current time.
    ModelField<QDateTime> time(QStringView key, Aliases also = {}) const;
    // instant: the value's text form read as an epoch count, as time()
    // reads it, kept in milliseconds since the epoch (UTC) with no local
    // conversion; never a failure, unreadable text gives the current time.
    ModelField<qint64> instant(QStringView key, Aliases also = {}) const;
    // instant, or the current time (the reader's now source, else the
    // system clock) when the field has no value: for a time that a record
    // without one means "now".
    qint64 instantOrNow(QStringView key, Aliases also = {}) const;
    // bool: a JSON boolean.
    ModelField<bool> boolean(QStringView key, Aliases also = {}) const;
    // X: a JSON object read by X::fromJson.
    template <typename X>
    ModelField<X> model(QStringView key, Aliases also = {}) const;
    // list of X: a JSON array of objects, each read by X::fromJson.
    template <typename X>
    ModelField<QList<X>> list(QStringView key, Aliases also = {}) const;
    // list of text: a JSON array, each element's text form (null gives "null").
    ModelField<QStringList> textList(QStringView key, Aliases also = {}) const;
    // list of ids: a list of text, each element an Id of its text.
    template <typename Id>
    ModelField<QList<Id>> idList(QStringView key, Aliases also = {}) const;
    // list of int: a JSON array of 64-bit JSON integers.
    ModelField<QList<qint64>> integerList(QStringView key, Aliases also = {}) const;
    // list of map: a JSON array of objects, held unchanged.
    ModelField<QList<JsonObject>> mapList(QStringView key, Aliases also = {}) const;
    // map: a JSON object, held unchanged.
    ModelField<JsonObject> map(QStringView key, Aliases also = {}) const;
    // any: the value as it came.
    ModelField<JsonValue> any(QStringView key, Aliases also = {}) const;

    const JsonObject &json() const noexcept { return json_; }

private:
    FieldLookup lookup(QStringView key, Aliases also, QStringView expected) const;
    const JsonValue *find(QStringView key) const;

    JsonObject json_;
    NowSource now_;
    // Where the next look-up starts: after the member found last.
    mutable qsizetype next_ = 0;
};

// A list of text's reading (ModelReader::textList): a JSON array, each
// element's text form.
QStringList readTextList(const JsonValue &value, const FieldLookup &field);

template <typename Id>
ModelField<QList<Id>> ModelReader::idList(QStringView key, Aliases also) const
{
    return ModelField<QList<Id>>(lookup(key, also, u"list"), [](const JsonValue &value, const FieldLookup &field) {
        const QStringList texts = readTextList(value, field);
        QList<Id> ids;
        ids.reserve(texts.size());
        for (const QString &text : texts)
            ids.append(Id(text));
        return ids;
    });
}

template <typename X>
ModelField<X> ModelReader::model(QStringView key, Aliases also) const
{
    return ModelField<X>(lookup(key, also, u"object"), [](const JsonValue &value, const FieldLookup &field) -> X {
        if (!value.isObject())
            throwFieldTypeError(field);
        return X::fromJson(value.asObject());
    });
}

template <typename X>
ModelField<QList<X>> ModelReader::list(QStringView key, Aliases also) const
{
    return ModelField<QList<X>>(
        lookup(key, also, u"list of objects"), [](const JsonValue &value, const FieldLookup &field) -> QList<X> {
            if (!value.isArray())
                throwFieldTypeError(field);
            const JsonArray &array = value.asArray();
            QList<X> items;
            items.reserve(array.size());
            for (qsizetype i = 0; i < array.size(); ++i)
                items.append(X::fromJson(objectElement(field, array, i)));
            return items;
        });
}

} // namespace tavrin
