#pragma once

#include "app/quant/backtest/quant_decimal.h"

#include <QString>

#include <optional>

namespace tavrin {

// The leverage and the share of equity that one entry may commit under
// linear margin. Immutable; construction validates.
class QuantMarginSizing {
public:
    // FormatException "杠杆倍数请输入 1–1000 的整数" unless leverage is an
    // integer from 1 to 1000 written canonically; then the entry percent is
    // read with QuantDecimal::parse (its failures propagate) and must be
    // above 0 and at most 100, else "单次资金比例须大于 0 且不超过 100%".
    QuantMarginSizing(const QString &leverage, const QString &entryPercent);

    const QString &leverage() const noexcept { return leverage_; }
    const QuantDecimal &entryPercent() const noexcept { return entryPercent_; }

    // Trims both texts and constructs: nothing on success, else the text to
    // show (a FormatException's message, or "请输入有效杠杆和资金比例").
    static std::optional<QString> error(const QString &leverage, const QString &entryPercent);

private:
    QString leverage_;
    QuantDecimal entryPercent_;
};

} // namespace tavrin
