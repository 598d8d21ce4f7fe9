#pragma once

#include "app/modules/home/widgets/quant/controllers/composition_condition_rules.h"
#include "app/modules/home/widgets/quant/controllers/composition_rule_rows.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"

#include <QCoroTask>
#include <QPointF>
#include <QWidget>

#include <functional>

class QTimer;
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
    // Readies the hidden view at idle, a step per turn of the event loop:
    // its fonts for the texts it would show, then its cards. What it
    // draws is drawn when it first shows: laying it out and drawing it
    // aside took turns of several milliseconds each while the editor had
    // just opened, and the first showing draws the same pictures anyway.
    void prepareWhileHidden();

private:
    // Readies the view's fonts for the texts it would show now (each
    // character's advance and picture, found through the fallback fonts).
    void prepareTexts() const;
    // Runs one step of the readying; false once there is nothing left.
    bool prepareStep(int step);
    void rebuild(const QList<CompositionConditionCard> &cards);
    QWidget *card(const CompositionConditionCard &card, QWidget *parent);
    QWidget *tree(const CompositionConditionSlot &slot, QWidget *parent);
    void press(const CompositionRuleControl &control, QPoint below);
    QuantWorkbenchSelect::Settings selectSettings(const CompositionRuleControl &control);
    QCoro::Task<void> chooseCondition(QPointF at, QString target, QString port, std::optional<QString> group);

    QuantCompositionEditorController &editor_;
    CompositionConditionRules rules_;
    std::function<void(const QString &)> openNode_;
    QWidget *content_ = nullptr;
    QVBoxLayout *column_ = nullptr;
    // What the view shows.
    QList<CompositionConditionCard> shownCards_;
    QString shownLanguage_;
    bool shownOnce_ = false;
    QTimer *preparing_ = nullptr;
    int preparedSteps_ = 0;
};

} // namespace tavrin
