/*
 * Computes indicator series once per key and shares them between threads. The map lock is held
 * only to find or add an entry and to count bytes; computing runs under the entry's own lock, so
 * different keys do not hold each other up. A null result means the budget is spent, or another
 * thread is computing and the caller chose not to wait.
 */
#include "quant_engine/strategy/shared_indicator_series.h"

namespace tavrin {

namespace {

// What a computed series holds in memory: a 128-bit value and a state a
// bar (the few wider values are left out).
qsizetype sharedSeriesBytes(const SharedIndicatorSeries::Outputs &outputs)
{
    qsizetype bytes = 0;
    for (const SharedIndicatorSeries::Kept &kept : outputs)
        bytes += kept.series.size() * qsizetype(sizeof(Int128) + 1);
    return bytes;
}

} // namespace

SharedIndicatorSeries::SharedIndicatorSeries(const FrozenBars &bars, qsizetype budgetBytes)
    : bars_(bars)
    , budgetBytes_(budgetBytes)
{
}

SharedIndicatorSeries::Entry *SharedIndicatorSeries::entryOf(const Key &key)
{
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(key);
    if (found != entries_.end())
        return found->second.get();
    // The budget is checked before computing, so the series that crosses it is still kept: with
    // 100 bytes allowed and 90 used, a new key is taken. Keys already present are found even after
    // that.
    if (usedBytes_ >= budgetBytes_)
        return nullptr;
    return entries_.emplace(key, std::make_unique<Entry>()).first->second.get();
}

// Needs the entry's computing lock held. If compute throws, ready stays false and a later call
// tries again.
void SharedIndicatorSeries::fill(Entry &entry, const std::function<std::vector<Series>()> &compute)
{
    std::vector<Series> computed = compute();
    entry.outputs.clear(); // what a failed attempt may have left
    entry.outputs.reserve(computed.size());
    for (Series &series : computed)
        entry.outputs.push_back(Kept{std::move(series)});
    {
        const std::lock_guard lock(mutex_);
        usedBytes_ += sharedSeriesBytes(entry.outputs);
    }
    entry.ready.store(true, std::memory_order_release);
}

const SharedIndicatorSeries::Outputs *SharedIndicatorSeries::find(const Key &key,
                                                                  const std::function<std::vector<Series>()> &compute)
{
    return keptOrFilled(key, compute, true);
}

const SharedIndicatorSeries::Outputs *SharedIndicatorSeries::prepare(const Key &key,
                                                                     const std::function<std::vector<Series>()> &compute)
{
    return keptOrFilled(key, compute, false);
}

const SharedIndicatorSeries::Outputs *
SharedIndicatorSeries::keptOrFilled(const Key &key, const std::function<std::vector<Series>()> &compute, bool wait)
{
    Entry *entry = entryOf(key);
    if (!entry)
        return nullptr;
    // Once made, an entry's series never change: readers after that take
    // no lock.
    if (entry->ready.load(std::memory_order_acquire))
        return &entry->outputs;
    std::unique_lock computing(entry->computing, std::defer_lock);
    if (wait)
        computing.lock();
    else if (!computing.try_lock())
        return nullptr;
    // Checked again because another thread may have filled the entry while this one waited for the
    // lock.
    if (!entry->ready.load(std::memory_order_relaxed))
        fill(*entry, compute);
    return &entry->outputs;
}

} // namespace tavrin
