/*
 * Brings a JSON value into canonical form by walking it and copying just the parts that differ.
 * changed dispatches on the type and recurses through changedArray and changedObject; an empty
 * result means the value can be kept as it is. Where the walk can't decide, it throws
 * ThroughTheText, and quantCanonicalCopy then drops the partial work and encodes and decodes the
 * whole value instead. The input is never modified, so that second way starts from the same value.
 */
#include "app/quant/adapters/quant_canonical_copy.h"

#include "app/quant/contracts/quant_schema_terms.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/quant/persistence/quant_key_order.h"

#include <optional>

namespace tavrin {

namespace {

// Thrown where only the text round trip can tell what the copy is.
struct ThroughTheText {};

// True for either half of a surrogate pair, so a well-formed character outside the basic plane,
// which takes two code units, counts too.
bool holdsSurrogate(const QString &text)
{
    for (const QChar c : text) {
        if (c.isSurrogate())
            return true;
    }
    return false;
}

void checkText(const JsonValue &value)
{
    // A parsed document's plain text is ASCII.
    if (!value.textBytes() && holdsSurrogate(value.asString()))
        throw ThroughTheText{};
}

// The copy of value at depth, or nothing when value already is its own
// canonical copy.
std::optional<JsonValue> changed(const JsonValue &value, int depth);

std::optional<JsonValue> changedArray(const JsonArray &array, int depth)
{
    std::optional<JsonArray> copy;
    for (qsizetype i = 0; i < array.size(); ++i) {
        std::optional<JsonValue> element = changed(array.at(i), depth + 1);
        if (!element && !copy)
            continue;
        // The copy is made at the first changed element and starts as the full array, so the
        // unchanged elements before and after it are already in place.
        if (!copy)
            copy.emplace(array);
        if (element)
            copy->replace(i, std::move(*element));
    }
    if (!copy)
        return std::nullopt;
    return JsonValue(std::move(*copy));
}

std::optional<JsonValue> changedObject(const JsonObject &object, int depth)
{
    // A sorted view of the members; the object itself keeps its order.
    const QuantSortedMembers members(object);
    const qsizetype n = members.size();
    bool rebuild = false;
    for (qsizetype i = 0; i < n; ++i) {
        if (holdsSurrogate(members[i].key))
            throw ThroughTheText{};
        // Sorting puts equal keys side by side, so comparing neighbours finds every duplicate.
        if (i > 0 && QuantKeyOrder::compare(members[i - 1].key, members[i].key) == 0)
            throw ThroughTheText{};
        // A member that isn't at its own position in the object shows that the order differs. If
        // "a" sorts before "b", then for {"b":1,"a":2} the first sorted member sits at position 1,
        // and the object is rebuilt.
        rebuild = rebuild || &members[i] != object.begin() + i;
    }
    std::vector<std::optional<JsonValue>> values(static_cast<std::size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        // The values are worked out before the decision to rebuild, since one changed value deep
        // inside is enough to need a new object even when the keys are in order.
        values[std::size_t(i)] = changed(members[i].value, depth + 1);
        rebuild = rebuild || values[std::size_t(i)].has_value();
    }
    if (!rebuild)
        return std::nullopt;
    JsonObject copy;
    copy.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        std::optional<JsonValue> &value = values[std::size_t(i)];
        // Appending in sorted order gives the canonical key order; no key can come twice because
        // duplicates have left through the exception above.
        copy.append(members[i].key, value ? std::move(*value) : members[i].value);
    }
    return JsonValue(std::move(copy));
}

std::optional<JsonValue> changed(const JsonValue &value, int depth)
{
    switch (value.type()) {
    case JsonValue::Type::Null:
    case JsonValue::Type::Bool:
        return std::nullopt;
    case JsonValue::Type::Number: {
        const JsonNumber &number = value.asNumber();
        // Stays empty for a number that is not an integer or does not fit into 64 bits; both go
        // the way of an integer outside the interoperable range.
        const std::optional<qint64> integer = number.isInteger() ? number.toInt64() : std::nullopt;
        if (!integer || *integer > QuantSchemaTerms::kMaxInteroperable
            || *integer < -QuantSchemaTerms::kMaxInteroperable)
            throw ThroughTheText{}; // which refuses it
        const JsonNumber canonical = JsonNumber::fromInteger(*integer);
        if (canonical == number)
            return std::nullopt;
        return JsonValue(canonical);
    }
    case JsonValue::Type::String:
        checkText(value);
        return std::nullopt;
    case JsonValue::Type::Array:
    case JsonValue::Type::Object:
        // The strict reader's own limit is for the text to tell.
        if (depth + 1 >= kQuantJsonMaxDepth)
            throw ThroughTheText{};
        return value.isArray() ? changedArray(value.asArray(), depth) : changedObject(value.asObject(), depth);
    }
    return std::nullopt;
}

} // namespace

JsonValue quantCanonicalCopy(const JsonValue &value)
{
    try {
        std::optional<JsonValue> copy = changed(value, 0);
        return copy ? std::move(*copy) : value;
    } catch (const ThroughTheText &) {
        // Errors of the encoder or the strict reader leave from here to the caller.
        return decodeQuantJson(quantCanonical(value));
    }
}

JsonObject quantCanonicalCopy(const JsonObject &map)
{
    return quantCanonicalCopy(JsonValue(map)).asObject();
}

} // namespace tavrin
