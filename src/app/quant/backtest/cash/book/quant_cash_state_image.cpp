#include "app/quant/backtest/cash/book/quant_cash_state_image.h"

namespace tavrin {

QuantCashStateImage::QuantCashStateImage(JsonObject layout, QuantCashStateHead &&head)
    : layout_(std::move(layout)), head_(std::move(head))
{
}

QuantCashStateImage::QuantCashStateImage(const JsonObject &state) : QuantCashStateImage(state, QuantCashStateHead(state))
{
}

QuantCashStateImage::QuantCashStateImage(const JsonObject &state, const QuantCashStateHead &head) : head_(head)
{
    std::call_once(written_, [&] { json_ = state; });
}

const JsonObject &QuantCashStateImage::json() const
{
    std::call_once(written_, [this] { json_ = head_.writtenInto(layout_); });
    return json_;
}

} // namespace tavrin
