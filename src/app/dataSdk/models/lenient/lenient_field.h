#pragma once

#include "app/dataSdk/models/lenient/lenient_json.h"
#include "app/dataSdk/models/market/lenient_string.h"
#include "app/utils/model/model_fields.h"

#include <QDateTime>

#include <functional>
#include <optional>
#include <type_traits>

namespace tavrin {

namespace lenient_fields {

// A decimal the server wrote as no decimal reads as none.
std::optional<Decimal> decimalOrNothing(const ModelReader &reader, QStringView key);

// The text form of the first of keys, in order, whose value is not null
// and whose text form is not empty, whatever its JSON kind.
std::optional<QString> firstTextOf(const JsonObject &record, KeyAliases keys);
// The same over a row's key and then its aliases.
std::optional<QString> firstText(const ModelReader &reader, QStringView key, KeyAliases also);
// firstText made into the member's own type (a text, or an id of its text).
template <typename Value>
std::optional<Value> firstTextAs(const ModelReader &reader, QStringView key, KeyAliases also)
{
    if (std::optional<QString> text = firstText(reader, key, also))
        return Value(std::move(*text));
    return std::nullopt;
}

// What a reader makes of a time text that is neither an epoch count nor
// ISO-8601 (given it trimmed).
using UnreadableTime = std::function<std::optional<QDateTime>(const QString &text)>;
// Whether the value is of a kind a lenient time is read from: an integer,
// or a text that is not blank.
bool holdsTime(const JsonValue &value);
// A time read leniently: an integer counts milliseconds since the epoch; a
// text, trimmed, is an epoch count by its length, else ISO-8601, else what
// `unreadable` makes of it (none without it); any other kind gives none.
// An epoch count beyond what a time holds is a FormatException.
std::optional<QDateTime> timeOf(const JsonValue &value, const UnreadableTime &unreadable = {});
// The time of the first of keys, in order, whose value holds one (null, a
// blank text and any other kind do not end the search); a text that is no
// time ends it with none.
std::optional<QDateTime> firstTimeOf(const JsonObject &record, KeyAliases keys);

// The lenient reading of a value of type V: a text only when it is a JSON
// string, a whole number in any form, a decimal or nothing, a list without
// its elements that are not objects, a model only when it is an object.
template <typename V>
auto lenientRead(const ModelReader &reader, QStringView key)
{
    if constexpr (std::is_same_v<V, QString>)
        return lenientString(reader, key);
    else if constexpr (std::is_same_v<V, qint64>)
        return LenientJson::wholeNumberAt(reader, key);
    else if constexpr (std::is_same_v<V, Decimal>)
        return decimalOrNothing(reader, key);
    else if constexpr (model_fields::IsList<V>::value)
        return LenientJson::objects<typename model_fields::IsList<V>::Element>(reader, key);
    else
        return LenientJson::modelIfObject<V>(reader, key);
}

// The whole number an id read from one (WholeNumberIdField) stands for.
// Throws ArgumentError for a text that is not the plain decimal form of a
// 64-bit number (an id made from other text cannot be written as one).
qint64 wholeNumberOfId(const QString &text);

// A row of an id the server sends as a whole number, read as lenientField
// reads a whole number (a number or a numeric text; anything else gives
// none): the id of the number's decimal text, written back as the number.
template <typename Model, typename Member>
struct WholeNumberIdField {
    static_assert(model_fields::OptionalValue<Member>::optional, "a lenient id may be none");
    using Id = typename model_fields::OptionalValue<Member>::type;

    QStringView key;
    Member Model::*member;

    void read(const ModelReader &r, Model &model) const
    {
        const std::optional<qint64> number = LenientJson::wholeNumberAt(r, key);
        model.*member = number ? std::optional<Id>(Id(QString::number(*number))) : std::nullopt;
    }

    void write(ModelWriter &w, const Model &model) const
    {
        const Member &id = model.*member;
        w.integer(key, id ? std::optional<qint64>(wholeNumberOfId(id->text())) : std::nullopt);
    }
};

} // namespace lenient_fields

// A row of an id the server sends as a whole number (see
// lenient_fields::WholeNumberIdField).
template <typename Model, typename Member>
constexpr lenient_fields::WholeNumberIdField<Model, Member> wholeNumberIdField(QStringView key, Member Model::*member)
{
    return {key, member};
}

// A row read leniently, for the fields a server sends in whatever form it
// happened to: a value it cannot use gives none (or the row's default),
// never a failure (but for a list that is no array, as for any list).
// Written by its type as any row.
template <typename Model, typename Member>
constexpr auto lenientField(QStringView key, Member Model::*member)
{
    using Value = typename model_fields::OptionalValue<Member>::type;
    return field(key, member).readBy(&lenient_fields::lenientRead<Value>);
}

// A text row searched for a text: its key, then its aliases in order, each
// value taken in its text form (a number, a bool, a list); unlike a plain
// alias, null and an empty text do not end the search. None gives the
// empty text; never a failure.
template <typename Model, typename Member>
constexpr auto firstTextField(QStringView key, Member Model::*member)
{
    return field(key, member).readBy(&lenient_fields::firstTextAs<Member>).orEmpty();
}

// An amount row (moneyField) whose amount reads as none when the server
// wrote it as no decimal.
template <typename Model, typename Member, typename CoinKey>
constexpr auto lenientMoneyField(QStringView key, Member Model::*member, CoinKey coin)
{
    return moneyField(key, member, coin).readBy(&lenient_fields::decimalOrNothing);
}

} // namespace tavrin
