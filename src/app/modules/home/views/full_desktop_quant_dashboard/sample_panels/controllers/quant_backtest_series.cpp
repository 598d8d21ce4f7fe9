/*
 * Turns one equity curve into the percent series of the backtest charts and fits the y axes those
 * series are drawn on. The functions keep no state, so the usual path is equity to a series, then
 * the series to its axis. An empty series gives an axis with a span of one, so callers can divide
 * by the span.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_backtest_series.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

std::vector<double> QuantBacktestSeries::stepReturns(const std::vector<double> &equity)
{
    std::vector<double> made;
    // Starts at 1 because each return needs a predecessor: n samples give n - 1 returns, and an
    // empty or single-sample curve gives none.
    for (std::size_t i = 1; i < equity.size(); ++i)
        made.push_back((equity[i] / equity[i - 1] - 1) * 100);
    return made;
}

std::vector<double> QuantBacktestSeries::drawdowns(const std::vector<double> &equity)
{
    std::vector<double> made;
    // The peak starts at the first sample, so the first drawdown is 0: 100, 120, 90 gives 0, 0,
    // -25.
    double peak = equity.empty() ? 0 : equity.front();
    for (const double value : equity) {
        peak = std::max(peak, value);
        made.push_back((value / peak - 1) * 100);
    }
    return made;
}

std::vector<double> QuantBacktestSeries::cumulativeReturns(const std::vector<double> &equity)
{
    std::vector<double> made;
    for (const double value : equity)
        made.push_back((value / equity.front() - 1) * 100);
    return made;
}

std::vector<double> QuantBacktestSeries::distribution(const std::vector<double> &returns)
{
    std::vector<double> counts(distributionBins, 0);
    for (const double value : returns) {
        const double position = std::floor((value + 3) / 6 * distributionBins);
        // Clamping comes before the cast because a double outside int's range must not be
        // converted. A return of 0 gives floor(4.5), bin 4; exactly +3 gives 9, which is pulled
        // back to bin 8; NaN is counted in bin 0.
        const int bin = std::isnan(position) ? 0 : static_cast<int>(std::clamp(position, 0.0, distributionBins - 1.0));
        counts[static_cast<std::size_t>(bin)] += 1;
    }
    return counts;
}

QuantLineAxis QuantLineAxis::of(const std::vector<double> &values)
{
    QuantLineAxis axis;
    if (values.empty())
        return axis;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    axis.lo = std::min(*low, 0.0);
    axis.hi = *high;
    // A flat curve still gets a span of 1. Values from 0 to 20 give span 20, step 5 and a y range
    // of -1.6 to 22.4.
    axis.span = std::max(axis.hi - axis.lo, 1.0);
    axis.step = std::max(axis.span / 4, 1.0);
    axis.minY = axis.lo - 0.08 * axis.span;
    axis.maxY = axis.hi + 0.12 * axis.span;
    return axis;
}

QuantBarsAxis QuantBarsAxis::of(const std::vector<double> &values, bool drawdown, bool compact)
{
    QuantBarsAxis axis;
    const double smallest = values.empty() ? 0 : *std::min_element(values.begin(), values.end());
    const double largest = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    axis.lo = std::min(smallest, drawdown ? -1.0 : 0.0);
    axis.hi = drawdown ? 0.0 : std::max(largest, 1.0);
    axis.span = std::max(axis.hi - axis.lo, 1.0);
    axis.gridStep = axis.span / 4;
    const int count = static_cast<int>(values.size());
    axis.labelEvery = std::max(count / 6, 1);
    // Bars get thinner as their number grows: 60 values give 4, and from 65 on the width stays at
    // 3.
    axis.barWidth = compact ? 3.0 : std::max(16.0 - count / 5.0, 3.0);
    return axis;
}

int QuantBarsAxis::yearLabel(int index, int count)
{
    return static_cast<int>(std::lround(firstYear + index * 6.0 / std::max(count, 1)));
}

QString quantAxisPercent(double value)
{
    return QString::number(value, 'f', 0) + u'%';
}

} // namespace tavrin
