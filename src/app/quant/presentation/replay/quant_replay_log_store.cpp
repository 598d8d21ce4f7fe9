/*
 * Keeps held entries as the tail of two parallel vectors, `formed_` and `rows_`, starting at
 * `offset_`. Dropping an entry just advances `offset_`, so a list that shares the vectors still
 * finds its own range; `compact` later moves the tail into new vectors.
 */
#include "app/quant/presentation/replay/quant_replay_log_store.h"

#include <algorithm>

namespace tavrin {

QuantReplayLogStore::QuantReplayLogStore(qsizetype capacity)
    : capacity_(std::max<qsizetype>(1, capacity)), formed_(std::make_shared<std::vector<QuantReplayLog>>()),
      rows_(std::make_shared<std::vector<QuantReplayLogList::Unformed>>())
{
}

void QuantReplayLogStore::append(QuantReplayLog entry)
{
    // The row points at the entry about to be pushed, so its ref is taken first: 0 entries give
    // -1, 1 gives -2.
    rows_->push_back({entry.barIndex, entry.sequence, -1 - int(formed_->size())});
    formed_->push_back(std::move(entry));
    if (size() > capacity_) {
        ++offset_;
        ++dropped_;
    }
    compact();
}

void QuantReplayLogStore::clear()
{
    dropped_ += size();
    offset_ = qsizetype(rows_->size());
    compact();
}

void QuantReplayLogStore::compact()
{
    // With capacity 3, the sixth append brings `offset_` to 3 and the last three entries move.
    if (offset_ < capacity_ && offset_ < qsizetype(rows_->size()))
        return;
    auto formed = std::make_shared<std::vector<QuantReplayLog>>(formed_->begin() + offset_, formed_->end());
    auto rows = std::make_shared<std::vector<QuantReplayLogList::Unformed>>();
    rows->reserve(size_t(capacity_) + 1);
    for (size_t at = 0; at < formed->size(); ++at)
        rows->push_back({(*formed)[at].barIndex, (*formed)[at].sequence, -1 - int(at)});
    formed->reserve(size_t(capacity_) + 1);
    formed_ = std::move(formed);
    rows_ = std::move(rows);
    offset_ = 0;
}

QuantReplayLogList QuantReplayLogStore::list() const
{
    QuantReplayLogList out;
    out.formed_ = formed_;
    out.rows_ = rows_;
    out.begin_ = offset_;
    out.end_ = qsizetype(rows_->size());
    out.storeIdentity_ = identity_;
    out.storeFirst_ = dropped_;
    return out;
}

} // namespace tavrin
