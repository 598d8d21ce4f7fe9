/*
 * Covers what the composition graph rests on: reading numbers from text, judging values by type,
 * finding cycles, resolving parameter references and looking up wires. The value tests are plain
 * tables. The graph tests build small compositions with the same editing calls the editor uses,
 * then ask CompositionGraph and CompositionReferences about the content. Within a test the edits
 * build on each other, so their order matters.
 */
#include "app/modules/home/workbench/strategy/graph/composition_number.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/modules/home/workbench/strategy/graph/composition_references.h"
#include "app/modules/home/workbench/strategy/graph/composition_values.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/strategy_operations.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/modules/home/workbench/strategy/editing/composition_source_editing.h"

#include <cmath>
#include <limits>

namespace tavrin {
namespace {

using test::q;

TEST(CompositionValues, ValidityByType)
{
    struct Case {
        const char *type;
        const char *text;
        bool valid;
    };
    // An integer has to be a whole number above zero, but its spelling is free: 3.0, 1e2 and 0x10
    // pass, 0 and -3 do not. Booleans must match exactly, without spaces or capitals. The other
    // number types need a finite value, so 1e400 fails because it overflows. The names number and
    // value are not types a setting can have, so even 1 is refused.
    const Case cases[] = {
        {"integer", "3.0", true},  {"integer", "0", false},      {"integer", "2.5", false}, {"integer", "1e2", true},
        {"integer", "0x10", true}, {"integer", " 7 ", true},     {"integer", "-3", false},  {"bool", "true", true},
        {"bool", "True", false},   {"bool", " true", false},     {"money", "-5", true},     {"price", "0", true},
        {"ratio", "NaN", false},   {"ratio", "-Infinity", false}, {"ratio", "1e400", false}, {"ratio", ".5", true},
        {"quantity", "5.", true},  {"quantity", "1e", false},    {"quantity", "", false},   {"number", "1", false},
        {"value", "1", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isValidCompositionValue(q(c.type), q(c.text)), c.valid) << c.type << " " << c.text;
}

TEST(CompositionValues, NumberTexts)
{
    EXPECT_EQ(CompositionNumber::read(u"0x1F"), 31.0);
    EXPECT_EQ(CompositionNumber::read(u"-0x10"), -16.0);
    EXPECT_EQ(CompositionNumber::read(u"+2.5e1"), 25.0);
    // NaN is not equal to itself, so it cannot be compared with an expected value.
    EXPECT_TRUE(std::isnan(*CompositionNumber::read(u"-NaN")));
    EXPECT_EQ(CompositionNumber::read(u"+Infinity"), HUGE_VAL);
    // A number too small for a double is read as 0 and not refused, unlike text that is no number
    // at all.
    EXPECT_EQ(CompositionNumber::read(u"1e-400"), 0.0);
    EXPECT_FALSE(CompositionNumber::read(u"0x").has_value());
    EXPECT_FALSE(CompositionNumber::read(u"1,5").has_value());
    // The same text is accepted by read, as the line for +Infinity shows; readFinite adds the
    // demand for a finite value.
    EXPECT_FALSE(CompositionNumber::readFinite(u"Infinity").has_value());
    // Spaces around the text are ignored, and a leading zero does not mean octal: the result is
    // 100, not 64.
    EXPECT_EQ(CompositionNumber::readInteger(u" 0100 "), 100);
    EXPECT_EQ(CompositionNumber::readInteger(u"0x3"), 3);
    // Here the spelling counts: 2.0 and 1e3 are refused although their values are whole. The
    // validity check for integer settings is more generous and takes 3.0.
    EXPECT_FALSE(CompositionNumber::readInteger(u"2.0").has_value());
    EXPECT_FALSE(CompositionNumber::readInteger(u"1e3").has_value());
    EXPECT_FALSE(CompositionNumber::readInteger(u"99999999999999999999").has_value());
    // Plain decimals at the edges of their sign and range.
    EXPECT_EQ(CompositionNumber::readInteger(u"+7"), 7);
    // The smallest 64-bit value must be read exactly. Its magnitude is one more than the largest
    // positive value, so reading the digits first and negating afterwards could overflow. The same
    // digits without the sign are out of range.
    EXPECT_EQ(CompositionNumber::readInteger(u"-9223372036854775808"), std::numeric_limits<qint64>::min());
    EXPECT_FALSE(CompositionNumber::readInteger(u"9223372036854775808").has_value());
    // Leading zeros do not count towards the range, so the length of the text alone must not
    // decide about overflow.
    EXPECT_EQ(CompositionNumber::readInteger(u"00000000000000000000000000000000000000000001"), 1);
    // These have no digits, a doubled sign, a gap after the sign, or full-width digits, which are
    // digits in Unicode but not accepted here.
    for (const QStringView text : {u"", u"-", u"+", u"+-5", u"- 5", u"\uFF11\uFF12"})
        EXPECT_FALSE(CompositionNumber::readInteger(text).has_value()) << text.toString().toStdString();
}

TEST(CompositionGraph, CyclesNeedADelayToBeLegal)
{
    StrategyComposition document = test::fixtureGraph(QStringLiteral("new"));
    CompositionNodeEditing::add(document, QStringLiteral("add"));
    CompositionNodeEditing::add(document, QStringLiteral("add"));
    CompositionNodeEditing::add(document, QStringLiteral("delay"));
    // The ids follow from the order of the additions above: add_1, add_2 and delay_1. The four
    // wires are only passed to hasCycle at first and are not part of the document.
    const CompositionWire ab{QStringLiteral("add_1"), QStringLiteral("value"), QStringLiteral("add_2"), QStringLiteral("a")};
    const CompositionWire ba{QStringLiteral("add_2"), QStringLiteral("value"), QStringLiteral("add_1"), QStringLiteral("a")};
    const CompositionWire bDelay{QStringLiteral("add_2"), QStringLiteral("value"), QStringLiteral("delay_1"), QStringLiteral("next")};
    const CompositionWire delayA{QStringLiteral("delay_1"), QStringLiteral("previous"), QStringLiteral("add_1"), QStringLiteral("a")};
    EXPECT_TRUE(CompositionGraph::hasCycle(document.content(), {ab, ba}));
    // The loop add_1, add_2, delay_1, add_1 is closed on paper, but the delay hands on the value
    // of the previous event. Nothing then depends on itself within one event.
    EXPECT_FALSE(CompositionGraph::hasCycle(document.content(), {ab, bDelay, delayA}));
    EXPECT_FALSE(CompositionGraph::hasCycle(document.content(), {ab}));
    // From here on the wires are really added. This one must succeed, because the refusal that
    // follows exists only while add_1 already feeds add_2.
    ASSERT_EQ(CompositionWireEditing::connect(
                  document, CompositionNodeId(QStringLiteral("add_1")), CompositionPortId(QStringLiteral("value")),
                  CompositionNodeId(QStringLiteral("add_2")), CompositionPortId(QStringLiteral("a"))),
              std::nullopt);
    EXPECT_EQ(CompositionWireEditing::connect(
                  document, CompositionNodeId(QStringLiteral("add_2")), CompositionPortId(QStringLiteral("value")),
                  CompositionNodeId(QStringLiteral("add_1")), CompositionPortId(QStringLiteral("a"))),
              q("同一事件不能循环依赖，请使用显式上一事件值"));
    ASSERT_EQ(CompositionWireEditing::connect(
                  document, CompositionNodeId(QStringLiteral("add_2")), CompositionPortId(QStringLiteral("value")),
                  CompositionNodeId(QStringLiteral("delay_1")), CompositionPortId(QStringLiteral("next"))),
              std::nullopt);
    // Goes into the same input that was just refused for add_2. It is accepted because the way now
    // leads through the delay.
    EXPECT_EQ(CompositionWireEditing::connect(
                  document, CompositionNodeId(QStringLiteral("delay_1")), CompositionPortId(QStringLiteral("previous")),
                  CompositionNodeId(QStringLiteral("add_1")), CompositionPortId(QStringLiteral("a"))),
              std::nullopt);
    // The walk stops at a delay from both sides: starting at delay_1 it does not go on to add_1,
    // and starting at add_1 it reaches add_2 but not delay_1.
    EXPECT_EQ(CompositionGraph::blockedSources(document.content(), QStringLiteral("delay_1")), test::qs({"delay_1"}));
    EXPECT_EQ(CompositionGraph::blockedSources(document.content(), QStringLiteral("add_1")),
              test::qs({"add_1", "add_2"}));
}

TEST(CompositionGraph, BlockedSourcesFollowTheWiresDepthFirst)
{
    StrategyComposition document = test::exampleComposition();
    // The start comes first, then each branch is followed to its end: fast leads to up and entry,
    // then to down and exit. Only then comes slow, whose targets are already listed and are not
    // repeated.
    EXPECT_EQ(CompositionGraph::blockedSources(document.content(), QStringLiteral("bars")),
              test::qs({"bars", "fast", "up", "entry", "down", "exit", "slow"}));
    EXPECT_EQ(CompositionGraph::blockedSources(document.content(), QStringLiteral("exit")), test::qs({"exit"}));
}

TEST(CompositionGraph, ReferencesResolveOnlyAsWholeSettings)
{
    StrategyComposition document = test::exampleComposition();
    // Three settings that look like references: an unknown name, a dollar sign alone, and a dollar
    // sign in the middle of a text.
    CompositionNodeEditing::updateNode(document, CompositionNodeId(QStringLiteral("bars")), QStringLiteral("a"),
                                       QStringLiteral("$missing"));
    CompositionNodeEditing::updateNode(document, CompositionNodeId(QStringLiteral("bars")), QStringLiteral("b"),
                                       QStringLiteral("$"));
    CompositionNodeEditing::updateNode(document, CompositionNodeId(QStringLiteral("bars")), QStringLiteral("c"),
                                       QStringLiteral("x $slow_period"));
    // Taken after the edits, so that the reference points to the node as it now stands in the
    // document.
    const CompositionNode &bars = *document.node(u"bars");
    EXPECT_EQ(CompositionReferences::resolved(document.content(), *document.node(u"fast"), u"period"), u"20");
    // A setting that starts with a dollar sign but names no parameter gives an empty text, the
    // same as an absent setting. In the third one the dollar sign is not at the start, so the text
    // is returned unchanged.
    EXPECT_EQ(CompositionReferences::resolved(document.content(), bars, u"a"), QString());
    EXPECT_EQ(CompositionReferences::resolved(document.content(), bars, u"b"), QString());
    EXPECT_EQ(CompositionReferences::resolved(document.content(), bars, u"c"), u"x $slow_period");
    EXPECT_EQ(CompositionReferences::resolved(document.content(), bars, u"absent"), QString());
    EXPECT_TRUE(CompositionReferences::parameterUsed(document.content(), u"slow_period"));
    // Replaces the reference with a plain 60. No other setting names the parameter, so it counts
    // as unused from here on.
    CompositionNodeEditing::updateNode(document, CompositionNodeId(QStringLiteral("slow")), QStringLiteral("period"),
                                       QStringLiteral("60"));
    EXPECT_FALSE(CompositionReferences::parameterUsed(document.content(), u"slow_period"));
    const QString parameter = CompositionNodeEditing::add(document, QStringLiteral("parameter")).text();
    // A parameter node names its parameter without a dollar sign, and that counts as a use too.
    CompositionNodeEditing::updateNode(document, CompositionNodeId(parameter), QStringLiteral("parameter"),
                                       QStringLiteral("slow_period"));
    EXPECT_TRUE(CompositionReferences::parameterUsed(document.content(), u"slow_period"));
    // The output type of a parameter node comes from the parameter it names, here the integer
    // slow_period.
    EXPECT_EQ(document.content().type(*document.node(parameter), document.node(parameter)->spec().outputs[0]),
              u"integer");
}

TEST(CompositionGraph, IncomingTakesTheFirstWire)
{
    StrategyComposition document = test::fixtureGraph(QStringLiteral("example"));
    // The wires are written as JSON text because connect refuses a second wire into an occupied
    // input. The list replaces all wires of the example, and the edit reaches the document only
    // through apply.
    test::runOperation(document, Json::parse(QByteArrayView(R"({"op": "editPortable", "key": "wires", "value": [
        {"from": "slow", "output": "value", "to": "up", "input": "a"}, {"from": "fast", "output": "value", "to": "up", "input": "a"}]})")).asObject());
    ASSERT_TRUE(CompositionSourceEditing::apply(document));
    // Both wires end in the same input, and the one that stands first in the list wins. Input b
    // lost its wire with the replacement, so the lookup gives a null pointer.
    EXPECT_EQ(CompositionGraph::incoming(document.content(), u"up", u"a")->from, u"slow");
    EXPECT_EQ(CompositionGraph::incoming(document.content(), u"up", u"b"), nullptr);
}

} // namespace
} // namespace tavrin
