#pragma once

#include "app/modules/home/widgets/quant/controllers/composition_condition_rules.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// What pressing a control of the rule tree does.
enum class CompositionRuleAction {
    // A text, not a control.
    none,
    // The slot's source select.
    chooseSource,
    // A group's "全部满足（且）" / "任一满足（或）" select.
    setMode,
    // "新建条件或分组" and "添加条件": the add menu.
    addCondition,
    // "编辑条件", "更多条件：在节点属性中编辑", "到节点属性编辑深层条件".
    openNode,
    // "排除此条件", "并且…", "或者…".
    negate,
    wrapAnd,
    wrapOr,
    // "移除此处".
    detach,
};

// One control or text of a row of the rule tree.
struct CompositionRuleControl {
    CompositionRuleAction action = CompositionRuleAction::none;
    // The control's key is the kind's prefix ("rule-wrap-and-") and what
    // it acts on (the slot's key, or a group's id); none for a text. Kept
    // in two parts: a build makes hundreds, and few are ever asked for.
    QLatin1StringView keyPrefix;
    QString keySubject;
    // What it shows, translated; a select shows its value's label.
    QString text;
    // The slot it acts on.
    QString target;
    QString port;
    // The group a new condition joins, or whose mode a select sets.
    std::optional<QString> group;
    // The node a button opens.
    QString node;
    // A select's value.
    QString value;
    // Shown as a tool tip.
    QString tooltip;

    bool isSelect() const noexcept
    {
        return action == CompositionRuleAction::chooseSource || action == CompositionRuleAction::setMode;
    }
    bool isControl() const noexcept { return action != CompositionRuleAction::none; }
    QString key() const { return keyPrefix + keySubject; }
    bool hasKey(QStringView key) const noexcept
    {
        return !keyPrefix.isEmpty() && key.startsWith(keyPrefix) && key.mid(keyPrefix.size()) == keySubject;
    }
};

// One row of the rule tree, at its nesting depth.
struct CompositionRuleRow {
    enum class Shape {
        // A select across the row.
        field,
        // One button at the left.
        leftButton,
        // One button in the middle of the row (the slot limit's note).
        centredButton,
        // Buttons and notes in a line that wraps.
        wrap,
        // Text that wraps.
        description,
        // One bold line.
        heading,
        // A select taking the row but for a button after it.
        fieldAndButton,
    };
    Shape shape = Shape::field;
    // Groups above the row.
    int depth = 0;
    // Space above the row; the first row has none.
    int gap = 0;
    QList<CompositionRuleControl> controls;
};

// The rows of one card's condition tree in reading order, without widgets:
// what the rule view paints. A slot is its source select, then either the
// add button or its actions, then a plain condition's description, or a
// group's mode (or the "not" heading) with its own slots one level in.
class CompositionRuleRows {
public:
    // Between the rows of one slot, and between the slots of a group.
    static constexpr int slotGap = 6;
    static constexpr int nestedGap = 8;

    static QList<CompositionRuleRow> of(const CompositionConditionSlot &slot);
};

} // namespace tavrin
