#pragma once

#include "app/quant/presentation/live/quant_live_chart_values.h"

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <deque>
#include <utility>

namespace tavrin {

// The values of one live chart source by candle time, oldest first. Times
// arrive in order (a bar source's candles, a quote source's buckets), so a
// sorted sequence takes each at its end and drops the oldest at its front,
// and a reader walks it in memory order. Each entry carries a stamp, new
// whenever its sample is put in, so that a reader can tell a sample it has
// already read from one that replaced it.
class QuantLiveSampleTimeline {
public:
    using Entry = std::pair<qint64, QuantLiveChartSample>;
    using const_iterator = std::deque<Entry>::const_iterator;

    const_iterator begin() const { return entries_.cbegin(); }
    const_iterator end() const { return entries_.cend(); }
    std::size_t size() const { return entries_.size(); }

    const_iterator lower_bound(qint64 time) const
    {
        return std::lower_bound(entries_.cbegin(), entries_.cend(), time, before);
    }
    const_iterator find(qint64 time) const
    {
        const const_iterator found = lower_bound(time);
        return found != end() && found->first == time ? found : end();
    }
    // The stamp of an entry: never 0, and never that of another sample put
    // in any timeline.
    quint64 stamp(const_iterator at) const { return stamps_[std::size_t(at - begin())]; }
    // The sample of that time, replacing one held for it.
    void insert_or_assign(qint64 time, QuantLiveChartSample sample)
    {
        if (entries_.empty() || entries_.back().first < time) {
            entries_.emplace_back(time, std::move(sample));
            stamps_.push_back(nextStamp());
            return;
        }
        const auto at = std::lower_bound(entries_.begin(), entries_.end(), time, before);
        const auto stampAt = stamps_.begin() + (at - entries_.begin());
        if (at != entries_.end() && at->first == time) {
            at->second = std::move(sample);
            *stampAt = nextStamp();
        } else {
            entries_.emplace(at, time, std::move(sample));
            stamps_.insert(stampAt, nextStamp());
        }
    }
    // Removes the entries before the time.
    void eraseBefore(qint64 time)
    {
        while (!entries_.empty() && entries_.front().first < time) {
            entries_.pop_front();
            stamps_.pop_front();
        }
    }

private:
    static bool before(const Entry &entry, qint64 time) { return entry.first < time; }
    static quint64 nextStamp()
    {
        static std::atomic<quint64> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    std::deque<Entry> entries_;
    std::deque<quint64> stamps_;
};

} // namespace tavrin
