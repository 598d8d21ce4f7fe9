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
    // Readies the hidden view at idle, a small step per turn of the event
    // loop once the editor's first turns are past: its cards one by one;
    // its layout at the size it will show at; the part a first showing
    // shows drawn aside a band at a time, so that the pictures its
    // controls and texts are copied from are drawn before it shows; then
    // its fonts for every text of its cards, a few characters at a time.
    void prepareWhileHidden(std::function<QSize()> shownSize);
    // Whether that readying still has steps to run.
    bool preparing() const;

private:
    // Runs one step of the readying; false once there is nothing left.
    bool prepareStep();
    // The characters of the texts the view shows now, each once.
    QString shownCharacters() const;
    void clearCards();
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
    std::function<QSize()> shownSize_;
    // Where the readying stands: turns run, the cards still to make, the
    // band to draw, the characters to ready and how far through them and
    // the fonts.
    int preparedTurns_ = 0;
    QList<CompositionConditionCard> readyCards_;
    qsizetype madeCards_ = 0;
    int readyBand_ = -1;
    QString readyCharacters_;
    qsizetype readyCharacter_ = 0;
    int readyFont_ = 0;
};

} // namespace tavrin
