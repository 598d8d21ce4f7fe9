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
    // position in the product that position node `node` names; absent
    // prices while flat.
    virtual void position(int node, bool shortSide, int port, NodeValue &out) const = 0;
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
    // Makes an output port of a precomputed series hold its value at every
    // bar although no node reads it (the run's trace reads it). Ports that
    // nothing reads are not copied out of their series.
    void keep(int node, int port);
    // Whether an action's condition was true at the bar before.
    bool wasTrue(int node) const { return previousCondition_[size_t(node)]; }
    // An action's "condition" input, and whether it fires on its rising
    // edge only: resolved once, read at every close.
    const NodeValue &condition(int node) const { return *compiled_[size_t(node)].condition; }
    bool risingEdge(int node) const { return compiled_[size_t(node)].risingEdge; }

private:
    // What a node does at every bar, resolved from its kind and settings
    // once, so that the bar loop compares no names.
    enum class Op : quint8 {
        Series, Constant, Add, Subtract, Multiply, Divide, Compare, CrossUp, CrossDown, And, Or, Not, Delay,
        Consecutive, Wait, Function, Account, Position, RiskSize, Action, None
    };
    enum class Comparison : quint8 { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };
    struct Compiled {
        Op op = Op::None;
        Comparison comparison = Comparison::NotEqual;
        bool every = false;      // consecutive "every"
        bool restart = false;    // wait retrigger "restart"
        bool firstHit = false;   // wait mode "first_hit"
        bool shortSide = false;  // position side
        bool risingEdge = false; // action trigger
        bool delayed = false;    // a delay node (its next value is taken at the end of the bar)
        bool action = false;     // entry, exit or cancelOrders
        int bars = 0;
        // Inputs in the order the operation reads them.
        std::vector<const NodeValue *> in;
        std::vector<const Series *> series; // null for a port nothing reads
        const NodeValue *condition = nullptr;
        const NodeValue *next = nullptr;
        mpz_class riskPercent, lotStep, minQuantity, maxQuantity;
    };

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
    void compile(int node);
    void evaluateWait(int node, NodeValue &result);

    const StrategyModel &model_;
    const IndicatorNodes *indicators_;
    std::vector<std::vector<NodeValue>> values_;
    std::vector<std::vector<std::pair<QString, NodeValue>>> literals_;
    // Each node's inputs, resolved once: the name and where its value is.
    std::vector<std::vector<std::pair<QString, const NodeValue *>>> inputs_;
    std::vector<NodeState> state_;
    std::vector<std::optional<FunctionExpression>> functions_;
    std::vector<bool> previousCondition_;
    std::vector<bool> currentCondition_;
    std::vector<Compiled> compiled_;
    NodeValue absent_;
    mpz_class scratch_[3];
};

} // namespace tavrin
