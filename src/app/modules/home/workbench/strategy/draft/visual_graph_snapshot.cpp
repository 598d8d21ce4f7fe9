/*
 * Turns the values of a draft snapshot into the stored JSON object, or into compact text without
 * the code files. Each list is converted element by element, and optional parts leave their key
 * out instead of writing null.
 */
#include "app/modules/home/workbench/strategy/draft/visual_graph_snapshot.h"

#include "app/utils/json/json_writer.h"

namespace tavrin {

// The order of the appends is the key order of the stored form. With everything present there are
// 13 keys, without code at most 11.
JsonObject VisualGraphSnapshot::toJson(const std::optional<Code> &code) const
{
    JsonArray nodeList;
    nodeList.reserve(nodes.size());
    for (const VisualStrategyNode &node : nodes)
        nodeList.append(node.toJson());
    JsonArray edgeList;
    edgeList.reserve(edges.size());
    for (const VisualStrategyEdge &edge : edges)
        edgeList.append(edge.toJson());
    JsonArray registryList;
    registryList.reserve(registry.size());
    for (const StrategyParameter &parameter : registry)
        registryList.append(parameter.toJson());
    JsonObject json;
    json.reserve(13);
    json.append(QStringLiteral("schemaVersion"), 1);
    json.append(QStringLiteral("name"), name);
    json.append(QStringLiteral("selectedId"), selectedId);
    json.append(QStringLiteral("nodes"), std::move(nodeList));
    json.append(QStringLiteral("edges"), std::move(edgeList));
    json.append(QStringLiteral("configuration"), configuration);
    json.append(QStringLiteral("parameterRegistry"), std::move(registryList));
    // The two code keys are not adjacent in the stored order, hence two separate tests of the same
    // optional.
    if (code)
        json.append(QStringLiteral("codeFiles"), code->files);
    json.append(QStringLiteral("authoringMode"), authoringMode);
    if (pythonEnvironment)
        json.append(QStringLiteral("pythonEnvironment"), *pythonEnvironment);
    if (code)
        json.append(QStringLiteral("activeCodePath"), code->activePath);
    if (composition)
        json.append(QStringLiteral("composition"), *composition);
    if (pythonBacktest)
        json.append(QStringLiteral("pythonBacktest"), *pythonBacktest);
    return json;
}

QByteArray VisualGraphSnapshot::text() const
{
    return Json::compact(toJson());
}

} // namespace tavrin
