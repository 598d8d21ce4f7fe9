/*
 * Checks the rules that turn a composition's condition wires into a tree of slots per action card,
 * and the edits made through those slots. The tests build graphs with the workbench editing
 * functions, act through the rules object, then read the result back as freshly computed cards or
 * directly from the graph. Scripted prompts stand in for the user's replies where an edit asks
 * first. The later tests cover the bounds of the expansion: nesting depth, number of slots per
 * card, groups shared between cards, and loops.
 */
#include "app/modules/home/widgets/quant/controllers/composition_editor_fixture.h"

#include "app/modules/home/widgets/quant/controllers/composition_condition_rules.h"
#include "app/modules/home/workbench/strategy/editing/composition_group_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_rule_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"

#include <algorithm>
#include <tuple>

namespace tavrin {
namespace {

using test::runTask;

// Adds the rules under test to the editor fixture. The base is constructed first, so the editor
// exists when rules binds to it. The callback captures this and records the ids of opened nodes,
// so an object of this type has to stay where it was built.
struct RulesFixture : test::EditorFixture {
    QStringList opened;
    CompositionConditionRules rules{*editor, [this](const QString &id) { opened << id; }};

    // Computes the cards anew and returns a copy of one slot tree, so a slot fetched before an
    // edit goes stale and must be fetched again.
    CompositionConditionSlot condition(int card = 0) { return rules.cards().at(card).condition; }
    // An entry and an exit whose conditions are one compare node.
    std::tuple<QString, QString, QString> entryAndExitSharingACompare()
    {
        const QString entry = CompositionNodeEditing::add(d(), QStringLiteral("entry")).text();
        const QString exit = CompositionNodeEditing::add(d(), QStringLiteral("exit")).text();
        // createRule adds the compare node and wires it into the entry in one call. The exit then
        // gets a second wire from the same result port, so the node ends up with two outgoing
        // wires.
        const QString compare = CompositionRuleEditing::createRule(
            d(), CompositionNodeId(entry), CompositionPortId(QStringLiteral("condition")), QStringLiteral("compare")).text();
        CompositionWireEditing::connect(d(), CompositionNodeId(compare), CompositionPortId(QStringLiteral("result")),
                                        CompositionNodeId(exit), CompositionPortId(QStringLiteral("condition")));
        return {entry, exit, compare};
    }
    // Keeps the stored values in their order and drops the labels, so the tests do not depend on
    // displayed wording.
    static QStringList values(const CompositionChoices &choices)
    {
        QStringList result;
        for (const auto &[value, label] : choices)
            result << value;
        return result;
    }
};

TEST(CompositionConditionRules, AnEmptySlotTakesANewConditionAndOpensIt)
{
    RulesFixture f;
    EXPECT_TRUE(f.rules.cards().isEmpty());
    f.rules.addAction(QStringLiteral("entry"));
    ASSERT_EQ(f.rules.cards().size(), 1);
    CompositionConditionSlot slot = f.condition();
    // An unconnected condition is reported as the choice "_none" with an empty source, not as a
    // missing slot.
    EXPECT_EQ(slot.current, QStringLiteral("_none"));
    EXPECT_TRUE(slot.source.isEmpty());
    const QString entry = slot.target;
    f.rules.addCondition(entry, QStringLiteral("condition"), QStringLiteral("compare"));
    slot = f.condition();
    EXPECT_EQ(f.d().node(slot.source)->kind, QStringLiteral("compare"));
    // The list holds exactly one id, which also shows that addAction opened nothing before.
    EXPECT_EQ(f.opened, QStringList{slot.source});
    EXPECT_FALSE(slot.group);
    EXPECT_FALSE(slot.description.isEmpty());
}

TEST(CompositionConditionRules, ChoosingASourceAsksOnlyWhenTheSlotIsTaken)
{
    RulesFixture f;
    const QString entry = CompositionNodeEditing::add(f.d(), QStringLiteral("entry")).text();
    // The slot is still empty here, so the constant goes in without a question.
    runTask(f.rules.chooseSource(entry, QStringLiteral("condition"), QStringLiteral("_true")));
    EXPECT_TRUE(f.prompts.questions.isEmpty());
    EXPECT_EQ(f.condition().current, QStringLiteral("_true"));
    const QString compare = CompositionNodeEditing::add(f.d(), QStringLiteral("compare")).text();
    // Declined, and confirmed after the composition moved: nothing changes.
    f.prompts.answers = {false};
    // A node is chosen as its id and output port joined by "|", the same form in which the slot
    // reports its current source.
    runTask(f.rules.chooseSource(entry, QStringLiteral("condition"), compare + QStringLiteral("|result")));
    f.prompts.answers = {true};
    // Runs while the question is open, so the composition has one more node by the time the yes
    // arrives. The hook is used up by that question and does not disturb the later ones.
    f.prompts.during = [&] { CompositionNodeEditing::add(f.d(), QStringLiteral("sma")); };
    runTask(f.rules.chooseSource(entry, QStringLiteral("condition"), compare + QStringLiteral("|result")));
    EXPECT_EQ(f.prompts.questions.size(), 2);
    EXPECT_EQ(f.prompts.questions.first().title, QStringLiteral("替换输入连接"));
    EXPECT_EQ(f.condition().current, QStringLiteral("_true"));
    f.prompts.answers = {true};
    runTask(f.rules.chooseSource(entry, QStringLiteral("condition"), compare + QStringLiteral("|result")));
    EXPECT_EQ(f.condition().current, compare + QStringLiteral("|result"));
    // Clearing the slot asks nothing. The three questions counted below are the declined one, the
    // one overtaken by an edit and the accepted one; a question here would make four.
    runTask(f.rules.chooseSource(entry, QStringLiteral("condition"), QStringLiteral("_none")));
    EXPECT_EQ(f.prompts.questions.size(), 3);
    EXPECT_EQ(f.condition().current, QStringLiteral("_none"));
    EXPECT_FALSE(CompositionGraph::incoming(f.d().content(), entry, u"condition"));
}

TEST(CompositionConditionRules, SourceOptionsNeverCloseACycleAndOfferOnlyConditions)
{
    RulesFixture f;
    const QString entry = CompositionNodeEditing::add(f.d(), QStringLiteral("entry")).text();
    const QString group = CompositionRuleEditing::createRule(
        f.d(), CompositionNodeId(entry), CompositionPortId(QStringLiteral("condition")), QStringLiteral("and")).text();
    const QString inner = CompositionGroupEditing::addGroupChild(f.d(), CompositionNodeId(group), QStringLiteral("or")).text();
    const QString other = CompositionNodeEditing::add(f.d(), QStringLiteral("crossUp")).text();
    // The sma node is there to be left out: it is in the graph, but its output is no condition.
    CompositionNodeEditing::add(f.d(), QStringLiteral("sma"));
    const QStringList options = f.values(f.rules.sourceOptions(group));
    EXPECT_EQ(options.mid(0, 3), QStringList({QStringLiteral("_none"), QStringLiteral("_true"), QStringLiteral("_false")}));
    EXPECT_TRUE(options.contains(other + QStringLiteral("|result")));
    EXPECT_TRUE(options.contains(inner + QStringLiteral("|result")));
    EXPECT_FALSE(options.contains(group + QStringLiteral("|result")));
    // Five are left: the three fixed choices, the crossUp and the inner group. The inner group
    // stays on offer although it already feeds this one, since a wire in that direction closes no
    // loop.
    EXPECT_EQ(options.size(), 5);
    // Upstream of the inner group, the outer one is downstream: not offered.
    EXPECT_FALSE(f.values(f.rules.sourceOptions(inner)).contains(group + QStringLiteral("|result")));
}

TEST(CompositionConditionRules, WrapsSharedCountsAndDetachesKeepTheSourceNode)
{
    RulesFixture f;
    const auto [entry, exit, compare] = f.entryAndExitSharingACompare();
    // sourceWires counts the wires leaving the source node across the composition, so both cards
    // report 2 for the shared compare.
    EXPECT_EQ(f.condition(0).sourceWires, 2);
    EXPECT_EQ(f.condition(1).sourceWires, 2);

    const qsizetype undo = f.d().undoStack().size();
    // Wrapping puts a new group between the slot and its old source: compare becomes the first
    // input and a second one stays open. Creating the group and rewiring count as a single undo
    // step.
    f.rules.wrap(entry, QStringLiteral("condition"), QStringLiteral("and"));
    EXPECT_EQ(f.d().undoStack().size(), undo + 1);
    CompositionConditionSlot slot = f.condition(0);
    ASSERT_TRUE(slot.group);
    EXPECT_EQ(slot.sourceKind, QStringLiteral("and"));
    ASSERT_EQ(slot.children.size(), 2);
    EXPECT_EQ(slot.children.at(0).source, compare);
    const QString group = slot.source;
    // A third input is added first so that the detach below can remove one. With three inputs the
    // detached slot itself goes, leaving two, while the compare node and its wire to the exit
    // remain.
    CompositionGroupEditing::addGroupInput(f.d(), CompositionNodeId(group));
    f.prompts.answers = {true};
    runTask(f.rules.detach(group, QStringLiteral("a")));
    EXPECT_EQ(f.prompts.questions.last().confirmKey, QStringLiteral("rule-confirm-detach"));
    EXPECT_EQ(f.condition(0).children.size(), 2);
    EXPECT_NE(f.d().node(compare), nullptr);
    EXPECT_EQ(f.condition(1).source, compare);

    // A "not" group has a single input, so detaching there empties the slot and keeps it. The
    // compare node then feeds neither card, yet it is still in the composition.
    f.rules.wrap(exit, QStringLiteral("condition"), QStringLiteral("not"));
    const QString notGroup = f.condition(1).source;
    EXPECT_EQ(f.d().node(notGroup)->kind, QStringLiteral("not"));
    f.prompts.answers = {true};
    runTask(f.rules.detach(notGroup, QStringLiteral("condition")));
    EXPECT_EQ(f.condition(1).children.size(), 1);
    EXPECT_TRUE(f.condition(1).children.first().source.isEmpty());
    EXPECT_NE(f.d().node(compare), nullptr);
}

// Under an action, "移除此处" only empties the slot: the condition node and
// its other wires stay, all in one undo step.
TEST(CompositionConditionRules, DetachingUnderAnActionOnlyEmptiesItsSlot)
{
    RulesFixture f;
    const auto [entry, exit, compare] = f.entryAndExitSharingACompare();
    const qsizetype undo = f.d().undoStack().size();
    f.prompts.answers = {true};
    runTask(f.rules.detach(entry, QStringLiteral("condition")));
    EXPECT_EQ(f.prompts.questions.last().confirmKey, QStringLiteral("rule-confirm-detach"));
    EXPECT_EQ(f.condition(0).current, QStringLiteral("_none"));
    EXPECT_TRUE(f.condition(0).source.isEmpty());
    EXPECT_FALSE(CompositionGraph::incoming(f.d().content(), entry, u"condition"));
    EXPECT_NE(f.d().node(compare), nullptr);
    EXPECT_EQ(f.condition(1).source, compare);
    // The count drops from 2 to 1 because the entry's wire is gone and the exit's wire is
    // untouched.
    EXPECT_EQ(f.condition(1).sourceWires, 1);
    EXPECT_EQ(f.d().undoStack().size(), undo + 1);
}

TEST(CompositionConditionRules, DeepAndRepeatedGroupsAndTheSlotLimitAreLeftToTheDialog)
{
    RulesFixture f;
    const QString entry = CompositionNodeEditing::add(f.d(), QStringLiteral("entry")).text();
    QString group = CompositionRuleEditing::createRule(
        f.d(), CompositionNodeId(entry), CompositionPortId(QStringLiteral("condition")), QStringLiteral("and")).text();
    // Ten more groups are nested below the first, eleven in all. The chain has to reach past
    // depthLimit for the deep flag to appear, so raising that limit may mean raising this bound.
    for (int level = 1; level < 11; ++level)
        group = CompositionGroupEditing::addGroupChild(f.d(), CompositionNodeId(group), QStringLiteral("and")).text();
    CompositionConditionSlot slot = f.condition();
    int depth = 0;
    // Follows the first child down, where addGroupChild put each nested group. The test for empty
    // children ends the walk if no slot is ever marked deep, and keeps first() off an empty list.
    while (!slot.deep && !slot.children.isEmpty()) {
        slot = slot.children.first();
        ++depth;
    }
    EXPECT_TRUE(slot.deep);
    EXPECT_EQ(depth, CompositionConditionRules::depthLimit);

    RulesFixture wide;
    const QString action = CompositionNodeEditing::add(wide.d(), QStringLiteral("entry")).text();
    const QString top = CompositionRuleEditing::createRule(
        wide.d(), CompositionNodeId(action), CompositionPortId(QStringLiteral("condition")), QStringLiteral("and")).text();
    // A new group has two inputs, so counting from 2 up to 32 adds thirty and leaves 32.
    for (int i = 2; i < 32; ++i)
        CompositionGroupEditing::addGroupInput(wide.d(), CompositionNodeId(top));
    QStringList groups;
    // Each child group takes one of the free inputs of the top group. Expanded in full, the card
    // would hold 1 + 32 + 6 * 32 = 225 slots, more than the limit.
    for (int i = 0; i < 6; ++i)
        groups << CompositionGroupEditing::addGroupChild(wide.d(), CompositionNodeId(top), QStringLiteral("or")).text();
    for (const QString &child : groups) {
        for (int i = 2; i < 32; ++i)
            CompositionGroupEditing::addGroupInput(wide.d(), CompositionNodeId(child));
    }
    int shown = 0;
    int overflow = 0;
    // The lambda calls itself by name, which needs a std::function captured by reference. It adds
    // each slot of the tree to exactly one of the two totals.
    std::function<void(const CompositionConditionSlot &)> count = [&](const CompositionConditionSlot &item) {
        (item.overflow ? overflow : shown) += 1;
        for (const CompositionConditionSlot &child : item.children)
            count(child);
    };
    count(wide.condition());
    // Slots marked as overflow are kept out of the limit's count, so the others must fill it
    // exactly.
    EXPECT_EQ(shown, CompositionConditionRules::slotLimit);
    EXPECT_GT(overflow, 0);
}

// Cards that reach one group show it as far as their own count allows:
// the group reached first in a card shows all its slots; reached as the
// last slot of a group whose other slots expand one small group again and
// again, it runs past the limit; a third card like the first shows what
// the first shows.
TEST(CompositionConditionRules, AGroupSharedByCardsShowsEachCardItsOwnCount)
{
    RulesFixture f;
    const QString entry = CompositionNodeEditing::add(f.d(), QStringLiteral("entry")).text();
    const QString exit = CompositionNodeEditing::add(f.d(), QStringLiteral("exit")).text();
    const QString again = CompositionNodeEditing::add(f.d(), QStringLiteral("entry")).text();
    // Creates a group that is wired to nothing yet and widens it from its two initial inputs to
    // the number asked for.
    const auto group = [&](const QString &kind, int inputs) {
        const QString id = CompositionNodeEditing::add(f.d(), kind).text();
        for (int i = 2; i < inputs; ++i)
            CompositionGroupEditing::addGroupInput(f.d(), CompositionNodeId(id));
        return id;
    };
    const QString shared = group(QStringLiteral("and"), 32);
    const QString wide = group(QStringLiteral("or"), 32);
    const QString small = group(QStringLiteral("and"), 4);
    // Taken after the group was widened, because the wires below need the names of all 32 input
    // ports.
    const QList<CompositionPort> inputs = f.d().node(wide)->spec().inputs;
    // The same small group goes into the first 31 inputs, so the exit's card expands it 31 times
    // before it reaches the shared group in the last input.
    for (int i = 0; i < 31; ++i)
        ASSERT_FALSE(CompositionWireEditing::connect(f.d(), CompositionNodeId(small),
                                                     CompositionPortId(QStringLiteral("result")),
                                                     CompositionNodeId(wide), CompositionPortId(inputs.at(i).name)));
    ASSERT_FALSE(CompositionWireEditing::connect(f.d(), CompositionNodeId(shared),
                                                 CompositionPortId(QStringLiteral("result")), CompositionNodeId(wide),
                                                 CompositionPortId(inputs.last().name)));
    for (const QString &action : {entry, again})
        ASSERT_FALSE(CompositionWireEditing::connect(
            f.d(), CompositionNodeId(shared), CompositionPortId(QStringLiteral("result")), CompositionNodeId(action),
            CompositionPortId(QStringLiteral("condition"))));
    ASSERT_FALSE(CompositionWireEditing::connect(f.d(), CompositionNodeId(wide),
                                                 CompositionPortId(QStringLiteral("result")), CompositionNodeId(exit),
                                                 CompositionPortId(QStringLiteral("condition"))));

    // The list is kept in a local because the slots below are references into it. The cards come
    // in the order entry, exit, second entry.
    const QList<CompositionConditionCard> cards = f.rules.cards();
    ASSERT_EQ(cards.size(), 3);
    const auto overflowing = [](const CompositionConditionSlot &slot) {
        return std::count_if(slot.children.cbegin(), slot.children.cend(), [](const CompositionConditionSlot &child) { return child.overflow; });
    };
    const CompositionConditionSlot &first = cards.at(0).condition;
    const CompositionConditionSlot &late = cards.at(1).condition.children.last();
    ASSERT_EQ(late.source, shared);
    EXPECT_EQ(first.children.size(), 32);
    // Slots past the limit still appear as children, marked as overflow, so the group keeps all
    // 32.
    EXPECT_EQ(late.children.size(), 32);
    EXPECT_EQ(overflowing(first), 0);
    // The exit's slot is 1, the small group's 31 slots of 5 are 2 to 156,
    // the shared group 157 and its slots 158 to 189: 29 past the limit.
    for (const CompositionConditionSlot &slot : cards.at(1).condition.children.mid(0, 31))
        EXPECT_EQ(overflowing(slot), 0);
    // The limit falls at slot 160. Of the shared group's slots 158 to 189, the first three fit and
    // the other 32 - 3 = 29 do not.
    EXPECT_EQ(overflowing(late), 29);
    const QList<CompositionConditionSlot> &third = cards.at(2).condition.children;
    // The form of std::equal with both end iterators also fails on different lengths, so the third
    // card must match the first in number and content.
    EXPECT_TRUE(std::equal(third.cbegin(), third.cend(), first.children.cbegin(), first.children.cend()));
    // The three wires run to both entries and to the wide group. The count belongs to the node, so
    // it is the same wherever the group is shown.
    EXPECT_EQ(first.sourceWires, 3);
    EXPECT_EQ(late.sourceWires, 3);
    EXPECT_EQ(cards.at(1).condition.children.first().sourceWires, 31);
}

// A stored composition may hold a loop through its groups (the editor
// refuses to wire one, a file need not): the group met again below itself
// is left to the node dialog instead of being expanded again, at whatever
// depth it is met.
TEST(CompositionConditionRules, AGroupReachedAgainBelowItselfIsLeftToTheDialog)
{
    RulesFixture f;
    const QString entry = CompositionNodeEditing::add(f.d(), QStringLiteral("entry")).text();
    const QString outer = CompositionRuleEditing::createRule(
        f.d(), CompositionNodeId(entry), CompositionPortId(QStringLiteral("condition")), QStringLiteral("and")).text();
    const QString inner = CompositionGroupEditing::addGroupChild(f.d(), CompositionNodeId(outer), QStringLiteral("or")).text();
    JsonObject stored = f.d().toJson();
    JsonArray wires = stored.value(u"wires").toArray();
    // Closes the loop in the stored JSON, from the outer group's result to the inner group's
    // second input, so that no editing function gets to refuse it.
    wires.append(JsonObject{{QStringLiteral("from"), outer},
                            {QStringLiteral("output"), QStringLiteral("result")},
                            {QStringLiteral("to"), inner},
                            {QStringLiteral("input"), QStringLiteral("b")}});
    stored.insert(QStringLiteral("wires"), wires);
    f.d() = StrategyComposition::restore(stored);
    // Makes sure that restore kept the added wire; without a loop the checks below would have
    // nothing to test.
    ASSERT_TRUE(CompositionGraph::hasCycle(f.d().content(), f.d().wires()));

    const CompositionConditionSlot top = f.condition();
    ASSERT_EQ(top.source, outer);
    EXPECT_FALSE(top.deep);
    ASSERT_EQ(top.children.size(), 2);
    const CompositionConditionSlot &below = top.children.at(0);
    ASSERT_EQ(below.source, inner);
    EXPECT_FALSE(below.deep);
    ASSERT_EQ(below.children.size(), 2);
    EXPECT_TRUE(below.children.at(0).source.isEmpty());
    const CompositionConditionSlot &again = below.children.at(1);
    // The repeated group still reports its source and that it is a group, but it has no children,
    // and that is where the expansion ends.
    EXPECT_EQ(again.source, outer);
    EXPECT_TRUE(again.group);
    EXPECT_TRUE(again.deep);
    EXPECT_TRUE(again.children.isEmpty());
    // The outer group's other input is still shown once, under the top.
    EXPECT_TRUE(top.children.at(1).source.isEmpty());
    EXPECT_FALSE(top.children.at(1).overflow);
}

} // namespace
} // namespace tavrin
