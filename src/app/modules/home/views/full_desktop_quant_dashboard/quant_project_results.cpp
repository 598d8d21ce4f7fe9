/*
 * Keeps one results controller per project id and shows the selected strategy's results in views
 * that share those controllers. Each view listens to the dashboard state and replaces its whole
 * content when the strategy or the optimisation stage changes. The controllers outlive a content
 * change, so a rebuilt view finds its project's controller again.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_project_results.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_workspaces.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_composition_editor_host.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_project_status.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_project_results_controller.h"

#include <QVBoxLayout>

namespace tavrin {

QuantProjectResults::QuantProjectResults() = default;

QuantProjectResults::~QuantProjectResults()
{
    // Controllers are disposed while the map still holds them all; the map frees them afterwards.
    for (auto &[id, controller] : controllers_)
        controller->dispose();
}

ZivProjectResultsController &QuantProjectResults::resultsFor(const QString &projectId)
{
    // Indexing adds an empty slot for a new id, which is filled just below; later calls find it
    // filled. Nothing removes entries, so a returned reference holds as long as this object.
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
    // The surface panel holds the optimisation editor in that stage.
    const bool optimizing = key_ == u"surface" && state_.authoringStage() == u"参数优化";
    // State changes that concern neither the strategy nor the stage leave the content alone.
    // built_ covers the first call, when an empty strategy name would equal the initial shown_ and
    // nothing would be made.
    if (built_ && name == shown_ && optimizing == optimizing_)
        return;
    built_ = true;
    shown_ = name;
    optimizing_ = optimizing;
    // The old content goes before the new is made, so the layout holds one at a time.
    delete content_;
    if (optimizing) {
        content_ = makeQuantCompositionEditor(state_, QStringLiteral("参数优化"), std::nullopt, this);
        layout()->addWidget(content_);
        return;
    }
    VisualStrategyDocument &document = state_.documentFor(name);
    QuantStrategyProjectStatus::Inputs inputs;
    inputs.document = &document;
    inputs.view = QuantDashboardWorkspaces::projectResultFocus(key_);
    if (StrategyComposition *composition = document.composition())
        inputs.results = &results_.resultsFor(composition->projectId());
    // The id is looked up now and stored, so a save still goes to this strategy if the selection
    // has moved on.
    inputs.onSave = [state = &state_, documentPointer = &document, id = state_.strategyId(name)]() {
        return state->saveDocument(documentPointer, id);
    };
    content_ = new QuantStrategyProjectStatus(std::move(inputs), this);
    layout()->addWidget(content_);
}

} // namespace tavrin
