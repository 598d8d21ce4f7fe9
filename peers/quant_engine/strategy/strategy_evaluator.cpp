#include "quant_engine/strategy/strategy_evaluator.h"

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/engine_failure.h"

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

bool compareWith(const QString &op, int order)
{
    if (op == u"less")
        return order < 0;
    if (op == u"less_equal")
        return order <= 0;
    if (op == u"greater")
        return order > 0;
    if (op == u"greater_equal")
        return order >= 0;
    if (op == u"equal")
        return order == 0;
    return order != 0; // "not_equal"; the model admits no other operator
}

} // namespace

StrategyEvaluator::StrategyEvaluator(const StrategyModel &model, const IndicatorNodes &indicators)
    : model_(model)
    , indicators_(indicators)
    , values_(model.nodes().size())
    , literals_(model.nodes().size())
    , inputs_(model.nodes().size())
    , state_(model.nodes().size())
    , functions_(model.nodes().size())
    , previousCondition_(model.nodes().size(), false)
    , currentCondition_(model.nodes().size(), false)
{
    for (size_t i = 0; i < model.nodes().size(); ++i) {
        const StrategyNode &node = model.nodes()[i];
        values_[i].resize(size_t(std::max<qsizetype>(1, StrategyModel::outputs(node.kind).size())));
        for (auto it = node.literals.constBegin(); it != node.literals.constEnd(); ++it) {
            NodeValue value;
            readLiteral(*it, value);
            if (!value.present())
                throw EngineFailure(u"invalid_value"_s, node.path + u".literals."_s + it.key());
            literals_[i].emplace_back(it.key(), value);
        }
        if (node.kind == u"function")
            functions_[i].emplace(*model.function(node.setting(u"functionId"_s)), node.inputs,
                                  u"request.compiledFunctions."_s + node.setting(u"functionId"_s));
        if (node.kind == u"delay") {
            readLiteral(node.setting(u"initial"_s), state_[i].delayed);
            if (!state_[i].delayed.present())
                throw EngineFailure(u"invalid_value"_s, node.path + u".settings.initial"_s);
        }
    }
    resolveInputs();
}

void StrategyEvaluator::resolveInputs()
{
    // The value vectors and literals are complete: their addresses hold.
    for (size_t i = 0; i < model_.nodes().size(); ++i) {
        for (const QString &name : model_.nodes()[i].inputs) {
            const NodeValue *value = &absent_;
            if (const auto from = model_.source(int(i), name))
                value = &values_[size_t(from->node)][size_t(from->port)];
            else {
                for (const auto &[key, literal] : literals_[i]) {
                    if (key == name)
                        value = &literal;
                }
            }
            inputs_[i].emplace_back(name, value);
        }
    }
}

void StrategyEvaluator::readLiteral(const QString &text, NodeValue &out) const
{
    if (text == u"true" || text == u"false") {
        out.setBool(text == u"true");
        return;
    }
    mpz_class value;
    if (FixedDecimal::parse(text, value))
        out.setNumber(value);
    else
        out.clear();
}

const NodeValue &StrategyEvaluator::input(int node, const QString &name) const
{
    for (const auto &[key, value] : inputs_[size_t(node)]) {
        if (key == name)
            return *value;
    }
    return absent_;
}

void StrategyEvaluator::evaluate(qsizetype bar, const StrategyAccountView &account)
{
    for (const int node : model_.order())
        evaluateNode(node, bar, account);
    for (size_t node = 0; node < model_.nodes().size(); ++node) {
        const StrategyNode &entry = model_.nodes()[node];
        if (entry.kind == u"delay") {
            const NodeValue &next = input(int(node), u"next"_s);
            if (next.present())
                state_[node].delayed = next;
        }
        if (entry.kind == u"entry" || entry.kind == u"exit" || entry.kind == u"cancelOrders") {
            previousCondition_[node] = currentCondition_[node];
            currentCondition_[node] = input(int(node), u"condition"_s).isTrue();
        }
    }
}

void StrategyEvaluator::evaluateNode(int node, qsizetype bar, const StrategyAccountView &account)
{
    const StrategyNode &entry = model_.nodes()[size_t(node)];
    std::vector<NodeValue> &out = values_[size_t(node)];
    const QString &kind = entry.kind;
    if (const Series *first = indicators_.series(node, 0)) {
        for (size_t port = 0; port < out.size(); ++port) {
            const Series *values = indicators_.series(node, int(port));
            if (values && values->has(bar)) {
                out[port].state = NodeValue::State::Number;
                values->get(bar, out[port].number);
            } else
                out[port].clear();
        }
        Q_UNUSED(first);
        return;
    }
    NodeValue &result = out[0];
    if (kind == u"constant" || kind == u"parameter") {
        if (bar == 0) {
            const QString text = kind == u"constant" ? entry.setting(u"value"_s) : [&] {
                for (const auto &[id, value] : model_.parameters()) {
                    if (id == entry.setting(u"parameter"_s))
                        return value;
                }
                return QString();
            }();
            readLiteral(text, result);
            if (!result.present())
                throw EngineFailure(u"invalid_value"_s, entry.path + u".settings."_s
                                                            + (kind == u"constant" ? u"value"_s : u"parameter"_s));
        }
        return;
    }
    if (kind == u"add" || kind == u"subtract" || kind == u"multiply" || kind == u"divide" || kind == u"scale") {
        const bool scale = kind == u"scale";
        const NodeValue &a = input(node, scale ? u"value"_s : u"a"_s);
        const NodeValue &b = input(node, scale ? u"factor"_s : u"b"_s);
        if (a.state != NodeValue::State::Number || b.state != NodeValue::State::Number
            || (kind == u"divide" && b.number == 0)) {
            result.clear();
            return;
        }
        result.state = NodeValue::State::Number;
        if (kind == u"add")
            result.number = a.number + b.number;
        else if (kind == u"subtract")
            result.number = a.number - b.number;
        else if (kind == u"divide")
            Scaled::divide(result.number, a.number, b.number);
        else
            Scaled::multiply(result.number, a.number, b.number);
        return;
    }
    if (kind == u"compare" || kind == u"crossUp" || kind == u"crossDown") {
        const NodeValue &a = input(node, u"a"_s);
        const NodeValue &b = input(node, u"b"_s);
        NodeState &state = state_[size_t(node)];
        if (a.state != b.state || !a.present()) {
            result.clear();
        } else if (kind == u"compare") {
            const int order = a.state == NodeValue::State::Bool ? int(a.flag) - int(b.flag) : cmp(a.number, b.number);
            result.setBool(compareWith(entry.setting(u"operator"_s), order));
        } else if (!state.previousA.present() || state.previousA.state != NodeValue::State::Number
                   || state.previousB.state != NodeValue::State::Number) {
            result.setBool(false); // the first bar with values: no crossing yet
        } else if (kind == u"crossUp") {
            result.setBool(state.previousA.number <= state.previousB.number && a.number > b.number);
        } else {
            result.setBool(state.previousA.number >= state.previousB.number && a.number < b.number);
        }
        if (kind != u"compare") {
            state.previousA = a;
            state.previousB = b;
        }
        return;
    }
    if (kind == u"and" || kind == u"or") {
        const bool isAnd = kind == u"and";
        bool absent = false;
        bool decided = false;
        for (const QString &name : StrategyModel::inputs(entry)) {
            const NodeValue &value = input(node, name);
            if (value.state != NodeValue::State::Bool)
                absent = true;
            else if (value.flag != isAnd)
                decided = true;
        }
        if (decided)
            result.setBool(!isAnd);
        else if (absent)
            result.clear();
        else
            result.setBool(isAnd);
        return;
    }
    if (kind == u"not") {
        const NodeValue &condition = input(node, u"condition"_s);
        if (condition.state == NodeValue::State::Bool)
            result.setBool(!condition.flag);
        else
            result.clear();
        return;
    }
    if (kind == u"delay") {
        result = state_[size_t(node)].delayed;
        return;
    }
    if (kind == u"consecutive") {
        NodeState &state = state_[size_t(node)];
        const int bars = entry.setting(u"bars"_s).toInt();
        state.count = input(node, u"condition"_s).isTrue() ? state.count + 1 : 0;
        result.setBool(entry.setting(u"mode"_s) == u"every" ? state.count >= bars : state.count == bars);
        return;
    }
    if (kind == u"wait") {
        evaluateWait(node, entry, result);
        return;
    }
    if (kind == u"function") {
        std::vector<const NodeValue *> inputs;
        for (const QString &name : entry.inputs)
            inputs.push_back(&input(node, name));
        functions_[size_t(node)]->evaluate(inputs, result);
        return;
    }
    if (kind == u"account") {
        out[0].state = NodeValue::State::Number;
        account.equity(out[0].number);
        out[1].state = NodeValue::State::Number;
        account.cash(out[1].number);
        return;
    }
    if (kind == u"position") {
        const bool shortSide = entry.setting(u"side"_s) == u"short";
        for (int port = 0; port < 4; ++port)
            account.position(shortSide, port, out[size_t(port)]);
        return;
    }
    if (kind == u"riskSize") {
        const NodeValue &equity = input(node, u"equity"_s);
        const NodeValue &distance = input(node, u"stopDistance"_s);
        if (equity.state != NodeValue::State::Number || distance.state != NodeValue::State::Number
            || distance.number <= 0) {
            result.clear();
            return;
        }
        // budget = equity x riskPercent / 100; quantity = budget / distance,
        // down to the lot step, at most the maximum; below the minimum none.
        mpz_class percent, lot, minimum, maximum, budget, quantity, steps;
        FixedDecimal::parse(entry.setting(u"riskPercent"_s), percent);
        FixedDecimal::parse(entry.setting(u"lotStep"_s), lot);
        FixedDecimal::parse(entry.setting(u"minQuantity"_s), minimum);
        FixedDecimal::parse(entry.setting(u"maxQuantity"_s), maximum);
        Scaled::multiply(budget, equity.number < 0 ? mpz_class(0) : equity.number, percent);
        Scaled::divide(budget, budget, Scaled::integer(100));
        Scaled::divide(quantity, budget, distance.number);
        mpz_tdiv_q(steps.get_mpz_t(), quantity.get_mpz_t(), lot.get_mpz_t());
        quantity = steps * lot;
        if (quantity > maximum)
            quantity = maximum;
        if (quantity < minimum)
            result.clear();
        else
            result.setNumber(quantity);
        return;
    }
    // Actions produce no values; the run reads their inputs.
    result.clear();
}

// A wait window: the bar that arms it does not count; the next `bars` bars
// are watched. "first_hit" answers on the first bar the condition holds,
// "expiry" on the window's last bar when it held on any of them. A cancel
// closes the window first; arming again while open is ignored, or with
// retrigger "restart" starts the window afresh. An absent input counts as
// false.
void StrategyEvaluator::evaluateWait(int node, const StrategyNode &entry, NodeValue &result)
{
    NodeState &state = state_[size_t(node)];
    result.setBool(false);
    if (input(node, u"cancel"_s).isTrue()) {
        state.armed = false;
        return;
    }
    const bool arm = input(node, u"arm"_s).isTrue();
    if (arm && (!state.armed || entry.setting(u"retrigger"_s) == u"restart")) {
        state.armed = true;
        state.count = 0;
        state.hit = false;
        return;
    }
    if (!state.armed)
        return;
    ++state.count;
    state.hit |= input(node, u"condition"_s).isTrue();
    const bool firstHit = entry.setting(u"mode"_s) == u"first_hit";
    const bool last = state.count >= entry.setting(u"bars"_s).toInt();
    if ((firstHit && state.hit) || last) {
        result.setBool(state.hit);
        state.armed = false;
    }
}

} // namespace tavrin
