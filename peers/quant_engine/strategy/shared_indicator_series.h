#pragma once

#include "quant_engine/arithmetic/series.h"
#include "quant_engine/strategy/frozen_bars.h"

#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

namespace tavrin {

// The indicator series that several runs over the same bars compute alike
// (the trials of a search, which differ in a few parameters): each is
// computed once, by the first run that needs it, and read by every run
// after, so that a trial writes no series of its own and the trials on all
// cores read one copy. A series is named by its node's kind and settings
// and the series it reads; nodes that read other shared series (an average
// of an average) are shared through them.
//
// The series kept stay until this is destroyed, up to a byte budget; once
// it is spent, further series are computed by each run for itself again,
// so a search of many distinct periods over long bars holds no more than
// the budget (plus the series being computed when it was reached).
class SharedIndicatorSeries {
public:
    // The indicator series of one node: its kind, its settings as
    // "key=value" lines in key order, and the series its inputs read, in
    // input order (null for an input without a wire).
    struct Key {
        QString kind;
        QString settings;
        std::vector<const Series *> inputs;

        bool operator<(const Key &other) const
        {
            return std::tie(kind, settings, inputs) < std::tie(other.kind, other.settings, other.inputs);
        }
    };

    static constexpr qsizetype defaultBudgetBytes = qsizetype(256) << 20;

    // A kept series on cache lines of its own: every run reads it at every
    // bar, and a neighbour that the thread which computed it writes at
    // every bar (its own run's state, allocated beside it) would make each
    // of those reads on the other cores miss.
    struct alignas(64) Kept {
        Series series;
    };
    using Outputs = std::vector<Kept>;

    explicit SharedIndicatorSeries(const FrozenBars &bars, qsizetype budgetBytes = defaultBudgetBytes);

    // The bars every shared series is computed over.
    const FrozenBars &bars() const noexcept { return bars_; }

    // The series named by key: computed with `compute` by the first caller
    // (the others wait for it), then the same for every caller. Null when
    // the budget is spent and the key was not kept: the caller computes its
    // own. A failing `compute` keeps nothing: its exception reaches its
    // caller and the next caller computes again.
    const Outputs *find(const Key &key, const std::function<std::vector<Series>()> &compute);
    // The same without waiting: the kept series, or computed with `compute`
    // now when no caller has computed it or is computing it; null at once
    // when another caller is computing it (or the budget is spent). Lets
    // several threads compute a search's distinct series side by side, each
    // moving on past the ones another has taken.
    const Outputs *prepare(const Key &key, const std::function<std::vector<Series>()> &compute);

private:
    struct Entry {
        std::mutex computing;
        std::atomic<bool> ready{false};
        Outputs outputs;
    };
    // The entry of key, made when absent and the budget allows; null else.
    Entry *entryOf(const Key &key);
    // Computes an entry's series; its caller holds `computing`.
    void fill(Entry &entry, const std::function<std::vector<Series>()> &compute);
    // The kept series of key, computed here when nobody made them yet;
    // `wait` says whether a caller computing them is waited for or passed
    // over (null).
    const Outputs *keptOrFilled(const Key &key, const std::function<std::vector<Series>()> &compute, bool wait);

    const FrozenBars &bars_;
    const qsizetype budgetBytes_;
    std::mutex mutex_;
    std::map<Key, std::unique_ptr<Entry>> entries_;
    qsizetype usedBytes_ = 0;
};

} // namespace tavrin
