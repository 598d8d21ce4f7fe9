/*
 * Blends the values of one terrain into those of the next. The constructor matches points once and
 * stores a start value per target metric; frame then walks the same points and metrics and pairs
 * them with the starts by position alone, so both loops must keep one order.
 */
#include "app/quant/presentation/replay/replay_terrain_morph.h"

#include <QHash>
#include <QString>

#include <map>

using namespace Qt::StringLiterals;

namespace tavrin {

ReplayTerrainMorph::ReplayTerrainMorph(const OptimizationResults &previous,
                                       std::shared_ptr<const OptimizationResults> target)
    : target_(std::move(target))
{
    // These maps point into the previous set and end with the constructor; only plain numbers are
    // kept from it.
    QHash<QString, const OptimizationResultPoint *> byId;
    // Per window, the point at the greatest bar.
    std::map<double, std::pair<double, const OptimizationResultPoint *>> newestByWindow;
    for (const OptimizationResultPoint &point : previous.points()) {
        byId.insert(point.id(), &point);
        const std::optional<double> window = point.parameter(u"window"_s);
        const std::optional<double> bar = point.parameter(u"bar"_s);
        if (!window || !bar)
            continue;
        const auto found = newestByWindow.find(*window);
        // Points of window 8 at bars 10 and 15 leave the one at 15, whichever comes first; at
        // equal bars the later one wins.
        if (found == newestByWindow.end() || *bar >= found->second.first)
            newestByWindow[*window] = {*bar, &point};
    }
    std::size_t metricCount = 0;
    for (const OptimizationResultPoint &point : target_->points())
        metricCount += point.metrics().size();
    starts_.reserve(metricCount);
    for (const OptimizationResultPoint &point : target_->points()) {
        const OptimizationResultPoint *same = byId.value(point.id());
        const OptimizationResultPoint *newest = nullptr;
        if (const std::optional<double> window = point.parameter(u"window"_s)) {
            const auto found = newestByWindow.find(*window);
            newest = found != newestByWindow.end() ? found->second.second : nullptr;
        }
        for (const auto &[metric, value] : point.metrics()) {
            std::optional<double> start = same ? same->valueFor(metric) : std::nullopt;
            // Decided per metric, so a matched point that lacks this metric still falls back to
            // its window's newest point. With neither, start equals target and the value stands
            // still.
            if (!start && newest)
                start = newest->valueFor(metric);
            starts_.push_back(start.value_or(value));
        }
    }
}

OptimizationResults ReplayTerrainMorph::frame(double eased) const
{
    std::vector<double> values;
    values.reserve(starts_.size());
    const double *start = starts_.data();
    for (const OptimizationResultPoint &point : target_->points()) {
        // A start of 10 and a target of 20 give 12.5 at 0.25.
        for (const auto &[metric, value] : point.metrics())
            values.push_back(*start++ * (1 - eased) + value * eased);
    }
    return target_->withValues(std::move(values));
}

} // namespace tavrin
