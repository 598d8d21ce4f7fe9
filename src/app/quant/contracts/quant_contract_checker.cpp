/*
 * Turns a contract schema into a flat list of nodes joined by index, then checks JSON values
 * against it. Construction runs in a fixed order: definitions are compiled, sorted by name and
 * stripped of duplicates, and then references are resolved, because a resolved reference is a
 * position in the sorted list. A check looks its definition up by name, walks the nodes from that
 * definition's root and afterwards applies the definition's semantic rule, or for a run event
 * checks the payload against a second definition. The first failure ends the walk, so the order of
 * the checks decides which message a bad value gets.
 */
#include "app/quant/contracts/quant_contract_checker.h"

#include "app/quant/contracts/quant_contract_decimal.h"
#include "app/quant/contracts/quant_schema_terms.h"

#include <algorithm>
#include <cstring>
#include <variant>

namespace tavrin {

namespace {

using T = QuantSchemaTerms;

// Both the sort in the constructor and the binary search in definition() go through this order. If
// one of them used another order, the search would miss names that are present.
bool sortsBefore(QStringView a, QStringView b)
{
    return a.compare(b) < 0;
}

} // namespace

QuantContractChecker::QuantContractChecker(const JsonObject &schema)
{
    // compile() must run before appliesDecimalRule(), which reads the finished root node by its
    // index.
    for (const JsonMember &member : schema.value(u"$defs").toObject()) {
        Definition definition;
        definition.name = member.key;
        definition.node = compile(member.value.toObject());
        definition.rule = QuantContractRules::ruleFor(member.key);
        // The decimal rule of a definition whose own string check already
        // applied it would only repeat it.
        if (definition.rule == QuantContractRule::Decimal && appliesDecimalRule(definition.node))
            definition.rule = QuantContractRule::None;
        // validate() follows the payload of such a definition instead of calling
        // QuantContractRules::apply, so a rule stored beside this flag is not applied there.
        definition.runEvent = member.key == u"RunEvent";
        definitions_.push_back(std::move(definition));
    }
    // A name given twice keeps its last definition, as a map insert does.
    std::stable_sort(definitions_.begin(), definitions_.end(),
                     [](const Definition &a, const Definition &b) { return sortsBefore(a.name, b.name); });
    // Of two equal neighbours the earlier goes, and the index stays put to compare the survivor
    // with the next one. With three entries of one name, the first and then the second are erased
    // and the third remains. The stable sort is what keeps document order among equals. Writing
    // the bound as i + 1 also covers an empty list, where size minus one would wrap.
    for (std::size_t i = 0; i + 1 < definitions_.size();) {
        if (definitions_[i].name == definitions_[i + 1].name)
            definitions_.erase(definitions_.begin() + qsizetype(i));
        else
            ++i;
    }
    for (const JsonMember &member : schema.value(u"event_payloads").toObject())
        eventPayloads_.insert(member.key, member.value.toString());
    // Has to come last: sorting or erasing after it would leave the stored targets pointing at
    // other definitions.
    resolve();
}

// Compiles one schema object and, by recursion, the ones inside it, and returns its index in
// nodes_. Children are appended before their parent. The node is built as a local and moved in at
// the end, since the recursive calls may reallocate nodes_ and would invalidate a reference into
// it.
int QuantContractChecker::compile(const JsonObject &source)
{
    Node node;
    // Looks at the keys of this object alone; nested schemas get their own flag when they are
    // compiled. The flag is stored rather than thrown, so an unused node does no harm.
    node.unsupported = std::any_of(source.begin(), source.end(),
                                   [](const JsonMember &member) { return !T::isKeyword(member.key); });
    // A reference ends the compilation of the node: const, type and other keywords beside it are
    // not read. An unknown keyword beside it still counts, because the flag above is already set.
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
    // The optional tells an absent "const" from one that is null: a null constant is stored and
    // compared like another value.
    if (const JsonValue *constant = source.find(u"const"))
        node.constant = *constant;
    // An empty list is stored too, and check() then rejects every value, since none_of over
    // nothing is true.
    if (const JsonValue *choices = source.find(u"enum"))
        node.options = choices->toArray();
    if (const JsonValue *type = source.find(u"type")) {
        node.typed = true;
        const QString name = T::typeText(*type);
        node.expected = QStringLiteral("Expected ") + name;
        // A type that is no text, or a text outside this table, leaves the kind at Other, which
        // check() refuses for whatever value arrives.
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
    // Needs the properties filled in first. The first property of a matching name is taken, as in
    // the member search of checkObject(), so both agree when a name is repeated. A required name
    // with no property gets -1 and is looked up in the value itself.
    for (const QString &required : node.required) {
        const auto property = std::find_if(node.properties.begin(), node.properties.end(),
                                           [&](const Property &p) { return p.key == required; });
        node.requiredProperty.push_back(property == node.properties.end() ? -1
                                                                          : int(property - node.properties.begin()));
    }
    // Compares all pairs once, at compile time, so that checkObject() knows whether it may start
    // its search in the middle of the list.
    for (std::size_t p = 0; p < node.properties.size(); ++p) {
        for (std::size_t q = p + 1; q < node.properties.size(); ++q)
            node.uniqueProperties = node.uniqueProperties && node.properties[p].key != node.properties[q].key;
    }
    const JsonValue *additional = source.find(u"additionalProperties");
    // Just a literal false closes the object. With true, a schema object or no keyword at all,
    // unknown members are accepted unchecked.
    node.closed = additional && additional->isBool() && !additional->asBool();
    if (const JsonValue *items = source.find(u"items"))
        node.items = compile(items->toObject());
    if (const JsonValue *minLength = source.find(u"minLength")) {
        node.hasMinLength = true;
        node.minLengthNumber = minLength->isNumber();
        // A number that does not fit in 64 bits as an integer counts as 0, which no text falls
        // short of.
        if (node.minLengthNumber)
            node.minLength = minLength->asNumber().toInt64().value_or(0);
    }
    if (const JsonValue *pattern = source.find(u"pattern")) {
        const QString text = pattern->toString();
        // Nodes with the same pattern text share one compiled program, found by that text.
        // patterns_ and patternSources_ grow together, so one index serves both.
        auto known = patternIndex_.constFind(text);
        if (known == patternIndex_.cend()) {
            patterns_.push_back(std::make_unique<QuantContractPattern>(text));
            patternSources_.push_back(text);
            known = patternIndex_.insert(text, int(patterns_.size() - 1));
        }
        node.pattern = *known;
        node.decimalPattern = text.contains(T::kDecimalFragment);
        // The scanner replaces the program for these two exact texts alone. A pattern that merely
        // contains the decimal fragment still runs as a program and is followed by the decimal
        // check.
        if (text == u"^-?(0|[1-9][0-9]*)(\\.[0-9]+)?$")
            node.decimalShape = DecimalShape::Signed;
        else if (text == u"^(0|[1-9][0-9]*)(\\.[0-9]+)?$")
            node.decimalShape = DecimalShape::Unsigned;
    }
    const JsonValue *minimum = source.find(u"minimum");
    const JsonValue *maximum = source.find(u"maximum");
    // A missing bound, or one that is no number, becomes the limit of the interoperable range, so
    // an integer node is bounded on both sides even when the schema names no bounds.
    node.low = minimum && minimum->isNumber() ? minimum->asNumber() : JsonNumber::fromInteger(-T::kMaxInteroperable);
    node.high = maximum && maximum->isNumber() ? maximum->asNumber() : JsonNumber::fromInteger(T::kMaxInteroperable);
    // The 64-bit copy lets checkInteger() compare plain integers. A bound that is no integer
    // leaves it empty and is compared as a JsonNumber.
    if (node.low.isInteger())
        node.lowInteger = node.low.toInt64();
    if (node.high.isInteger())
        node.highInteger = node.high.toInt64();
    nodes_.push_back(std::move(node));
    return int(nodes_.size() - 1);
}

// True when checking the node would already have run the decimal domain check on the value. A
// reference does not qualify, since its own node does no string check.
bool QuantContractChecker::appliesDecimalRule(int index) const
{
    const Node &node = nodes_[std::size_t(index)];
    return !node.unsupported && node.reference == Reference::None && node.typed && node.kind == Kind::String
        && node.decimalPattern;
}

// Replaces names by positions in definitions_. The two passes cannot be merged: the second copies
// a child's target, and a child may stand anywhere in nodes_, so all targets must be settled
// before it starts.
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
    // A property that only refers to a definition goes to it in one step:
    // checking such a node does nothing else.
    for (Node &node : nodes_) {
        for (Property &property : node.properties) {
            const Node &child = nodes_[std::size_t(property.node)];
            // A child with an unsupported keyword keeps the slower route through check(), which
            // reports that keyword before following the reference.
            if (!child.unsupported && child.reference == Reference::Definition)
                property.definition = child.target;
        }
    }
}

// lower_bound gives the first name not before the one sought, which may be a different name or the
// end, hence the equality test. The result is null for an unknown name and otherwise points into
// definitions_, which no longer changes after construction.
const QuantContractChecker::Definition *QuantContractChecker::definition(QStringView name) const
{
    const auto found = std::lower_bound(definitions_.begin(), definitions_.end(), name,
                                        [](const Definition &d, QStringView n) { return sortsBefore(d.name, n); });
    return found != definitions_.end() && found->name == name ? &*found : nullptr;
}

void QuantContractChecker::validate(QStringView name, const JsonValue &value) const
{
    const Definition *found = definition(name);
    if (!found)
        T::unknownDefinition(name.toString());
    validate(*found, value);
}

// Structure comes before meaning: the rule or the payload step sees a value that has already
// passed the definition's node.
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
    const JsonValue *payload = nullptr;
    // The call yields the definition's name and also sets payload, so it has to finish before
    // payload is dereferenced. Going through validate() by name gives the payload its own rule as
    // well.
    const QString &name = T::eventPayloadDefinition(eventPayloads_, value, payload);
    validate(name, *payload);
}

// Order is part of the result: unsupported keyword, reference, constant, enum, then type and its
// details. A value that breaks several of them is reported for the first.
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
    // An integer constant also demands an integer value, because sameValue() alone does not settle
    // that.
    if (node.constant && (!T::sameValue(value, *node.constant) || (node.constant->isInteger() && !value.isInteger())))
        T::violation(QStringLiteral("Constant mismatch"));
    if (node.options
        && std::none_of(node.options->begin(), node.options->end(),
                        [&](const JsonValue &option) { return T::sameValue(value, option); }))
        T::violation(QStringLiteral("Enum mismatch"));
    // Without "type" the remaining keywords have no effect: a node with just a "pattern" accepts
    // any value, even a number.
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
        // Without "items" the elements are not looked at. Otherwise all of them share one node and
        // the first bad element ends the check.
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

namespace {

bool sameKey(const QString &a, const QString &b)
{
    // Compares raw UTF-16 units, two bytes each, so case and normalisation matter. The sizes are
    // compared first, which keeps memcmp within both texts.
    return a.size() == b.size() && std::memcmp(a.constData(), b.constData(), std::size_t(a.size()) * 2) == 0;
}

} // namespace

void QuantContractChecker::checkObject(const Node &node, const JsonObject &value) const
{
    // One pass over the members finds each one's property; the required
    // names that are properties are then settled by it, the others by a
    // lookup. The order of the checks stays: required names in list
    // order, then the members in the value's order.
    constexpr qsizetype kInline = 64;
    int inlineProperty[kInline];
    std::vector<int> moreProperty;
    int *property = inlineProperty;
    // Up to 64 members need no allocation. The vector is declared outside this block because the
    // pointer into it is used until the method ends.
    if (value.size() > kInline) {
        moreProperty.resize(std::size_t(value.size()));
        property = moreProperty.data();
    }
    std::uint64_t seen = 0; // properties (of the first 64) present in the value
    qsizetype at = 0;
    // Members mostly come in the order of the properties: the search for
    // each starts after the last one found and goes round once. With
    // unique property names, where it starts does not change what it finds.
    const std::size_t count = node.properties.size();
    std::size_t start = 0;
    for (const JsonMember &member : value) {
        int found = -1;
        for (std::size_t k = 0; k < count; ++k) {
            // Wraps without a division: with 3 properties and start 2, the steps k = 0, 1, 2 look
            // at 2, 0 and 1.
            const std::size_t p = start + k < count ? start + k : start + k - count;
            if (sameKey(node.properties[p].key, member.key)) {
                found = int(p);
                // After the last property the search begins at 0 again. With repeated names it
                // begins at 0 each time, so the first of the equals is found, as it would be in a
                // plain search.
                start = node.uniqueProperties && p + 1 < count ? p + 1 : 0;
                break;
            }
        }
        // Stored by the member's position, so the second loop must walk the value in this same
        // order.
        property[at++] = found;
        // A shift by 64 or more is undefined, so later properties leave no bit and their required
        // names are settled by contains() below.
        if (found >= 0 && found < 64)
            seen |= std::uint64_t(1) << found;
    }
    // Runs before any member is checked: a missing field is reported even if an earlier member is
    // also invalid.
    for (std::size_t r = 0; r < node.required.size(); ++r) {
        const int p = node.requiredProperty[r];
        const bool present = p >= 0 && p < 64 ? (seen >> p & 1) != 0 : value.contains(node.required[r]);
        if (!present)
            T::violation(QStringLiteral("Missing field ") + node.required[r]);
    }
    at = 0;
    for (const JsonMember &member : value) {
        const int p = property[at++];
        if (p >= 0) {
            const Property &known = node.properties[std::size_t(p)];
            if (known.definition >= 0)
                validate(definitions_[std::size_t(known.definition)], member.value);
            else
                check(nodes_[std::size_t(known.node)], member.value);
        } else if (node.closed) {
            T::violation(QStringLiteral("Unknown field ") + member.key);
        }
    }
}

void QuantContractChecker::checkString(const Node &node, const JsonValue &value) const
{
    const QString &text = value.asString();
    if (node.hasMinLength) {
        if (!node.minLengthNumber)
            throw std::bad_variant_access(); // what reading the number there throws
        // Length is counted in UTF-16 units, so a character outside the basic plane counts as two.
        if (text.size() < node.minLength)
            T::violation(QStringLiteral("String too short"));
    }
    if (node.decimalShape != DecimalShape::None) {
        // One pass settles both the pattern and the decimal128 limits, which is why the method can
        // return without running the program or checkDecimal() on a valid text.
        switch (QuantContractDecimal::readPlain(text, node.decimalShape == DecimalShape::Signed)) {
        case QuantContractDecimal::PlainText::NoMatch:
            T::violation(QStringLiteral("Invalid string"));
        case QuantContractDecimal::PlainText::OutOfDomain:
            QuantContractRules::checkDecimal(value); // throws its own failure
            break;
        case QuantContractDecimal::PlainText::Valid:
            break;
        }
        return;
    }
    if (node.pattern < 0)
        return;
    const QuantContractPattern &pattern = *patterns_[std::size_t(node.pattern)];
    // A broken pattern is reported here, when a string reaches it, and after the length check.
    if (!pattern.isValid())
        T::badSchema(QStringLiteral("pattern ") + patternSources_[std::size_t(node.pattern)]);
    if (!pattern.matchesWhole(text))
        T::violation(QStringLiteral("Invalid string"));
    if (node.decimalPattern)
        QuantContractRules::checkDecimal(value);
}

// Both bounds are inclusive: with a minimum of 0, 0 passes and -1 fails. If the value or the bound
// has no 64-bit form, compareNumbers() decides instead.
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
