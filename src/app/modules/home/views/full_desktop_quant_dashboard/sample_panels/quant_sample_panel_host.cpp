/*
 * Wraps one sample panel, chosen by the type id, and keeps it in step with the dashboard state and
 * the optimisation selection. The constructor builds what can be built without data, then
 * subscribes to both sources, and either one's change runs the same follow(). Edits and clicks
 * inside a panel go back to the state or the selection through callbacks, not straight to the
 * other panels. The surface is updated in place, while the ranking is replaced on each pass.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_sample_panel_host.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_optimization_selection.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_backtest_panel.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_compare_panel.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_logs_panel.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_parameters_panel.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_rank_panel.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_3d.h"
#include "app/utils/async/detached_task.h"

#include <QVBoxLayout>

namespace tavrin {

// The ids are matched whole. A new one also needs its branch in the constructor or in follow(), or
// the host stays empty.
bool QuantSamplePanelHost::handles(const QString &typeId)
{
    static const QStringList keys{QStringLiteral("quant.parameters"), QStringLiteral("quant.backtest"),
                                  QStringLiteral("quant.surface"), QStringLiteral("quant.rank"),
                                  QStringLiteral("quant.compare"), QStringLiteral("quant.logs")};
    return keys.contains(typeId);
}

// Both references are kept, so the state and the selection have to outlive the host. Cutting the 6
// characters of "quant." turns "quant.rank" into "rank", the key compared from here on.
QuantSamplePanelHost::QuantSamplePanelHost(const QString &typeId, FullDesktopQuantDashboardState &state,
                                           QuantOptimizationSelection &selection, QWidget *parent)
    : QWidget(parent), key_(typeId.mid(6)), state_(state), selection_(selection)
{
    setObjectName(QStringLiteral("quant-sample-") + key_);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (key_ == u"parameters") {
        parameters_ = new QuantParametersPanel(
            {.onChange = [this](StrategyDefinition definition) { state_.updateStrategyDefinition(std::move(definition)); },
             .onRun = [this] { startDetached(state_.runJob(), QStringLiteral("the demonstration backtest")); }},
            this);
        column->addWidget(parameters_);
    } else if (key_ == u"backtest") {
        backtest_ = new QuantBacktestPanel(this);
        column->addWidget(backtest_);
    } else if (key_ == u"surface") {
        column->setContentsMargins(4, 4, 4, 4);
    } else if (key_ == u"compare") {
        // The comparison and the logs get no pointer here and no branch in follow(), so changes of
        // the state or the selection are not passed to them.
        column->addWidget(new QuantComparePanel(this));
    } else if (key_ == u"logs") {
        column->addWidget(new QuantLogsPanel(this));
    }
    stateWatch_ = state_.changes().subscribe([this] { follow(); });
    selectionWatch_ = selection_.changes().subscribe([this] { follow(); });
    // The first fill. It also creates the surface or the ranking, which have no widget until then.
    follow();
}

void QuantSamplePanelHost::follow()
{
    const OptimizationResultPoint *point = selection_.selectedPoint();
    if (parameters_)
        parameters_->follow(point, state_.strategyDefinition(), false);
    if (backtest_)
        backtest_->show(point);
    if (key_ == u"surface") {
        OptimizationSurface3DParameters shown{.results = selection_.results(),
                                 .metric = selection_.metric(),
                                 .metrics = {OptimizationMetric::sharpeRatio, OptimizationMetric::totalReturn,
                                             OptimizationMetric::maxDrawdown, OptimizationMetric::winRate},
                                 .selectedPointId = selection_.selectedPointId(),
                                 .onMetricChanged = [this](OptimizationMetric metric) { selection_.setMetric(metric); },
                                 .onPointSelected = [this](const OptimizationResultPoint &chosen) { selection_.select(chosen); },
                                 .minimumValue = std::nullopt,
                                 .maximumValue = std::nullopt,
                                 .title = nullptr,
                                 .intervalMode = false,
                                 .metricLabels = {}};
        // The surface is made on the first pass and afterwards handed new parameters, so the
        // widget itself survives a change of metric or selection.
        if (surface_) {
            surface_->setParameters(std::move(shown));
        } else {
            surface_ = new OptimizationSurface3D(std::move(shown), this);
            layout()->addWidget(surface_);
        }
    }
    if (key_ == u"rank") {
        // Ranked afresh on every build; the list keeps where it was scrolled.
        const int scrolled = rank_ ? rank_->scrollOffset() : 0;
        // The offset has to be read before this. Deleting the widget also takes it out of the
        // layout, and on the first pass the pointer is null and nothing happens.
        delete rank_;
        rank_ = new QuantRankPanel(selection_.results(), selection_.metric(), selection_.selectedPointId(),
                                   [this](const OptimizationResultPoint &chosen) { selection_.select(chosen); }, this);
        // The new panel has not been laid out at this point; it keeps the offset whole and applies
        // it again when the layout gives it its size.
        rank_->setScrollOffset(scrolled);
        layout()->addWidget(rank_);
    }
}

} // namespace tavrin
