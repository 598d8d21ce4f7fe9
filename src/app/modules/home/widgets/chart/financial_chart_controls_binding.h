#pragma once

namespace tavrin {

class DependencyContainer;

// Registers, for the whole process, the indicator tool strip and the chart
// settings dialog that the candle charts' desktop toolbars show; a set of
// hooks that is already registered is kept.
class FinancialChartControlsBinding {
public:
    static void dependencies(DependencyContainer &container);

    FinancialChartControlsBinding() = delete;
};

} // namespace tavrin
