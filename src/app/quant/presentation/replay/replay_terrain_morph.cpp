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
        if (found == newestByWindow.end() || *bar >= found->second.first)
            newestByWindow[*window] = {*bar, &point};
    }
    starts_.reserve(target_->points().size());
    for (const OptimizationResultPoint &point : target_->points()) {
        const OptimizationResultPoint *same = byId.value(point.id());
        const OptimizationResultPoint *newest = nullptr;
        if (const std::optional<double> window = point.parameter(u"window"_s)) {
            const auto found = newestByWindow.find(*window);
            newest = found != newestByWindow.end() ? found->second.second : nullptr;
        }
        std::vector<double> starts;
        starts.reserve(point.metrics().size());
        for (const auto &[metric, value] : point.metrics()) {
            std::optional<double> start = same ? same->valueFor(metric) : std::nullopt;
            if (!start && newest)
                start = newest->valueFor(metric);
            starts.push_back(start.value_or(value));
        }
        starts_.push_back(std::move(starts));
    }
}

OptimizationResults ReplayTerrainMorph::frame(double eased) const
{
    std::vector<OptimizationResultPoint> points;
    points.reserve(target_->points().size());
    for (size_t i = 0; i < target_->points().size(); ++i) {
        const OptimizationResultPoint &point = target_->points()[i];
        std::vector<std::pair<OptimizationMetric, double>> metrics;
        metrics.reserve(point.metrics().size());
        for (size_t m = 0; m < point.metrics().size(); ++m) {
            const auto &[metric, value] = point.metrics()[m];
            metrics.emplace_back(metric, starts_[i][m] * (1 - eased) + value * eased);
        }
        points.emplace_back(point.id(), point.parameters(), std::move(metrics), point.status(), point.reason());
    }
    return OptimizationResults(target_->xAxis(), target_->yAxis(), std::move(points));
}

} // namespace tavrin
