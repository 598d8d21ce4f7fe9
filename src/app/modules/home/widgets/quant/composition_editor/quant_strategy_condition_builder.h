#pragma once

#include "app/modules/home/widgets/quant/controllers/composition_condition_rules.h"

#include <QCoroTask>
#include <QPointF>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QVBoxLayout;

namespace tavrin {

class QuantCompositionEditorController;

// The rule view of the visual section ("条件规则"): one card per action
// node with the tree of conditions that feed it. It keeps no state: every
// control runs one composition change, and the view is built again from
// the composition when what it shows has changed.
class QuantStrategyConditionBuilder : public QWidget {
    Q_OBJECT

public:
    QuantStrategyConditionBuilder(QuantCompositionEditorController &editor, std::function<void(const QString &)> openNode,
                                  QWidget *parent = nullptr);

    void refresh();
    CompositionConditionRules &rules() noexcept { return rules_; }

private:
    void rebuild(const QList<CompositionConditionCard> &cards);
    QWidget *card(const CompositionConditionCard &card, QWidget *parent);
    void slotView(const CompositionConditionSlot &slot, QWidget *owner, QBoxLayout *into);
    QWidget *addMenu(const QString &label, const QString &key, const QString &target, const QString &port,
                     const std::optional<QString> &group, QWidget *parent);
    QCoro::Task<void> chooseCondition(QPointF at, QString target, QString port, std::optional<QString> group);

    QuantCompositionEditorController &editor_;
    CompositionConditionRules rules_;
    std::function<void(const QString &)> openNode_;
    QWidget *content_ = nullptr;
    QVBoxLayout *column_ = nullptr;
    QString shown_;
};

} // namespace tavrin
