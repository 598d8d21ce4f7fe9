/*
 * Checks request values by throwing on the first fault, so callers can chain the calls and use the
 * result directly. The usual order is onlyKeys, then required for a key, then text, object or
 * array for its type.
 */
#include "quant_engine/protocol/parameter_reader.h"

#include "quant_engine/engine_failure.h"

namespace tavrin {

namespace {

// Marked noreturn since the callers read the value as the wanted type right after the check.
[[noreturn]] void invalidType(const QString &path)
{
    throw EngineFailure(QStringLiteral("invalid_type"), path);
}

} // namespace

QString ParameterReader::join(const QString &prefix, const QString &key)
{
    return prefix.isEmpty() ? key : prefix + u'.' + key;
}

// Looks at this level only: nested objects need a call of their own, and an allowed key may still
// be absent.
void ParameterReader::onlyKeys(const JsonObject &object, const QStringList &allowed, const QString &prefix)
{
    for (const JsonMember &member : object) {
        if (!allowed.contains(member.key))
            throw EngineFailure(QStringLiteral("unknown_key"), join(prefix, member.key));
    }
}

const JsonValue &ParameterReader::required(const JsonObject &object, const QString &key, const QString &prefix)
{
    const JsonValue *value = object.find(key);
    if (!value)
        throw EngineFailure(QStringLiteral("missing_key"), join(prefix, key));
    // Refers into the object, which must outlive it. A key holding null counts as present and
    // fails later, at the type check.
    return *value;
}

const QString &ParameterReader::text(const JsonValue &value, const QString &path)
{
    if (!value.isString())
        invalidType(path);
    return value.asString();
}

const JsonObject &ParameterReader::object(const JsonValue &value, const QString &path)
{
    if (!value.isObject())
        invalidType(path);
    return value.asObject();
}

const JsonArray &ParameterReader::array(const JsonValue &value, const QString &path)
{
    if (!value.isArray())
        invalidType(path);
    return value.asArray();
}

} // namespace tavrin
