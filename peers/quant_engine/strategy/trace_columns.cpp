/*
 * Picks the node outputs of a strategy that a run records and describes each as a JSON column.
 * tracedOutputs() walks the model and yields index pairs; traceColumn() takes one pair and looks
 * up the node's id, port name and settings. Both only read the model.
 */
#include "quant_engine/strategy/trace_columns.h"

#include "quant_engine/strategy/indicator_nodes.h"
#include "quant_engine/strategy/node_catalogue.h"

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

bool isCrossing(const QString &kind)
{
    return kind == u"crossUp" || kind == u"crossDown";
}

} // namespace

std::vector<std::pair<int, int>> tracedOutputs(const StrategyModel &model)
{
    std::vector<std::pair<int, int>> out;
    for (size_t index = 0; index < model.nodes().size(); ++index) {
        const StrategyNode &node = model.nodes()[index];
        if (!IndicatorNodes::isIndicator(node.kind) && !isCrossing(node.kind))
            continue;
        const qsizetype ports = StrategyModel::outputs(node.kind).size();
        for (qsizetype port = 0; port < ports; ++port)
            out.emplace_back(int(index), int(port));
    }
    return out;
}

JsonObject traceColumn(const StrategyModel &model, int index, int port)
{
    // index and port are used as they come, so they must be a pair that tracedOutputs() gave for
    // this same model.
    const StrategyNode &node = model.nodes()[size_t(index)];
    JsonObject column{{u"node"_s, node.id}, {u"port"_s, StrategyModel::outputs(node.kind).at(port)}, {u"kind"_s, node.kind}};
    // The node's settings in the catalogue's order, so that a reader can
    // label the series.
    JsonObject settings;
    // A kind the catalogue does not list still gets a "settings" key, with an empty object.
    if (const NodeKind *entry = NodeCatalogue::find(node.kind)) {
        for (const auto &[name, fallback] : entry->defaults)
            settings.insert(name, node.settings.value(name, fallback));
    }
    column.insert(u"settings"_s, settings);
    if (isCrossing(node.kind)) {
        column.insert(u"unit"_s, u"bool"_s);
        JsonObject inputs;
        for (const QString &name : {u"a"_s, u"b"_s}) {
            // An input with no wire is left out, so "inputs" may hold fewer than two keys.
            if (const auto from = model.source(index, name)) {
                const StrategyNode &source = model.nodes()[size_t(from->node)];
                inputs.insert(name, source.id + u'.' + StrategyModel::outputs(source.kind).at(from->port));
            }
        }
        column.insert(u"inputs"_s, inputs);
    }
    return column;
}

} // namespace tavrin
