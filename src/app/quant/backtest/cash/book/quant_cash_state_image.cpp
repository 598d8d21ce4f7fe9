/*
 * Pairs a state's members with a JSON map that is either given at construction or written at the
 * first json() call, from a layout taken over from the preceding image.
 */
#include "app/quant/backtest/cash/book/quant_cash_state_image.h"

namespace tavrin {

QuantCashStateImage::QuantCashStateImage(const QuantCashStateImage &last, QuantCashStateHead &&head)
    : head_(std::move(head))
{
    if (last.isWritten_.load(std::memory_order_acquire)) {
        layout_ = last.json_;
        layoutHoldsHead_ = true;
    } else {
        // The head notes its changes since last's head, not since this older layout, so
        // layoutHoldsHead_ stays false and the first read writes every member.
        layout_ = last.layout_;
    }
}

QuantCashStateImage::QuantCashStateImage(const JsonObject &state) : QuantCashStateImage(state, QuantCashStateHead(state))
{
}

QuantCashStateImage::QuantCashStateImage(const JsonObject &state, const QuantCashStateHead &head) : head_(head)
{
    head_.forgetChanges();
    std::call_once(written_, [&] { json_ = state; });
    isWritten_.store(true, std::memory_order_release);
}

const JsonObject &QuantCashStateImage::json() const
{
    // Once written, every later read (most of them) is one load.
    if (isWritten_.load(std::memory_order_acquire))
        return json_;
    std::call_once(written_, [this] {
        json_ = layoutHoldsHead_ ? head_.changesWrittenInto(layout_) : head_.writtenInto(layout_);
        isWritten_.store(true, std::memory_order_release);
    });
    return json_;
}

} // namespace tavrin
