/*
 * Computes the return and the deepest drawdown of the equity for a grid of bars and look-back
 * windows. Samples go into an array addressed by bar, a thinned set of bars becomes the columns,
 * and running counts of missing bars rule out windows with gaps before the rest are scanned. A
 * point that matches one of the earlier terrain in place and figures is copied from it instead of
 * being built.
 */
#include "app/quant/presentation/replay/replay_terrain_results.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// Must stay rising: points are made in this order and the binary search for kept points relies on
// it. The last entry also sets how far back the equity array reaches.
constexpr int kWindows[] = {1, 2, 4, 8, 16, 32, 64, 128};
constexpr int kSpan = 127;
constexpr int kColumns = 47;

// The earlier terrain's point of this column and window with these
// figures, or null. Points are in column order, then window order.
const OptimizationResultPoint *replayTerrainKeptPoint(const OptimizationResults *earlier, int column, int window,
                                                      double change, double drawdown)
{
    if (!earlier)
        return nullptr;
    const std::vector<OptimizationResultPoint> &points = earlier->points();
    const auto placeOf = [](const OptimizationResultPoint &point) {
        const auto &parameters = point.parameters();
        // Bar first and window second, the order in which points are built below. A point of
        // another shape gets a place that no window can equal.
        return parameters.size() == 2 ? std::pair{parameters[0].second, parameters[1].second}
                                      : std::pair{-1.0, -1.0};
    };
    const std::pair<double, double> place{double(column), double(window)};
    const auto found = std::lower_bound(points.begin(), points.end(), place,
                                        [&](const OptimizationResultPoint &point, const std::pair<double, double> &at) {
                                            return placeOf(point) < at;
                                        });
    if (found == points.end() || placeOf(*found) != place)
        return nullptr;
    const auto &metrics = found->metrics();
    // Compared exactly, so any change in a figure leads to a new point.
    const bool same = metrics.size() == 2 && metrics[0] == std::pair{OptimizationMetric::totalReturn, change}
                      && metrics[1] == std::pair{OptimizationMetric::maxDrawdown, drawdown};
    return same ? &*found : nullptr;
}

} // namespace

OptimizationResults replayTerrainResults(std::span<const ReplayTerrainSample> samples, int lastBar,
                                         std::optional<double> initialEquity, const OptimizationResults *earlier)
{
    // The visible samples come first in the list; their bars are those at or
    // below lastBar, and L the last of them.
    int last = 0;
    bool visible = false;
    for (const ReplayTerrainSample &sample : samples) {
        if (sample.barIndex <= lastBar) {
            last = sample.barIndex;
            visible = true;
        }
    }
    const int first = std::max(0, last - kSpan);
    // Equity of the bars first - 128 .. last, by offset from its start.
    const int origin = std::max(0, first - kWindows[std::size(kWindows) - 1]);
    // With last at 300, first is 173 and origin 45, which makes 256 entries: enough for the
    // longest window of the first column.
    std::vector<std::optional<double>> equity(size_t(std::max(0, last - origin) + 1));
    const auto store = [&](int bar, double value) {
        if (bar >= origin && bar <= last)
            equity[size_t(bar - origin)] = value;
    };
    // Stored before the samples, so a sample of bar 0 replaces it. Once origin is above 0, store
    // drops it.
    if (initialEquity && std::isfinite(*initialEquity))
        store(0, *initialEquity);
    for (const ReplayTerrainSample &sample : samples)
        if (sample.barIndex >= 0 && sample.barIndex <= lastBar && std::isfinite(sample.value))
            store(sample.barIndex, sample.value);

    std::vector<double> columns;
    if (visible) {
        // Rounded up to keep the regular columns within kColumns: a span of 127 gives (127 + 46) /
        // 47 = 3.
        const int step = std::max(1, (last - first + kColumns - 1) / kColumns);
        // Columns sit on multiples of the step counted from bar 0, not from first, so they hold
        // their bars while the range moves on. First 173 with step 3 starts at 174.
        for (int t = (first + step - 1) / step * step; t < last; t += step)
            columns.push_back(t);
        // The loop stops short of last, so it is added exactly once, whether or not it is a
        // multiple of the step.
        columns.push_back(last);
    }
    // The equity as plain values with, for each bar, how many bars before
    // it have none: a window is complete when no bar of it is missing.
    std::vector<double> values(equity.size());
    std::vector<int> missingBefore(equity.size() + 1, 0);
    for (size_t k = 0; k < equity.size(); ++k) {
        values[k] = equity[k].value_or(0);
        missingBefore[k + 1] = missingBefore[k] + (equity[k] ? 0 : 1);
    }
    const auto at = [&](int bar) -> std::optional<double> {
        if (bar < origin || bar > last)
            return std::nullopt;
        return equity[size_t(bar - origin)];
    };
    std::vector<OptimizationResultPoint> points;
    points.reserve(columns.size() * std::size(kWindows));
    for (const double column : columns) {
        const int t = int(column);
        for (const int w : kWindows) {
            // Cut at bar 0 near the start: at bar 5, the windows from 8 up all cover bars 0 to 5.
            const int s = std::max(0, t - w);
            const std::optional<double> start = at(s);
            // The start divides the return and is the first peak, so a positive one also keeps the
            // peak in the drawdown's division above zero.
            if (!start || !(*start > 0) || !at(t))
                continue;
            const size_t from = size_t(s - origin);
            const size_t to = size_t(t - origin);
            // Both ends are included. If only offset 2 of 0 to 3 is missing, the counts are 0, 0,
            // 0, 1, 1, and window 1 to 3 compares 1 with 0 and is skipped.
            if (missingBefore[to + 1] != missingBefore[from])
                continue;
            double peak = *start;
            double drawdown = 0;
            for (size_t k = from; k <= to; ++k) {
                // The peak is raised first, so a new high counts as no drawdown. Equity of 100,
                // 120, 90, 110 peaks at 120 and gives a drawdown of 25 and a return of about 10.
                peak = std::max(peak, values[k]);
                drawdown = std::max(drawdown, (peak - values[k]) / peak * 100);
            }
            const double change = (*at(t) / *start - 1) * 100;
            // Finite equities can still overflow in the division, as with a tiny start and a huge
            // end.
            if (!std::isfinite(change) || !std::isfinite(drawdown))
                continue;
            if (const OptimizationResultPoint *kept = replayTerrainKeptPoint(earlier, t, w, change, drawdown)) {
                points.push_back(*kept);
                continue;
            }
            points.emplace_back(u"time-"_s + QString::number(t) + u'-' + QString::number(w),
                                std::vector<std::pair<QString, double>>{{u"bar"_s, double(t)}, {u"window"_s, double(w)}},
                                std::vector<std::pair<OptimizationMetric, double>>{
                                    {OptimizationMetric::totalReturn, change}, {OptimizationMetric::maxDrawdown, drawdown}},
                                OptimizationPointStatus::tested,
                                u"统计区间：第 "_s + QString::number(s) + u"–"_s + QString::number(t) + u" 根"_s);
        }
    }
    // Without a visible sample there are no points, and the bar axis gets the single value 0
    // instead of being empty.
    return OptimizationResults(
        OptimizationParameterAxis(u"bar"_s, u"回放根数"_s, columns.empty() ? std::vector<double>{0} : columns),
        OptimizationParameterAxis(u"window"_s, u"回看上限（根）"_s, std::vector<double>(std::begin(kWindows), std::end(kWindows))),
        std::move(points));
}

} // namespace tavrin
