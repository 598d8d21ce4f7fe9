/*
 * Presents the optimisation settings of the edited composition as plain values and writes the
 * user's choices back. It keeps no state except the reference to the editor: the composition is
 * fetched again on each call, so the form follows the editor when another one is opened. Without a
 * composition the reading methods return empty or default results. The freeze runs its checks and
 * the creation of the request as one edit of the editor.
 */
#include "app/modules/home/widgets/quant/controllers/composition_optimization_form.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

#include "app/modules/home/widgets/quant/controllers/quant_composition_editor_controller.h"
#include "app/modules/home/workbench/strategy/compile/composition_run_compiler.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/graph/composition_references.h"

namespace tavrin {

CompositionOptimizationForm::CompositionOptimizationForm(QuantCompositionEditorController &editor) : editor_(editor) {}

QList<CompositionOptimizationForm::Choice> CompositionOptimizationForm::choices() const
{
    const StrategyComposition *d = editor_.d();
    if (!d)
        return {};
    const CompositionTextMap &context = d->settings();
    const CompositionResearchForm research(editor_);
    const auto datasets = [&research](const QString &prompt) {
        // The first dataset choice is the prompt entry: its text is replaced while its value
        // stays. The list must hold at least that entry, since first() may not be called on an
        // empty list.
        CompositionChoices choices = research.datasetChoices();
        choices.first().second = prompt;
        return choices;
    };
    return {
        {QStringLiteral("目标指标"), QStringLiteral("objective"), context.value(u"objective"),
         {{QStringLiteral("total_return"), QStringLiteral("总收益率")},
          {QStringLiteral("max_drawdown_ratio"), QStringLiteral("最大回撤比例")}}},
        {QStringLiteral("优化方向"), QStringLiteral("direction"), context.value(u"direction"),
         {{QStringLiteral("maximize"), QStringLiteral("最大化")}, {QStringLiteral("minimize"), QStringLiteral("最小化")}}},
        {QStringLiteral("搜索方式"), QStringLiteral("searchMethod"), context.value(u"searchMethod"),
         {{QStringLiteral("grid"), QStringLiteral("网格搜索")}}},
        {QStringLiteral("训练数据集"), QStringLiteral("trainingDataset"), context.value(u"trainingDataset"),
         datasets(QStringLiteral("请选择训练数据集"))},
        {QStringLiteral("验证数据集"), QStringLiteral("validationDataset"), context.value(u"validationDataset"),
         datasets(QStringLiteral("请选择验证数据集"))},
    };
}

void CompositionOptimizationForm::choose(const QString &key, const QString &value)
{
    editor_.act([this, key, value] { CompositionContextConfiguration::configure(*editor_.d(), key, value); });
}

QString CompositionOptimizationForm::budget() const
{
    const StrategyComposition *d = editor_.d();
    // The default applies when the key is absent, not when its text is empty. A field the user has
    // just cleared thus stays empty and does not jump back to 100.
    if (!d || !d->settings().contains(u"maxTrials"))
        return QStringLiteral("100");
    return d->settings().value(u"maxTrials");
}

void CompositionOptimizationForm::setBudget(const QString &text)
{
    CompositionResearchForm(editor_).store(QStringLiteral("maxTrials"), text);
}

QList<CompositionOptimizationForm::Dimension> CompositionOptimizationForm::dimensions() const
{
    QList<Dimension> result;
    const StrategyComposition *d = editor_.d();
    if (!d)
        return result;
    for (const CompositionParameter &parameter : d->parameters()) {
        if (!parameter.optimize)
            continue;
        // A parameter with minimum 5, maximum 50 and step 5 gives the range "5 ～ 50  步长 5", of
        // which the words before the step pass through translation. Parameters not marked for
        // optimisation are skipped.
        result << Dimension{parameter.id, parameter.label + QStringLiteral(" (") + parameter.id + u')',
                            parameter.minimum + QStringLiteral(" ～ ") + parameter.maximum
                                + fullDesktopText(QStringLiteral("  步长 ")) + parameter.step,
                            CompositionReferences::parameterUsed(d->content(), parameter.id)};
    }
    return result;
}

// No result of the checks is read, so a refusal has to come as an exception. It leaves the edit
// before prepareOptimization runs, and no request is built from datasets or bindings that failed.
void CompositionOptimizationForm::freeze()
{
    editor_.act([this] {
        StrategyComposition *d = editor_.d();
        const CompositionDatasets offered(editor_.options().datasets);
        offered.validateDataset(*d, QStringLiteral("trainingDataset"));
        offered.validateDataset(*d, QStringLiteral("validationDataset"));
        offered.validateDataBindings(*d, true);
        CompositionRunCompiler::prepareOptimization(*d);
    });
}

bool CompositionOptimizationForm::frozen() const
{
    const StrategyComposition *d = editor_.d();
    return d && d->optimizationRequest().has_value();
}

} // namespace tavrin
