/*
 * Ranks the result points once, on construction, and turns a single ranked point into display
 * texts when row() asks for it. Figures a point does not have read as a dash.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_rank_rows.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_sample_texts.h"

namespace tavrin {
namespace {

const QString none = QStringLiteral("—");

QString axisText(const OptimizationParameterAxis &axis, const OptimizationResultPoint &point)
{
    const std::optional<double> value = point.parameter(axis.id());
    return axis.id() + u' ' + (value ? axis.format(*value) : none);
}

} // namespace

// Keeps a reference to the results and pointers to their points, so the result set must outlive
// this object and the rows it returns.
QuantRankRows::QuantRankRows(const OptimizationResults &results, OptimizationMetric metric,
                             std::optional<QString> selectedId)
    : results_(results), ranked_(results.ranked(metric)), selectedId_(std::move(selectedId))
{
}

QuantRankRow QuantRankRows::row(int index) const
{
    // at() throws for an index outside 0 to count() - 1; a negative one becomes a huge unsigned
    // number and throws as well.
    const OptimizationResultPoint &point = *ranked_.at(static_cast<std::size_t>(index));
    const std::optional<double> total = point.valueFor(OptimizationMetric::totalReturn);
    const std::optional<double> drawdown = point.valueFor(OptimizationMetric::maxDrawdown);
    const std::optional<double> sharpe = point.valueFor(OptimizationMetric::sharpeRatio);
    return {.point = &point,
            .rank = QString::number(index + 1),
            .parameters = axisText(results_.xAxis(), point) + QStringLiteral(" / ") + axisText(results_.yAxis(), point),
            .totalReturn = total ? quantFormatPercent(*total) : none,
            .maxDrawdown = drawdown ? quantDrawdownText(*drawdown) : none,
            .sharpe = sharpe ? QString::number(*sharpe, 'f', 2) : none,
            .selected = selectedId_ && *selectedId_ == point.id()};
}

} // namespace tavrin
