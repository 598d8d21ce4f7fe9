/*
 * Writes a composition as two separate JSON objects: semantic() gives what the graph means,
 * positions() gives where its nodes lie, keyed by node id. Lists keep the order they have in the
 * content, and each element writes itself through its own toJson().
 */
#include "app/modules/home/workbench/strategy/document/composition_json.h"

namespace tavrin {

JsonObject CompositionJson::semantic(const QString &projectId, const CompositionContent &content)
{
    JsonArray parameters;
    for (const CompositionParameter &parameter : content.parameters)
        parameters.append(parameter.toJson());
    JsonArray functions;
    for (const CompositionFunction &function : content.functions)
        functions.append(function.toJson());
    JsonArray nodes;
    for (const CompositionNode &node : content.nodes)
        nodes.append(node.toJson());
    JsonArray wires;
    for (const CompositionWire &wire : content.wires)
        wires.append(wire.toJson());

    JsonObject json;
    json.append(QStringLiteral("format"), kFormat);
    // CompositionLoader compares the version with literal 2 and 3, not with this constant. Raising
    // kVersion without extending that test makes the loader refuse what is written here.
    json.append(QStringLiteral("version"), kVersion);
    json.append(QStringLiteral("projectId"), projectId);
    json.append(QStringLiteral("context"), content.context.toJson());
    json.append(QStringLiteral("parameters"), std::move(parameters));
    json.append(QStringLiteral("functions"), std::move(functions));
    json.append(QStringLiteral("nodes"), std::move(nodes));
    json.append(QStringLiteral("wires"), std::move(wires));
    return json;
}

JsonObject CompositionJson::positions(const CompositionContent &content)
{
    JsonObject positions;
    for (const CompositionNode &node : content.nodes) {
        JsonObject point;
        point.append(QStringLiteral("x"), JsonNumber::fromDouble(node.position.x));
        point.append(QStringLiteral("y"), JsonNumber::fromDouble(node.position.y));
        positions.insert(node.id, std::move(point));
    }
    return positions;
}

} // namespace tavrin
