// What the stateful and computed nodes give bar by bar: wait windows,
// consecutive counts, delays, three-valued groups and user functions, each
// driven by a sequence of closes.

#include "peers/quant_engine/engine_test_support.h"
#include "peers/quant_engine/strategy/strategy_run_support.h"

#include "quant_engine/strategy/frozen_bars.h"
#include "quant_engine/strategy/indicator_nodes.h"
#include "quant_engine/strategy/strategy_evaluator.h"

#include "quant_engine/arithmetic/fixed_decimal.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::node;
using test::wire;

class FlatAccount final : public StrategyAccountView {
public:
    void equity(mpz_class &out) const override { FixedDecimal::parse(u"1000", out); }
    void cash(mpz_class &out) const override { FixedDecimal::parse(u"1000", out); }
    void position(int, bool, int, NodeValue &out) const override { out.clear(); }
};

QString shown(const NodeValue &value)
{
    if (value.state == NodeValue::State::Bool)
        return value.flag ? u"T"_s : u"F"_s;
    if (value.state == NodeValue::State::Absent)
        return u"-"_s;
    QByteArray text;
    FixedDecimal::appendText(text, value.number);
    return QString::fromLatin1(text);
}

// "is5", "is6", "is7": the close equals 5, 6, 7; "close": the close.
JsonArray probes()
{
    JsonArray nodes{node(u"bars"_s, u"bars"_s)};
    for (const char *value : {"5", "6", "7"}) {
        nodes.append(node(u"is"_s + QString::fromLatin1(value), u"compare"_s,
                          test::texts({{"type", "price"}, {"operator", "equal"}}),
                          JsonObject{{u"b"_s, QString::fromLatin1(value)}}));
    }
    return nodes;
}

JsonArray probeWires()
{
    JsonArray wires;
    for (const char *value : {"5", "6", "7"})
        wires.append(wire(u"bars"_s, u"close"_s, u"is"_s + QString::fromLatin1(value), u"a"_s));
    return wires;
}

struct NodeCase {
    const char *name;
    JsonArray nodes;   // on top of the probes
    JsonArray wires;   // on top of the probes' wires
    QString closes;    // one close per character
    QString expected;  // the "out" node's first output per bar, joined by " "
    JsonObject compiledFunctions = {};
    JsonArray functions = {};
};

QString run(const NodeCase &c)
{
    JsonArray nodes = probes();
    for (const JsonValue &extra : c.nodes)
        nodes.append(extra);
    JsonArray wires = probeWires();
    for (const JsonValue &extra : c.wires)
        wires.append(extra);
    JsonObject request = test::runRequest(nodes, wires, {}, {});
    JsonObject strategy = request.value(u"strategy").asObject();
    strategy.insert(u"functions"_s, c.functions);
    request.insert(u"strategy"_s, strategy);
    request.insert(u"compiledFunctions"_s, c.compiledFunctions);
    std::vector<test::CsvBar> bars;
    for (qsizetype i = 0; i < c.closes.size(); ++i) {
        const QString close = c.closes.mid(i, 1);
        bars.push_back({int(i), close, close, close, close});
    }
    const StrategyModel model = StrategyModel::read(request, u"request"_s);
    const QString csv = test::frozenCsv(bars);
    const FrozenBars frozen = FrozenBars::read(csv, u"csv"_s);
    const IndicatorNodes indicators(model, frozen);
    StrategyEvaluator evaluator(model, indicators);
    const FlatAccount account;
    int out = -1;
    for (size_t i = 0; i < model.nodes().size(); ++i) {
        if (model.nodes()[i].id == u"out")
            out = int(i);
    }
    QStringList values;
    for (qsizetype bar = 0; bar < frozen.size(); ++bar) {
        evaluator.evaluate(bar, account);
        values.append(shown(evaluator.output(out, 0)));
    }
    return values.join(u' ');
}

JsonObject waitNode(const char *mode, const char *retrigger, const char *bars)
{
    return node(u"out"_s, u"wait"_s, test::texts({{"bars", bars}, {"mode", mode}, {"retrigger", retrigger}}));
}

JsonArray waitWires(const char *arm, const char *condition)
{
    return {wire(QString::fromLatin1(arm), u"result"_s, u"out"_s, u"arm"_s),
            wire(QString::fromLatin1(condition), u"result"_s, u"out"_s, u"condition"_s)};
}

JsonObject input(const char *name, const char *type = "ratio")
{
    return JsonObject{{u"op"_s, u"input"_s}, {u"type"_s, QString::fromLatin1(type)}, {u"name"_s, QString::fromLatin1(name)}};
}

JsonObject literal(const char *value, const char *type = "ratio")
{
    return JsonObject{{u"op"_s, u"literal"_s}, {u"type"_s, QString::fromLatin1(type)}, {u"value"_s, QString::fromLatin1(value)}};
}

JsonObject op(const char *name, const JsonArray &args, const char *type = "ratio")
{
    return JsonObject{{u"op"_s, QString::fromLatin1(name)}, {u"type"_s, QString::fromLatin1(type)}, {u"args"_s, args}};
}

TEST(StrategyNodes, StatefulAndComputedNodesGiveTheirValuesBarByBar)
{
    const JsonArray function{JsonObject{{u"id"_s, u"f"_s}, {u"name"_s, u"f"_s},
                                        {u"inputs"_s, test::texts({{"x", "price"}, {"y", "price"}})},
                                        {u"outputType"_s, u"price"_s}, {u"body"_s, u"-"_s}}};
    const JsonArray functionWires{wire(u"bars"_s, u"close"_s, u"out"_s, u"x"_s)};
    const auto functionNode = [](const char *y) {
        return node(u"out"_s, u"function"_s, test::texts({{"functionId", "f"}}),
                    JsonObject{{u"y"_s, QString::fromLatin1(y)}});
    };
    const std::vector<NodeCase> cases = {
        {"wait expiry answers on the window's last bar", {waitNode("expiry", "ignore", "2")}, waitWires("is5", "is7"),
         u"57151111"_s, u"F F T F F F F F"_s},
        {"wait first_hit answers on the first hit", {waitNode("first_hit", "ignore", "3")}, waitWires("is5", "is6"),
         u"5611"_s, u"F T F F"_s},
        {"arming again while open is ignored", {waitNode("expiry", "ignore", "2")}, waitWires("is5", "is7"),
         u"57511"_s, u"F F T F F"_s},
        {"restart starts the window afresh", {waitNode("expiry", "restart", "2")}, waitWires("is5", "is7"),
         u"575117"_s, u"F F F F F F"_s},
        {"a cancel closes the window first", {waitNode("expiry", "ignore", "2")},
         {wire(u"is5"_s, u"result"_s, u"out"_s, u"arm"_s), wire(u"is7"_s, u"result"_s, u"out"_s, u"condition"_s),
          wire(u"is6"_s, u"result"_s, u"out"_s, u"cancel"_s)},
         u"5761"_s, u"F F F F"_s},
        {"consecutive once", {node(u"out"_s, u"consecutive"_s, test::texts({{"bars", "2"}, {"mode", "once"}}))},
         {wire(u"is5"_s, u"result"_s, u"out"_s, u"condition"_s)}, u"555155"_s, u"F T F F F T"_s},
        {"consecutive every", {node(u"out"_s, u"consecutive"_s, test::texts({{"bars", "2"}, {"mode", "every"}}))},
         {wire(u"is5"_s, u"result"_s, u"out"_s, u"condition"_s)}, u"555155"_s, u"F T T F F T"_s},
        {"delay gives the previous event's value", {node(u"out"_s, u"delay"_s, test::texts({{"type", "price"}, {"initial", "0"}}))},
         {wire(u"bars"_s, u"close"_s, u"out"_s, u"next"_s)}, u"1234"_s, u"0 1 2 3"_s},
        {"and is false once one input is false, else absent with an absent input",
         {node(u"slow"_s, u"ema"_s, test::texts({{"period", "3"}})),
          node(u"above"_s, u"compare"_s, test::texts({{"type", "price"}, {"operator", "greater"}})),
          node(u"out"_s, u"and"_s)},
         {wire(u"bars"_s, u"close"_s, u"slow"_s, u"price"_s), wire(u"bars"_s, u"close"_s, u"above"_s, u"a"_s),
          wire(u"slow"_s, u"value"_s, u"above"_s, u"b"_s), wire(u"above"_s, u"result"_s, u"out"_s, u"a"_s),
          wire(u"is5"_s, u"result"_s, u"out"_s, u"b"_s)},
         u"15591"_s, u"F - T F F"_s},
        {"a function of the close and a literal", {functionNode("2")}, functionWires, u"1370"_s, u"-1.5 1.5 7.5 -3"_s,
         JsonObject{{u"f"_s, op("*", {op("-", {input("x", "price"), input("y", "price")}, "price"), literal("1.5")}, "price")}},
         function},
        {"a function's division by zero is absent", {functionNode("0")}, functionWires, u"20"_s, u"- -"_s,
         JsonObject{{u"f"_s, op("/", {input("x", "price"), input("y", "price")})}}, function},
        {"if takes the branch of its condition", {functionNode("5")}, functionWires, u"59"_s, u"5 9"_s,
         JsonObject{{u"f"_s, op("if", {op(">", {input("x", "price"), input("y", "price")}, "bool"), input("x", "price"),
                                       op("min", {input("x", "price"), input("y", "price")}, "price")},
                                  "price")}},
         function},
    };
    for (const NodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c), c.expected);
    }
}

TEST(StrategyNodes, AFunctionTreeOfAnotherFormIsRefusedWithItsPath)
{
    JsonArray nodes = probes();
    nodes.append(node(u"out"_s, u"function"_s, test::texts({{"functionId", "f"}})));
    JsonObject request = test::runRequest(nodes, probeWires(), {}, {});
    JsonObject strategy = request.value(u"strategy").asObject();
    strategy.insert(u"functions"_s, JsonArray{JsonObject{{u"id"_s, u"f"_s}, {u"inputs"_s, test::texts({{"x", "price"}})}}});
    request.insert(u"strategy"_s, strategy);
    request.insert(u"compiledFunctions"_s, JsonObject{{u"f"_s, op("pow", {input("x"), literal("2")})}});
    const test::EngineAnswer answer = test::engineCall(u"backtest.open"_s, JsonObject{{u"request"_s, request}});
    EXPECT_EQ(answer.refusal(), test::refusal("invalid_value", "request.compiledFunctions.f.op"));
}

} // namespace
} // namespace tavrin
