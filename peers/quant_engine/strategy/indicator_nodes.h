#pragma once

#include "quant_engine/arithmetic/series.h"
#include "quant_engine/strategy/frozen_bars.h"
#include "quant_engine/strategy/strategy_model.h"

#include <deque>
#include <vector>

namespace tavrin {

// The value series of the nodes that depend on bars alone: "bars" nodes
// and the indicators, computed once over the whole run before the first
// decision. The chart's studies compute them (the same code answers
// "chart.calculate"), so a strategy's EMA is the chart's EMA to the digit.
// An indicator's price input must come from such a node; anything else
// is refused with "unsupported_input" at the input's path.
class IndicatorNodes {
public:
    static bool isIndicator(const QString &kind);

    IndicatorNodes(const StrategyModel &model, const FrozenBars &bars);

    // The series of a node's output port, or nullptr for a node that is
    // evaluated bar by bar.
    const Series *series(int node, int port) const;

private:
    std::vector<Series> compute(const StrategyNode &node, int index);
    const Series &inputSeries(int node, const QString &input);

    const StrategyModel &model_;
    const FrozenBars &bars_;
    // The series each node's ports read (the bars' own, or owned here);
    // the deque keeps the owned series where they are.
    std::deque<std::vector<Series>> owned_;
    std::vector<std::vector<const Series *>> outputs_;
};

} // namespace tavrin
