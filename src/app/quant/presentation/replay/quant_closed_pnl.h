#pragma once

#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// The average-cost closed profit of long trades, fill by fill, fees left
// out. A fill it cannot read, a sell of more than is held or another side
// makes it invalid for good; it never throws.
class QuantClosedPnl {
public:
    void record(const JsonObject &fill);

    const QuantDecimal &heldQuantity() const noexcept { return heldQuantity_; }
    const QuantDecimal &heldCost() const noexcept { return heldCost_; }
    bool valid() const noexcept { return valid_; }
    // The closed profit while valid.
    std::optional<QuantDecimal> value() const
    {
        return valid_ ? std::optional<QuantDecimal>(closed_) : std::nullopt;
    }

private:
    QuantDecimal heldQuantity_;
    QuantDecimal heldCost_;
    QuantDecimal closed_;
    bool valid_ = true;
};

} // namespace tavrin
