#pragma once

#include "app/utils/json/json_value.h"

#include <QtGlobal>

#include <atomic>
#include <cstdint>

namespace tavrin {

// An integer member of a cash book's state (its revision, its bar index)
// held as a number: a stage sets it and the next stage and the audit read
// it as one. Its JSON value is written only when a writer of the stored
// form asks for it, once, also when heads are read across threads (the
// first reader writes it; one that comes meanwhile waits for that).
// A copy holds the number alone: its value is cheap to write again.
class QuantCashHeldCount {
public:
    QuantCashHeldCount() noexcept = default;
    explicit QuantCashHeldCount(qint64 count) noexcept : count_(count) {}
    QuantCashHeldCount(const QuantCashHeldCount &other) noexcept : count_(other.count_) {}
    QuantCashHeldCount &operator=(const QuantCashHeldCount &other) noexcept;

    qint64 count() const noexcept { return count_; }
    // The JSON number of count().
    const JsonValue &json() const;

private:
    enum State : std::uint8_t { unwritten, writing, written };
    qint64 count_ = 0;
    mutable std::atomic<std::uint8_t> state_{unwritten};
    mutable JsonValue json_;
};

} // namespace tavrin
