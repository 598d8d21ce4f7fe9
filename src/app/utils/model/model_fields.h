#pragma once

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace tavrin {

// One table per model names each field once: its key, its member and the
// notes of its row. The same table reads the model (readFields, through
// ModelReader) and writes it (writeFields, through ModelWriter), so the
// reader and the writer cannot drift apart:
//
//   constexpr auto kFooFields = std::tuple{
//       field(u"id", &Foo::id).integerOnly().required(),
//       field(u"name", &Foo::name).alias(u"nickName"),
//       field(u"count", &Foo::count).orDefault(0),
//       instantField(u"openTime", &Foo::openTime),
//       field(u"items", &Foo::items),
//   };
//   Foo Foo::fromJson(const JsonObject &json) { return readFields<Foo>(kFooFields, json); }
//   JsonObject Foo::toJson() const { return writeFields(kFooFields, *this); }
//
// The reader takes the rows in table order and the writer writes them in
// table order. How a value is read and written follows the member's type:
// a text, an int, a real, a decimal, a time, a bool, a nested model, a list
// of models, of texts, of ints or of maps, a map or any value, and the
// typed values the models hold (an id as its text, an enum code as its
// number, a price as its decimal). Two kinds of row pick another form for
// the same type: instantField (a qint64 read as a time, kept in epoch
// milliseconds) and isoTimeField (a time written as ISO-8601 local text);
// the note readBy(reader) reads a row more leniently than its type's rule.
namespace model_fields {

template <typename T>
struct OptionalValue {
    using type = T;
    static constexpr bool optional = false;
};
template <typename T>
struct OptionalValue<std::optional<T>> {
    using type = T;
    static constexpr bool optional = true;
};

template <typename T>
concept NestedModel = requires(const T &value, const JsonObject &json) {
    { value.toJson() } -> std::convertible_to<JsonObject>;
};
template <typename T>
concept DecimalValue = requires(const T &value) {
    { value.decimal() } -> std::convertible_to<const Decimal &>;
};
template <typename T>
concept WireValue = requires(const T &value) {
    { value.wire() } -> std::convertible_to<qint64>;
};
template <typename T>
concept TextValue = requires(const T &value) {
    { value.text() } -> std::convertible_to<const QString &>;
};

template <typename T>
struct IsList : std::false_type {};
template <typename T>
struct IsList<QList<T>> : std::true_type {
    using Element = T;
};

// The form of a field: how ModelReader reads it and ModelWriter writes it.
enum class Form { Natural, Instant, IsoTime };

// Reads the field of value type V (the member's type without optional).
template <typename V, Form F>
auto readValue(const ModelReader &r, QStringView key, ModelReader::Aliases also)
{
    if constexpr (F == Form::Instant) {
        static_assert(std::is_same_v<V, qint64>, "an instant is held as qint64 epoch milliseconds");
        return r.instant(key, also);
    } else if constexpr (std::is_same_v<V, QString> || TextValue<V>)
        return r.text(key, also);
    else if constexpr (std::is_same_v<V, bool>)
        return r.boolean(key, also);
    else if constexpr (std::is_same_v<V, qint64> || WireValue<V>)
        return r.integer(key, also);
    else if constexpr (std::is_same_v<V, double>)
        return r.real(key, also);
    else if constexpr (std::is_same_v<V, Decimal> || DecimalValue<V>)
        return r.decimal(key, also);
    else if constexpr (std::is_same_v<V, QDateTime>)
        return r.time(key, also);
    else if constexpr (std::is_same_v<V, QStringList>)
        return r.textList(key, also);
    else if constexpr (std::is_same_v<V, QList<qint64>>)
        return r.integerList(key, also);
    else if constexpr (std::is_same_v<V, QList<JsonObject>>)
        return r.mapList(key, also);
    else if constexpr (std::is_same_v<V, JsonObject>)
        return r.map(key, also);
    else if constexpr (std::is_same_v<V, JsonValue>)
        return r.any(key, also);
    else if constexpr (IsList<V>::value)
        return r.list<typename IsList<V>::Element>(key, also);
    else {
        static_assert(NestedModel<V>, "no reader for this member type");
        return r.model<V>(key, also);
    }
}

// Writes the field's value (an optional of the member's value type V).
template <typename V, Form F>
void writeValue(ModelWriter &w, QStringView key, const std::optional<V> &value)
{
    if constexpr (F == Form::IsoTime)
        w.isoTime(key, value);
    else if constexpr (F == Form::Instant)
        w.integer(key, value);
    else if constexpr (std::is_same_v<V, QString> || TextValue<V>)
        w.text(key, value);
    else if constexpr (std::is_same_v<V, bool>)
        w.boolean(key, value);
    else if constexpr (std::is_same_v<V, qint64> || WireValue<V>)
        w.integer(key, value);
    else if constexpr (std::is_same_v<V, double>)
        w.real(key, value);
    else if constexpr (std::is_same_v<V, Decimal> || DecimalValue<V>)
        w.decimal(key, value);
    else if constexpr (std::is_same_v<V, QDateTime>)
        w.time(key, value);
    else if constexpr (std::is_same_v<V, QStringList>)
        w.textList(key, value);
    else if constexpr (std::is_same_v<V, QList<qint64>>)
        w.integerList(key, value);
    else if constexpr (std::is_same_v<V, QList<JsonObject>>)
        w.mapList(key, value);
    else if constexpr (std::is_same_v<V, JsonObject>)
        w.map(key, value);
    else if constexpr (std::is_same_v<V, JsonValue>)
        w.any(key, value);
    else if constexpr (IsList<V>::value)
        w.list(key, value);
    else {
        static_assert(NestedModel<V>, "no writer for this member type");
        w.model(key, value);
    }
}

// No default: a field without a value is left empty.
struct NoDefault {};
// The empty value of the member's type (an empty text or list).
struct EmptyDefault {};
// Read by ModelReader by the member's type.
struct NoReader {};

// One row of a model's table. Every note returns a new row, so a table is
// a constant built from literals.
template <typename Model, typename Member, std::size_t AliasCount = 0, typename Default = NoDefault,
          Form F = Form::Natural, typename Reader = NoReader>
struct Field {
    using Value = typename OptionalValue<Member>::type;

    QStringView key;
    Member Model::*member;
    std::array<QStringView, AliasCount> aliases{};
    QStringView writtenKey{}; // empty: the key
    bool isRequired = false;
    bool isIntegerOnly = false;
    bool isStringOnly = false;
    bool isRead = true;
    bool isWritten = true;
    Default fallback{};
    Reader reader{};

    // Keys tried in order when the key has no value.
    template <typename... Keys>
    constexpr auto alias(Keys... keys) const
    {
        static_assert(sizeof...(Keys) > 0, "name at least one other key");
        auto row = retyped<AliasCount + sizeof...(Keys), Default, F, Reader>(fallback, reader);
        const QStringView added[] = {QStringView(keys)...};
        for (std::size_t i = 0; i < sizeof...(Keys); ++i)
            row.aliases[AliasCount + i] = added[i];
        return row;
    }
    // "required": no value is a type error.
    constexpr Field required() const { return with(&Field::isRequired); }
    // "integer only": a value that is not a JSON integer is a type error.
    constexpr Field integerOnly() const { return with(&Field::isIntegerOnly); }
    // "string only": a value that is not a JSON string is a type error.
    constexpr Field stringOnly() const { return with(&Field::isStringOnly); }
    // "default": the value held when the field gives none.
    template <typename D>
    constexpr auto orDefault(D value) const
    {
        return retyped<AliasCount, D, F, Reader>(value, reader);
    }
    // "default empty": the empty value of the member's type.
    constexpr auto orEmpty() const { return orDefault(EmptyDefault{}); }
    // "written as": the writer uses another key than the reader.
    constexpr Field writtenAs(QStringView other) const
    {
        Field row = *this;
        row.writtenKey = other;
        return row;
    }
    // "not written" / "not read": the row is for one direction only.
    constexpr Field notWritten() const
    {
        Field row = *this;
        row.isWritten = false;
        return row;
    }
    constexpr Field notRead() const
    {
        Field row = *this;
        row.isRead = false;
        return row;
    }
    // "read by": a reading of the row's own that is more lenient than the
    // type's rule (it takes the reader and the key and gives the value, or
    // none); a default still applies to what it gives. The writer writes
    // the value by its type.
    template <typename Read>
    constexpr auto readBy(Read read) const
    {
        return retyped<AliasCount, Default, F, Read>(fallback, read);
    }

    void read(const ModelReader &r, Model &model) const
    {
        if (!isRead)
            return;
        if constexpr (!std::is_same_v<Reader, NoReader>) {
            auto value = reader(r, key);
            if constexpr (!OptionalValue<decltype(value)>::optional)
                model.*member = Member(std::move(value)); // the reader gives a value always
            else if constexpr (std::is_same_v<Default, EmptyDefault>)
                model.*member = Member(std::move(value).value_or(Value{}));
            else if constexpr (!std::is_same_v<Default, NoDefault>)
                model.*member = Member(std::move(value).value_or(fallback));
            else
                model.*member = std::move(value);
        } else {
            readByType(r, model);
        }
    }

    void write(ModelWriter &w, const Model &model) const
    {
        if (!isWritten)
            return;
        const QStringView name = writtenKey.isNull() ? key : writtenKey;
        if constexpr (OptionalValue<Member>::optional)
            writeValue<Value, F>(w, name, model.*member);
        else
            writeValue<Value, F>(w, name, std::optional<Value>(model.*member));
    }

private:
    void readByType(const ModelReader &r, Model &model) const
    {
        auto value = readValue<Value, F>(r, key, ModelReader::Aliases(aliases.data(), aliases.size()));
        if (isIntegerOnly)
            value = std::move(value).integerOnly();
        if (isStringOnly)
            value = std::move(value).stringOnly();
        if (isRequired) {
            model.*member = Member(std::move(value).required());
        } else if constexpr (std::is_same_v<Default, EmptyDefault>) {
            model.*member = Member(std::move(value).orDefault({}));
        } else if constexpr (!std::is_same_v<Default, NoDefault>) {
            model.*member = Member(std::move(value).orDefault(fallback));
        } else if constexpr (OptionalValue<Member>::optional) {
            std::optional<Value> taken = std::move(value);
            model.*member = std::move(taken);
        } else {
            // A member that cannot hold "nothing" has no other choice.
            model.*member = Member(std::move(value).required());
        }
    }

    constexpr Field with(bool Field::*note) const
    {
        Field row = *this;
        row.*note = true;
        return row;
    }
    // The row with the same notes in another row type.
    template <std::size_t N, typename D, Form G, typename R>
    constexpr Field<Model, Member, N, D, G, R> retyped(D otherFallback, R otherReader) const
    {
        Field<Model, Member, N, D, G, R> row{
            key, member, {}, writtenKey, isRequired, isIntegerOnly, isStringOnly, isRead, isWritten, otherFallback,
            otherReader};
        for (std::size_t i = 0; i < AliasCount && i < N; ++i)
            row.aliases[i] = aliases[i];
        return row;
    }
};

} // namespace model_fields

// One row of a model's table: the key and the member it fills.
template <typename Model, typename Member>
constexpr model_fields::Field<Model, Member> field(QStringView key, Member Model::*member)
{
    return {key, member};
}

// A row of a time kept as an instant: read as a time into epoch
// milliseconds (qint64), written as that number.
template <typename Model, typename Member>
constexpr auto instantField(QStringView key, Member Model::*member)
{
    return model_fields::Field<Model, Member, 0, model_fields::NoDefault, model_fields::Form::Instant>{key, member};
}

// A row of a time written as ISO-8601 local text, the form of the view
// models; read as any time.
template <typename Model, typename Member>
constexpr auto isoTimeField(QStringView key, Member Model::*member)
{
    return model_fields::Field<Model, Member, 0, model_fields::NoDefault, model_fields::Form::IsoTime>{key, member};
}

// Reads a model from json by its table, row by row in table order.
template <typename Model, typename... Rows>
Model readFields(const std::tuple<Rows...> &rows, const JsonObject &json, NowSource now = {})
{
    ModelReader r(json, std::move(now));
    Model model{};
    std::apply([&](const Rows &...row) { (row.read(r, model), ...); }, rows);
    return model;
}

// Writes a model by its table, in table order.
template <typename Model, typename... Rows>
JsonObject writeFields(const std::tuple<Rows...> &rows, const Model &model)
{
    ModelWriter w;
    std::apply([&](const Rows &...row) { (row.write(w, model), ...); }, rows);
    return w.object();
}

} // namespace tavrin
