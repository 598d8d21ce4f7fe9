#include "app/quant/presentation/replay/replay_bucket_index.h"

#include "app/quant/presentation/replay/replay_chart_periods.h"

#include <algorithm>

namespace tavrin {

ReplayBucketIndex::ReplayBucketIndex(std::span<const ReplayCandle> candles, qint64 periodMs)
    : periodMs_(periodMs), candleCount_(candles.size())
{
    if (periodMs > 0 && !candles.empty() && candles.back().time >= candles.front().time) {
        const size_t most = size_t((candles.back().time - candles.front().time) / periodMs) + 2;
        buckets_.reserve(std::min(candles.size(), most));
        firstOf_.reserve(std::min(candles.size(), most));
    }
    for (size_t i = 0; i < candles.size(); ++i) {
        const size_t before = buckets_.size();
        foldReplayCandle(buckets_, candles[i], periodMs);
        if (buckets_.size() != before)
            firstOf_.push_back(i);
    }
}

size_t ReplayBucketIndex::bucketOf(size_t candle) const
{
    return size_t(std::upper_bound(firstOf_.begin(), firstOf_.end(), candle) - firstOf_.begin()) - 1;
}

bool ReplayBucketIndex::endsWhole(size_t count) const
{
    return count == candleCount_ || firstOf_[bucketOf(count)] == count;
}

ReplayCandle ReplayBucketIndex::partial(std::span<const ReplayCandle> candles, size_t count) const
{
    std::vector<ReplayCandle> folded;
    for (size_t i = firstOf_[bucketOf(count - 1)]; i < count; ++i)
        foldReplayCandle(folded, candles[i], periodMs_);
    return folded.front();
}

} // namespace tavrin
