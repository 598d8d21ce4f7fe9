/*
 * Turns the JSON of a strategy request into a model whose nodes are checked, wired by index and
 * put in an order in which they can be evaluated. Both entry points end in readAt(), which reads
 * context, parameters, functions, nodes, wires, order and policies in turn; each later step looks
 * things up in tables that the earlier ones filled. A node's index is its position in the
 * request's array, and wires, order and policies all refer to it by that index. The first fault
 * found throws an EngineFailure with a code and the path of the offending value, so a caller gets
 * a complete model or none.
 */
#include "quant_engine/strategy/strategy_model.h"

#include "quant_engine/engine_failure.h"
#include "quant_engine/protocol/parameter_reader.h"
#include "quant_engine/strategy/function_expression.h"
#include "quant_engine/strategy/node_catalogue.h"
#include "quant_engine/strategy/strategy_capabilities.h"

#include <QSet>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

// Lookups that return a reference hand this out for an absent key. It has to outlive each call,
// which a temporary would not.
const QString kEmpty;

// Because this never returns, callers go on to dereference an iterator or pointer right after the
// check that refuses a missing one.
[[noreturn]] void refuse(const char *code, const QString &path)
{
    throw EngineFailure(QString::fromLatin1(code), path);
}

// Key of one input in the wire table. The line break ends the number, so node 1 with input "2x"
// and node 12 with input "x" keep different keys.
QString wireKey(int node, const QString &input)
{
    return QString::number(node) + u'\n' + input;
}

// Path of an array element, counted from 0: the third node under "strategy.nodes" is
// "strategy.nodes.2".
QString indexed(const QString &path, qsizetype index)
{
    return path + u'.' + QString::number(index);
}

// "and"/"or" take "a", "b" and "condition_3" up to their input count.
QStringList groupInputs(const StrategyNode &node)
{
    bool ok = false;
    // A count that is missing or not a number becomes 2, and a number is then held to 2 to 32. So
    // "4" gives a, b, condition_3 and condition_4, while "1" still gives a and b.
    int count = node.setting(u"inputCount"_s).toInt(&ok);
    if (!ok)
        count = 2;
    count = std::clamp(count, 2, 32);
    QStringList inputs = {u"a"_s, u"b"_s};
    for (int i = 3; i <= count; ++i)
        inputs.append(u"condition_"_s + QString::number(i));
    return inputs;
}

} // namespace

// An absent key and a key set to empty text read the same here. The reference points into the
// node's own settings, so don't hold it across a change to them.
const QString &StrategyNode::setting(const QString &key) const
{
    const auto it = settings.constFind(key);
    return it == settings.constEnd() ? kEmpty : *it;
}

// An unknown kind yields an empty list rather than a failure, which makes portIndex() answer -1
// for it.
QStringList StrategyModel::outputs(const QString &kind)
{
    const NodeKind *entry = NodeCatalogue::find(kind);
    return entry ? entry->outputs : QStringList();
}

// Null when no compiled tree has this id. The tree stays owned by the model, so the pointer must
// not outlive it.
const JsonObject *StrategyModel::function(const QString &id) const
{
    const auto it = functionTrees_.constFind(id);
    return it == functionTrees_.constEnd() ? nullptr : &*it;
}

// The port is the position of the name in the kind's output list, or -1 if the kind has no such
// output. The node index is not checked; it must come from this model.
int StrategyModel::portIndex(int node, const QString &output) const
{
    return int(outputs(nodes_[size_t(node)].kind).indexOf(output));
}

// Empty when no wire ends at this input. The table holds at most one source per input, since
// readWires() refuses a second.
std::optional<StrategySource> StrategyModel::source(int node, const QString &input) const
{
    const auto it = wires_.constFind(wireKey(node, input));
    if (it == wires_.constEnd())
        return std::nullopt;
    return *it;
}

const QString &StrategyModel::context(const QString &key) const
{
    const auto it = context_.constFind(key);
    return it == context_.constEnd() ? kEmpty : *it;
}

// For backtests and optimizations: the format must be one of the two named below, and the nodes
// must be of kinds that run in a backtest.
StrategyModel StrategyModel::read(const JsonObject &request, const QString &path)
{
    const QString &format = ParameterReader::text(ParameterReader::required(request, u"format"_s, path),
                                                  ParameterReader::join(path, u"format"_s));
    if (format != u"desk.strategy-run-request" && format != u"desk.strategy-optimization-request")
        refuse("invalid_value", ParameterReader::join(path, u"format"_s));
    return readAt(request, path, ParameterReader::join(path, u"strategy"_s), false);
}

// No format is demanded here, and faults inside the strategy are reported directly under the given
// path, without a "strategy" step. The live flag also lets "quotes" nodes through in readNodes().
StrategyModel StrategyModel::readLive(const JsonObject &request, const QString &path)
{
    return readAt(request, path, path, true);
}

StrategyModel StrategyModel::readAt(const JsonObject &request, const QString &path, const QString &strategyPath, bool live)
{
    StrategyModel model;
    // These three are set before any reading step: readFunctions() takes the compiled trees from
    // the stored request, and readNodes() uses the path and the live flag. withParameters() later
    // starts from the same stored request.
    model.request_ = request;
    model.requestPath_ = path;
    model.live_ = live;
    const JsonObject &strategy = ParameterReader::object(ParameterReader::required(request, u"strategy"_s, path),
                                                         strategyPath);
    StrategyCapabilities::check(request, path);

    const QString contextPath = ParameterReader::join(strategyPath, u"context"_s);
    const JsonObject &context = ParameterReader::object(
        ParameterReader::required(strategy, u"context"_s, strategyPath), contextPath);
    for (const JsonMember &member : context)
        model.context_.insert(member.key, ParameterReader::text(member.value, ParameterReader::join(contextPath, member.key)));

    const QString parametersPath = ParameterReader::join(strategyPath, u"parameters"_s);
    const JsonArray &parameters = ParameterReader::array(
        ParameterReader::required(strategy, u"parameters"_s, strategyPath), parametersPath);
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const QString at = indexed(parametersPath, i);
        const JsonObject &parameter = ParameterReader::object(parameters.at(i), at);
        const QString &id = ParameterReader::text(ParameterReader::required(parameter, u"id"_s, at),
                                                  ParameterReader::join(at, u"id"_s));
        const QString &value = ParameterReader::text(ParameterReader::required(parameter, u"value"_s, at),
                                                     ParameterReader::join(at, u"value"_s));
        // Kept as a list in the request's order. If an id occurs twice, the later value is the one
        // that "$id" references get in readNodes().
        model.parameters_.emplace_back(id, value);
    }

    // The order of these calls matters. Function nodes need the functions' inputs and trees, wires
    // need each node's index and inputs, sorting needs the wires, and policies look nodes up by
    // id.
    model.readFunctions(strategy, strategyPath, path);
    model.readNodes(ParameterReader::array(ParameterReader::required(strategy, u"nodes"_s, strategyPath),
                                           ParameterReader::join(strategyPath, u"nodes"_s)),
                    ParameterReader::join(strategyPath, u"nodes"_s));
    model.readWires(ParameterReader::array(ParameterReader::required(strategy, u"wires"_s, strategyPath),
                                           ParameterReader::join(strategyPath, u"wires"_s)),
                    ParameterReader::join(strategyPath, u"wires"_s));
    model.sortNodes(ParameterReader::join(strategyPath, u"nodes"_s));
    model.readPolicies(ParameterReader::required(request, u"policies"_s, path),
                       ParameterReader::join(path, u"policies"_s));
    return model;
}

// Builds a new model from a changed copy of the stored request and leaves this one as it is. Going
// through read() repeats every check with the new values, because a parameter can alter a setting
// that decides a node's inputs, such as inputCount.
StrategyModel StrategyModel::withParameters(const std::vector<std::pair<QString, QString>> &values,
                                            const QString &path) const
{
    JsonObject request = request_;
    JsonObject strategy = request.value(u"strategy").asObject();
    JsonArray parameters;
    for (const JsonValue &entry : strategy.value(u"parameters").asArray()) {
        JsonObject parameter = entry.asObject();
        // Ids in the list that the strategy doesn't declare have no effect, and parameters not in
        // the list keep their value. If the list names an id twice, the last value stays.
        for (const auto &[id, value] : values) {
            if (parameter.value(u"id") == JsonValue(id))
                parameter.insert(u"value"_s, value);
        }
        parameters.append(parameter);
    }
    strategy.insert(u"parameters"_s, parameters);
    request.insert(u"strategy"_s, strategy);
    return read(request, path);
}

void StrategyModel::readFunctions(const JsonObject &strategy, const QString &strategyPath, const QString &path)
{
    const QString functionsPath = ParameterReader::join(strategyPath, u"functions"_s);
    JsonArray functions;
    // The list is optional; without it no function is declared, and a function node is then
    // refused in readNodes().
    if (const JsonValue *list = strategy.find(u"functions"))
        functions = ParameterReader::array(*list, functionsPath);
    for (qsizetype i = 0; i < functions.size(); ++i) {
        const QString at = indexed(functionsPath, i);
        const JsonObject &function = ParameterReader::object(functions.at(i), at);
        const QString &id = ParameterReader::text(ParameterReader::required(function, u"id"_s, at),
                                                  ParameterReader::join(at, u"id"_s));
        const QString inputsPath = ParameterReader::join(at, u"inputs"_s);
        QStringList names;
        for (const JsonMember &member : ParameterReader::object(
                 ParameterReader::required(function, u"inputs"_s, at), inputsPath))
            names.append(member.key);
        // The names keep the order of the "inputs" object. They become the inputs of each node
        // that uses the function and are passed along with its tree when that is parsed.
        functionInputs_.insert(id, names);
    }
    const QString compiledPath = ParameterReader::join(path, u"compiledFunctions"_s);
    // The trees come from the request itself, beside the strategy, and are matched to the
    // declarations by id only when a node uses one.
    if (const JsonValue *compiled = request_.find(u"compiledFunctions")) {
        for (const JsonMember &member : ParameterReader::object(*compiled, compiledPath))
            functionTrees_.insert(member.key,
                                  ParameterReader::object(member.value, ParameterReader::join(compiledPath, member.key)));
    }
}

void StrategyModel::readNodes(const JsonArray &nodes, const QString &path)
{
    QHash<QString, QString> parameterValues;
    for (const auto &[id, value] : parameters_)
        parameterValues.insert(id, value);
    // Replaces text such as "$fast" by the value of parameter "fast"; other text passes unchanged.
    // The lookup happens once, so a parameter value that itself starts with "$" is not followed
    // further.
    const auto resolve = [&](const QString &text, const QString &at) {
        if (!text.startsWith(u'$'))
            return text;
        const auto it = parameterValues.constFind(text.mid(1));
        if (it == parameterValues.constEnd())
            refuse("invalid_value", at);
        return *it;
    };
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const QString at = indexed(path, i);
        const JsonObject &object = ParameterReader::object(nodes.at(i), at);
        StrategyNode node;
        node.path = at;
        node.id = ParameterReader::text(ParameterReader::required(object, u"id"_s, at), ParameterReader::join(at, u"id"_s));
        // Wires and policies name nodes by id, so an id must lead to exactly one index.
        if (byId_.contains(node.id))
            refuse("duplicate_id", ParameterReader::join(at, u"id"_s));
        const QString kindPath = ParameterReader::join(at, u"kind"_s);
        node.kind = ParameterReader::text(ParameterReader::required(object, u"kind"_s, at), kindPath);
        const NodeKind *kind = NodeCatalogue::find(node.kind);
        // In a live strategy "quotes" is exempt from the two backtest checks below, but it must
        // still be in the catalogue, as the kind's entry is used from here on.
        const bool quotes = live_ && node.kind == u"quotes";
        if (!kind || (!quotes && (!NodeCatalogue::runsInBacktest(node.kind) || !StrategyCapabilities::evaluates(node.kind))))
            refuse("unsupported_kind", kindPath);
        // Defaults go in first so that the request's own settings overwrite them. They also serve
        // as the list of allowed keys, with "label" accepted besides.
        for (const auto &[key, value] : kind->defaults)
            node.settings.insert(key, value);
        const QString settingsPath = ParameterReader::join(at, u"settings"_s);
        if (const JsonValue *settings = object.find(u"settings")) {
            for (const JsonMember &member : ParameterReader::object(*settings, settingsPath)) {
                const QString keyPath = ParameterReader::join(settingsPath, member.key);
                const bool known = std::any_of(kind->defaults.begin(), kind->defaults.end(),
                                               [&](const auto &entry) { return entry.first == member.key; });
                if (!known && member.key != u"label")
                    refuse("unsupported_setting", keyPath);
                node.settings.insert(member.key, resolve(ParameterReader::text(member.value, keyPath), keyPath));
            }
        }
        // Inputs are settled only after the settings, since inputCount and functionId decide them.
        // The literals and wires are then checked against this list.
        if (node.kind == u"and" || node.kind == u"or")
            node.inputs = groupInputs(node);
        else if (node.kind == u"function") {
            const QString &id = node.setting(u"functionId"_s);
            if (!functionInputs_.contains(id) || !functionTrees_.contains(id))
                refuse("invalid_value", ParameterReader::join(settingsPath, u"functionId"_s));
            node.inputs = functionInputs_.value(id);
            // The tree is read here too, so that a run never starts with one
            // it cannot evaluate.
            const FunctionExpression check(functionTrees_.value(id), node.inputs,
                                           ParameterReader::join(requestPath_, u"compiledFunctions."_s + id));
        } else
            node.inputs = kind->inputs;
        const QString literalsPath = ParameterReader::join(at, u"literals"_s);
        if (const JsonValue *literals = object.find(u"literals")) {
            for (const JsonMember &member : ParameterReader::object(*literals, literalsPath)) {
                const QString keyPath = ParameterReader::join(literalsPath, member.key);
                if (!inputs(node).contains(member.key))
                    refuse("unknown_key", keyPath);
                node.literals.insert(member.key, resolve(ParameterReader::text(member.value, keyPath), keyPath));
            }
        }
        // Runs once defaults, parameter values and literals are in place, so it sees what the node
        // will really use.
        StrategyCapabilities::checkSettings(node);
        // The size before the append is the new node's index. The id must be stored before the
        // node is moved from.
        byId_.insert(node.id, int(nodes_.size()));
        nodes_.push_back(std::move(node));
    }
}

// Runs after all nodes are read, so a wire may name nodes in any order of the array. One output
// may feed many inputs, but an input takes a single wire.
void StrategyModel::readWires(const JsonArray &wires, const QString &path)
{
    for (qsizetype i = 0; i < wires.size(); ++i) {
        const QString at = indexed(path, i);
        const JsonObject &wire = ParameterReader::object(wires.at(i), at);
        const auto field = [&](const QString &key) -> const QString & {
            return ParameterReader::text(ParameterReader::required(wire, key, at), ParameterReader::join(at, key));
        };
        const auto from = byId_.constFind(field(u"from"_s));
        const auto to = byId_.constFind(field(u"to"_s));
        if (from == byId_.constEnd())
            refuse("invalid_wire", ParameterReader::join(at, u"from"_s));
        if (to == byId_.constEnd())
            refuse("invalid_wire", ParameterReader::join(at, u"to"_s));
        // The output name is turned into a port number here, so later readers of the wire need no
        // name lookup.
        const int port = portIndex(*from, field(u"output"_s));
        if (port < 0)
            refuse("invalid_wire", ParameterReader::join(at, u"output"_s));
        const QString &input = field(u"input"_s);
        if (!inputs(nodes_[size_t(*to)]).contains(input))
            refuse("invalid_wire", ParameterReader::join(at, u"input"_s));
        const QString key = wireKey(*to, input);
        if (wires_.contains(key))
            refuse("invalid_wire", ParameterReader::join(at, u"input"_s));
        wires_.insert(key, {*from, port});
    }
}

// Fills the evaluation order. If node 0 reads node 1, visiting 0 first visits 1, and the order
// becomes 1, 0; nodes that don't depend on each other keep the array's order. The recursion goes
// as deep as the longest chain of wires.
void StrategyModel::sortNodes(const QString &path)
{
    // Depth-first: a node follows every source it reads in the same bar;
    // a delay node's input is read after the bar, so it breaks no order.
    std::vector<int> state(nodes_.size(), 0); // 0 new, 1 on the path, 2 done
    std::function<void(int)> visit = [&](int node) {
        if (state[size_t(node)] == 2)
            return;
        // Meeting a node that is still on the path means it depends on itself within one bar. The
        // path reported is that of the node where the loop closed.
        if (state[size_t(node)] == 1)
            refuse("cyclic_strategy", indexed(path, node));
        state[size_t(node)] = 1;
        // A loop is accepted if it passes through a delay. With add node 0 reading delay node 1,
        // which reads node 0, the visit stops at 1 and gives the order 1, 0.
        if (nodes_[size_t(node)].kind != u"delay") {
            for (const QString &input : inputs(nodes_[size_t(node)])) {
                if (const auto from = source(node, input))
                    visit(from->node);
            }
        }
        state[size_t(node)] = 2;
        order_.push_back(node);
    };
    for (int node = 0; node < int(nodes_.size()); ++node)
        visit(node);
}

// Reads a list of node ids and keeps its order. Each must name a different node that is an entry,
// exit or cancelOrders; an action left out of the list is not refused here, and an empty list is
// accepted.
void StrategyModel::readPolicies(const JsonValue &policies, const QString &path)
{
    const JsonArray &list = ParameterReader::array(policies, path);
    QSet<int> seen;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString at = indexed(path, i);
        const auto node = byId_.constFind(ParameterReader::text(list.at(i), at));
        if (node == byId_.constEnd() || seen.contains(*node))
            refuse("invalid_value", at);
        const QString &kind = nodes_[size_t(*node)].kind;
        if (kind != u"entry" && kind != u"exit" && kind != u"cancelOrders")
            refuse("invalid_value", at);
        seen.insert(*node);
        policies_.push_back(*node);
    }
}

} // namespace tavrin
