#pragma once

#include "app/modules/home/widgets/quant/controllers/composition_research_form.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

class QuantCompositionEditorController;
class StrategyComposition;

// The optimisation section ("参数优化") without widgets: the objective,
// direction, search method, the two datasets and the trial budget of the
// edited composition, one box per parameter marked for optimisation, and
// the freeze of the optimisation request.
class CompositionOptimizationForm {
public:
    explicit CompositionOptimizationForm(QuantCompositionEditorController &editor);

    struct Choice {
        QString label;
        QString key;
        QString value;
        CompositionChoices choices;
    };
    // "目标指标", "优化方向", "搜索方式", "训练数据集", "验证数据集", in
    // this order; a choice is stored under its key through `act`.
    QList<Choice> choices() const;
    void choose(const QString &key, const QString &value);
    // "试验预算": "100" when the key is absent; stored directly as typed.
    QString budget() const;
    void setBudget(const QString &text);

    struct Dimension {
        QString id;
        // label + " (" + id + ")".
        QString title;
        // minimum + " ～ " + maximum + "  步长 " + step.
        QString range;
        bool bound = false;
    };
    QList<Dimension> dimensions() const;

    // "生成优化请求": both dataset checks, the binding check with the
    // optimisation keys, then the composition's own freeze.
    void freeze();
    bool frozen() const;

private:
    QuantCompositionEditorController &editor_;
};

} // namespace tavrin
