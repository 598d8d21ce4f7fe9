#pragma once

#include "app/quant/presentation/replay/quant_replay_log.h"
#include "app/quant/presentation/replay/quant_replay_log_list.h"

#include <memory>
#include <vector>

namespace tavrin {

// A log that only grows at its end and, past its capacity, drops its
// oldest entries. The lists it hands out share its storage: taking one
// copies nothing, and a list taken earlier keeps showing the entries it
// was taken with while the store moves on. Lists of one store tell how
// far the store moved between them (`QuantReplayLogList::storeSpan`).
// UI thread only.
class QuantReplayLogStore {
public:
    using const_iterator = std::vector<QuantReplayLog>::const_iterator;

    explicit QuantReplayLogStore(qsizetype capacity);

    void append(QuantReplayLog entry);
    void clear();

    qsizetype size() const noexcept { return qsizetype(rows_->size()) - offset_; }
    bool isEmpty() const noexcept { return size() == 0; }
    const QuantReplayLog &at(qsizetype index) const { return (*formed_)[size_t(offset_ + index)]; }
    const QuantReplayLog &front() const { return at(0); }
    const QuantReplayLog &back() const { return at(size() - 1); }
    const_iterator begin() const { return formed_->cbegin() + offset_; }
    const_iterator end() const { return formed_->cend(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // The entries now held, sharing the store's storage.
    QuantReplayLogList list() const;

private:
    // Moves the entries held into storage of their own once the dropped
    // ones outnumber the capacity; lists taken before keep the old storage.
    void compact();

    qsizetype capacity_;
    std::shared_ptr<std::vector<QuantReplayLog>> formed_;
    std::shared_ptr<std::vector<QuantReplayLogList::Unformed>> rows_;
    // Entries of the storage dropped from the front.
    qsizetype offset_ = 0;
    // Entries ever dropped, the place of the first held one among all the
    // store ever took.
    qsizetype dropped_ = 0;
    std::shared_ptr<const int> identity_ = std::make_shared<const int>(0);
};

} // namespace tavrin
