#pragma once

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"
#include "app/utils/money/money.h"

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
//   constexpr FieldTable kFooFields{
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
// of models, of texts, of ids, of ints or of maps, a map or any value, and the
// typed values the models hold (an id as its text, an enum code as its
// number, a price as its decimal). Two kinds of row pick another form for
// the same type: instantField (a qint64 read as a time, kept in epoch
// milliseconds) and isoTimeField (a time written as ISO-8601 local text);
// the note readBy(reader) reads a row more leniently than its type's rule.
// One kind of row reads one member from two keys: moneyField, an amount
// whose coin the record names under another key.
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

// The plain type a typed value of the models stands for on the wire: a
// price or a quantity its decimal, an enum code its number, an id its
// text; any other type itself.
template <typename V>
constexpr auto plainTypeOf()
{
    if constexpr (requires(const V &v) { { v.decimal() } -> std::convertible_to<const Decimal &>; })
        return std::type_identity<Decimal>{};
    else if constexpr (requires(const V &v) { { v.wire() } -> std::convertible_to<qint64>; })
        return std::type_identity<qint64>{};
    else if constexpr (requires(const V &v) { { v.text() } -> std::convertible_to<const QString &>; })
        return std::type_identity<QString>{};
    else
        return std::type_identity<V>{};
}
template <typename V>
using PlainOf = typename decltype(plainTypeOf<V>())::type;

// The plain types of the fields, each with its ModelReader call and its
// ModelWriter call at the same place of the lists below. The writers take
// the value as given, so that ModelWriter writes a typed value by its own
// overload.
template <typename... T>
struct PlainTypeList {
    // The place of P in the list, or the list's size when it is not there.
    template <typename P>
    static constexpr std::size_t indexOf()
    {
        std::size_t index = 0;
        ((std::is_same_v<P, T> ? false : (++index, true)) && ...);
        return index;
    }
    static constexpr std::size_t size = sizeof...(T);
};
using PlainTypes = PlainTypeList<QString, bool, qint64, double, Decimal, QDateTime, QStringList, QList<qint64>,
                                 QList<JsonObject>, JsonObject, JsonValue>;
inline constexpr std::tuple kPlainReaders{
    &ModelReader::text, &ModelReader::boolean, &ModelReader::integer, &ModelReader::real,
    &ModelReader::decimal, &ModelReader::time, &ModelReader::textList, &ModelReader::integerList,
    &ModelReader::mapList, &ModelReader::map, &ModelReader::any};
inline constexpr std::tuple kPlainWriters{
    [](ModelWriter &w, QStringView key, const auto &value) { w.text(key, value); },
    [](ModelWriter &w, QStringView key, const auto &value) { w.boolean(key, value); },
    [](ModelWriter &w, QStringView key, const auto &value) { w.integer(key, value); },
    [](ModelWriter &w, QStringView key, const auto &value) { w.real(key, value); },
    [](ModelWriter &w, QStringView key, const auto &value) { w.decimal(key, value); },
    [](ModelWriter &w, QStringView key, const auto &value) { w.time(key, value); },
    [](ModelWriter &w, QStringView key, const auto &value) { w.textList(key, value); },
    [](ModelWriter &w, QStringView key, const auto &value) { w.integerList(key, value); },
    [](ModelWriter &w, QStringView key, const auto &value) { w.mapList(key, value); },
    [](ModelWriter &w, QStringView key, const auto &value) { w.map(key, value); },
    [](ModelWriter &w, QStringView key, const auto &value) { w.any(key, value); },
};

template <typename T>
struct IsList : std::false_type {};
template <typename T>
struct IsList<QList<T>> : std::true_type {
    using Element = T;
};
// A list of ids: read and written as the list of their texts.
template <typename V>
concept IdList = IsList<V>::value && requires(const typename IsList<V>::Element &id) {
    { id.text() } -> std::convertible_to<const QString &>;
};

// The form of a field: how ModelReader reads it and ModelWriter writes it.
enum class Form { Natural, Instant, IsoTime };

// Reads the field of value type V (the member's type without optional).
template <typename V, Form F>
auto readValue(const ModelReader &r, QStringView key, ModelReader::Aliases also)
{
    constexpr std::size_t plain = PlainTypes::indexOf<PlainOf<V>>();
    if constexpr (F == Form::Instant || (F == Form::IsoTime && std::is_same_v<V, qint64>)) {
        static_assert(std::is_same_v<V, qint64>, "an instant is held as qint64 epoch milliseconds");
        return r.instant(key, also);
    } else if constexpr (plain < PlainTypes::size) {
        return (r.*std::get<plain>(kPlainReaders))(key, also);
    } else if constexpr (IdList<V>) {
        return r.template idList<typename IsList<V>::Element>(key, also);
    } else if constexpr (IsList<V>::value) {
        return r.list<typename IsList<V>::Element>(key, also);
    } else {
        static_assert(requires(const V &v) { v.toJson(); }, "no reader for this member type");
        return r.model<V>(key, also);
    }
}

// Writes the field's value (an optional of the member's value type V).
template <typename V, Form F>
void writeValue(ModelWriter &w, QStringView key, const std::optional<V> &value)
{
    constexpr std::size_t plain = PlainTypes::indexOf<PlainOf<V>>();
    if constexpr (F == Form::IsoTime && std::is_same_v<V, qint64>)
        w.isoTimeOfInstant(key, value);
    else if constexpr (F == Form::IsoTime)
        w.isoTime(key, value);
    else if constexpr (F == Form::Instant)
        w.integer(key, value);
    else if constexpr (plain < PlainTypes::size)
        std::get<plain>(kPlainWriters)(w, key, value);
    else if constexpr (IdList<V>)
        w.textList(key, value);
    else if constexpr (IsList<V>::value)
        w.list(key, value);
    else
        w.model(key, value);
}

// No default: a field without a value is left empty.
struct NoDefault {};
// The empty value of the member's type (an empty text or list).
struct EmptyDefault {};
// The value the model's own member initialiser gives: a field without a
// value leaves the member as it was made.
struct InitialDefault {};
// Read by ModelReader by the member's type.
struct NoReader {};

// Puts what a row read into its member, by the row's notes. Shared by
// every row of the same member type, whatever its model.
template <typename Member, typename T, typename Default>
void takeMember(ModelField<T> &&value, bool required, const Default &fallback, Member &target)
{
    using Value = typename OptionalValue<Member>::type;
    if (required) {
        target = Member(std::move(value).required());
    } else if constexpr (std::is_same_v<Default, InitialDefault>) {
        if (std::optional<Value> taken = std::move(value))
            target = Member(std::move(*taken));
    } else if constexpr (std::is_same_v<Default, EmptyDefault>) {
        target = Member(std::move(value).orDefault({}));
    } else if constexpr (!std::is_same_v<Default, NoDefault>) {
        target = Member(std::move(value).orDefault(fallback));
    } else if constexpr (OptionalValue<Member>::optional) {
        std::optional<Value> taken = std::move(value);
        target = std::move(taken);
    } else {
        // A member that cannot hold "nothing" has no other choice.
        target = Member(std::move(value).required());
    }
}

template <typename Member, Form F>
void writeMember(ModelWriter &w, QStringView key, const Member &value)
{
    using Value = typename OptionalValue<Member>::type;
    if constexpr (OptionalValue<Member>::optional)
        writeValue<Value, F>(w, key, value);
    else
        writeValue<Value, F>(w, key, std::optional<Value>(value));
}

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
    // "default as made": the value of the member's initialiser, for a
    // default a constant row cannot hold (a text such as "0").
    constexpr auto orInitial() const { return orDefault(InitialDefault{}); }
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
    // type's rule (it takes the reader, the key and, when it asks for them,
    // the row's aliases, and gives the value, or none); a default still
    // applies to what it gives. The writer writes the value by its type.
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
            auto value = readOwn(r);
            if constexpr (!OptionalValue<decltype(value)>::optional)
                model.*member = Member(std::move(value)); // the reader gives a value always
            else if constexpr (std::is_same_v<Default, InitialDefault>) {
                if (value)
                    model.*member = Member(std::move(*value));
            } else if constexpr (std::is_same_v<Default, EmptyDefault>)
                model.*member = Member(std::move(value).value_or(Value{}));
            else if constexpr (!std::is_same_v<Default, NoDefault>)
                model.*member = Member(std::move(value).value_or(fallback));
            else
                model.*member = std::move(value);
        } else {
            auto value = readValue<Value, F>(r, key, KeyAliases(aliases.data(), aliases.size()));
            if (isIntegerOnly)
                value = std::move(value).integerOnly();
            if (isStringOnly)
                value = std::move(value).stringOnly();
            takeMember(std::move(value), isRequired, fallback, model.*member);
        }
    }

    void write(ModelWriter &w, const Model &model) const
    {
        if (isWritten)
            writeMember<Member, F>(w, writtenKey.isNull() ? key : writtenKey, model.*member);
    }

private:
    // The row's own reading, given the row's aliases when it takes them.
    auto readOwn(const ModelReader &r) const
    {
        if constexpr (std::is_invocable_v<const Reader &, const ModelReader &, QStringView, KeyAliases>)
            return reader(r, key, KeyAliases(aliases.data(), aliases.size()));
        else
            return reader(r, key);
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

// A row of an amount (a Money, or an optional one) whose coin the record
// names under another key. The amount is read as a decimal from its own
// key and written back there as its decimal text; CoinKey reads the coin
// (read(r)) and, once every row of the record is written, puts the
// amount's coin to its key (settle(w, coin)): the key keeps the place and
// the text of the record's own row for it, and an amount in another coin
// than that key says is refused (ModelWriter::agree) rather than written
// as the record's. A record with no row of its own for the key gets it
// appended. The note readBy(reader) reads the amount more leniently (the
// reader takes the model reader and the key and gives the decimal, or none).
template <typename Model, typename Member, typename CoinKey, typename Reader = NoReader>
struct MoneyField {
    static_assert(std::is_same_v<typename OptionalValue<Member>::type, Money>, "a money row holds a Money");

    QStringView key;
    Member Model::*member;
    CoinKey coin;
    Reader reader{};

    template <typename Read>
    constexpr MoneyField<Model, Member, CoinKey, Read> readBy(Read read) const
    {
        return {key, member, coin, read};
    }

    void read(const ModelReader &r, Model &model) const
    {
        if constexpr (!std::is_same_v<Reader, NoReader>) {
            static_assert(OptionalValue<Member>::optional, "a lenient amount may be none");
            std::optional<Decimal> taken = reader(r, key);
            model.*member = taken ? std::optional<Money>(Money(std::move(*taken), coin.read(r))) : std::nullopt;
        } else if constexpr (OptionalValue<Member>::optional) {
            std::optional<Decimal> taken = r.decimal(key);
            model.*member = taken ? std::optional<Money>(Money(std::move(*taken), coin.read(r))) : std::nullopt;
        } else {
            model.*member = Money(r.decimal(key).required(), coin.read(r));
        }
    }

    void write(ModelWriter &w, const Model &model) const
    {
        const Money *money = held(model);
        w.decimal(key, money ? std::optional<Decimal>(money->amount()) : std::nullopt);
    }

    // After every row is written: the coin key agrees with the amount's coin.
    void settle(ModelWriter &w, const Model &model) const
    {
        if (const Money *money = held(model))
            coin.settle(w, money->coin());
    }

private:
    const Money *held(const Model &model) const
    {
        if constexpr (OptionalValue<Member>::optional)
            return (model.*member) ? &*(model.*member) : nullptr;
        else
            return &(model.*member);
    }
};

} // namespace model_fields

// A row of an amount with its coin from another key of the record (see
// MoneyField): moneyField(u"fee", &Order::fee, CoinCodeKey{u"coinType"}).
template <typename Model, typename Member, typename CoinKey>
constexpr model_fields::MoneyField<Model, Member, CoinKey> moneyField(QStringView key, Member Model::*member,
                                                                     CoinKey coin)
{
    return {key, member, coin};
}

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
// models; read as any time. The member is a QDateTime, or a qint64 instant
// (epoch milliseconds, UTC) made local only when it is written.
template <typename Model, typename Member>
constexpr auto isoTimeField(QStringView key, Member Model::*member)
{
    return model_fields::Field<Model, Member, 0, model_fields::NoDefault, model_fields::Form::IsoTime>{key, member};
}

// A reading for readBy: the row's instant, or the current time when the
// record has none (ModelReader::instantOrNow).
inline qint64 readInstantOrNow(const ModelReader &reader, QStringView key) { return reader.instantOrNow(key); }

namespace model_fields {

// One row of a table, at its place.
template <std::size_t I, typename Row>
struct TableSlot {
    Row row;
};

template <typename Places, typename... Rows>
struct TableRows;
template <std::size_t... I, typename... Rows>
struct TableRows<std::index_sequence<I...>, Rows...> : TableSlot<I, Rows>... {
    constexpr explicit TableRows(Rows... rows) : TableSlot<I, Rows>{rows}... {}

    template <typename Model>
    void readInto(const ModelReader &r, Model &model) const
    {
        (static_cast<const TableSlot<I, Rows> &>(*this).row.read(r, model), ...);
    }
    template <typename Model>
    void writeFrom(ModelWriter &w, const Model &model) const
    {
        (static_cast<const TableSlot<I, Rows> &>(*this).row.write(w, model), ...);
        (settleRow(static_cast<const TableSlot<I, Rows> &>(*this).row, w, model), ...);
    }

private:
    // A row that checks what other rows wrote (a money row's coin) does it
    // once the whole record is written; other rows have nothing to check.
    template <typename Row, typename Model>
    static void settleRow(const Row &row, ModelWriter &w, const Model &model)
    {
        if constexpr (requires { row.settle(w, model); })
            row.settle(w, model);
    }
};

} // namespace model_fields

// A model's table: its rows in order, each of a type of its own. A plain
// struct of the rows rather than a std::tuple, which costs the compiler
// far more per row.
template <typename... Rows>
struct FieldTable : model_fields::TableRows<std::index_sequence_for<Rows...>, Rows...> {
    constexpr FieldTable(Rows... rows)
        : model_fields::TableRows<std::index_sequence_for<Rows...>, Rows...>(rows...)
    {
    }
};
template <typename... Rows>
FieldTable(Rows...) -> FieldTable<Rows...>;

// Reads a model from json by its table, row by row in table order.
template <typename Model, typename... Rows>
Model readFields(const FieldTable<Rows...> &rows, const JsonObject &json, NowSource now = {})
{
    ModelReader r(json, std::move(now));
    Model model{};
    rows.readInto(r, model);
    return model;
}

// Writes a model by its table, in table order.
template <typename Model, typename... Rows>
JsonObject writeFields(const FieldTable<Rows...> &rows, const Model &model)
{
    ModelWriter w;
    rows.writeFrom(w, model);
    return w.object();
}

} // namespace tavrin
