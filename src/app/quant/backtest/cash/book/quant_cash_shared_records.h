#pragma once

#include <optional>
#include <vector>

namespace tavrin {

// Typed records that a draft reads from the book's history and copies only
// when an operation first changes one: most bars change none, and then no
// record is copied or freed.
template <typename Record>
class QuantCashSharedRecords {
public:
    // shared outlives this list (the history of the book being staged).
    explicit QuantCashSharedRecords(const std::vector<Record> &shared) : shared_(&shared) {}

    const std::vector<Record> &get() const noexcept { return own_ ? *own_ : *shared_; }
    // The records to change, copied from the shared ones the first time.
    std::vector<Record> &change()
    {
        if (!own_)
            own_ = *shared_;
        return *own_;
    }

private:
    const std::vector<Record> *shared_;
    std::optional<std::vector<Record>> own_;
};

} // namespace tavrin
