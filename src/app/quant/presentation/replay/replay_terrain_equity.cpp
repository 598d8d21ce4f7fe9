/*
 * Turns a window of a performance series into equity samples and keeps the window's numbers, so an
 * overlapping call reads only its new points. The kept numbers count from begin_ and have an entry
 * for every point, NaN included, which keeps index and position in step.
 */
#include "app/quant/presentation/replay/replay_terrain_equity.h"

#include "app/quant/presentation/replay/replay_json_text.h"

#include <cmath>
#include <limits>

namespace tavrin {

namespace {

double equityOf(const QuantReplayPerformance &series, qsizetype index)
{
    bool ok = false;
    // Only the equity is read: the snapshot's maps are not written.
    const double equity = replayJsonText(series.point(index).value(u"equity")).toDouble(&ok);
    return ok && std::isfinite(equity) ? equity : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

std::vector<ReplayTerrainSample> ReplayTerrainEquity::samples(const QuantReplayPerformance &series, qsizetype begin,
                                                               qsizetype end)
{
    // Numbers kept from another series would be wrong at the same indexes.
    if (!series_ || !series_->sharesSeries(series)) {
        series_ = series;
        equity_.clear();
    }
    std::vector<double> equity;
    equity.reserve(size_t(std::max<qsizetype>(0, end - begin)));
    const qsizetype kept = begin_ + qsizetype(equity_.size());
    // With points 10 to 19 kept, a call for [12, 22) copies 12 to 19 and reads 20 and 21.
    for (qsizetype i = begin; i < end; ++i)
        equity.push_back(i >= begin_ && i < kept ? equity_[size_t(i - begin_)] : equityOf(series, i));
    // Replaced only now, as the loop above still needs the old pair.
    begin_ = begin;
    equity_ = std::move(equity);
    std::vector<ReplayTerrainSample> samples;
    samples.reserve(equity_.size());
    for (qsizetype i = begin; i < end; ++i)
        if (const double value = equity_[size_t(i - begin)]; !std::isnan(value))
            samples.push_back({series.barIndex(i), value});
    return samples;
}

void ReplayTerrainEquity::clear()
{
    series_.reset();
    equity_.clear();
    begin_ = 0;
}

} // namespace tavrin
