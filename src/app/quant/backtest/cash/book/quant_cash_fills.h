#pragma once

#include "app/quant/backtest/cash/book/quant_cash_fill.h"
#include "app/utils/json/json_value.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace tavrin {

// A cash book's fill list: shared immutable fill records, in one shared
// list that never changes once made. Appending makes a new list that
// holds the same records (none is copied), so states and histories that
// share fills share the list or its records, and a check of what an
// earlier audit proved compares them by identity. A made list's stored
// form is written at its first read, of the records' own maps; a stored
// list's records are read at the first look at one (a journal's reader
// hands on states whose fills nobody reads).
class QuantCashFills {
public:
    QuantCashFills() = default;
    // A stored list, its records read at the first look at one. Entries
    // that are the very storage of the records of known at their place
    // are known's records (and a list that is known's own stored list is
    // known itself); known's records are read now.
    static QuantCashFills read(const JsonArray &stored, const QuantCashFills *known = nullptr);

    qsizetype size() const noexcept;
    const QuantCashFillRecord &at(qsizetype index) const { return *handle(index); }
    const QuantCashFillHandle &handle(qsizetype index) const { return records()[std::size_t(index)]; }
    // This list with fill after its records.
    QuantCashFills appended(QuantCashFill fill) const;

    // Whether both are the one list.
    bool isSharedWith(const QuantCashFills &other) const noexcept { return list_ == other.list_; }

    // The stored list (a JSON array of the records' maps).
    const JsonValue &json() const;

private:
    struct List {
        std::vector<QuantCashFillHandle> records;
        bool stored = false; // json is the list as given, records read from it once
        std::once_flag done; // records read (stored) or json written (made)
        JsonValue json;
        // A stored list's records by place to take when they are its
        // entries' very storage (until the records are read).
        std::vector<QuantCashFillHandle> known;
        // A made list's first records as the stored list they were already
        // written in (until its own is written): the rest is appended to it.
        JsonValue writtenBefore;
        std::atomic<bool> isWritten = false; // json is written
    };
    const std::vector<QuantCashFillHandle> &records() const;
    // Never changed once shared, but for its one reading or writing.
    std::shared_ptr<List> list_;
};

} // namespace tavrin
