#include "app/quant/presentation/replay/replay_bucket_index.h"

#include "app/quant/presentation/replay/replay_chart_periods.h"

#include "app/utils/async/two_halves.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace tavrin {

namespace {

// The buckets and first candles of candles [first, end), folded alone.
struct ReplayBucketRun {
    std::vector<ReplayCandle> buckets;
    std::vector<size_t> firstOf;
};

qint64 replayBucketStart(const ReplayCandle &candle, qint64 periodMs)
{
    return periodMs == 0 ? candle.time : candle.time / periodMs * periodMs;
}

} // namespace

ReplayBucketIndex::ReplayBucketIndex(std::span<const ReplayCandle> candles, qint64 periodMs)
    : periodMs_(periodMs), candleCount_(candles.size())
{
    // A candle opens a bucket exactly when its bucket is not the one of the
    // candle before it, so runs cut at such candles fold alone into what one
    // pass folds, sums in the same order. A long run is folded in parts side
    // by side, each cut moved to the first candle at or after it that opens
    // a bucket: folding reads every candle, a million for a long replay.
    const auto opensBucket = [&](size_t i) {
        return i == 0 || i >= candles.size()
               || replayBucketStart(candles[i], periodMs) != replayBucketStart(candles[i - 1], periodMs);
    };
    const auto cutAt = [&](size_t i) {
        while (!opensBucket(i))
            ++i;
        return i;
    };
    std::mutex runsLock;
    std::map<size_t, ReplayBucketRun> runs;
    inParts(candles.size(), 8, [&](size_t first, size_t end) {
        const size_t from = cutAt(first);
        const size_t to = cutAt(end);
        // A bucket longer than a part leaves the parts it covers empty.
        if (from >= to)
            return;
        ReplayBucketRun run;
        for (size_t i = from; i < to; ++i) {
            const size_t before = run.buckets.size();
            foldReplayCandle(run.buckets, candles[i], periodMs);
            if (run.buckets.size() != before)
                run.firstOf.push_back(i);
        }
        const std::lock_guard<std::mutex> hold(runsLock);
        runs.emplace(from, std::move(run));
    });
    size_t total = 0;
    for (const auto &[from, run] : runs)
        total += run.buckets.size();
    buckets_.reserve(total);
    firstOf_.reserve(total);
    for (const auto &[from, run] : runs) {
        buckets_.insert(buckets_.end(), run.buckets.begin(), run.buckets.end());
        firstOf_.insert(firstOf_.end(), run.firstOf.begin(), run.firstOf.end());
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

ReplayCandle ReplayBucketIndex::partial(std::span<const std::shared_ptr<KLineEntity>> candles, size_t count) const
{
    std::vector<ReplayCandle> folded;
    for (size_t i = firstOf_[bucketOf(count - 1)]; i < count; ++i)
        foldReplayCandle(folded, replayCandleOf(*candles[i]), periodMs_);
    return folded.front();
}

} // namespace tavrin
