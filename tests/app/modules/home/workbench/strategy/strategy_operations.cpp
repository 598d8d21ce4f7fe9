/*
 * Replays edits written as JSON on a strategy composition, so that a test can be a script of data.
 * fixtureGraph supplies a starting document, runOperations goes through a list, and runOperation
 * picks the editing call by the "op" name and reads its arguments from the other keys. Dialog
 * edits nest: a copy of the document runs its own list of operations and is then applied to the
 * original together with a revision number. Results come back as JSON, and exceptions from the
 * editing calls pass through to the caller.
 */
#include "app/modules/home/workbench/strategy/strategy_operations.h"

#include "app/modules/home/workbench/strategy/bindings/composition_data_bindings.h"
#include "app/modules/home/workbench/strategy/bindings/composition_indicator_sources.h"
#include "app/modules/home/workbench/strategy/compile/composition_run_compiler.h"
#include "app/modules/home/workbench/strategy/compile/native_optimization_parameter_application.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/configuration/composition_parameter_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_action_presets.h"
#include "app/modules/home/workbench/strategy/editing/composition_group_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_edit_application.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_rule_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/functions/composition_function_editing.h"
#include "app/modules/home/workbench/strategy/layout/composition_auto_layout.h"
#include "app/modules/home/workbench/strategy/layout/composition_example.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/modules/home/workbench/strategy/editing/composition_source_editing.h"

#include <stdexcept>

namespace tavrin::test {
namespace {

QString text(const JsonObject &op, QStringView key)
{
    return op.value(key).toString();
}

// Keeps a missing key apart from an empty text: a "symbol" of "" gives an empty string, while no
// key, null or a number gives no value at all. An operation can thus leave an argument unset.
std::optional<QString> optionalText(const JsonObject &op, QStringView key)
{
    const JsonValue value = op.value(key);
    return value.isString() ? std::optional(value.asString()) : std::nullopt;
}

double number(const JsonObject &op, QStringView key)
{
    const JsonValue value = op.value(key);
    if (value.isString())
        return value.asString().toDouble(); // "nan" and "inf" for the non-finite cases
    return value.asNumber().toDouble();
}

CompositionTextMap textMap(const JsonValue &value)
{
    CompositionTextMap map;
    for (const JsonMember &member : value.toObject())
        map.insert(member.key, member.value.toString());
    return map;
}

// For connectionError and addConnected, anything but an object means that no wire is being
// replaced. The reconnect operation cannot do without the wire, so its "wire" key must hold an
// object.
std::optional<CompositionWire> wire(const JsonObject &op, QStringView key)
{
    if (!op.value(key).isObject())
        return std::nullopt;
    return CompositionWire::fromJson(op.value(key).asObject());
}

JsonValue orNull(const std::optional<QString> &value)
{
    return value ? JsonValue(*value) : JsonValue();
}

// A working copy of the document, edited by the copy's own operations, as
// the node and settings dialogs take it.
StrategyComposition editedCopy(const StrategyComposition &document, const JsonObject &op)
{
    // Going through JSON gives a separate composition, so the operations below leave the document
    // untouched until the copy is applied.
    StrategyComposition copy = StrategyComposition::restore(document.toJson());
    // Gives the copy the identity of another project, for scripts that apply a copy which does not
    // belong to the document. The id is changed in the stored form and the copy is restored from
    // that, with the other stored keys left as they were.
    if (op.value(u"copyProjectId").isString()) {
        JsonObject stored = copy.toJson();
        stored.insert(QStringLiteral("projectId"), op.value(u"copyProjectId"));
        copy = StrategyComposition::restore(stored);
    }
    // The dialog's working copy edits the content, never the source view.
    CompositionSourceEditing::discard(copy);
    // The list can itself hold an operation that takes a copy, which leads back into this function
    // for a copy of the copy.
    runOperations(copy, op.value(u"copy").toArray());
    return copy;
}

} // namespace

// The names "new" and "example" both use a fixed project id, so it does not vary from run to run.
// Any other name is taken as a file without its extension: "x" reads graphs/x.json.
StrategyComposition fixtureGraph(const QString &name)
{
    if (name == u"new")
        return StrategyComposition(QStringLiteral("project_fixture"));
    if (name == u"example") {
        StrategyComposition document(QStringLiteral("project_fixture"));
        CompositionExample::loadExample(document);
        return document;
    }
    return StrategyComposition::restore(strategyFixture(QStringLiteral("graphs/") + name + QStringLiteral(".json")));
}

// The order matters, since later operations can name what earlier ones made. Results are dropped.
// An exception stops the list at that point, with the earlier operations already done on the
// document.
void runOperations(StrategyComposition &document, const JsonArray &operations)
{
    for (const JsonValue &operation : operations)
        runOperation(document, operation.asObject());
}

// Branches that return hand back an id, a message, a count or a compiled function; the others
// reach the null at the end. Some operations are of use only for what they may throw: freeze,
// prepare and backtestAccount have their results dropped, and restore and restoreFixture build a
// separate composition that is dropped too, so those two leave the document as it was.
JsonValue runOperation(StrategyComposition &d, const JsonObject &op)
{
    const QString name = text(op, u"op");
    const auto t = [&](QStringView key) { return text(op, key); };
    // The id of the new node is returned as text, so a caller can name the node in later
    // operations.
    if (name == u"add")
        return CompositionNodeEditing::add(d, t(u"kind")).text();
    if (name == u"updateNode")
        CompositionNodeEditing::updateNode(d, CompositionNodeId(t(u"node")), t(u"key"), t(u"value"));
    else if (name == u"remove")
        CompositionNodeEditing::remove(d, CompositionNodeId(t(u"node")));
    else if (name == u"move")
        CompositionNodeEditing::move(d, CompositionNodeId(t(u"node")), {number(op, u"x"), number(op, u"y")});
    else if (name == u"moveAction")
        CompositionNodeEditing::moveAction(d, CompositionNodeId(t(u"node")), int(number(op, u"offset")));
    else if (name == u"duplicate")
        CompositionNodeEditing::duplicate(d, CompositionNodeId(t(u"node")));
    else if (name == u"literal")
        CompositionNodeEditing::literal(d, CompositionNodeId(t(u"node")), CompositionPortId(t(u"input")), t(u"value"),
                                        op.value(u"keepEmpty").toBool());
    else if (name == u"select")
        CompositionNodeEditing::select(d, CompositionNodeId(t(u"node")));
    else if (name == u"startConnection")
        CompositionWireEditing::startConnection(d, CompositionNodeId(t(u"node")), CompositionPortId(t(u"output")));
    else if (name == u"cancelConnection")
        CompositionWireEditing::cancelConnection(d);
    else if (name == u"connectionError")
        return orNull(CompositionWireEditing::connectionError(
            d.content(), CompositionNodeId(t(u"from")), CompositionPortId(t(u"output")), CompositionNodeId(t(u"to")),
            CompositionPortId(t(u"input")), op.value(u"infer").toBool(), wire(op, u"replacing")));
    else if (name == u"connect")
        return orNull(CompositionWireEditing::connect(d, CompositionNodeId(t(u"from")), CompositionPortId(t(u"output")),
                                                      CompositionNodeId(t(u"to")), CompositionPortId(t(u"input")),
                                                      op.value(u"infer").toBool()));
    else if (name == u"reconnect")
        return orNull(CompositionWireEditing::reconnect(d, *wire(op, u"wire"), CompositionNodeId(t(u"to")),
                                                        CompositionPortId(t(u"input"))));
    else if (name == u"disconnect")
        CompositionWireEditing::disconnect(
            d, CompositionWireId{CompositionNodeId(t(u"to")), CompositionPortId(t(u"input"))});
    else if (name == u"changeComparisonType")
        CompositionWireEditing::changeComparisonType(d, CompositionNodeId(t(u"node")), t(u"type"));
    else if (name == u"compatibleNewInputs")
        return JsonValue(qint64(CompositionWireEditing::compatibleNewInputs(d.content(), CompositionNodeId(t(u"from")),
                                                                            CompositionPortId(t(u"output")), t(u"kind"))
                                    .size()));
    else if (name == u"addConnected")
        return CompositionWireEditing::addConnected(d, CompositionNodeId(t(u"from")), CompositionPortId(t(u"output")),
                                                    t(u"kind"), CompositionPortId(t(u"input")),
                                                    {number(op, u"x"), number(op, u"y")}, wire(op, u"replacing")).text();
    else if (name == u"addGroupInput")
        CompositionGroupEditing::addGroupInput(d, CompositionNodeId(t(u"node")));
    else if (name == u"removeGroupInput")
        CompositionGroupEditing::removeGroupInput(d, CompositionNodeId(t(u"node")), CompositionPortId(t(u"input")));
    else if (name == u"groupMode")
        CompositionGroupEditing::groupMode(d, CompositionNodeId(t(u"node")), t(u"mode"));
    else if (name == u"addGroupChild")
        return CompositionGroupEditing::addGroupChild(d, CompositionNodeId(t(u"node")), t(u"kind")).text();
    else if (name == u"createRule")
        return CompositionRuleEditing::createRule(d, CompositionNodeId(t(u"node")), CompositionPortId(t(u"input")),
                                                  t(u"kind"), op.value(u"wrap").toBool()).text();
    else if (name == u"addActionPreset")
        return CompositionActionPresets::addActionPreset(d, t(u"preset")).text();
    else if (name == u"applyNodeEdit") {
        // Made from the document as it stands, then changed by its own list. The document keeps
        // its revision meanwhile, because only the copy is edited.
        const StrategyComposition copy = editedCopy(d, op);
        // The revision passed is the current one plus the delta: at revision 7, a delta of 0
        // passes 7 and a delta of -1 passes 6, as if the document had been edited after the dialog
        // took its copy. applyConfiguration below works the same way.
        CompositionNodeEditApplication::applyNodeEdit(d, CompositionNodeId(t(u"node")), copy,
                                                      d.revision() + qint64(number(op, u"revisionDelta")),
                                                      op.value(u"margin").toBool());
    } else if (name == u"autoLayout")
        CompositionAutoLayout::autoLayout(d);
    else if (name == u"loadExample")
        CompositionExample::loadExample(d);
    else if (name == u"saveFunction")
        CompositionFunctionEditing::saveFunction(d, CompositionFunction::fromJson(op.value(u"function").toObject()));
    else if (name == u"removeFunction")
        CompositionFunctionEditing::removeFunction(d, CompositionFunctionId(t(u"function")));
    else if (name == u"bindFunction")
        CompositionFunctionEditing::bindFunction(d, CompositionNodeId(t(u"node")), CompositionFunctionId(t(u"function")));
    else if (name == u"addFunctionNode")
        return CompositionFunctionEditing::addFunctionNode(d, CompositionFunctionId(t(u"function"))).text();
    else if (name == u"addParameter")
        CompositionParameterEditing::addParameter(d);
    else if (name == u"editParameter")
        CompositionParameterEditing::editParameter(d, CompositionParameterId(t(u"parameter")), t(u"field"), t(u"value"));
    else if (name == u"removeParameter")
        CompositionParameterEditing::removeParameter(d, CompositionParameterId(t(u"parameter")));
    else if (name == u"configure")
        CompositionContextConfiguration::configure(d, t(u"key"), t(u"value"));
    else if (name == u"selectDataset")
        CompositionContextConfiguration::selectDataset(d, t(u"dataset"), optionalText(op, u"symbol"),
                                                       optionalText(op, u"timeframe"));
    else if (name == u"configureFunding")
        CompositionContextConfiguration::configureFunding(
            d, QuantBacktestAccount::fromJson(op.value(u"account").toObject()), t(u"initialCash"));
    else if (name == u"configureMargin") {
        // Three states can reach the call: no value when the key is missing or not an object, an
        // empty map for an empty object, and a filled map otherwise.
        std::optional<QMap<QString, CompositionTextMap>> protections;
        if (op.value(u"protections").isObject()) {
            // Without this an empty object would look the same as a missing one, since the loop
            // would insert nothing, and with members the loop would write through an optional that
            // holds no map.
            protections.emplace();
            for (const JsonMember &member : op.value(u"protections").toObject())
                protections->insert(member.key, textMap(member.value));
        }
        CompositionContextConfiguration::configureMargin(d, op.value(u"margin").toBool(), t(u"leverage"),
                                                         t(u"entryPercent"), protections);
    } else if (name == u"configureProductScope")
        CompositionContextConfiguration::configureProductScope(d, t(u"scope"));
    else if (name == u"applyConfiguration") {
        const StrategyComposition copy = editedCopy(d, op);
        CompositionContextConfiguration::applyConfiguration(d, copy,
                                                            d.revision() + qint64(number(op, u"revisionDelta")));
    } else if (name == u"bindDataset")
        CompositionDataBindings::bindDataset(d, CompositionNodeId(t(u"node")), op.value(u"record").toObject());
    else if (name == u"bindIndicatorMarket")
        CompositionIndicatorSources::bindIndicatorMarket(d, CompositionNodeId(t(u"node")), t(u"timeframe"),
                                                         optionalText(op, u"field"));
    else if (name == u"clearIndicatorMarket")
        CompositionIndicatorSources::clearIndicatorMarket(d, CompositionNodeId(t(u"node")));
    else if (name == u"requireDataBindings")
        CompositionDataBindings::requireDataBindings(d.content(), op.value(u"optimization").toBool());
    else if (name == u"freeze")
        CompositionRunCompiler::freeze(d);
    else if (name == u"prepare")
        CompositionRunCompiler::prepare(d);
    else if (name == u"prepareOptimization")
        CompositionRunCompiler::prepareOptimization(d);
    else if (name == u"applyNativeParameters")
        NativeOptimizationParameterApplication::applyNativeParameters(d, textMap(op.value(u"values")));
    else if (name == u"backtestAccount")
        CompositionContextConfiguration::backtestAccount(d.settings());
    else if (name == u"undo")
        d.undo();
    else if (name == u"redo")
        d.redo();
    else if (name == u"editSource")
        CompositionSourceEditing::edit(d, op.value(u"source").isObject() ? QString::fromUtf8(Json::pretty(op.value(u"source"))) : t(u"text"));
    else if (name == u"editPortable") {
        // The portable form with one top-level key replaced, as a user edit
        // of the source view.
        JsonObject portable = d.semantic();
        // Replaces a key that exists and adds one that does not, so a script can also make a
        // portable form with an extra key. The document is untouched at this point.
        portable.insert(t(u"key"), op.value(u"value"));
        // Hands the form over as text. The applySource operation is the step that tries to take
        // such text into the document; it answers null when it succeeds and the document's source
        // error otherwise.
        CompositionSourceEditing::edit(d, QString::fromUtf8(Json::pretty(portable)));
    } else if (name == u"applySource")
        return CompositionSourceEditing::apply(d) ? JsonValue() : JsonValue(d.sourceError());
    else if (name == u"discardSource")
        CompositionSourceEditing::discard(d);
    else if (name == u"restore")
        StrategyComposition::restore(op.value(u"document").toObject());
    else if (name == u"restoreFixture")
        fixtureGraph(t(u"file"));
    else if (name == u"compileFunction")
        return CompositionFunction::fromJson(op.value(u"function").toObject()).compile();
    else
        throw std::invalid_argument("unknown operation " + name.toStdString());
    // Reached by operations without a result. An unknown name has thrown std::invalid_argument
    // before this, so a misspelt operation fails instead of passing as one that did nothing.
    return JsonValue();
}

} // namespace tavrin::test
