#include "app/modules/home/views/full_desktop_quant_dashboard/quant_project_results.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_workspaces.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/quant/ziv/results/result_panel_views.h"
#include "app/quant/ziv/results/ziv_composition_results.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_project_results_controller.h"

#include <QVBoxLayout>

namespace tavrin {

QuantProjectResults::QuantProjectResults() = default;

QuantProjectResults::~QuantProjectResults()
{
    for (auto &[id, controller] : controllers_)
        controller->dispose();
}

ZivProjectResultsController &QuantProjectResults::resultsFor(const QString &projectId)
{
    std::unique_ptr<ZivProjectResultsController> &slot = controllers_[projectId];
    if (!slot) {
        slot = std::make_unique<ZivProjectResultsController>(projectId, ZivApplicationBinding::service(),
                                                             &ZivApplicationBinding::services());
    }
    return *slot;
}

QuantProjectResultView::QuantProjectResultView(FullDesktopQuantDashboardState &state, QuantProjectResults &results,
                                               QString key, QWidget *parent)
    : QWidget(parent), state_(state), results_(results), key_(std::move(key))
{
    setObjectName(QStringLiteral("quant-project-result-") + key_);
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    watch_ = state_.changes().subscribe([this] { follow(); });
    follow();
}

void QuantProjectResultView::follow()
{
    const QString name = state_.strategy();
    if (built_ && name == shown_)
        return;
    built_ = true;
    shown_ = name;
    delete content_;
    VisualStrategyDocument &document = state_.documentFor(name);
    StrategyComposition *composition = document.composition();
    if (!composition) {
        content_ = resultEmpty(QStringLiteral("尚无本项目的回测结果"),
                               QStringLiteral("此策略没有可视化组合草稿，原生结果只属于组合策略。"), this);
    } else {
        ZivCompositionResults::Inputs inputs;
        inputs.composition = composition;
        inputs.controller = &results_.resultsFor(composition->projectId());
        inputs.section = QuantDashboardWorkspaces::projectResultFocus(key_);
        inputs.onSaved = [state = &state_, documentPointer = &document,
                          id = state_.strategyId(name)]() { return state->saveDocument(documentPointer, id); };
        content_ = new ZivCompositionResults(std::move(inputs), this);
    }
    layout()->addWidget(content_);
}

} // namespace tavrin
