#pragma once

#include "app/widgets/chart/view_models/financial_indicator_parameters.h"
#include "candlegraph/main_state.h"
#include "candlegraph/secondary_state.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace tavrin {

// What can take a pane below the price of a desktop chart.
enum class FinancialSubIndicator { volume, macd, kdj, rsi, wr, cci };

// Every value, in order.
const std::array<FinancialSubIndicator, 6> &financialSubIndicators();
// The desktop source text shown for it ("成交量", "MACD", ...).
QString financialSubIndicatorLabel(FinancialSubIndicator indicator);
// The pane the chart engine draws for it; none for the volume pane, which
// the engine draws on its own.
std::optional<SecondaryState> financialSubIndicatorState(FinancialSubIndicator indicator);
// "FinancialSubIndicator." and the value's name.
QString toString(FinancialSubIndicator indicator);

// The process-wide source of the parameter set a chart's settings start
// from when made without one. Unset at start; the stored chart
// preferences set it to their current set.
std::function<FinancialIndicatorParameters::Ptr()> &chartParametersProvider();

// How one desktop candlestick chart is set up: the price-pane overlay, the
// moving averages, grid and order markers, the lower panes (at most two,
// the volume pane counting as one) and the indicator parameter set.
// Immutable; views hand a new value to the chart's owner.
class FinancialChartSettings {
public:
    struct Options {
        bool gridEnabled = true;
        // [volume, macd] when not given.
        std::optional<QList<FinancialSubIndicator>> indicators{};
        QList<int> maPeriods{20, 60};
        // One true per period when not given.
        std::optional<QList<bool>> maVisibleList{};
        // chartParametersProvider's set, or the defaults, when null.
        FinancialIndicatorParameters::Ptr parameters{};
        bool showOrders = true;
    };

    // The fields copyWith may change; those left out keep their value.
    struct Changes {
        std::optional<MainState> main{};
        std::optional<bool> gridEnabled{};
        std::optional<QList<FinancialSubIndicator>> indicators{};
        std::optional<QList<bool>> maVisibleList{};
        FinancialIndicatorParameters::Ptr parameters{};
    };

    explicit FinancialChartSettings(MainState main);
    // Repeated panes are dropped; more than two remaining throws
    // ArgumentError "最多显示两个副图指标" on "indicators".
    FinancialChartSettings(MainState main, Options options);

    // A new value through the constructor, so every rule applies again.
    // The order markers and the MA periods are always kept.
    FinancialChartSettings copyWith(Changes changes) const;

    const FinancialIndicatorParameters::Ptr &parameters() const noexcept { return parameters_; }
    MainState main() const noexcept { return main_; }
    bool showOrders() const noexcept { return showOrders_; }
    bool gridEnabled() const noexcept { return gridEnabled_; }
    const QList<int> &maPeriods() const noexcept { return maPeriods_; }
    const QList<bool> &maVisibleList() const noexcept { return maVisibleList_; }
    const QList<FinancialSubIndicator> &indicators() const noexcept { return indicators_; }
    // The engine pane of each lower pane in order, the volume pane left out.
    QList<SecondaryState> secondaryStates() const;

private:
    FinancialIndicatorParameters::Ptr parameters_;
    MainState main_;
    bool showOrders_;
    bool gridEnabled_;
    QList<int> maPeriods_;
    QList<bool> maVisibleList_;
    QList<FinancialSubIndicator> indicators_;
};

} // namespace tavrin
