#pragma once

#include "app/modules/home/widgets/quant/controllers/composition_condition_rules.h"
#include "app/modules/home/widgets/quant/controllers/composition_rule_rows.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"

#include <QCoroTask>
#include <QPointF>
#include <QSize>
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
    // Readies the hidden view at idle, a step per turn of the event loop,
    // so that its first showing only shows: its fonts, its cards, its
    // layout at the size it will be shown at, then its picture. The steps
    // stop once the view shows.
    void prepareWhileHidden(std::function<QSize()> shownSize);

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
    std::function<QSize()> preparedSize_;
    // Runs the steps. A chain of queued calls, or a timer without an
    // interval, can run several steps within one turn of the event loop:
    // the drawing steps wait a millisecond, so that a turn runs one.
    QTimer *preparing_ = nullptr;
    int preparedSteps_ = 0;
};

} // namespace tavrin
