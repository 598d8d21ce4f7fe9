#include "candlegraph/utils/realtime_chart_samples.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

qint64 RealtimeChartSamples::bucket(const QDateTime &time)
{
    const qint64 ms = time.toMSecsSinceEpoch();
    // Floor, also before the epoch.
    const qint64 remainder = ((ms % bucketMs) + bucketMs) % bucketMs;
    return ms - remainder;
}

bool RealtimeChartSamples::append(KLineList &samples, const QDateTime &time, double price)
{
    if (!std::isfinite(price) || price <= 0)
        return false;
    const qint64 b = bucket(time);
    if (!samples.empty() && b < samples.back()->time)
        return false;

    // A new candle object, never an update in place: a display copy of the
    // list may still hold the old sample.
    auto sample = std::make_shared<KLineEntity>(KLineEntity::fromCustom(b, price, price, price, price, 0, 0.0));
    if (!samples.empty() && samples.back()->time == b)
        samples.back() = std::move(sample);
    else
        samples.push_back(std::move(sample));

    // The window is measured from the newest bucket, not from the wall clock.
    const qint64 oldest = b - windowMs;
    std::erase_if(samples, [oldest](const std::shared_ptr<KLineEntity> &s) { return s->time < oldest; });
    if (qsizetype(samples.size()) > maxSamples)
        samples.erase(samples.begin(), samples.end() - maxSamples);
    return true;
}

} // namespace tavrin
