/*
 * Gives schema readers one shared answer on keywords, types, equality and number order, and one
 * place that throws their failures. Equality of numbers goes through compareNumbers(), so const,
 * enum and the bounds agree on when two numbers are the same. The functions keep no state and
 * depend only on their arguments.
 */
#include "app/quant/contracts/quant_schema_terms.h"

#include "app/quant/contracts/quant_contract_violation.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_deep_equal.h"

#include <gmpxx.h>

#include <algorithm>
#include <iterator>

namespace tavrin {

namespace {

constexpr QStringView kKeywords[] = {
    u"$ref", u"type", u"properties", u"required", u"additionalProperties", u"items",
    u"pattern", u"minLength", u"minimum", u"maximum", u"const", u"enum",
};

// Takes the quick path when both numbers fit in 64 bits and falls back to GMP otherwise, so
// 9223372036854775808 still compares exactly. GMP's cmp promises only the sign of its result, so
// callers must test against 0, not against 1 or -1.
int compareIntegers(const JsonNumber &a, const JsonNumber &b)
{
    const std::optional<qint64> x = a.toInt64();
    const std::optional<qint64> y = b.toInt64();
    if (x && y)
        return *x < *y ? -1 : (*x > *y ? 1 : 0);
    return cmp(mpz_class(a.latin1Text().toStdString()), mpz_class(b.latin1Text().toStdString()));
}

bool sameNumberValue(const JsonNumber &a, const JsonNumber &b)
{
    return QuantSchemaTerms::compareNumbers(a, b) == 0;
}

} // namespace

bool QuantSchemaTerms::isKeyword(QStringView key)
{
    return std::find(std::begin(kKeywords), std::end(kKeywords), key) != std::end(kKeywords);
}

bool QuantSchemaTerms::sameValue(const JsonValue &a, const JsonValue &b)
{
    return jsonDeepEqual(a, b, &sameNumberValue);
}

int QuantSchemaTerms::compareNumbers(const JsonNumber &a, const JsonNumber &b)
{
    // Two integers must not go through double: 9007199254740993 and 9007199254740992 would round
    // to the same value and compare equal.
    if (a.isInteger() && b.isInteger())
        return compareIntegers(a, b);
    const double x = a.toDouble();
    const double y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

QString QuantSchemaTerms::typeText(const JsonValue &type)
{
    return type.isString() ? type.asString() : QString::fromUtf8(Json::compact(type));
}

bool QuantSchemaTerms::hasType(QStringView type, const JsonValue &value)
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

QString QuantSchemaTerms::referencedName(const QString &reference)
{
    QString name = reference;
    const qsizetype at = name.indexOf(QLatin1String("#/$defs/"));
    // 8 is the length of "#/$defs/", so "#/$defs/Bar" becomes "Bar". A text without that marker
    // comes back unchanged and is then looked up as a name.
    if (at >= 0)
        name.remove(at, 8);
    return name;
}

void QuantSchemaTerms::violation(const QString &message)
{
    throw QuantContractViolation(message);
}

void QuantSchemaTerms::badSchema(const QString &what)
{
    throw FormatException(QStringLiteral("Invalid contract schema: ") + what);
}

void QuantSchemaTerms::unknownDefinition(const QString &name)
{
    throw ArgumentError(QStringLiteral("Unknown contract definition ") + name);
}

const QString &QuantSchemaTerms::eventPayloadDefinition(const QHash<QString, QString> &eventPayloads,
                                                        const JsonValue &event, const JsonValue *&payload)
{
    const JsonValue *kind = event.isObject() ? event.asObject().find(u"kind") : nullptr;
    // The payload pointer leads into the event and the returned name into the hash, so both must
    // outlive their use.
    payload = event.isObject() ? event.asObject().find(u"payload") : nullptr;
    if (!kind || !kind->isString() || !payload)
        throw FormatException(QStringLiteral("Contract field kind or payload has the wrong type"));
    const auto name = eventPayloads.constFind(kind->asString());
    if (name == eventPayloads.cend())
        throw ArgumentError(QStringLiteral("Unknown run event kind ") + kind->asString());
    return *name;
}

} // namespace tavrin
