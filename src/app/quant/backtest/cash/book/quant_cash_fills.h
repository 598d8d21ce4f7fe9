#pragma once

#include "app/quant/backtest/cash/book/quant_cash_fill.h"
#include "app/utils/json/json_value.h"

#include <memory>
#include <mutex>
#include <vector>

namespace tavrin {

// A cash book's fill list: shared immutable fill records, in one shared
// list that never changes once made. Appending makes a new list that
// holds the same records (none is copied), so states and histories that
// share fills share the list or its records, and a check of what an
// earlier audit proved compares them by identity. The stored list is
// written at its first read, of the records' own maps.
class QuantCashFills {
public:
    QuantCashFills() = default;
    // A stored list, read once. Entries that are the very storage of the
    // records of known at their place are known's records (and a list that
    // is known's own stored list is known itself).
    static QuantCashFills read(const JsonArray &stored, const QuantCashFills *known = nullptr);

    qsizetype size() const noexcept { return list_ ? qsizetype(list_->records.size()) : 0; }
    const QuantCashFillRecord &at(qsizetype index) const { return *list_->records[std::size_t(index)]; }
    const QuantCashFillHandle &handle(qsizetype index) const { return list_->records[std::size_t(index)]; }
    // This list with fill after its records.
    QuantCashFills appended(QuantCashFill fill) const;

    // Whether both are the one list.
    bool isSharedWith(const QuantCashFills &other) const noexcept { return list_ == other.list_; }

    // The stored list (a JSON array of the records' maps).
    const JsonValue &json() const;

private:
    struct List {
        std::vector<QuantCashFillHandle> records;
        bool stored = false; // json is the list as given
        std::once_flag written;
        JsonValue json;
    };
    std::shared_ptr<List> list_; // never changed once shared, but for its json's one writing
};

} // namespace tavrin
