#pragma once

#include "app/modules/home/workbench/strategy/document/composition_content.h"
#include "app/modules/home/workbench/strategy/document/composition_ids.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace tavrin {

class StrategyComposition;

// Indicator nodes and the market source (a "bars" or "quotes" node) wired
// into their price input.
class CompositionIndicatorSources {
public:
    // MA, BOLL, ATR, ADX, VWAP, sma, ema, rsi, macd, boll, highest, lowest,
    // atr, kdj, WILLR and cci.
    static bool isIndicatorKind(QStringView kind);
    // The indicators that need candles: atr, kdj, WILLR, cci and the five
    // native ones; the others also accept live quotes.
    static bool isBarsOnly(QStringView kind);
    // The data node wired straight into the indicator's traced input
    // ("close" for atr, "price" otherwise), or nullptr.
    static const CompositionNode *indicatorSource(const CompositionContent &content, const CompositionNode &node);
    // Wires the indicator to a source of that market basis and field,
    // reusing or creating the source and removing an old one that feeds
    // nothing any more; one change. StateError "该指标不支持所选行情基准",
    // "行情取值字段无效" or "最多 200 个节点".
    static void bindIndicatorMarket(StrategyComposition &document, const CompositionNodeId &nodeId,
                                    const QString &timeframe, const std::optional<QString> &field = std::nullopt);
    // Unwires every input of an indicator; nothing for another node.
    static void clearIndicatorMarket(StrategyComposition &document, const CompositionNodeId &nodeId);
    // "报价次数" when everything upstream is quotes, "K线根数" when it is
    // bars, "样本数" otherwise.
    static QString indicatorSampleUnit(const CompositionContent &content, const CompositionNode &node);
};

} // namespace tavrin
