#pragma once

#include "app/quant/backtest/cash/book/quant_cash_state_head.h"
#include "app/utils/json/json_value.h"

#include <atomic>
#include <mutex>

namespace tavrin {

// A cash book's state: its members as values, and the JSON map of them,
// written at the first read and kept. Most staged states are never read as
// a map (a backtest reads its last book's), so a stage only moves members.
// An image never changes once made; books and the records of their stages
// share it, also across threads (the map is written once, under a once
// flag).
class QuantCashStateImage {
public:
    // The image of head staged from last: its map is last's with the
    // members head changed written in when last's map is written (as a
    // run that journals every state reads them), else it is written from
    // all of head's members in the order of last's keys.
    QuantCashStateImage(const QuantCashStateImage &last, QuantCashStateHead &&head);
    // An image of a state as it is.
    explicit QuantCashStateImage(const JsonObject &state);
    // The same with the state's head, read before.
    QuantCashStateImage(const JsonObject &state, const QuantCashStateHead &head);

    QuantCashStateImage(const QuantCashStateImage &) = delete;
    QuantCashStateImage &operator=(const QuantCashStateImage &) = delete;

    const QuantCashStateHead &head() const noexcept { return head_; }
    // The head, for the only holder of an image whose map nobody has read
    // to move it in place (a decoder of one state after another, whose
    // caller let go of the state before); nullptr once the map is written.
    // Its changes then add up to those since the layout's state.
    QuantCashStateHead *headBeforeWriting() noexcept
    {
        return isWritten_.load(std::memory_order_acquire) ? nullptr : &head_;
    }
    // The state's JSON map.
    const JsonObject &json() const;

private:
    // A state with the same keys in the order the map is to hold them.
    JsonObject layout_;
    // Whether layout_ holds every member of head_ but the changed ones.
    bool layoutHoldsHead_ = false;
    QuantCashStateHead head_;
    mutable std::once_flag written_;
    mutable std::atomic<bool> isWritten_ = false;
    mutable JsonObject json_;
};

} // namespace tavrin
