/*
 * Holds a log as light rows of bar, sequence and a reference, while the entries themselves are
 * either stored ready-made or formed by a source when at() asks for them. Row vectors and stored
 * entries are shared between lists and not changed once built, so a prefix costs no copying of
 * rows. The functions that regroup rows build a new vector and must keep each reference matching
 * the stored entries it points into.
 */
#include "app/quant/presentation/replay/quant_replay_log_list.h"

#include <algorithm>
#include <iterator>

namespace tavrin {

QuantReplayLogList::QuantReplayLogList(std::vector<QuantReplayLog> entries)
{
    auto rows = std::make_shared<std::vector<Row>>();
    rows->reserve(entries.size());
    // A negative reference is a stored entry, -1 - i for index i: entry 0 is -1, entry 2 is -3.
    // Zero and above belong to the source. The rows are made before the entries are moved away
    // below.
    for (size_t i = 0; i < entries.size(); ++i)
        rows->push_back(Row{entries[i].barIndex, entries[i].sequence, -1 - int(i)});
    formed_ = std::make_shared<const std::vector<QuantReplayLog>>(std::move(entries));
    end_ = qsizetype(rows->size());
    rows_ = std::move(rows);
}

QuantReplayLogList::QuantReplayLogList(std::shared_ptr<const QuantReplayLogSource> source, std::vector<Unformed> unformed,
                                       std::vector<QuantReplayLog> formed)
    : source_(std::move(source))
{
    // Order by bar, then by sequence within the bar; the merge below relies on both inputs being
    // sorted this way.
    const auto byBar = [](const Row &a, const Row &b) {
        return a.barIndex != b.barIndex ? a.barIndex < b.barIndex : a.sequence < b.sequence;
    };
    // A run's entries come mostly in bar order: each kind is sorted only
    // when it is not, and the two are merged.
    if (!std::is_sorted(unformed.begin(), unformed.end(), byBar))
        std::stable_sort(unformed.begin(), unformed.end(), byBar);
    std::vector<Row> made;
    made.reserve(formed.size());
    for (size_t i = 0; i < formed.size(); ++i)
        made.push_back(Row{formed[i].barIndex, formed[i].sequence, -1 - int(i)});
    // Stable, so stored entries with equal bar and sequence keep the order they were given in.
    std::stable_sort(made.begin(), made.end(), byBar);
    auto rows = std::make_shared<std::vector<Row>>();
    rows->reserve(unformed.size() + made.size());
    // On a full tie the merge puts the unformed row ahead of the stored one.
    std::merge(unformed.begin(), unformed.end(), made.begin(), made.end(), std::back_inserter(*rows), byBar);
    formed_ = std::make_shared<const std::vector<QuantReplayLog>>(std::move(formed));
    end_ = qsizetype(rows->size());
    rows_ = std::move(rows);
}

QuantReplayLog QuantReplayLogList::at(qsizetype index) const
{
    const Row &entry = row(index);
    if (entry.ref < 0)
        return (*formed_)[size_t(-1 - entry.ref)];
    // Formed anew on each call and not kept, so a caller that needs the entry repeatedly should
    // hold on to it.
    return source_->entry(entry.ref, entry.barIndex, entry.sequence);
}

QuantReplayLogList QuantReplayLogList::first(qsizetype count) const
{
    QuantReplayLogList out = *this;
    // Only the end moves, the rows stay shared. The count is clamped: from a list of 5, asking for
    // 9 gives 5 and asking for -1 gives none.
    out.end_ = begin_ + std::clamp<qsizetype>(count, 0, this->count());
    return out;
}

QuantReplayLogList QuantReplayLogList::after(const std::vector<QuantReplayLog> &leading) const
{
    if (leading.empty())
        return *this;
    // The leading entries go in front as they are, with no sorting by bar. This is a new vector
    // because the old one may be shared with other lists.
    auto formed = std::make_shared<std::vector<QuantReplayLog>>(leading);
    const int shift = int(leading.size());
    auto rows = std::make_shared<std::vector<Row>>();
    rows->reserve(leading.size() + size());
    for (int i = 0; i < shift; ++i)
        rows->push_back(Row{leading[size_t(i)].barIndex, leading[size_t(i)].sequence, -1 - i});
    for (qsizetype i = 0; i < count(); ++i) {
        Row entry = row(i);
        if (entry.ref < 0) {
            // Stored entries move to new places, so their references are rewritten: after 2
            // leading entries the first one copied makes the size 3, and -3 decodes to index 2.
            // Source references stay as they are.
            formed->push_back((*formed_)[size_t(-1 - entry.ref)]);
            entry.ref = -int(formed->size());
        }
        rows->push_back(entry);
    }
    // The store identity is not carried over, since the new rows no longer match a run of the
    // store.
    QuantReplayLogList out;
    out.source_ = source_;
    out.formed_ = std::move(formed);
    out.end_ = qsizetype(rows->size());
    out.rows_ = std::move(rows);
    return out;
}

QuantReplayLogList QuantReplayLogList::upToBar(int barIndex) const
{
    // Tests each row instead of stopping at the first later bar, so it also works on a list not in
    // bar order. Entries with bar -1 pass for any bar from -1 up.
    auto rows = std::make_shared<std::vector<Row>>();
    for (qsizetype i = 0; i < count(); ++i)
        if (row(i).barIndex <= barIndex)
            rows->push_back(row(i));
    QuantReplayLogList out;
    out.source_ = source_;
    // References are unchanged, so the stored entries can be shared as they are.
    out.formed_ = formed_;
    out.end_ = qsizetype(rows->size());
    out.rows_ = std::move(rows);
    return out;
}

std::optional<QuantReplayLogList::StoreSpan> QuantReplayLogList::storeSpan() const
{
    if (!storeIdentity_)
        return std::nullopt;
    // The end is exclusive: a first position of 10 with 4 rows gives 10 to 14.
    return StoreSpan{storeIdentity_.get(), storeFirst_, storeFirst_ + count()};
}

std::vector<QuantReplayLog> QuantReplayLogList::toVector() const
{
    // Forms every source entry in the list, which at() otherwise puts off until asked.
    std::vector<QuantReplayLog> out;
    out.reserve(size());
    for (qsizetype i = 0; i < count(); ++i)
        out.push_back(at(i));
    return out;
}

} // namespace tavrin
