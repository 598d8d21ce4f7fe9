#include "app/modules/home/widgets/quant/controllers/composition_rule_rows.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

#include <QHash>

namespace tavrin {

namespace {

using Shape = CompositionRuleRow::Shape;
using Action = CompositionRuleAction;
using namespace Qt::StringLiterals;

// The fixed texts of the tree, translated once a build: a card holds up
// to 160 slots that repeat them.
class Texts {
public:
    const QString &operator()(const QString &source)
    {
        auto found = translated_.constFind(source);
        if (found == translated_.constEnd())
            found = translated_.insert(source, fullDesktopText(source));
        return *found;
    }

private:
    QHash<QString, QString> translated_;
};

CompositionRuleControl control(Action action, QLatin1StringView prefix, const QString &subject, const QString &text,
                               const CompositionConditionSlot &slot)
{
    CompositionRuleControl made;
    made.action = action;
    made.keyPrefix = prefix;
    made.keySubject = subject;
    made.text = text;
    made.target = slot.target;
    made.port = slot.port;
    return made;
}

CompositionRuleControl opener(const QString &text, QLatin1StringView prefix, const QString &subject, const QString &node,
                              const CompositionConditionSlot &slot)
{
    CompositionRuleControl made = control(Action::openNode, prefix, subject, text, slot);
    made.node = node;
    return made;
}

QString sourceText(const CompositionConditionSlot &slot, Texts &tr)
{
    if (slot.current.contains(u'|'))
        return slot.currentLabel;
    if (slot.current == u"_true")
        return tr(QStringLiteral("固定成立"));
    if (slot.current == u"_false")
        return tr(QStringLiteral("固定不成立"));
    return tr(QStringLiteral("选择已有条件（可共享）"));
}

QString modeText(const QString &kind, Texts &tr)
{
    if (kind == u"and")
        return tr(QStringLiteral("全部满足（且）"));
    if (kind == u"or")
        return tr(QStringLiteral("任一满足（或）"));
    return tr(QStringLiteral("请选择"));
}

void addRows(const CompositionConditionSlot &slot, int depth, int gap, Texts &tr, QList<CompositionRuleRow> &rows)
{
    const QString key = slot.key();
    const auto row = [&](Shape shape, QList<CompositionRuleControl> controls) {
        rows << CompositionRuleRow{shape, depth, rows.isEmpty() ? 0 : gap, std::move(controls)};
        gap = CompositionRuleRows::slotGap;
    };
    if (slot.overflow) {
        row(Shape::centredButton,
            {opener(tr(QStringLiteral("更多条件：在节点属性中编辑")), "rule-more-"_L1, key, slot.target, slot)});
        return;
    }
    CompositionRuleControl source = control(Action::chooseSource, "rule-source-"_L1, key, QString(), slot);
    source.text = sourceText(slot, tr);
    source.value = slot.current;
    source.tooltip = tr(QStringLiteral("选择"));
    row(Shape::field, {source});
    if (slot.source.isEmpty()) {
        CompositionRuleControl add = control(Action::addCondition, "rule-add-"_L1, key, tr(QStringLiteral("新建条件或分组")), slot);
        add.tooltip = add.text;
        row(Shape::leftButton, {add});
        return;
    }
    QList<CompositionRuleControl> actions;
    if (!slot.group)
        actions << opener(tr(QStringLiteral("编辑条件")), "rule-edit-"_L1, key, slot.source, slot);
    if (slot.sourceWires > 1) {
        CompositionRuleControl shared;
        shared.text = tr(QStringLiteral("共享 ")) + QString::number(slot.sourceWires) + tr(QStringLiteral(" 处"));
        actions << shared;
    }
    if (slot.sourceKind != u"not")
        actions << control(Action::negate, "rule-negate-"_L1, key, tr(QStringLiteral("排除此条件")), slot);
    actions << control(Action::wrapAnd, "rule-wrap-and-"_L1, key, tr(QStringLiteral("并且…")), slot)
            << control(Action::wrapOr, "rule-wrap-or-"_L1, key, tr(QStringLiteral("或者…")), slot)
            << control(Action::detach, "rule-remove-"_L1, key, tr(QStringLiteral("移除此处")), slot);
    row(Shape::wrap, actions);
    if (!slot.group) {
        CompositionRuleControl description;
        description.text = slot.description;
        row(Shape::description, {description});
        return;
    }
    if (slot.deep) {
        row(Shape::leftButton,
            {opener(tr(QStringLiteral("到节点属性编辑深层条件")), "rule-deep-"_L1, key, slot.source, slot)});
        return;
    }
    ++depth;
    if (slot.sourceKind == u"not") {
        CompositionRuleControl heading;
        heading.text = tr(QStringLiteral("排除：以下条件不成立"));
        row(Shape::heading, {heading});
    } else {
        CompositionRuleControl mode = control(Action::setMode, "rule-mode-"_L1, key, QString(), slot);
        mode.text = modeText(slot.sourceKind, tr);
        mode.value = slot.sourceKind;
        mode.group = slot.source;
        mode.tooltip = tr(QStringLiteral("选择"));
        CompositionRuleControl add = control(Action::addCondition, "rule-add-"_L1, slot.source, tr(QStringLiteral("添加条件")), slot);
        add.target = slot.source;
        add.port = QString();
        add.group = slot.source;
        add.tooltip = add.text;
        row(Shape::fieldAndButton, {mode, add});
    }
    for (const CompositionConditionSlot &child : slot.children)
        addRows(child, depth, CompositionRuleRows::nestedGap, tr, rows);
}

} // namespace

QList<CompositionRuleRow> CompositionRuleRows::of(const CompositionConditionSlot &slot)
{
    QList<CompositionRuleRow> rows;
    Texts texts;
    addRows(slot, 0, 0, texts, rows);
    return rows;
}

} // namespace tavrin
