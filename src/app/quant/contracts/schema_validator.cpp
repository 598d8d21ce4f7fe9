#include "app/quant/contracts/schema_validator.h"

#include "app/quant/contracts/quant_contract_rules.h"
#include "app/quant/contracts/quant_contract_violation.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_deep_equal.h"

#include <gmpxx.h>

#include <algorithm>
#include <iterator>

namespace tavrin {

namespace {

constexpr qint64 kMaxInteroperable = 9007199254740991; // 2^53 - 1

constexpr QStringView kKeywords[] = {
    u"$ref", u"type", u"properties", u"required", u"additionalProperties", u"items",
    u"pattern", u"minLength", u"minimum", u"maximum", u"const", u"enum",
};

// Fragment of the decimal patterns: strings checked against such a pattern
// also get the decimal domain rule, with or without a $ref to "Decimal".
constexpr QStringView kDecimalFragment = u"[0-9]*)(\\.[0-9]+)?";

[[noreturn]] void violation(const QString &message)
{
    throw QuantContractViolation(message);
}

[[noreturn]] void badSchema(const QString &what)
{
    throw FormatException(QStringLiteral("Invalid contract schema: ") + what);
}

bool isKeyword(QStringView key)
{
    return std::find(std::begin(kKeywords), std::end(kKeywords), key) != std::end(kKeywords);
}

// Exact order of two integer numbers (of any size).
int compareIntegers(const JsonNumber &a, const JsonNumber &b)
{
    const std::optional<qint64> x = a.toInt64();
    const std::optional<qint64> y = b.toInt64();
    if (x && y)
        return *x < *y ? -1 : (*x > *y ? 1 : 0);
    return cmp(mpz_class(a.latin1Text().toStdString()), mpz_class(b.latin1Text().toStdString()));
}

int compareNumbers(const JsonNumber &a, const JsonNumber &b)
{
    if (a.isInteger() && b.isInteger())
        return compareIntegers(a, b);
    const double x = a.toDouble();
    const double y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool sameNumberValue(const JsonNumber &a, const JsonNumber &b)
{
    return compareNumbers(a, b) == 0;
}

bool sameValue(const JsonValue &a, const JsonValue &b)
{
    return jsonDeepEqual(a, b, &sameNumberValue);
}

QString typeText(const JsonValue &type)
{
    return type.isString() ? type.asString() : QString::fromUtf8(Json::compact(type));
}

bool hasType(const QString &type, const JsonValue &value)
{
    if (type == u"object")
        return value.isObject();
    if (type == u"array")
        return value.isArray();
    if (type == u"string")
        return value.isString();
    if (type == u"integer")
        return value.isInteger();
    if (type == u"boolean")
        return value.isBool();
    return false; // "number", "null" and anything else are not contract types
}

} // namespace

QuantSchemaValidator::QuantSchemaValidator(JsonObject schema) : schema_(std::move(schema))
{
    const JsonValue definitions = schema_.value(u"$defs");
    for (const JsonMember &member : definitions.toObject()) {
        if (!member.value.isObject())
            badSchema(QStringLiteral("definition ") + member.key + QStringLiteral(" is not an object"));
        definitions_.insert(member.key, member.value.asObject());
        collectPatterns(member.value);
    }
    for (const JsonMember &member : schema_.value(u"event_payloads").toObject())
        eventPayloads_.insert(member.key, member.value.toString());
}

void QuantSchemaValidator::collectPatterns(const JsonValue &node)
{
    if (node.isArray()) {
        for (const JsonValue &element : node.asArray())
            collectPatterns(element);
        return;
    }
    if (!node.isObject())
        return;
    for (const JsonMember &member : node.asObject()) {
        if (member.key == u"pattern" && member.value.isString()) {
            // Compiled (and JIT-compiled) here, so that matching from any
            // thread only reads the compiled expression.
            QRegularExpression expression(member.value.asString());
            expression.optimize();
            patterns_.insert(member.value.asString(), expression);
        } else {
            collectPatterns(member.value);
        }
    }
}

void QuantSchemaValidator::validate(QStringView name, const JsonValue &value) const
{
    const auto definition = definitions_.constFind(name.toString());
    if (definition == definitions_.cend())
        throw ArgumentError(QStringLiteral("Unknown contract definition ") + name.toString());
    check(*definition, value);
    semantic(name, value);
}

void QuantSchemaValidator::semantic(QStringView name, const JsonValue &value) const
{
    if (name != u"RunEvent") {
        QuantContractRules::apply(name, value);
        return;
    }
    const JsonValue *kind = value.isObject() ? value.asObject().find(u"kind") : nullptr;
    const JsonValue *payload = value.isObject() ? value.asObject().find(u"payload") : nullptr;
    if (!kind || !kind->isString() || !payload)
        throw FormatException(QStringLiteral("Contract field kind or payload has the wrong type"));
    const auto payloadName = eventPayloads_.constFind(kind->asString());
    if (payloadName == eventPayloads_.cend())
        throw ArgumentError(QStringLiteral("Unknown run event kind ") + kind->asString());
    validate(*payloadName, *payload);
}

void QuantSchemaValidator::check(const JsonObject &node, const JsonValue &value) const
{
    for (const JsonMember &member : node) {
        if (!isKeyword(member.key))
            violation(QStringLiteral("Unsupported schema keyword"));
    }
    if (const JsonValue *reference = node.find(u"$ref")) {
        if (!reference->isString())
            badSchema(QStringLiteral("$ref is not a text"));
        QString name = reference->asString();
        const qsizetype at = name.indexOf(QLatin1String("#/$defs/"));
        if (at >= 0)
            name.remove(at, 8);
        validate(name, value);
        return;
    }
    if (const JsonValue *constant = node.find(u"const")) {
        if (!sameValue(value, *constant) || (constant->isInteger() && !value.isInteger()))
            violation(QStringLiteral("Constant mismatch"));
    }
    if (const JsonValue *choices = node.find(u"enum")) {
        const JsonArray options = choices->toArray();
        if (std::none_of(options.begin(), options.end(), [&](const JsonValue &o) { return sameValue(value, o); }))
            violation(QStringLiteral("Enum mismatch"));
    }
    const JsonValue *type = node.find(u"type");
    if (!type)
        return;
    const QString name = typeText(*type);
    if (!type->isString() || !hasType(name, value))
        violation(QStringLiteral("Expected ") + name);
    switch (value.type()) {
    case JsonValue::Type::Object:
        checkObject(node, value.asObject());
        break;
    case JsonValue::Type::Array:
        if (const JsonValue *items = node.find(u"items")) {
            for (const JsonValue &element : value.asArray())
                check(items->toObject(), element);
        }
        break;
    case JsonValue::Type::String:
        checkString(node, value.asString());
        break;
    case JsonValue::Type::Number:
        checkInteger(node, value.asNumber());
        break;
    default:
        break;
    }
}

void QuantSchemaValidator::checkObject(const JsonObject &node, const JsonObject &value) const
{
    for (const JsonValue &required : node.value(u"required").toArray()) {
        const QString key = required.toString();
        if (!value.contains(key))
            violation(QStringLiteral("Missing field ") + key);
    }
    const JsonObject properties = node.value(u"properties").toObject();
    const JsonValue *additional = node.find(u"additionalProperties");
    const bool closed = additional && additional->isBool() && !additional->asBool();
    for (const JsonMember &member : value) {
        if (const JsonValue *property = properties.find(member.key))
            check(property->toObject(), member.value);
        else if (closed)
            violation(QStringLiteral("Unknown field ") + member.key);
    }
}

void QuantSchemaValidator::checkString(const JsonObject &node, const QString &value) const
{
    if (const JsonValue *minLength = node.find(u"minLength")) {
        if (value.size() < minLength->asNumber().toInt64().value_or(0))
            violation(QStringLiteral("String too short"));
    }
    const JsonValue *pattern = node.find(u"pattern");
    if (!pattern)
        return;
    const QString &source = pattern->toString();
    const auto compiled = patterns_.constFind(source);
    const QRegularExpression expression = compiled != patterns_.cend() ? *compiled : QRegularExpression(source);
    if (!expression.isValid())
        badSchema(QStringLiteral("pattern ") + source);
    // The first match must cover the whole text (a search, as in the
    // contract's own definition: "a|ab" does not accept "ab").
    const QRegularExpressionMatch match = expression.match(value);
    if (!match.hasMatch() || match.capturedStart() != 0 || match.capturedEnd() != value.size())
        violation(QStringLiteral("Invalid string"));
    if (source.contains(kDecimalFragment))
        QuantContractRules::checkDecimal(value);
}

void QuantSchemaValidator::checkInteger(const JsonObject &node, const JsonNumber &value) const
{
    const JsonValue *minimum = node.find(u"minimum");
    const JsonValue *maximum = node.find(u"maximum");
    const JsonNumber low = minimum && minimum->isNumber() ? minimum->asNumber() : JsonNumber::fromInteger(-kMaxInteroperable);
    const JsonNumber high = maximum && maximum->isNumber() ? maximum->asNumber() : JsonNumber::fromInteger(kMaxInteroperable);
    if (compareNumbers(value, low) < 0)
        violation(QStringLiteral("Below minimum"));
    if (compareNumbers(value, high) > 0)
        violation(QStringLiteral("Above maximum"));
}

} // namespace tavrin
