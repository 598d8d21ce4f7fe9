/*
 * Collects the dataset ids a node depends on by walking the wires backwards from it. The
 * constructor indexes nodes by id and wires by their target, and datasets then walks those two
 * tables. The model itself is not kept, so dataset settings must be in place before construction.
 */
#include "app/quant/presentation/live/quant_live_lineage.h"

#include "app/quant/ziv/result_projection.h"

namespace tavrin {

QuantLiveLineage::QuantLiveLineage(const JsonObject &model)
{
    for (const JsonValue &node : model.value(u"nodes").toArray()) {
        const JsonObject object = node.toObject();
        const QString id = resultText(object.value(u"id"));
        if (!nodes_.contains(id))
            nodes_.insert(id, object);
    }
    for (const JsonValue &wire : model.value(u"wires").toArray()) {
        const JsonObject object = wire.toObject();
        inputs_[resultText(object.value(u"to"))].append(resultText(object.value(u"from")));
    }
}

QSet<QString> QuantLiveLineage::datasets(const QString &start) const
{
    QSet<QString> datasets;
    QSet<QString> visited;
    QStringList pending{start};
    // A stack makes this depth first. Inputs are pushed in reverse so that the first wired is
    // visited first, though the resulting set does not depend on the order.
    while (!pending.isEmpty()) {
        const QString id = pending.takeLast();
        if (visited.contains(id))
            continue;
        visited.insert(id);
        const auto node = nodes_.constFind(id);
        if (node == nodes_.cend())
            continue;
        const QString kind = resultText(node->value(u"kind"));
        // A data node ends its branch: its dataset is taken and its own inputs are not followed.
        if (kind == u"bars" || kind == u"quotes") {
            datasets.insert(resultText(node->value(u"settings").toObject().value(u"dataset")));
            continue;
        }
        const auto from = inputs_.constFind(id);
        if (from != inputs_.cend()) {
            for (auto it = from->crbegin(); it != from->crend(); ++it)
                pending.append(*it);
        }
    }
    return datasets;
}

} // namespace tavrin
