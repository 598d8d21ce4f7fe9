#pragma once

#include "app/quant/presentation/replay/replay_candle.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QtGlobal>

#include <memory>
#include <span>
#include <vector>

namespace tavrin {

// A replay's candles folded into the buckets of a longer period once per
// list and period, as aggregateReplayChart folds them, with the first
// candle of each bucket: the chart of the first n candles is then the
// whole buckets before the one candle n - 1 falls in, and that bucket
// folded from its first candle to n - 1. Seeking costs a bisection and one
// partial bucket, whatever the length of the run.
class ReplayBucketIndex {
public:
    ReplayBucketIndex() = default;
    ReplayBucketIndex(std::span<const ReplayCandle> candles, qint64 periodMs);

    qint64 periodMs() const { return periodMs_; }
    size_t candleCount() const { return candleCount_; }
    // Every bucket, each folded from all its candles.
    const std::vector<ReplayCandle> &buckets() const { return buckets_; }
    // The bucket candle i (0-based, below candleCount) falls in.
    size_t bucketOf(size_t candle) const;
    // Whether the first count candles (1 to candleCount) end with the last
    // candle of a bucket, so that its folded form is whole.
    bool endsWhole(size_t count) const;
    // The bucket of candle count - 1 folded over candles up to it only;
    // candles is the list the index was built over (or the chart candles
    // its figures were read from).
    ReplayCandle partial(std::span<const ReplayCandle> candles, size_t count) const;
    ReplayCandle partial(std::span<const std::shared_ptr<KLineEntity>> candles, size_t count) const;

private:
    qint64 periodMs_ = 0;
    size_t candleCount_ = 0;
    std::vector<ReplayCandle> buckets_;
    // Per bucket, the index of its first candle (rising).
    std::vector<size_t> firstOf_;
};

} // namespace tavrin
