/*
 * Checks JSON values against named schema definitions along two routes that share one document.
 * Construction indexes the definitions, event payload names and patterns, then builds the compiled
 * checker and the bar contract from the same schema. validate() and validateBar() use those two,
 * while interpret() walks the nodes itself: check() descends through the structure, a $ref leads
 * back into interpret(), and semantic() follows once the structure has passed. Failures leave as
 * exceptions, so a normal return means that the value was accepted.
 */
#include "app/quant/contracts/schema_validator.h"

#include "app/quant/contracts/quant_bar_contract.h"
#include "app/quant/contracts/quant_contract_checker.h"
#include "app/quant/contracts/quant_contract_rules.h"
#include "app/quant/contracts/quant_schema_terms.h"

#include <algorithm>

namespace tavrin {

namespace {

using T = QuantSchemaTerms;

} // namespace

QuantSchemaValidator::QuantSchemaValidator(JsonObject schema) : schema_(std::move(schema))
{
    const JsonValue definitions = schema_.value(u"$defs");
    for (const JsonMember &member : definitions.toObject()) {
        if (!member.value.isObject())
            T::badSchema(QStringLiteral("definition ") + member.key + QStringLiteral(" is not an object"));
        definitions_.insert(member.key, member.value.asObject());
        collectPatterns(member.value);
    }
    for (const JsonMember &member : schema_.value(u"event_payloads").toObject())
        eventPayloads_.insert(member.key, member.value.toString());
    compiled_ = std::make_shared<const QuantContractChecker>(schema_);
    bar_ = std::make_shared<const QuantBarContract>(schema_);
}

// Descends into each member whatever its key, so patterns below properties, items or further
// nesting are found too. A property that is itself named "pattern" has an object as its node, not
// a text, and therefore takes the recursive branch. An invalid expression is not refused here but
// in checkString(), when a value first meets it.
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
    compiled_->validate(name, value);
}

std::optional<QuantBarContract::Reading> QuantSchemaValidator::validateBar(const JsonValue &value,
                                                                         const QuantBarContract::KnownTime *known) const
{
    // An empty reading does not yet mean a bad bar. The general check decides, and throws if the
    // value breaks the contract, so a caller that gets nothing back still holds an accepted bar.
    std::optional<QuantBarContract::Reading> reading = bar_->read(value, known);
    if (!reading)
        compiled_->validate(u"Bar", value);
    return reading;
}

void QuantSchemaValidator::interpret(QStringView name, const JsonValue &value) const
{
    const auto definition = definitions_.constFind(name.toString());
    if (definition == definitions_.cend())
        T::unknownDefinition(name.toString());
    // The structure goes first because the semantic rules expect fields of the right kind. When a
    // definition is only a $ref to another one, check() runs the target's structure and rule
    // before the rule of the outer name is applied here.
    check(*definition, value);
    semantic(name, value);
}

void QuantSchemaValidator::semantic(QStringView name, const JsonValue &value) const
{
    if (name != u"RunEvent") {
        QuantContractRules::apply(name, value);
        return;
    }
    const JsonValue *payload = nullptr;
    const QString &payloadName = T::eventPayloadDefinition(eventPayloads_, value, payload);
    // The payload gets the full treatment of its own definition, structure and rule, as if it had
    // been checked by that name alone.
    interpret(payloadName, *payload);
}

void QuantSchemaValidator::check(const JsonObject &node, const JsonValue &value) const
{
    // Keywords are checked before anything else, so an unsupported one fails the node even where a
    // $ref or a missing type would end the check early.
    for (const JsonMember &member : node) {
        if (!T::isKeyword(member.key))
            T::violation(QStringLiteral("Unsupported schema keyword"));
    }
    if (const JsonValue *reference = node.find(u"$ref")) {
        if (!reference->isString())
            T::badSchema(QStringLiteral("$ref is not a text"));
        interpret(T::referencedName(reference->asString()), value);
        // A $ref replaces the node: keywords written beside it have no effect on the value.
        return;
    }
    if (const JsonValue *constant = node.find(u"const")) {
        // sameValue() compares by double value unless both numbers are integers, so an integer
        // constant also demands an integer value here.
        if (!T::sameValue(value, *constant) || (constant->isInteger() && !value.isInteger()))
            T::violation(QStringLiteral("Constant mismatch"));
    }
    if (const JsonValue *choices = node.find(u"enum")) {
        const JsonArray options = choices->toArray();
        // An empty list refuses every value, since none_of holds for it.
        if (std::none_of(options.begin(), options.end(), [&](const JsonValue &o) { return T::sameValue(value, o); }))
            T::violation(QStringLiteral("Enum mismatch"));
    }
    const JsonValue *type = node.find(u"type");
    // Without a type the node ends here, and its properties, items, pattern or bounds are not
    // applied.
    if (!type)
        return;
    const QString name = T::typeText(*type);
    // A type that is not a text, such as a list of types, matches no value; its compact JSON
    // appears in the message.
    if (!type->isString() || !T::hasType(name, value))
        T::violation(QStringLiteral("Expected ") + name);
    // The value already has the named type, so its own kind selects the right keywords. A number
    // that gets this far is an integer, because hasType() knows no other number type. Booleans
    // need no further check.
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
    // Missing fields are reported before any failure inside a field that is present.
    for (const JsonValue &required : node.value(u"required").toArray()) {
        const QString key = required.toString();
        if (!value.contains(key))
            T::violation(QStringLiteral("Missing field ") + key);
    }
    const JsonObject properties = node.value(u"properties").toObject();
    const JsonValue *additional = node.find(u"additionalProperties");
    // Only a literal false closes the object. Otherwise fields without a property node are
    // accepted unchecked.
    const bool closed = additional && additional->isBool() && !additional->asBool();
    for (const JsonMember &member : value) {
        if (const JsonValue *property = properties.find(member.key))
            check(property->toObject(), member.value);
        else if (closed)
            T::violation(QStringLiteral("Unknown field ") + member.key);
    }
}

void QuantSchemaValidator::checkString(const JsonObject &node, const QString &value) const
{
    if (const JsonValue *minLength = node.find(u"minLength")) {
        // The length counts UTF-16 units, so a character outside the basic plane counts as two.
        if (value.size() < minLength->asNumber().toInt64().value_or(0))
            T::violation(QStringLiteral("String too short"));
    }
    const JsonValue *pattern = node.find(u"pattern");
    if (!pattern)
        return;
    const QString &source = pattern->toString();
    const auto compiled = patterns_.constFind(source);
    const QRegularExpression expression = compiled != patterns_.cend() ? *compiled : QRegularExpression(source);
    if (!expression.isValid())
        T::badSchema(QStringLiteral("pattern ") + source);
    // The first match must cover the whole text (a search, as in the
    // contract's own definition: "a|ab" does not accept "ab").
    const QRegularExpressionMatch match = expression.match(value);
    // Comparing the end also refuses a trailing line break that "$" tolerates: "12\n" matches
    // ^[0-9]+$ with the end at 2, but its size is 3.
    if (!match.hasMatch() || match.capturedStart() != 0 || match.capturedEnd() != value.size())
        T::violation(QStringLiteral("Invalid string"));
    if (source.contains(T::kDecimalFragment))
        QuantContractRules::checkDecimal(value);
}

void QuantSchemaValidator::checkInteger(const JsonObject &node, const JsonNumber &value) const
{
    const JsonValue *minimum = node.find(u"minimum");
    const JsonValue *maximum = node.find(u"maximum");
    // A bound in the node replaces the default instead of narrowing it. Both limits are inclusive:
    // with minimum 0, the value 0 passes and -1 fails.
    const JsonNumber low =
        minimum && minimum->isNumber() ? minimum->asNumber() : JsonNumber::fromInteger(-T::kMaxInteroperable);
    const JsonNumber high =
        maximum && maximum->isNumber() ? maximum->asNumber() : JsonNumber::fromInteger(T::kMaxInteroperable);
    if (T::compareNumbers(value, low) < 0)
        T::violation(QStringLiteral("Below minimum"));
    if (T::compareNumbers(value, high) > 0)
        T::violation(QStringLiteral("Above maximum"));
}

} // namespace tavrin
