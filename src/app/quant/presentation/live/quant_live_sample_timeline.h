#pragma once

#include "app/quant/presentation/live/quant_live_chart_values.h"

#include <QtGlobal>

#include <algorithm>
#include <deque>
#include <utility>

namespace tavrin {

// The values of one live chart source by candle time, oldest first. Times
// arrive in order (a bar source's candles, a quote source's buckets), so a
// sorted sequence takes each at its end and drops the oldest at its front,
// and a reader walks it in memory order.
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
    // The sample of that time, replacing one held for it.
    void insert_or_assign(qint64 time, QuantLiveChartSample sample)
    {
        if (entries_.empty() || entries_.back().first < time) {
            entries_.emplace_back(time, std::move(sample));
            return;
        }
        const auto at = std::lower_bound(entries_.begin(), entries_.end(), time, before);
        if (at != entries_.end() && at->first == time)
            at->second = std::move(sample);
        else
            entries_.emplace(at, time, std::move(sample));
    }
    // Removes the entries before the time.
    void eraseBefore(qint64 time)
    {
        while (!entries_.empty() && entries_.front().first < time)
            entries_.pop_front();
    }

private:
    static bool before(const Entry &entry, qint64 time) { return entry.first < time; }

    std::deque<Entry> entries_;
};

} // namespace tavrin
