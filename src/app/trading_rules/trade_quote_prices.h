#pragma once

#include "app/utils/decimal/decimal.h"

#include <QString>

#include <optional>

namespace tavrin {

// The latest ask and bid of the instrument an order ticket shows. A ticket
// makes a new instance when it opens and when its instrument changes, so a
// quote never survives a switch. Buys are priced from `ask`, sells from
// `bid`.
class TradeQuotePrices {
public:
    const std::optional<Decimal> &ask() const noexcept { return ask_; }
    const std::optional<Decimal> &bid() const noexcept { return bid_; }

    // Replaces both prices (either may be absent).
    void updateQuote(std::optional<Decimal> ask, std::optional<Decimal> bid);

    // "—" for an absent price or one of 0 or below; else the plain text, or
    // the fixed text with `decimals` places rounded half away from zero.
    static QString format(const std::optional<Decimal> &price, std::optional<int> decimals = std::nullopt);

private:
    std::optional<Decimal> ask_;
    std::optional<Decimal> bid_;
};

} // namespace tavrin
