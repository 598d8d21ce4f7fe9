#pragma once

#include "quant_engine/strategy/function_expression.h"
#include "quant_engine/strategy/indicator_nodes.h"
#include "quant_engine/strategy/node_value.h"
#include "quant_engine/strategy/strategy_model.h"

#include <optional>
#include <vector>

namespace tavrin {

// What the account and position nodes read at a bar's close.
class StrategyAccountView {
public:
    virtual ~StrategyAccountView() = default;
    virtual void equity(mpz_class &out) const = 0;
    virtual void cash(mpz_class &out) const = 0;
    // Port 0 quantity, 1 average price, 2 highest, 3 lowest of the side's
    // position; absent prices while flat.
    virtual void position(bool shortSide, int port, NodeValue &out) const = 0;
};

// Evaluates every node of a strategy at the close of each bar, in the
// model's order. Indicators come from their precomputed series; the other
// nodes hold what they need of earlier bars (the previous inputs of a
// crossing, the count of a consecutive condition, a delay's value).
class StrategyEvaluator {
public:
    StrategyEvaluator(const StrategyModel &model, const IndicatorNodes &indicators);

    void evaluate(qsizetype bar, const StrategyAccountView &account);
    // An input of a node: its wire's value, its literal, or absent.
    const NodeValue &input(int node, const QString &name) const;
    const NodeValue &output(int node, int port) const { return values_[size_t(node)][size_t(port)]; }
    // Whether an action's condition was true at the bar before.
    bool wasTrue(int node) const { return previousCondition_[size_t(node)]; }

private:
    struct NodeState {
        NodeValue previousA;
        NodeValue previousB;
        NodeValue delayed;
        int count = 0;
        bool armed = false; // a wait window is open
        bool hit = false;   // its condition held in the window
    };

    void evaluateNode(int node, qsizetype bar, const StrategyAccountView &account);
    void readLiteral(const QString &text, NodeValue &out) const;
    void resolveInputs();
    void evaluateWait(int node, const StrategyNode &entry, NodeValue &result);

    const StrategyModel &model_;
    const IndicatorNodes &indicators_;
    std::vector<std::vector<NodeValue>> values_;
    std::vector<std::vector<std::pair<QString, NodeValue>>> literals_;
    // Each node's inputs, resolved once: the name and where its value is.
    std::vector<std::vector<std::pair<QString, const NodeValue *>>> inputs_;
    std::vector<NodeState> state_;
    std::vector<std::optional<FunctionExpression>> functions_;
    std::vector<bool> previousCondition_;
    std::vector<bool> currentCondition_;
    NodeValue absent_;
};

} // namespace tavrin
