/*
 * Turns a composition's JSON into a CompositionContent, throwing at the first check that fails.
 * load() tests identity and list sizes first, then reads nodes, wires, parameters and functions in
 * that order, so an object with several defects reports the earliest. Function signatures are
 * worked out once both nodes and functions are known, and the context is merged last. The content
 * is built in a local value, so a throw leaves the caller with nothing half read.
 */
#include "app/modules/home/workbench/strategy/document/composition_loader.h"

#include "app/modules/home/workbench/strategy/catalogue/composition_catalogue.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_value_types.h"
#include "app/modules/home/workbench/strategy/document/composition_identifier.h"
#include "app/modules/home/workbench/strategy/document/composition_json.h"
#include "app/modules/home/workbench/strategy/document/composition_json_reader.h"
#include "app/modules/home/workbench/strategy/document/composition_limits.h"
#include "app/modules/home/workbench/strategy/document/default_composition_context.h"
#include "app/utils/errors/exceptions.h"

#include <QSet>

#include <cmath>

namespace tavrin {
namespace {

using R = CompositionJsonReader;

void checkIdentity(const JsonObject &json, const QString &projectId)
{
    const JsonValue version = json.value(u"version");
    // The version is compared as a double, so 2 and 3 pass and 2.5 does not. isNumber() guards
    // asNumber() against a version of another type.
    const bool knownVersion = version.isNumber() && (version.asNumber().toDouble() == 2 || version.asNumber().toDouble() == 3);
    // One message covers all three mismatches. The project id must equal the caller's, so a
    // composition exported from another project is refused.
    if (json.value(u"format") != JsonValue(CompositionJson::kFormat) || !knownVersion
        || json.value(u"projectId") != JsonValue(projectId))
        throw FormatException(QStringLiteral("不支持的策略定义或项目身份不一致"));
}

// What a kind that is not text reads as in the refusal.
QString kindText(const JsonObject &node)
{
    const JsonValue *kind = node.find(u"kind");
    if (!kind)
        return QStringLiteral("null");
    if (kind->isString())
        return kind->asString();
    return QString::fromUtf8(Json::compact(*kind));
}

// A stored coordinate, or the default grid place when it is absent.
double coordinate(const JsonObject *point, QStringView key, double fallback)
{
    // A null point means the node has no stored place at all. x and y fall back separately, so a
    // point with just an x keeps it and takes the grid's y.
    if (!point)
        return fallback;
    const JsonValue *value = point->find(key);
    if (!value || value->isNull())
        return fallback;
    if (!value->isNumber())
        R::fail(key, u"a number");
    const double number = value->asNumber().toDouble();
    // A number too large for a double can become infinite, and such a place could not be drawn or
    // compared sensibly.
    if (!std::isfinite(number))
        throw FormatException(QStringLiteral("节点位置无效"));
    return number;
}

const JsonObject *positionOf(const JsonObject &json, const QString &id)
{
    // An absent or null "positions", and an absent or null entry for this id, both mean no stored
    // place. The portable form has no "positions" key, so its nodes all land on the default grid.
    // The returned pointer points into json and lives no longer than it.
    const JsonValue *positions = json.find(u"positions");
    if (!positions || positions->isNull())
        return nullptr;
    if (!positions->isObject())
        R::fail(u"positions", u"an object");
    const JsonValue *point = positions->asObject().find(id);
    if (!point || point->isNull())
        return nullptr;
    if (!point->isObject())
        R::fail(id, u"an object");
    return &point->asObject();
}

QList<CompositionNode> readNodes(const JsonObject &json, const JsonArray &list)
{
    QList<CompositionNode> nodes;
    QSet<QString> ids;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const JsonObject &item = R::element(list, i, u"nodes");
        const JsonValue id = item.value(u"id");
        // The order matters: isString() must pass before asString() is used, and the set holds the
        // ids of the nodes accepted so far, so the second of two equal ids is the one refused.
        if (!id.isString() || !isCompositionIdentifier(id.asString()) || ids.contains(id.asString()))
            throw FormatException(QStringLiteral("节点 ID 无效或重复"));
        const JsonValue kind = item.value(u"kind");
        // A kind that is not a text and a text the catalogue does not know both give a null spec,
        // and so share the refusal below.
        const CompositionSpec *spec = kind.isString() ? CompositionCatalogue::find(kind.asString()) : nullptr;
        if (!spec)
            throw FormatException(QStringLiteral("未知节点类型：") + kindText(item));
        CompositionNode node;
        node.id = id.asString();
        node.kind = spec->kind;
        const qsizetype index = nodes.size();
        const JsonObject *point = positionOf(json, node.id);
        // The default grid has four columns and fills row by row. Node index 5 gets x = 70 + 240 *
        // 1 = 310 and y = 70 + 200 * 1 = 270. The division in the y term must stay an integer one,
        // or the nodes of a row would step downwards.
        node.position.x = coordinate(point, u"x", 70 + 240 * double(index % 4));
        node.position.y = coordinate(point, u"y", 70 + 200 * double(index / 4));
        node.label = R::text(item, u"label");
        // Defaults go in first and the stored settings over them, so a stored value wins and a
        // setting the stored node lacks still has a value. Reversing the two would wipe out the
        // user's settings.
        node.settings = spec->defaults;
        node.settings.insertAll(R::textMap(item, u"settings"));
        node.literals = R::textMap(item, u"literals");
        ids.insert(node.id);
        nodes.append(std::move(node));
    }
    return nodes;
}

QList<CompositionWire> readWires(const JsonArray &list)
{
    QList<CompositionWire> wires;
    wires.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i)
        wires.append(CompositionWire::fromJson(R::element(list, i, u"wires")));
    return wires;
}

QList<CompositionParameter> readParameters(const JsonArray &list)
{
    QList<CompositionParameter> parameters;
    parameters.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i)
        parameters.append(CompositionParameter::fromJson(R::element(list, i, u"parameters")));
    QSet<QString> ids;
    // Duplicates are looked for over the whole list before ids and types are checked. With the ids
    // "1a", "b", "b" the duplicate is reported, although the invalid id comes first.
    for (const CompositionParameter &parameter : parameters) {
        if (ids.contains(parameter.id))
            throw FormatException(QStringLiteral("参数 ID 重复"));
        ids.insert(parameter.id);
    }
    for (const CompositionParameter &parameter : parameters) {
        if (!isCompositionIdentifier(parameter.id) || !CompositionValueTypes::isValueType(parameter.type))
            throw FormatException(QStringLiteral("参数 ID 或类型无效"));
    }
    return parameters;
}

QList<CompositionFunction> readFunctions(const JsonObject &json)
{
    QList<CompositionFunction> functions;
    const JsonValue *list = json.find(u"functions");
    // Unlike the other three lists, "functions" may be absent or null, which reads as no
    // functions.
    if (!list || list->isNull())
        return functions;
    if (!list->isArray())
        R::fail(u"functions", u"a list");
    QSet<QString> ids;
    for (qsizetype i = 0; i < list->asArray().size(); ++i) {
        CompositionFunction function = CompositionFunction::fromJson(R::element(list->asArray(), i, u"functions"));
        ids.insert(function.id);
        functions.append(std::move(function));
    }
    // A set keeps one of each id, so three functions with two distinct ids give 2 against 3 and
    // are refused. The limit is tested after reading, so a malformed element is reported before an
    // excess count.
    if (functions.size() > CompositionLimits::kMaxFunctions || ids.size() != functions.size())
        throw FormatException(QStringLiteral("函数重复或超过 64 个"));
    return functions;
}

// Function nodes carry their function's signature; it is always derived
// from the functions, never trusted from the stored form.
void deriveSignatures(QList<CompositionNode> &nodes, const QList<CompositionFunction> &functions)
{
    for (CompositionNode &node : nodes) {
        if (node.kind != u"function")
            continue;
        const QString functionId = node.settings.value(u"functionId");
        // A node whose functionId matches no function keeps "{}". That text has no inputs, so
        // CompositionNode::spec() falls back to the catalogue ports instead of failing.
        QString signature = QStringLiteral("{}");
        for (const CompositionFunction &function : functions) {
            if (function.id == functionId) {
                signature = function.signature();
                break;
            }
        }
        // Written for every function node, match or not, so a signature that came in with the
        // stored settings does not survive.
        node.settings.insert(QStringLiteral("signature"), signature);
    }
}

} // namespace

CompositionContent CompositionLoader::load(const JsonObject &json, const QString &projectId)
{
    checkIdentity(json, projectId);
    const JsonArray &nodeList = R::array(json, u"nodes");
    const JsonArray &wireList = R::array(json, u"wires");
    const JsonArray &parameterList = R::array(json, u"parameters");
    // Sizes are tested before any element is read, so an oversized list costs no parsing. The
    // limits are inclusive: 200 nodes pass, 201 do not.
    if (nodeList.size() > CompositionLimits::kMaxNodes || wireList.size() > CompositionLimits::kMaxWires
        || parameterList.size() > CompositionLimits::kMaxParameters)
        throw FormatException(QStringLiteral("策略内容超出编辑限制"));

    CompositionContent content;
    content.nodes = readNodes(json, nodeList);
    content.wires = readWires(wireList);
    content.parameters = readParameters(parameterList);
    content.functions = readFunctions(json);
    // Needs both lists complete. Run before readFunctions(), it would give every function node
    // "{}".
    deriveSignatures(content.nodes, content.functions);
    const CompositionTextMap stored = R::textMap(json, u"context");
    content.context = defaultCompositionContext();
    content.context.insertAll(stored);
    // The scope is taken from the stored context, not from the merged one. When the stored context
    // lacks it, the result is "fixed" whatever the default context says.
    content.context.insert(QStringLiteral("productScope"), stored.value(u"productScope", QStringLiteral("fixed")));
    return content;
}

} // namespace tavrin
