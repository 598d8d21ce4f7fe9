#include "app/modules/home/workbench/strategy/strategy_operations.h"

#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"

#include <stdexcept>

namespace tavrin::test {
namespace {

QString text(const JsonObject &op, QStringView key)
{
    return op.value(key).toString();
}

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
    StrategyComposition copy = StrategyComposition::restore(document.toJson());
    if (op.value(u"copyProjectId").isString()) {
        JsonObject stored = copy.toJson();
        stored.insert(QStringLiteral("projectId"), op.value(u"copyProjectId"));
        copy = StrategyComposition::restore(stored);
    }
    // The dialog's working copy edits the content, never the source view.
    copy.discardSource();
    runOperations(copy, op.value(u"copy").toArray());
    return copy;
}

} // namespace

StrategyComposition fixtureGraph(const QString &name)
{
    if (name == u"new")
        return StrategyComposition(QStringLiteral("project_fixture"));
    if (name == u"example") {
        StrategyComposition document(QStringLiteral("project_fixture"));
        document.loadExample();
        return document;
    }
    return StrategyComposition::restore(strategyFixture(QStringLiteral("graphs/") + name + QStringLiteral(".json")));
}

void runOperations(StrategyComposition &document, const JsonArray &operations)
{
    for (const JsonValue &operation : operations)
        runOperation(document, operation.asObject());
}

JsonValue runOperation(StrategyComposition &d, const JsonObject &op)
{
    const QString name = text(op, u"op");
    const auto t = [&](QStringView key) { return text(op, key); };
    if (name == u"add")
        return d.add(t(u"kind"));
    if (name == u"updateNode")
        d.updateNode(t(u"node"), t(u"key"), t(u"value"));
    else if (name == u"remove")
        d.remove(t(u"node"));
    else if (name == u"move")
        d.move(t(u"node"), {number(op, u"x"), number(op, u"y")});
    else if (name == u"moveAction")
        d.moveAction(t(u"node"), int(number(op, u"offset")));
    else if (name == u"duplicate")
        d.duplicate(t(u"node"));
    else if (name == u"literal")
        d.literal(t(u"node"), t(u"input"), t(u"value"), op.value(u"keepEmpty").toBool());
    else if (name == u"select")
        d.select(t(u"node"));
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
                                                    {number(op, u"x"), number(op, u"y")}, wire(op, u"replacing"));
    else if (name == u"addGroupInput")
        d.addGroupInput(t(u"node"));
    else if (name == u"removeGroupInput")
        d.removeGroupInput(t(u"node"), t(u"input"));
    else if (name == u"groupMode")
        d.groupMode(t(u"node"), t(u"mode"));
    else if (name == u"addGroupChild")
        return d.addGroupChild(t(u"node"), t(u"kind"));
    else if (name == u"createRule")
        return d.createRule(t(u"node"), t(u"input"), t(u"kind"), op.value(u"wrap").toBool());
    else if (name == u"addActionPreset")
        return d.addActionPreset(t(u"preset"));
    else if (name == u"applyNodeEdit") {
        const StrategyComposition copy = editedCopy(d, op);
        d.applyNodeEdit(t(u"node"), copy, d.revision() + qint64(number(op, u"revisionDelta")), op.value(u"margin").toBool());
    } else if (name == u"autoLayout")
        d.autoLayout();
    else if (name == u"loadExample")
        d.loadExample();
    else if (name == u"saveFunction")
        d.saveFunction(CompositionFunction::fromJson(op.value(u"function").toObject()));
    else if (name == u"removeFunction")
        d.removeFunction(t(u"function"));
    else if (name == u"bindFunction")
        d.bindFunction(t(u"node"), t(u"function"));
    else if (name == u"addFunctionNode")
        return d.addFunctionNode(t(u"function"));
    else if (name == u"addParameter")
        d.addParameter();
    else if (name == u"editParameter")
        d.editParameter(t(u"parameter"), t(u"field"), t(u"value"));
    else if (name == u"removeParameter")
        d.removeParameter(t(u"parameter"));
    else if (name == u"configure")
        d.configure(t(u"key"), t(u"value"));
    else if (name == u"selectDataset")
        d.selectDataset(t(u"dataset"), optionalText(op, u"symbol"), optionalText(op, u"timeframe"));
    else if (name == u"configureFunding")
        d.configureFunding(QuantBacktestAccount::fromJson(op.value(u"account").toObject()), t(u"initialCash"));
    else if (name == u"configureMargin") {
        std::optional<QMap<QString, CompositionTextMap>> protections;
        if (op.value(u"protections").isObject()) {
            protections.emplace();
            for (const JsonMember &member : op.value(u"protections").toObject())
                protections->insert(member.key, textMap(member.value));
        }
        d.configureMargin(op.value(u"margin").toBool(), t(u"leverage"), t(u"entryPercent"), protections);
    } else if (name == u"configureProductScope")
        d.configureProductScope(t(u"scope"));
    else if (name == u"applyConfiguration") {
        const StrategyComposition copy = editedCopy(d, op);
        d.applyConfiguration(copy, d.revision() + qint64(number(op, u"revisionDelta")));
    } else if (name == u"bindDataset")
        d.bindDataset(t(u"node"), op.value(u"record").toObject());
    else if (name == u"bindIndicatorMarket")
        d.bindIndicatorMarket(t(u"node"), t(u"timeframe"), optionalText(op, u"field"));
    else if (name == u"clearIndicatorMarket")
        d.clearIndicatorMarket(t(u"node"));
    else if (name == u"requireDataBindings")
        d.requireDataBindings(op.value(u"optimization").toBool());
    else if (name == u"freeze")
        d.freeze();
    else if (name == u"prepare")
        d.prepare();
    else if (name == u"prepareOptimization")
        d.prepareOptimization();
    else if (name == u"applyNativeParameters")
        d.applyNativeParameters(textMap(op.value(u"values")));
    else if (name == u"backtestAccount")
        d.backtestAccount();
    else if (name == u"undo")
        d.undo();
    else if (name == u"redo")
        d.redo();
    else if (name == u"editSource")
        d.editSource(op.value(u"source").isObject() ? QString::fromUtf8(Json::pretty(op.value(u"source"))) : t(u"text"));
    else if (name == u"editPortable") {
        // The portable form with one top-level key replaced, as a user edit
        // of the source view.
        JsonObject portable = d.semantic();
        portable.insert(t(u"key"), op.value(u"value"));
        d.editSource(QString::fromUtf8(Json::pretty(portable)));
    } else if (name == u"applySource")
        return d.applySource() ? JsonValue() : JsonValue(d.sourceError());
    else if (name == u"discardSource")
        d.discardSource();
    else if (name == u"restore")
        StrategyComposition::restore(op.value(u"document").toObject());
    else if (name == u"restoreFixture")
        fixtureGraph(t(u"file"));
    else if (name == u"compileFunction")
        return CompositionFunction::fromJson(op.value(u"function").toObject()).compile();
    else
        throw std::invalid_argument("unknown operation " + name.toStdString());
    return JsonValue();
}

} // namespace tavrin::test
