/*
 * Fills a KlineChartControlHooks with two factories, one for the indicator tools and one for the
 * settings dialog, and puts it in the container. Each lambda only translates its arguments into
 * what the concrete widget or dialog takes and keeps no state of its own.
 */
#include "app/modules/home/widgets/chart/financial_chart_controls_binding.h"

#include "app/modules/market/widgets/kline/kline_chart_control_hooks.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/chart/financial_chart_indicator_tools.h"
#include "app/widgets/chart/financial_chart_settings_dialog.h"

namespace tavrin {

void FinancialChartControlsBinding::dependencies(DependencyContainer &container)
{
    if (container.tryFind<KlineChartControlHooks>())
        return;
    auto hooks = std::make_shared<KlineChartControlHooks>();
    hooks->indicatorTools = [](KlineIndicatorToolsInput input) -> QWidget * {
        // Moved into a local first so that the inner lambda can capture its own copy, which then
        // outlives this call.
        auto changed = std::move(input.onChanged);
        return new FinancialChartIndicatorTools(
            {.chart = {.settings = std::move(input.settings),
                       .onChanged = [changed](FinancialChartSettings settings) { changed(settings); },
                       .timeframe = std::move(input.periodWireValue)},
             .trailing = input.trailing});
    };
    hooks->settingsDialog = [](QWidget *context, FinancialChartSettings settings, KLineListPtr candles) {
        return showFinancialChartSettings(context, std::move(settings), std::move(candles),
                                          FinancialChartSettingsServices::program());
    };
    container.put(std::move(hooks), {.permanent = true});
}

} // namespace tavrin
