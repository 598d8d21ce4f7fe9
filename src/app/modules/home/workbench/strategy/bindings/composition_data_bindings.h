#pragma once

#include "app/modules/home/workbench/strategy/document/composition_content.h"
#include "app/modules/home/workbench/strategy/document/composition_ids.h"
#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace tavrin {

class StrategyComposition;

// What each data node ("bars" or "quotes") is bound to: its own product,
// timeframe and datasets, or what it leaves empty inherited from the
// context, the strategy's main decision clock.
class CompositionDataBindings {
public:
    // The node's "symbol" setting trimmed when that is not empty, else the
    // context symbol.
    static QString sourceSymbol(const CompositionContent &content, const CompositionNode &node);
    // The node's "timeframe" setting when not empty, else the context timeframe.
    static QString sourceTimeframe(const CompositionContent &content, const CompositionNode &node);
    // The node's own dataset for the key ("dataset", "trainingDataset" or
    // "validationDataset"), else the context's when the node reads the main
    // product and timeframe, else empty.
    static QString bindingDataset(const CompositionContent &content, const CompositionNode &node, QStringView key);
    // Whether the context's product scope is "any": the product is chosen at
    // run time.
    static bool allowsAnyProduct(const CompositionContent &content);
    static bool usesQuotes(const CompositionContent &content);
    // One record per data node in node order: nodeId, symbol, timeframe,
    // dataset, trainingDataset, validationDataset, alignment, maxAgeSeconds.
    static QList<CompositionTextMap> dataBindings(const CompositionContent &content);
    // Checks the bindings of a backtest or an optimisation; StateError with
    // the first problem.
    static void requireDataBindings(const CompositionContent &content, bool optimization = false);
    // Binds a stored dataset record to a bars node; one change. StateError
    // "请选择数据节点" for another node.
    static void bindDataset(StrategyComposition &document, const CompositionNodeId &nodeId, const JsonObject &record);
};

} // namespace tavrin
