#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace tavrin {

// A value that a draft reads from the book it stages and copies only when
// an operation first changes it: most bars change none of the book's
// lists, records or texts, and then none is copied or freed.
template <typename Value>
class QuantCashShared {
public:
    // shared outlives this one (the state or history of the book being
    // staged).
    explicit QuantCashShared(const Value &shared) : shared_(&shared) {}

    const Value &get() const noexcept { return own_ ? *own_ : *shared_; }
    // The value to change, copied from the shared one the first time.
    Value &change()
    {
        if (!own_)
            own_ = *shared_;
        return *own_;
    }
    // Replaces the value (nothing is copied).
    void set(Value value) { own_ = std::move(value); }
    // The value, moved out when it is this one's own (which it leaves
    // moved from), else copied.
    Value take() { return own_ ? std::move(*own_) : *shared_; }
    // Whether the value is still the shared one.
    bool isShared() const noexcept { return !own_; }

private:
    const Value *shared_;
    std::optional<Value> own_;
};

// Typed records read from the book's history, copied on the first change.
template <typename Record>
using QuantCashSharedRecords = QuantCashShared<std::vector<Record>>;

} // namespace tavrin
