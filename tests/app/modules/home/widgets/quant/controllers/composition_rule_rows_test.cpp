/*
 * Builds condition slots by hand, turns them into rows with CompositionRuleRows::of and compares
 * the layout as plain strings. slotOf gives an unconnected slot, fedBy returns a connected copy of
 * one, and outline reduces the rows to the same string format that line writes for the
 * expectation, so those two must change together. What the strings leave out, such as actions,
 * targets and labels, is checked on single controls found by row and control index, so an added or
 * moved row shifts those indices too.
 */
#include "app/modules/home/widgets/quant/controllers/composition_editor_fixture.h"

#include "app/modules/home/widgets/quant/controllers/composition_rule_rows.h"

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using Shape = CompositionRuleRow::Shape;
using Action = CompositionRuleAction;

// Target and port end up in the control keys: entry and condition give
// "rule-source-entry-condition". The value "_none" marks a slot with nothing chosen, and source
// stays at its default.
CompositionConditionSlot slotOf(const QString &target, const QString &port)
{
    CompositionConditionSlot slot;
    slot.target = target;
    slot.port = port;
    slot.current = QStringLiteral("_none");
    return slot;
}

// Takes the slot by value, so one base slot can serve several cases without being changed. For
// source "c" the current value becomes "c|result", which replaces any fixed value the slot held
// before.
CompositionConditionSlot fedBy(CompositionConditionSlot slot, const QString &source, const QString &kind, int wires = 1)
{
    slot.source = source;
    slot.sourcePort = QStringLiteral("result");
    slot.sourceKind = kind;
    slot.current = source + QStringLiteral("|result");
    slot.currentLabel = source + QStringLiteral(" label");
    slot.group = kind == u"and" || kind == u"or" || kind == u"not";
    slot.sourceWires = wires;
    // Only plain conditions get a description; a group is shown through its child slots instead.
    if (!slot.group)
        slot.description = source + QStringLiteral(" described");
    return slot;
}

// One line per row: depth, gap, shape and its controls' keys (or texts).
QStringList outline(const QList<CompositionRuleRow> &rows)
{
    QStringList lines;
    for (const CompositionRuleRow &row : rows) {
        QStringList controls;
        // Labels and headings carry no key, so their text stands in for it, such as "共享 2 处" for a
        // condition with two wires.
        for (const CompositionRuleControl &control : row.controls)
            controls << (control.key().isEmpty() ? control.text : control.key());
        lines << QStringLiteral("%1 %2 %3 %4").arg(row.depth).arg(row.gap).arg(int(row.shape)).arg(controls.join(u' '));
    }
    return lines;
}

// Must stay in step with the format in outline: line(1, 8, shape, {"a", "b"}) gives "1 8 ", the
// number of the shape, then " a b".
QString line(int depth, int gap, Shape shape, const QStringList &controls)
{
    return QStringLiteral("%1 %2 %3 %4").arg(depth).arg(gap).arg(int(shape)).arg(controls.join(u' '));
}

TEST(CompositionRuleRows, EachKindOfSlotShowsItsControlsInReadingOrder)
{
    test::SourceLanguage language;
    struct Case {
        const char *name;
        CompositionConditionSlot slot;
        QStringList rows;
    };
    const CompositionConditionSlot empty = slotOf(QStringLiteral("entry"), QStringLiteral("condition"));
    // No children are added: a deep group is expected to end in a button that opens it, not in
    // nested rows.
    CompositionConditionSlot deep = fedBy(empty, QStringLiteral("g"), QStringLiteral("and"));
    deep.deep = true;
    // Past the limit a single button replaces even the source select, so nothing else of the slot
    // is expected.
    CompositionConditionSlot overflow = empty;
    overflow.overflow = true;
    const QList<Case> cases{
        {"empty", empty,
         {line(0, 0, Shape::field, {u"rule-source-entry-condition"_s}), line(0, 6, Shape::leftButton, {u"rule-add-entry-condition"_s})}},
        {"shared condition", fedBy(empty, QStringLiteral("c"), QStringLiteral("compare"), 2),
         {line(0, 0, Shape::field, {u"rule-source-entry-condition"_s}),
          line(0, 6, Shape::wrap,
               {u"rule-edit-entry-condition"_s, u"共享 2 处"_s, u"rule-negate-entry-condition"_s, u"rule-wrap-and-entry-condition"_s,
                u"rule-wrap-or-entry-condition"_s, u"rule-remove-entry-condition"_s}),
          line(0, 6, Shape::description, {u"c described"_s})}},
        {"deep group", deep,
         {line(0, 0, Shape::field, {u"rule-source-entry-condition"_s}),
          line(0, 6, Shape::wrap,
               {u"rule-negate-entry-condition"_s, u"rule-wrap-and-entry-condition"_s, u"rule-wrap-or-entry-condition"_s,
                u"rule-remove-entry-condition"_s}),
          line(0, 6, Shape::leftButton, {u"rule-deep-entry-condition"_s})}},
        {"past the slot limit", overflow, {line(0, 0, Shape::centredButton, {u"rule-more-entry-condition"_s})}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(outline(CompositionRuleRows::of(c.slot)), c.rows) << c.name;
}

// The tree is entry.condition fed by the "and" group g, whose slot a is fed by the "not" group n
// and whose slot b is empty. The rows of g's slots stand at depth 1 and those of n's slot at depth
// 2. An "and" group opens with a mode select and an add button, a "not" group with a fixed
// heading.
TEST(CompositionRuleRows, GroupsNestTheirSlotsOneLevelInAndActOnTheGroup)
{
    test::SourceLanguage language;
    CompositionConditionSlot top = fedBy(slotOf(QStringLiteral("entry"), QStringLiteral("condition")), QStringLiteral("g"),
                                         QStringLiteral("and"));
    CompositionConditionSlot negated = fedBy(slotOf(QStringLiteral("g"), QStringLiteral("a")), QStringLiteral("n"), QStringLiteral("not"));
    negated.children << slotOf(QStringLiteral("n"), QStringLiteral("value"));
    // Appending stores a copy of negated, so its own child has to be added before this line to
    // show up in top.
    top.children << negated << slotOf(QStringLiteral("g"), QStringLiteral("b"));
    // Kept in a local because mode, add and addInto below are references into this list.
    const QList<CompositionRuleRow> rows = CompositionRuleRows::of(top);
    EXPECT_EQ(outline(rows),
              QStringList({line(0, 0, Shape::field, {u"rule-source-entry-condition"_s}),
                           line(0, 6, Shape::wrap,
                                {u"rule-negate-entry-condition"_s, u"rule-wrap-and-entry-condition"_s, u"rule-wrap-or-entry-condition"_s,
                                 u"rule-remove-entry-condition"_s}),
                           line(1, 6, Shape::fieldAndButton, {u"rule-mode-entry-condition"_s, u"rule-add-g"_s}),
                           line(1, 8, Shape::field, {u"rule-source-g-a"_s}),
                           // A "not" group is never offered to be negated again.
                           line(1, 6, Shape::wrap, {u"rule-wrap-and-g-a"_s, u"rule-wrap-or-g-a"_s, u"rule-remove-g-a"_s}),
                           line(2, 6, Shape::heading, {u"排除：以下条件不成立"_s}),
                           line(2, 8, Shape::field, {u"rule-source-n-value"_s}),
                           line(2, 6, Shape::leftButton, {u"rule-add-n-value"_s}),
                           line(1, 8, Shape::field, {u"rule-source-g-b"_s}),
                           line(1, 6, Shape::leftButton, {u"rule-add-g-b"_s})}));
    // The mode select sets the group; its add button adds to the group.
    const CompositionRuleControl &mode = rows.at(2).controls.at(0);
    EXPECT_EQ(mode.action, Action::setMode);
    EXPECT_EQ(mode.group, std::optional<QString>(u"g"_s));
    EXPECT_EQ(mode.value, u"and"_s);
    EXPECT_EQ(mode.text, u"全部满足（且）"_s);
    const CompositionRuleControl &add = rows.at(2).controls.at(1);
    EXPECT_EQ(add.action, Action::addCondition);
    EXPECT_EQ(add.target, u"g"_s);
    EXPECT_EQ(add.group, std::optional<QString>(u"g"_s));
    EXPECT_EQ(add.tooltip, u"添加条件"_s);
    // The selects show their value's label; an empty slot's add button
    // adds into the slot itself.
    EXPECT_EQ(rows.at(0).controls.at(0).text, u"g label"_s);
    EXPECT_EQ(rows.at(3).controls.at(0).text, u"n label"_s);
    const CompositionRuleControl &addInto = rows.at(9).controls.at(0);
    EXPECT_EQ(addInto.target, u"g"_s);
    EXPECT_EQ(addInto.port, u"b"_s);
    EXPECT_FALSE(addInto.group.has_value());
    // Row 8 is the select of the empty slot b; with "_none" as its value it shows this prompt
    // instead of a source label.
    EXPECT_EQ(rows.at(8).controls.at(0).text, u"选择已有条件（可共享）"_s);
}

TEST(CompositionRuleRows, FixedValuesShowTheirLabelsAndOpenersNameTheirNode)
{
    test::SourceLanguage language;
    CompositionConditionSlot fixed = slotOf(QStringLiteral("entry"), QStringLiteral("condition"));
    fixed.current = QStringLiteral("_true");
    EXPECT_EQ(CompositionRuleRows::of(fixed).at(0).controls.at(0).text, u"固定成立"_s);
    fixed.current = QStringLiteral("_false");
    EXPECT_EQ(CompositionRuleRows::of(fixed).at(0).controls.at(0).value, u"_false"_s);
    EXPECT_EQ(CompositionRuleRows::of(fixed).at(0).controls.at(0).text, u"固定不成立"_s);

    // fedBy overwrites the "_false" left in fixed with "c|result", so this is an ordinary
    // condition again and its edit button comes first in row 1.
    const QList<CompositionRuleRow> plain = CompositionRuleRows::of(fedBy(fixed, QStringLiteral("c"), QStringLiteral("compare")));
    const CompositionRuleControl &edit = plain.at(1).controls.at(0);
    EXPECT_EQ(edit.action, Action::openNode);
    EXPECT_EQ(edit.node, u"c"_s);
    CompositionConditionSlot overflow = fixed;
    overflow.overflow = true;
    // This slot has no source, so the button past the limit opens the node that owns the slot,
    // here entry, while the edit button above opens the source c.
    EXPECT_EQ(CompositionRuleRows::of(overflow).at(0).controls.at(0).node, u"entry"_s);
}

} // namespace
} // namespace tavrin
