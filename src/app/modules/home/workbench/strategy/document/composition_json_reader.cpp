/*
 * Looks up keys in a JSON object and returns typed values, sending every mismatch through fail(),
 * which throws.
 */
#include "app/modules/home/workbench/strategy/document/composition_json_reader.h"

#include "app/modules/home/workbench/strategy/document/composition_type_error.h"

namespace tavrin {

void CompositionJsonReader::fail(QStringView key, QStringView expected)
{
    // Both places are filled in one call, so a "%2" inside the key is not itself replaced. A
    // missing id gives: "id" must be a text.
    throw CompositionTypeError(QStringLiteral("\"%1\" must be %2").arg(key, expected));
}

QString CompositionJsonReader::text(const JsonObject &json, QStringView key)
{
    const JsonValue *value = json.find(key);
    // The null test comes first because find() gives a null pointer for an absent key. fail() does
    // not return, so the dereference below is reached with a string value only.
    if (!value || !value->isString())
        fail(key, u"a text");
    return value->asString();
}

bool CompositionJsonReader::boolean(const JsonObject &json, QStringView key)
{
    const JsonValue *value = json.find(key);
    if (!value || !value->isBool())
        fail(key, u"a boolean");
    return value->asBool();
}

const JsonObject &CompositionJsonReader::object(const JsonObject &json, QStringView key)
{
    const JsonValue *value = json.find(key);
    if (!value || !value->isObject())
        fail(key, u"an object");
    // The result is a reference into json, not a copy, so the caller must keep json alive while
    // using it.
    return value->asObject();
}

const JsonArray &CompositionJsonReader::array(const JsonObject &json, QStringView key)
{
    const JsonValue *value = json.find(key);
    if (!value || !value->isArray())
        fail(key, u"a list");
    return value->asArray();
}

const JsonObject &CompositionJsonReader::element(const JsonArray &array, qsizetype index, QStringView what)
{
    const JsonValue &value = array.at(index);
    if (!value.isObject())
        fail(what, u"a list of objects");
    return value.asObject();
}

CompositionTextMap CompositionJsonReader::textMap(const JsonObject &json, QStringView key)
{
    CompositionTextMap map;
    for (const JsonMember &member : object(json, key)) {
        // A single value that is not a text refuses the whole map, and the message names the outer
        // key rather than the member.
        if (!member.value.isString())
            fail(key, u"an object of texts");
        map.insert(member.key, member.value.asString());
    }
    return map;
}

std::optional<qint64> CompositionJsonReader::optionalInteger(const JsonObject &json, QStringView key)
{
    const JsonValue *value = json.find(key);
    if (!value || value->isNull())
        return std::nullopt;
    // Two failures meet here: a value that is not a number, and a number toInt64() cannot give as
    // an integer. Both end in the same refusal, while absent and null have already returned above.
    const std::optional<qint64> integer = value->isNumber() ? value->asNumber().toInt64() : std::nullopt;
    if (!integer)
        fail(key, u"an integer");
    return integer;
}

std::optional<QString> CompositionJsonReader::optionalText(const JsonObject &json, QStringView key)
{
    const JsonValue *value = json.find(key);
    if (!value || value->isNull())
        return std::nullopt;
    // Reached only for a value that is present and not null, so text() can fail here for a wrong
    // type alone.
    return text(json, key);
}

std::optional<bool> CompositionJsonReader::optionalBoolean(const JsonObject &json, QStringView key)
{
    const JsonValue *value = json.find(key);
    if (!value || value->isNull())
        return std::nullopt;
    return boolean(json, key);
}

} // namespace tavrin
