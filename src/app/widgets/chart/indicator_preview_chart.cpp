/*
 * Makes a factory that builds a line chart of fixed height for the candles it is given. The choice
 * of the lower pane is made once, while the chart is being built; the candles pointer must not be
 * null.
 */
#include "app/widgets/chart/indicator_preview_chart.h"

#include "candlegraph/entity/professional_configuration.h"
#include "candlegraph/view/k_chart_widget.h"

#include <algorithm>

namespace tavrin {

namespace {

// Looks at the last candle only. One configuration that isn't an overlay is enough for true;
// overlays alone, or no configurations, give false.
bool previewsAPaneStudy(const KLineList &candles)
{
    if (candles.empty() || !candles.back()->professionalConfigurations)
        return false;
    const auto &configurations = *candles.back()->professionalConfigurations;
    return std::any_of(configurations.begin(), configurations.end(), [](const auto &c) { return !c.overlay(); });
}

} // namespace

IndicatorPreviewFactory IndicatorPreviewChart::factory()
{
    return [](const KLineListPtr &candles) -> QWidget * {
        KChartInputs inputs;
        inputs.candles = candles;
        inputs.isLine = true;
        inputs.mainState = MainState::NONE;
        inputs.secondaryState = previewsAPaneStudy(*candles) ? SecondaryState::PRO1 : SecondaryState::NONE;
        inputs.showInfoDialog = false;
        inputs.volHidden = true;
        auto *chart = new KChartWidget(std::move(inputs));
        chart->setFixedHeight(previewHeight);
        return chart;
    };
}

} // namespace tavrin
