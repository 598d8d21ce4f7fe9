/*
 * Connects indicators to the market data node they read and finds that node again from the wires.
 * bindIndicatorMarket() validates first, then in one change picks a source, rewires the indicator
 * and removes the old source if nothing uses it any longer. A source is reused where possible:
 * first the present one, then a matching node elsewhere, and a new node is the last resort. The
 * link is not stored separately, so indicatorSource() and the sample unit are derived from the
 * wires at each call.
 */
#include "app/modules/home/workbench/strategy/bindings/composition_indicator_sources.h"

#include "app/modules/home/workbench/strategy/bindings/composition_data_bindings.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_timeframes.h"
#include "app/modules/home/workbench/strategy/document/composition_limits.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/utils/errors/exceptions.h"

#include <QSet>

namespace tavrin {
namespace {

// One input stands for the whole connection when the source is looked up. "atr" takes three wires
// from the same node, so tracing "close" is enough.
QString tracedInput(QStringView kind)
{
    return kind == u"atr" ? QStringLiteral("close") : QStringLiteral("price");
}

QStringList inputsToWire(QStringView kind)
{
    if (kind == u"atr")
        return {QStringLiteral("high"), QStringLiteral("low"), QStringLiteral("close")};
    return {QStringLiteral("price")};
}

// The lists are static because a reference to them is returned.
const QStringList &fieldsOf(const QString &sourceKind)
{
    static const QStringList quotes{QStringLiteral("close"), QStringLiteral("ask"), QStringLiteral("bid"),
                                    QStringLiteral("mid")};
    static const QStringList bars{QStringLiteral("open"), QStringLiteral("high"), QStringLiteral("low"),
                                  QStringLiteral("close")};
    return sourceKind == u"quotes" ? quotes : bars;
}

// Whether every wire leaving the source goes into the indicator.
bool feedsOnly(const CompositionContent &content, const QString &sourceId, const QString &indicatorId)
{
    // A source without outgoing wires passes as well.
    for (const CompositionWire &wire : content.wires) {
        if (wire.from == sourceId && wire.to != indicatorId)
            return false;
    }
    return true;
}

bool feedsAnything(const CompositionContent &content, const QString &sourceId)
{
    for (const CompositionWire &wire : content.wires) {
        if (wire.from == sourceId)
            return true;
    }
    return false;
}

} // namespace

// Kinds are case-sensitive: "boll" may read quotes, while "BOLL" is in the bars-only list.
bool CompositionIndicatorSources::isIndicatorKind(QStringView kind)
{
    return isBarsOnly(kind) || kind == u"sma" || kind == u"ema" || kind == u"rsi" || kind == u"macd"
           || kind == u"boll" || kind == u"highest" || kind == u"lowest";
}

bool CompositionIndicatorSources::isBarsOnly(QStringView kind)
{
    return kind == u"atr" || kind == u"kdj" || kind == u"WILLR" || kind == u"cci" || kind == u"MA" || kind == u"BOLL"
           || kind == u"ATR" || kind == u"ADX" || kind == u"VWAP";
}

const CompositionNode *CompositionIndicatorSources::indicatorSource(const CompositionContent &content,
                                                                    const CompositionNode &node)
{
    if (!isIndicatorKind(node.kind))
        return nullptr;
    // Follows a single wire back, so an indicator fed by another indicator has no source here.
    const CompositionWire *wire = CompositionGraph::incoming(content, node.id, tracedInput(node.kind));
    const CompositionNode *source = wire ? content.node(wire->from) : nullptr;
    if (!source || (source->kind != u"bars" && source->kind != u"quotes"))
        return nullptr;
    return source;
}

void CompositionIndicatorSources::bindIndicatorMarket(StrategyComposition &document, const CompositionNodeId &nodeRef,
                                                      const QString &timeframe, const std::optional<QString> &field)
{
    const QString &nodeId = nodeRef.text();
    const CompositionContent &content = document.content();
    const CompositionNode *node = content.node(nodeId);
    // The checks up to the field test run before the change, so a refused request leaves the
    // document as it was. "rt" stands for live quotes, which bars-only kinds cannot use.
    if (!node || !isIndicatorKind(node->kind) || !CompositionTimeframes::isTimeframe(timeframe)
        || (timeframe == u"rt" && isBarsOnly(node->kind)))
        throw StateError(QStringLiteral("该指标不支持所选行情基准"));
    // Kind, source id and symbol are copied because the edit below can insert or remove nodes,
    // which may leave pointers into the node list dangling.
    const QString kind = node->kind;
    const CompositionNode *oldNode = indicatorSource(content, *node);
    const std::optional<QString> old = oldNode ? std::optional(oldNode->id) : std::nullopt;
    // Kept apart from the effective symbol: empty means that the source follows the context, and
    // the chosen source must keep doing so.
    const QString ownSymbol = oldNode ? oldNode->settings.value(u"symbol") : QString();
    const QString symbol = ownSymbol.isEmpty() ? content.context.value(u"symbol") : ownSymbol;
    const QString sourceKind = timeframe == u"rt" ? QStringLiteral("quotes") : QStringLiteral("bars");
    const CompositionWire *feeding = CompositionGraph::incoming(content, nodeId, tracedInput(kind));
    const QString current = feeding ? feeding->output : QStringLiteral("close");
    const QStringList &allowed = fieldsOf(sourceKind);
    // Without a requested field the present one is kept if the new source offers it. Going from
    // "rt" with "ask" to a bars timeframe falls back to "close", whereas an explicit "ask" is
    // refused below.
    const QString chosen = field ? *field : (allowed.contains(current) ? current : QStringLiteral("close"));
    if (!allowed.contains(chosen))
        throw StateError(QStringLiteral("行情取值字段无效"));

    document.change([&](CompositionState &state) {
        CompositionContent &working = state.content;
        std::optional<QString> source;
        // The present source is kept if it already fits and feeds nothing else. A shared one is
        // passed over here, though the search below may still choose it.
        if (const CompositionNode *previous = old ? working.node(*old) : nullptr;
            previous && previous->kind == sourceKind
            && CompositionDataBindings::sourceTimeframe(working, *previous) == timeframe
            && feedsOnly(working, *old, nodeId))
            source = *old;
        // The last condition keeps a node that names its product apart from one that inherits it,
        // even if both now read the same: a later change of the context's symbol would move just
        // one of them.
        for (qsizetype i = 0; !source && i < working.nodes.size(); ++i) {
            const CompositionNode &candidate = working.nodes[i];
            if (candidate.kind == sourceKind && CompositionDataBindings::sourceSymbol(working, candidate) == symbol
                && CompositionDataBindings::sourceTimeframe(working, candidate) == timeframe
                && candidate.settings.value(u"symbol").isEmpty() == ownSymbol.isEmpty())
                source = candidate.id;
        }
        if (!source) {
            // The limit matters only here, since reusing a source adds no node.
            if (working.nodes.size() >= CompositionLimits::kMaxNodes)
                throw StateError(QStringLiteral("最多 200 个节点"));
            source = CompositionNodeEditing::insert(state, sourceKind);
            CompositionNode &created = CompositionNodeEditing::existing(state, *source);
            created.settings.insert(QStringLiteral("symbol"), ownSymbol);
            created.settings.insert(QStringLiteral("timeframe"), timeframe);
            created.label = (sourceKind == u"quotes" ? QStringLiteral("实时报价") : QStringLiteral("K线数据"))
                            + QStringLiteral(" · ") + timeframe;
        }
        // Looked up after a possible insertion, which may move the nodes in memory.
        CompositionNode &chosenSource = CompositionNodeEditing::existing(state, *source);
        // Datasets belong to a product, so they are emptied when the source's product differs from
        // the one being bound.
        if (CompositionDataBindings::sourceSymbol(working, chosenSource) != symbol) {
            for (const QString &key : {QStringLiteral("dataset"), QStringLiteral("trainingDataset"), QStringLiteral("validationDataset")}) {
                if (chosenSource.settings.contains(key))
                    chosenSource.settings.insert(key, QString());
            }
        }
        chosenSource.settings.insert(QStringLiteral("symbol"), ownSymbol);
        // Old wires and typed-in values are cleared first, so that the new wire is the port's one
        // input. For "atr" the output has the port's name, high to high and so on; other kinds
        // connect the chosen field to "price".
        for (const QString &port : inputsToWire(kind)) {
            CompositionNodeEditing::removeWiresInto(working, nodeId, port);
            CompositionNodeEditing::existing(state, nodeId).literals.remove(port);
            working.wires.append(CompositionWire{*source, kind == u"atr" ? port : chosen, nodeId, port});
        }
        // Must follow the rewiring, because until then the old source still feeds this indicator.
        // A source with other readers stays.
        if (old && *old != *source && !feedsAnything(working, *old))
            working.nodes.removeAt(working.nodeIndex(*old));
        state.selected = nodeId;
    });
}

void CompositionIndicatorSources::clearIndicatorMarket(StrategyComposition &document, const CompositionNodeId &nodeRef)
{
    const QString &nodeId = nodeRef.text();
    const CompositionNode *node = document.node(nodeId);
    // Unlike binding, clearing an unsuitable node is silently ignored.
    if (!node || !isIndicatorKind(node->kind))
        return;
    // Copied before the change starts, so the loop does not depend on the node pointer. It covers
    // every declared input, not just the market ones, and leaves the source node in place.
    const QList<CompositionPort> inputs = node->spec().inputs;
    document.change([&](CompositionState &state) {
        for (const CompositionPort &port : inputs) {
            CompositionNodeEditing::removeWiresInto(state.content, nodeId, port.name);
            CompositionNodeEditing::existing(state, nodeId).literals.remove(port.name);
        }
    });
}

QString CompositionIndicatorSources::indicatorSampleUnit(const CompositionContent &content, const CompositionNode &node)
{
    // The list is both queue and record of the upstream walk: it grows while the loop runs, and
    // skipping known ids ends the walk even if the wires form a circle.
    QStringList visited{node.id};
    for (qsizetype i = 0; i < visited.size(); ++i) {
        for (const CompositionWire &wire : content.wires) {
            if (wire.to == visited[i] && !visited.contains(wire.from))
                visited.append(wire.from);
        }
    }
    QSet<QString> kinds;
    for (const QString &id : visited) {
        const CompositionNode *upstream = content.node(id);
        if (upstream && (upstream->kind == u"bars" || upstream->kind == u"quotes"))
            kinds.insert(upstream->kind);
    }
    // A specific unit needs a single kind of source upstream. An average of an average of quotes
    // counts quotes, while a mix of bars and quotes, or no source at all, gets the neutral word
    // for samples.
    if (kinds == QSet<QString>{QStringLiteral("quotes")})
        return QStringLiteral("报价次数");
    if (kinds == QSet<QString>{QStringLiteral("bars")})
        return QStringLiteral("K线根数");
    return QStringLiteral("样本数");
}

} // namespace tavrin
