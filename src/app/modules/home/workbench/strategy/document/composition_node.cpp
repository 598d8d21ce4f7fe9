/*
 * Works out what ports a node has, builds new nodes from the catalogue and writes nodes as JSON.
 * spec() starts from the catalogue entry of the kind and replaces ports for two sorts of node,
 * reading them from the node's own settings. Settings are plain text that may be unusable, so the
 * helpers fall back to a valid port list rather than throw. The "signature" setting links this to
 * loading: toJson() drops it, and CompositionLoader puts it back from the functions.
 */
#include "app/modules/home/workbench/strategy/document/composition_node.h"

#include "app/modules/home/workbench/strategy/catalogue/composition_catalogue.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_node_role.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_value_types.h"
#include "app/modules/home/workbench/strategy/catalogue/condition_group_inputs.h"
#include "app/modules/home/workbench/strategy/graph/composition_number.h"
#include "app/utils/errors/exceptions.h"

#include <algorithm>

namespace tavrin {
namespace {

constexpr qsizetype kMaxFunctionInputs = 16;

void applyGroupInputs(const CompositionNode &node, CompositionSpec &spec)
{
    // There are two fallbacks: a missing setting counts as "2", while a text that does not read as
    // an integer gives kMin. The clamp below then brings numbers outside the range to its nearest
    // end.
    const qint64 stored = CompositionNumber::readInteger(node.settings.value(u"inputCount", QStringLiteral("2")))
                              .value_or(ConditionGroupInputs::kMin);
    const qint64 count = std::clamp<qint64>(stored, ConditionGroupInputs::kMin, ConditionGroupInputs::kMax);
    // One list of ports for each count, shared by every group that has it:
    // views ask for a node's ports many times a revision.
    static const QList<QList<CompositionPort>> byCount = [] {
        // The list is indexed by the count itself, hence kMax + 1 entries. Those below kMin stay
        // empty, and the clamp keeps them from being picked.
        QList<QList<CompositionPort>> lists(ConditionGroupInputs::kMax + 1);
        for (qsizetype n = ConditionGroupInputs::kMin; n <= ConditionGroupInputs::kMax; ++n) {
            for (qsizetype i = 0; i < n; ++i)
                lists[n].append(CompositionPort{ConditionGroupInputs::name(i), QStringLiteral("bool"), false});
        }
        return lists;
    }();
    // QList shares its data on assignment, so this copies no ports until someone changes them.
    spec.inputs = byCount.at(count);
}

// Function ports come from the signature only when it is a usable object;
// any other signature leaves the catalogue entry (no inputs, a ratio).
void applyFunctionSignature(const CompositionNode &node, CompositionSpec &spec)
{
    JsonValue signature;
    try {
        signature = Json::parse(node.settings.value(u"signature", QStringLiteral("{}")));
    } catch (const FormatException &) {
        // A signature that is not valid JSON is not an error for the caller: the node keeps its
        // catalogue ports.
        return;
    }
    if (!signature.isObject())
        return;
    const JsonValue inputs = signature.asObject().value(u"inputs");
    const JsonValue outputType = signature.asObject().value(u"outputType");
    // From 1 to 16 inputs are accepted. An empty object or 17 inputs leaves the catalogue entry as
    // it is.
    if (!inputs.isObject() || inputs.asObject().isEmpty() || inputs.asObject().size() > kMaxFunctionInputs)
        return;
    if (!outputType.isString() || !CompositionValueTypes::isValueType(outputType.asString()))
        return;
    // Ports are gathered apart and assigned only after every input has passed. A bad type in the
    // third input therefore leaves spec untouched instead of with two ports. Their order follows
    // the signature's members.
    QList<CompositionPort> ports;
    for (const JsonMember &member : inputs.asObject()) {
        if (!member.value.isString() || !CompositionValueTypes::isValueType(member.value.asString()))
            return;
        ports.append(CompositionPort{member.key, member.value.asString(), false});
    }
    spec.inputs = ports;
    spec.outputs = {CompositionPort{QStringLiteral("value"), outputType.asString(), false}};
}

} // namespace

CompositionSpec CompositionNode::spec() const
{
    // This is the call's own copy, so the helpers can rewrite its ports without touching the
    // catalogue.
    CompositionSpec spec = compositionSpec(kind);
    if (CompositionNodeRole::isConditionGroup(kind))
        applyGroupInputs(*this, spec);
    else if (kind == u"function")
        applyFunctionSignature(*this, spec);
    return spec;
}

bool CompositionNode::sameApartFromPosition(const CompositionNode &other) const
{
    // Fields are listed by hand, unlike the defaulted operator==. A new member of the struct has
    // to be added here too, or a change to it will go unnoticed.
    return id == other.id && kind == other.kind && label == other.label && settings == other.settings
           && literals == other.literals;
}

bool CompositionNode::isAction() const
{
    return CompositionNodeRole::isAction(kind);
}

CompositionNode CompositionNode::fromCatalogue(const QString &id, const QString &kind, CompositionPoint position,
                                               const CompositionTextMap &settings, const QString &label)
{
    const CompositionSpec &spec = compositionSpec(kind);
    CompositionNode node;
    node.id = id;
    node.kind = kind;
    // An empty label means none was given, so a node cannot be created here with a blank one.
    node.label = label.isEmpty() ? spec.label : label;
    node.position = position;
    node.settings = spec.defaults;
    node.settings.insertAll(settings);
    return node;
}

JsonObject CompositionNode::toJson() const
{
    // Works on a copy because spec() still needs the signature in the node's own settings.
    CompositionTextMap portableSettings = settings;
    portableSettings.remove(u"signature");
    JsonObject json;
    json.append(QStringLiteral("id"), id);
    json.append(QStringLiteral("kind"), kind);
    json.append(QStringLiteral("label"), label);
    json.append(QStringLiteral("settings"), portableSettings.toJson());
    json.append(QStringLiteral("literals"), literals.toJson());
    return json;
}

} // namespace tavrin
