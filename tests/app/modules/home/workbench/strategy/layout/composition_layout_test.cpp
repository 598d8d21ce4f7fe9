/*
 * Checks where CompositionAutoLayout::autoLayout puts nodes, given the wires between them. A
 * node's column follows its depth in the dataflow, and nodes sharing a column are stacked
 * downwards. The first test uses a plain chain with exact coordinates, the second uses loops with
 * and without a delay.
 */
#include "app/modules/home/workbench/strategy/strategy_operations.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/layout/composition_auto_layout.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/modules/home/workbench/strategy/editing/composition_source_editing.h"

namespace tavrin {
namespace {

TEST(CompositionLayout, ColumnsFollowTheDataflowDepth)
{
    StrategyComposition document = test::fixtureGraph(QStringLiteral("new"));
    // Added in reverse, so that the layout and not the insertion order decides.
    const QString entry = CompositionNodeEditing::add(document, QStringLiteral("entry")).text();
    const QString cross = CompositionNodeEditing::add(document, QStringLiteral("crossUp")).text();
    // Added before "first", so it takes the upper place in the column they share; the order within
    // a column still follows insertion.
    const QString second = CompositionNodeEditing::add(document, QStringLiteral("ema")).text();
    const QString first = CompositionNodeEditing::add(document, QStringLiteral("ema")).text();
    const QString bars = CompositionNodeEditing::add(document, QStringLiteral("bars")).text();
    // Gives the depths bars 0, both ema nodes 1, cross 2 and entry 3. The connect call returns
    // nullopt when it accepts a wire, and a refused wire ends the test, since the positions depend
    // on all four.
    for (const auto &[from, output, to, input] :
         {std::tuple{bars, QStringLiteral("close"), first, QStringLiteral("price")},
          std::tuple{bars, QStringLiteral("close"), second, QStringLiteral("price")},
          std::tuple{first, QStringLiteral("value"), cross, QStringLiteral("a")},
          std::tuple{cross, QStringLiteral("result"), entry, QStringLiteral("condition")}})
        ASSERT_EQ(CompositionWireEditing::connect(document, CompositionNodeId(from), CompositionPortId(output),
                                                  CompositionNodeId(to), CompositionPortId(input)),
                  std::nullopt);
    // Read after the wiring, so that only the layout can account for a difference.
    const bool dirty = document.dirty();
    const qint64 revision = document.revision();
    CompositionAutoLayout::autoLayout(document);
    // Columns start at x = 60 and lie 270 apart: depth 1 gives 330, depth 2 gives 600 and depth 3
    // gives 870.
    EXPECT_EQ(document.node(bars)->position, (CompositionPoint{60, 60}));
    EXPECT_EQ(document.node(second)->position, (CompositionPoint{330, 60}));
    // The node above has one input and takes 145 + 24, which puts this one at y = 229.
    EXPECT_EQ(document.node(first)->position, (CompositionPoint{330, 60 + 145 + 24}));
    EXPECT_EQ(document.node(cross)->position, (CompositionPoint{600, 60}));
    EXPECT_EQ(document.node(entry)->position, (CompositionPoint{870, 60}));
    EXPECT_EQ(document.revision(), revision);
    EXPECT_EQ(document.dirty(), dirty);
}

TEST(CompositionLayout, ADelayStartsANewChainAndLoopsEnd)
{
    StrategyComposition document = test::fixtureGraph(QStringLiteral("new"));
    // The wires below refer to these nodes by generated ids, the type followed by a running
    // number, such as not_1 and not_2.
    CompositionNodeEditing::add(document, QStringLiteral("add"));
    CompositionNodeEditing::add(document, QStringLiteral("delay"));
    CompositionNodeEditing::add(document, QStringLiteral("scale"));
    CompositionNodeEditing::add(document, QStringLiteral("not"));
    CompositionNodeEditing::add(document, QStringLiteral("not"));
    // add_1 -> delay_1 -> add_1 (legal), and a loop without delay between
    // the two not nodes, as a loaded document may hold.
    test::runOperation(document, Json::parse(QByteArrayView(R"({"op": "editPortable", "key": "wires", "value": [
        {"from": "add_1", "output": "value", "to": "delay_1", "input": "next"},
        {"from": "delay_1", "output": "previous", "to": "add_1", "input": "a"},
        {"from": "delay_1", "output": "previous", "to": "scale_1", "input": "value"},
        {"from": "not_1", "output": "result", "to": "not_2", "input": "condition"},
        {"from": "not_2", "output": "result", "to": "not_1", "input": "condition"}]})")).asObject());
    // Both loops have to be accepted here, because the positions below mean nothing without the
    // wires.
    ASSERT_TRUE(CompositionSourceEditing::apply(document));
    CompositionAutoLayout::autoLayout(document);
    // The wire from add_1 into the delay does not count towards its depth, so delay_1 sits in the
    // first column and add_1 and scale_1 follow one column later.
    EXPECT_EQ(document.node(u"delay_1")->position.x, 60);
    EXPECT_EQ(document.node(u"add_1")->position.x, 330);
    EXPECT_EQ(document.node(u"scale_1")->position.x, 330);
    // not_1 meets itself through not_2: level 0 on that path, so not_2 is
    // 1 and not_1 is 2.
    EXPECT_EQ(document.node(u"not_1")->position.x, 600);
    EXPECT_EQ(document.node(u"not_2")->position.x, 330);
    // Column 330 stacks add_1 (2 inputs) then scale_1, then not_2.
    EXPECT_EQ(document.node(u"scale_1")->position.y, 60 + 145 + 48);
}

} // namespace
} // namespace tavrin
