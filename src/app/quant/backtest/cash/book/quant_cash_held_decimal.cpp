#include "app/quant/backtest/cash/book/quant_cash_held_decimal.h"

namespace tavrin {

const JsonValue &QuantCashHeldDecimal::json() const
{
    std::call_once(written_, [this] { json_ = value_.toString(); });
    return json_;
}

} // namespace tavrin
