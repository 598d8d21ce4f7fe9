/*
 * Evaluates a strategy's node graph bar by bar, each node writing its outputs into value slots
 * that other nodes read through pointers. Construction sizes the slots, resolves every input to an
 * address and compiles each node's kind and settings into an operation code, which the work of a
 * bar then switches on. A bar runs the nodes in the model's order and afterwards stores delayed
 * values and action conditions for the next one. Crossings, counters and wait windows carry state
 * too, so bars have to be passed once each, in rising order, starting at bar 0.
 */
#include "quant_engine/strategy/strategy_evaluator.h"

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/engine_failure.h"

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

} // namespace

// The order of the steps matters: slots and literals are filled first, then pointers to them are
// taken, then the nodes are compiled from those pointers. Resizing a value vector or adding a
// literal later could move the elements and leave the pointers dangling.
StrategyEvaluator::StrategyEvaluator(const StrategyModel &model, const IndicatorNodes &indicators)
    : model_(model)
    , indicators_(&indicators)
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
        // At least one slot even for a kind without outputs, since evaluateNode binds the first
        // slot before it looks at the operation.
        values_[i].resize(size_t(std::max<qsizetype>(1, StrategyModel::outputs(node.kind).size())));
        for (auto it = node.literals.constBegin(); it != node.literals.constEnd(); ++it) {
            NodeValue value;
            readLiteral(*it, value);
            if (!value.present())
                throw EngineFailure(u"invalid_value"_s, node.path + u".literals."_s + it.key());
            literals_[i].emplace_back(it.key(), value);
        }
        // The function gets the node's input names in the order in which compile() later lists
        // their values, so the two match by position.
        if (node.kind == u"function")
            functions_[i].emplace(*model.function(node.setting(u"functionId"_s)), node.inputs,
                                  u"request.compiledFunctions."_s + node.setting(u"functionId"_s));
        // The initial value is what the delay answers on the first bar, before any input has been
        // stored.
        if (node.kind == u"delay") {
            readLiteral(node.setting(u"initial"_s), state_[i].delayed);
            if (!state_[i].delayed.present())
                throw EngineFailure(u"invalid_value"_s, node.path + u".settings.initial"_s);
        }
    }
    resolveInputs();
    compiled_.resize(model.nodes().size());
    for (size_t i = 0; i < model.nodes().size(); ++i)
        compile(int(i));
}

// Points each input at its source: the output slot it is wired to, else the node's literal of that
// name, else the shared absent value. A wire therefore wins over a literal, and no pointer is
// null.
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

// Only the exact words "true" and "false" become a Bool; other text has to parse as a decimal or
// the value is left absent, which the callers turn into a failure.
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

// A name the node does not have yields the absent value rather than an error, so compile() can ask
// any node for "condition". The reference is to the live slot and shows the bar evaluated last.
const NodeValue &StrategyEvaluator::input(int node, const QString &name) const
{
    for (const auto &[key, value] : inputs_[size_t(node)]) {
        if (key == name)
            return *value;
    }
    return absent_;
}

// Translates one node's texts into an operation, input pointers and parsed settings. The order in
// which inputs are pushed is a contract with evaluateNode and evaluateWait, which read them by
// index.
void StrategyEvaluator::compile(int node)
{
    const StrategyNode &entry = model_.nodes()[size_t(node)];
    Compiled &c = compiled_[size_t(node)];
    const QString &kind = entry.kind;
    const auto in = [&](const char16_t *name) { c.in.push_back(&input(node, QString::fromUtf16(name))); };
    c.condition = &input(node, u"condition"_s);
    c.action = kind == u"entry" || kind == u"exit" || kind == u"cancelOrders";
    c.risingEdge = entry.setting(u"triggerMode"_s) == u"rising_edge";
    // A node with an indicator series copies from it instead of computing. Only ports that some
    // input points at get their series; the rest stay null and read as absent, which spares
    // copying values nobody uses. With three outputs of which only port 1 is wired, one series is
    // set.
    if (indicators_->series(node, 0)) {
        c.op = Op::Series;
        c.series.assign(values_[size_t(node)].size(), nullptr);
        for (size_t other = 0; other < inputs_.size(); ++other) {
            for (const auto &[name, value] : inputs_[other]) {
                for (size_t port = 0; port < c.series.size(); ++port) {
                    if (value == &values_[size_t(node)][port])
                        c.series[port] = indicators_->series(node, int(port));
                }
            }
        }
        return;
    }
    if (kind == u"constant" || kind == u"parameter")
        c.op = Op::Constant;
    else if (kind == u"add" || kind == u"subtract" || kind == u"multiply" || kind == u"divide") {
        c.op = kind == u"add" ? Op::Add : kind == u"subtract" ? Op::Subtract : kind == u"multiply" ? Op::Multiply
                                                                                                   : Op::Divide;
        in(u"a");
        in(u"b");
    } else if (kind == u"scale") {
        // Scaling is a plain multiplication under other input names.
        c.op = Op::Multiply;
        in(u"value");
        in(u"factor");
    } else if (kind == u"compare" || kind == u"crossUp" || kind == u"crossDown") {
        c.op = kind == u"compare" ? Op::Compare : kind == u"crossUp" ? Op::CrossUp : Op::CrossDown;
        in(u"a");
        in(u"b");
        const QString &op = entry.setting(u"operator"_s);
        // Crossings pass through here too and end up with NotEqual, but evaluateNode reads the
        // comparison for Op::Compare alone.
        c.comparison = op == u"less"            ? Comparison::Less
                       : op == u"less_equal"    ? Comparison::LessEqual
                       : op == u"greater"       ? Comparison::Greater
                       : op == u"greater_equal" ? Comparison::GreaterEqual
                       : op == u"equal"         ? Comparison::Equal
                                                : Comparison::NotEqual; // the model admits no other operator
    } else if (kind == u"and" || kind == u"or") {
        c.op = kind == u"and" ? Op::And : Op::Or;
        for (const QString &name : StrategyModel::inputs(entry))
            c.in.push_back(&input(node, name));
    } else if (kind == u"not") {
        c.op = Op::Not;
        in(u"condition");
    } else if (kind == u"delay") {
        // The input is kept apart from the input list because it is read after all nodes have run,
        // not when the delay itself is evaluated.
        c.op = Op::Delay;
        c.delayed = true;
        c.next = &input(node, u"next"_s);
    } else if (kind == u"consecutive") {
        c.op = Op::Consecutive;
        in(u"condition");
        c.bars = entry.setting(u"bars"_s).toInt();
        c.every = entry.setting(u"mode"_s) == u"every";
    } else if (kind == u"wait") {
        // evaluateWait reads these as 0 cancel, 1 arm and 2 condition.
        c.op = Op::Wait;
        in(u"cancel");
        in(u"arm");
        in(u"condition");
        c.bars = entry.setting(u"bars"_s).toInt();
        c.restart = entry.setting(u"retrigger"_s) == u"restart";
        c.firstHit = entry.setting(u"mode"_s) == u"first_hit";
    } else if (kind == u"function") {
        c.op = Op::Function;
        for (const QString &name : entry.inputs)
            c.in.push_back(&input(node, name));
    } else if (kind == u"account")
        c.op = Op::Account;
    else if (kind == u"position") {
        c.op = Op::Position;
        c.shortSide = entry.setting(u"side"_s) == u"short";
    } else if (kind == u"riskSize") {
        c.op = Op::RiskSize;
        in(u"equity");
        in(u"stopDistance");
        FixedDecimal::parse(entry.setting(u"riskPercent"_s), c.riskPercent);
        FixedDecimal::parse(entry.setting(u"lotStep"_s), c.lotStep);
        FixedDecimal::parse(entry.setting(u"minQuantity"_s), c.minQuantity);
        FixedDecimal::parse(entry.setting(u"maxQuantity"_s), c.maxQuantity);
    } else
        c.op = c.action ? Op::Action : Op::None;
}

// Makes a port readable from outside although no node is wired to it; without this compile()
// leaves its series null and the port stays absent. It has no effect on nodes that are not
// indicators or on ports out of range. Call it before the first bar whose value is wanted.
void StrategyEvaluator::keep(int node, int port)
{
    Compiled &c = compiled_[size_t(node)];
    if (c.op == Op::Series && size_t(port) < c.series.size())
        c.series[size_t(port)] = indicators_->series(node, port);
}

// Runs in two passes. The second may start only when every node has its value for this bar, since
// a delay's input can come from a node later in the order.
void StrategyEvaluator::evaluate(qsizetype bar, const StrategyAccountView &account)
{
    for (const int node : model_.order())
        evaluateNode(node, bar, account);
    for (size_t node = 0; node < compiled_.size(); ++node) {
        const Compiled &c = compiled_[node];
        // An absent input keeps the older value. With initial 0 and inputs 5, absent, 7 the delay
        // answers 0, 5, 5 and then 7.
        if (c.delayed && c.next->present())
            state_[node].delayed = *c.next;
        // Shifts the condition by one bar, so a rising edge can be told from a condition that was
        // already true. This happens for each action on each bar, whether or not it fires.
        if (c.action) {
            previousCondition_[node] = currentCondition_[node];
            currentCondition_[node] = c.condition->isTrue();
        }
    }
}

void StrategyEvaluator::evaluateNode(int node, qsizetype bar, const StrategyAccountView &account)
{
    const Compiled &c = compiled_[size_t(node)];
    std::vector<NodeValue> &out = values_[size_t(node)];
    NodeValue &result = out[0];
    switch (c.op) {
    case Op::Series:
        // A bar the series has no value for, such as one in an indicator's warm-up, clears the
        // port, so the previous bar's number does not linger.
        for (size_t port = 0; port < out.size(); ++port) {
            const Series *values = c.series[port];
            if (values && values->has(bar)) {
                out[port].state = NodeValue::State::Number;
                values->get(bar, out[port].number);
            } else
                out[port].clear();
        }
        return;
    case Op::Constant: {
        // The slot keeps its value from bar 0 on, so later bars have nothing to do. This is why
        // evaluation has to begin at bar 0.
        if (bar != 0)
            return;
        const StrategyNode &entry = model_.nodes()[size_t(node)];
        const bool constant = entry.kind == u"constant";
        const QString text = constant ? entry.setting(u"value"_s) : [&] {
            for (const auto &[id, value] : model_.parameters()) {
                if (id == entry.setting(u"parameter"_s))
                    return value;
            }
            return QString();
        }();
        readLiteral(text, result);
        if (!result.present())
            throw EngineFailure(u"invalid_value"_s,
                                entry.path + u".settings."_s + (constant ? u"value"_s : u"parameter"_s));
        return;
    }
    case Op::Add:
    case Op::Subtract:
    case Op::Multiply:
    case Op::Divide: {
        const NodeValue &a = *c.in[0];
        const NodeValue &b = *c.in[1];
        // Both operands have to be numbers. A zero divisor gives an absent result instead of a
        // failure, and the nodes reading it handle it like any missing value.
        if (a.state != NodeValue::State::Number || b.state != NodeValue::State::Number
            || (c.op == Op::Divide && b.number == 0)) {
            result.clear();
            return;
        }
        result.state = NodeValue::State::Number;
        // Operands share one scale factor, so sums and differences can be taken on the raw
        // integers. A raw product would carry the factor twice and a raw quotient not at all,
        // hence the Scaled helpers.
        if (c.op == Op::Add)
            mpz_add(result.number.get_mpz_t(), a.number.get_mpz_t(), b.number.get_mpz_t());
        else if (c.op == Op::Subtract)
            mpz_sub(result.number.get_mpz_t(), a.number.get_mpz_t(), b.number.get_mpz_t());
        else if (c.op == Op::Divide)
            Scaled::divide(result.number, a.number, b.number);
        else
            Scaled::multiply(result.number, a.number, b.number);
        return;
    }
    case Op::Compare:
    case Op::CrossUp:
    case Op::CrossDown: {
        const NodeValue &a = *c.in[0];
        const NodeValue &b = *c.in[1];
        NodeState &state = state_[size_t(node)];
        // Past this test both sides are present and of the same type. A number against a Bool
        // gives an absent result, not false.
        if (a.state != b.state || !a.present()) {
            result.clear();
        } else if (c.op == Op::Compare) {
            // Bools are ordered with false as 0 and true as 1.
            const int order = a.state == NodeValue::State::Bool ? int(a.flag) - int(b.flag) : cmp(a.number, b.number);
            switch (c.comparison) {
            case Comparison::Less: result.setBool(order < 0); break;
            case Comparison::LessEqual: result.setBool(order <= 0); break;
            case Comparison::Greater: result.setBool(order > 0); break;
            case Comparison::GreaterEqual: result.setBool(order >= 0); break;
            case Comparison::Equal: result.setBool(order == 0); break;
            case Comparison::NotEqual: result.setBool(order != 0); break;
            }
        } else if (!state.previousA.present() || state.previousA.state != NodeValue::State::Number
                   || state.previousB.state != NodeValue::State::Number) {
            result.setBool(false); // the first bar with values: no crossing yet
        } else if (c.op == Op::CrossUp) {
            // The earlier bar may be equal, the current one may not. With b at 10, a going 10, 11,
            // 12 crosses up at 11 only; going 11, 10, 11 it crosses up at the second 11, although
            // it never fell below b.
            result.setBool(state.previousA.number <= state.previousB.number && a.number > b.number);
        } else {
            result.setBool(state.previousA.number >= state.previousB.number && a.number < b.number);
        }
        // Stored even when a side is absent, so a gap in the data forgets the earlier side: the
        // first bar after it answers false instead of comparing across the gap.
        if (c.op != Op::Compare) {
            state.previousA = a;
            state.previousB = b;
        }
        return;
    }
    // Logic with a third, absent state. One input that settles the outcome does so whatever the
    // others are: false and absent give false under "and", while true and absent stay absent. A
    // number counts as absent. Each input is looked at, so their order does not matter.
    case Op::And:
    case Op::Or: {
        const bool isAnd = c.op == Op::And;
        bool absent = false;
        bool decided = false;
        for (const NodeValue *value : c.in) {
            if (value->state != NodeValue::State::Bool)
                absent = true;
            else if (value->flag != isAnd)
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
    case Op::Not:
        if (c.in[0]->state == NodeValue::State::Bool)
            result.setBool(!c.in[0]->flag);
        else
            result.clear();
        return;
    case Op::Delay:
        // This bar's input is not in here yet; evaluate() stores it once all nodes are done.
        result = state_[size_t(node)].delayed;
        return;
    case Op::Consecutive: {
        NodeState &state = state_[size_t(node)];
        // A bar whose condition is false or absent starts the count over. With bars 3 and four
        // true bars in a row, "once" answers true on the third only, "every" on the third and the
        // fourth.
        state.count = c.in[0]->isTrue() ? state.count + 1 : 0;
        result.setBool(c.every ? state.count >= c.bars : state.count == c.bars);
        return;
    }
    case Op::Wait:
        evaluateWait(node, result);
        return;
    case Op::Function:
        functions_[size_t(node)]->evaluate(c.in, result);
        return;
    // Port 0 is equity and port 1 cash, as the account view reports them at this call. The model
    // has to give this kind two outputs.
    case Op::Account:
        out[0].state = NodeValue::State::Number;
        account.equity(out[0].number);
        out[1].state = NodeValue::State::Number;
        account.cash(out[1].number);
        return;
    case Op::Position:
        // The view decides which of the four ports hold a value; the account of a live session
        // answers the first two and clears the others.
        for (int port = 0; port < 4; ++port)
            account.position(node, c.shortSide, port, out[size_t(port)]);
        return;
    case Op::RiskSize: {
        const NodeValue &equity = *c.in[0];
        const NodeValue &distance = *c.in[1];
        // A distance of zero or less gives no size, which also keeps the division below from
        // dividing by zero.
        if (equity.state != NodeValue::State::Number || distance.state != NodeValue::State::Number
            || distance.number <= 0) {
            result.clear();
            return;
        }
        // budget = equity x riskPercent / 100; quantity = budget / distance,
        // down to the lot step, at most the maximum; below the minimum none.
        mpz_class &budget = scratch_[0];
        mpz_class &quantity = scratch_[1];
        mpz_class &steps = scratch_[2];
        // Negative equity risks nothing: the quantity becomes zero, which is absent under a
        // minimum above zero and a plain 0 when the minimum is 0.
        if (equity.number < 0)
            budget = 0;
        else
            Scaled::multiply(budget, equity.number, c.riskPercent);
        Scaled::divide(budget, budget, Scaled::integer(100));
        Scaled::divide(quantity, budget, distance.number);
        // Both sides carry the scale, so it cancels and steps is a plain whole number. With equity
        // 10000, risk 1 percent and distance 3, the budget is 100 and the quantity about 33.33; a
        // lot step of 0.5 gives 66 steps, hence 33.
        mpz_tdiv_q(steps.get_mpz_t(), quantity.get_mpz_t(), c.lotStep.get_mpz_t());
        quantity = steps * c.lotStep;
        if (quantity > c.maxQuantity)
            quantity = c.maxQuantity;
        if (quantity < c.minQuantity)
            result.clear();
        else
            result.setNumber(quantity);
        return;
    }
    case Op::Action:
    case Op::None:
        // Actions produce no values; the run reads their inputs.
        result.clear();
        return;
    }
}

// A wait window: the bar that arms it does not count; the next `bars` bars
// are watched. "first_hit" answers on the first bar the condition holds,
// "expiry" on the window's last bar when it held on any of them. A cancel
// closes the window first; arming again while open is ignored, or with
// retrigger "restart" starts the window afresh. An absent input counts as
// false.
void StrategyEvaluator::evaluateWait(int node, NodeValue &result)
{
    const Compiled &c = compiled_[size_t(node)];
    NodeState &state = state_[size_t(node)];
    // Set before any return, so a wait answers true or false on every bar and never an absent
    // value.
    result.setBool(false);
    // Tested before arming, so a bar that both cancels and arms leaves the window closed.
    if (c.in[0]->isTrue()) {
        state.armed = false;
        return;
    }
    const bool arm = c.in[1]->isTrue();
    // The return leaves the arming bar uncounted and its condition unread. With "restart", an arm
    // input that stays true therefore starts the window over on each bar and it never reaches its
    // end.
    if (arm && (!state.armed || c.restart)) {
        state.armed = true;
        state.count = 0;
        state.hit = false;
        return;
    }
    if (!state.armed)
        return;
    ++state.count;
    state.hit |= c.in[2]->isTrue();
    // Armed at bar 10 with bars 3, the window watches bars 11 to 13. If the condition holds at 12
    // only, "first_hit" answers true at 12 and closes there, and "expiry" answers true at 13. If
    // it never holds, both close at 13 with false.
    const bool last = state.count >= c.bars;
    if ((c.firstHit && state.hit) || last) {
        result.setBool(state.hit);
        state.armed = false;
    }
}

} // namespace tavrin
