#include "app/quant/contracts/quant_contract_checker.h"

#include "app/quant/contracts/quant_schema_terms.h"

#include <algorithm>
#include <variant>

namespace tavrin {

namespace {

using T = QuantSchemaTerms;

bool before(QStringView a, QStringView b)
{
    return a.compare(b) < 0;
}

} // namespace

QuantContractChecker::QuantContractChecker(const JsonObject &schema)
{
    for (const JsonMember &member : schema.value(u"$defs").toObject()) {
        Definition definition;
        definition.name = member.key;
        definition.node = compile(member.value.toObject());
        definition.rule = QuantContractRules::ruleFor(member.key);
        definition.runEvent = member.key == u"RunEvent";
        definitions_.push_back(std::move(definition));
    }
    // A name given twice keeps its last definition, as a map insert does.
    std::stable_sort(definitions_.begin(), definitions_.end(),
                     [](const Definition &a, const Definition &b) { return before(a.name, b.name); });
    for (std::size_t i = 0; i + 1 < definitions_.size();) {
        if (definitions_[i].name == definitions_[i + 1].name)
            definitions_.erase(definitions_.begin() + qsizetype(i));
        else
            ++i;
    }
    for (const JsonMember &member : schema.value(u"event_payloads").toObject())
        eventPayloads_.insert(member.key, member.value.toString());
    resolve();
}

int QuantContractChecker::compile(const JsonObject &source)
{
    Node node;
    node.unsupported = std::any_of(source.begin(), source.end(),
                                   [](const JsonMember &member) { return !T::isKeyword(member.key); });
    if (const JsonValue *reference = source.find(u"$ref")) {
        if (reference->isString()) {
            node.reference = Reference::Definition;
            node.refName = T::referencedName(reference->asString());
        } else {
            node.reference = Reference::NotText;
        }
        nodes_.push_back(std::move(node));
        return int(nodes_.size() - 1);
    }
    if (const JsonValue *constant = source.find(u"const"))
        node.constant = *constant;
    if (const JsonValue *choices = source.find(u"enum"))
        node.options = choices->toArray();
    if (const JsonValue *type = source.find(u"type")) {
        node.typed = true;
        const QString name = T::typeText(*type);
        node.expected = QStringLiteral("Expected ") + name;
        if (type->isString()) {
            const struct {
                QStringView name;
                Kind kind;
            } kinds[] = {{u"object", Kind::Object},
                         {u"array", Kind::Array},
                         {u"string", Kind::String},
                         {u"integer", Kind::Integer},
                         {u"boolean", Kind::Boolean}};
            for (const auto &k : kinds) {
                if (name == k.name)
                    node.kind = k.kind;
            }
        }
    }
    for (const JsonValue &required : source.value(u"required").toArray())
        node.required.push_back(required.toString());
    for (const JsonMember &property : source.value(u"properties").toObject()) {
        const int child = compile(property.value.toObject());
        node.properties.push_back({property.key, child});
    }
    const JsonValue *additional = source.find(u"additionalProperties");
    node.closed = additional && additional->isBool() && !additional->asBool();
    if (const JsonValue *items = source.find(u"items"))
        node.items = compile(items->toObject());
    if (const JsonValue *minLength = source.find(u"minLength")) {
        node.hasMinLength = true;
        node.minLengthNumber = minLength->isNumber();
        if (node.minLengthNumber)
            node.minLength = minLength->asNumber().toInt64().value_or(0);
    }
    if (const JsonValue *pattern = source.find(u"pattern")) {
        const QString text = pattern->toString();
        auto known = patternIndex_.constFind(text);
        if (known == patternIndex_.cend()) {
            patterns_.push_back(std::make_unique<QuantContractPattern>(text));
            patternSources_.push_back(text);
            known = patternIndex_.insert(text, int(patterns_.size() - 1));
        }
        node.pattern = *known;
        node.decimalPattern = text.contains(T::kDecimalFragment);
    }
    const JsonValue *minimum = source.find(u"minimum");
    const JsonValue *maximum = source.find(u"maximum");
    node.low = minimum && minimum->isNumber() ? minimum->asNumber() : JsonNumber::fromInteger(-T::kMaxInteroperable);
    node.high = maximum && maximum->isNumber() ? maximum->asNumber() : JsonNumber::fromInteger(T::kMaxInteroperable);
    if (node.low.isInteger())
        node.lowInteger = node.low.toInt64();
    if (node.high.isInteger())
        node.highInteger = node.high.toInt64();
    nodes_.push_back(std::move(node));
    return int(nodes_.size() - 1);
}

void QuantContractChecker::resolve()
{
    for (Node &node : nodes_) {
        if (node.reference != Reference::Definition)
            continue;
        const Definition *target = definition(node.refName);
        if (target)
            node.target = int(target - definitions_.data());
        else
            node.reference = Reference::Unknown;
    }
}

const QuantContractChecker::Definition *QuantContractChecker::definition(QStringView name) const
{
    const auto found = std::lower_bound(definitions_.begin(), definitions_.end(), name,
                                        [](const Definition &d, QStringView n) { return before(d.name, n); });
    return found != definitions_.end() && found->name == name ? &*found : nullptr;
}

void QuantContractChecker::validate(QStringView name, const JsonValue &value) const
{
    const Definition *found = definition(name);
    if (!found)
        T::unknownDefinition(name.toString());
    validate(*found, value);
}

void QuantContractChecker::validate(const Definition &definition, const JsonValue &value) const
{
    check(nodes_[std::size_t(definition.node)], value);
    if (definition.runEvent)
        runEvent(value);
    else
        QuantContractRules::apply(definition.rule, value);
}

void QuantContractChecker::runEvent(const JsonValue &value) const
{
    const JsonValue *kind = value.isObject() ? value.asObject().find(u"kind") : nullptr;
    const JsonValue *payload = value.isObject() ? value.asObject().find(u"payload") : nullptr;
    if (!kind || !kind->isString() || !payload)
        T::eventFieldsMissing();
    const auto payloadName = eventPayloads_.constFind(kind->asString());
    if (payloadName == eventPayloads_.cend())
        T::unknownEventKind(kind->asString());
    validate(*payloadName, *payload);
}

void QuantContractChecker::check(const Node &node, const JsonValue &value) const
{
    if (node.unsupported)
        T::violation(QStringLiteral("Unsupported schema keyword"));
    switch (node.reference) {
    case Reference::Definition:
        validate(definitions_[std::size_t(node.target)], value);
        return;
    case Reference::Unknown:
        T::unknownDefinition(node.refName);
    case Reference::NotText:
        T::badSchema(QStringLiteral("$ref is not a text"));
    case Reference::None:
        break;
    }
    if (node.constant && (!T::sameValue(value, *node.constant) || (node.constant->isInteger() && !value.isInteger())))
        T::violation(QStringLiteral("Constant mismatch"));
    if (node.options
        && std::none_of(node.options->begin(), node.options->end(),
                        [&](const JsonValue &option) { return T::sameValue(value, option); }))
        T::violation(QStringLiteral("Enum mismatch"));
    if (!node.typed)
        return;
    switch (node.kind) {
    case Kind::Object:
        if (!value.isObject())
            T::violation(node.expected);
        checkObject(node, value.asObject());
        break;
    case Kind::Array:
        if (!value.isArray())
            T::violation(node.expected);
        if (node.items >= 0) {
            for (const JsonValue &element : value.asArray())
                check(nodes_[std::size_t(node.items)], element);
        }
        break;
    case Kind::String:
        if (!value.isString())
            T::violation(node.expected);
        checkString(node, value);
        break;
    case Kind::Integer:
        if (!value.isInteger())
            T::violation(node.expected);
        checkInteger(node, value.asNumber());
        break;
    case Kind::Boolean:
        if (!value.isBool())
            T::violation(node.expected);
        break;
    case Kind::Other:
        T::violation(node.expected);
    }
}

void QuantContractChecker::checkObject(const Node &node, const JsonObject &value) const
{
    for (const QString &key : node.required) {
        if (!value.contains(key))
            T::violation(QStringLiteral("Missing field ") + key);
    }
    for (const JsonMember &member : value) {
        const auto property = std::find_if(node.properties.begin(), node.properties.end(),
                                           [&](const Property &p) { return p.key == member.key; });
        if (property != node.properties.end())
            check(nodes_[std::size_t(property->node)], member.value);
        else if (node.closed)
            T::violation(QStringLiteral("Unknown field ") + member.key);
    }
}

void QuantContractChecker::checkString(const Node &node, const JsonValue &value) const
{
    const QString &text = value.asString();
    if (node.hasMinLength) {
        if (!node.minLengthNumber)
            throw std::bad_variant_access(); // what reading the number there throws
        if (text.size() < node.minLength)
            T::violation(QStringLiteral("String too short"));
    }
    if (node.pattern < 0)
        return;
    const QuantContractPattern &pattern = *patterns_[std::size_t(node.pattern)];
    if (!pattern.isValid())
        T::badSchema(QStringLiteral("pattern ") + patternSources_[std::size_t(node.pattern)]);
    if (!pattern.matchesWhole(text))
        T::violation(QStringLiteral("Invalid string"));
    if (node.decimalPattern)
        QuantContractRules::checkDecimal(value);
}

void QuantContractChecker::checkInteger(const Node &node, const JsonNumber &value) const
{
    const std::optional<qint64> integer = value.toInt64();
    const bool below = integer && node.lowInteger ? *integer < *node.lowInteger : T::compareNumbers(value, node.low) < 0;
    if (below)
        T::violation(QStringLiteral("Below minimum"));
    const bool above =
        integer && node.highInteger ? *integer > *node.highInteger : T::compareNumbers(value, node.high) > 0;
    if (above)
        T::violation(QStringLiteral("Above maximum"));
}

} // namespace tavrin
