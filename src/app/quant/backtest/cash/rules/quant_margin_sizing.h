#pragma once

#include "app/quant/backtest/quant_decimal.h"

#include <QString>

#include <optional>

namespace tavrin {

// The leverage and the share of equity that one entry of a backtest may
// commit, with the budget and maximum notional that follow. Construction
// validates and throws FormatException with the Chinese text to show.
class QuantMarginSizing {
public:
    // leverage: an integer text 1 to 1000 written canonically ("杠杆倍数请
    // 输入 1–1000 的整数"); entryPercent: a decimal above 0 and at most 100
    // ("单次资金比例须大于 0 且不超过 100%"; text that is no decimal fails
    // with QuantDecimal's own message).
    QuantMarginSizing(const QString &leverage, const QString &entryPercent);

    // Nothing, or the text to show for the trimmed inputs.
    static std::optional<QString> error(const QString &leverage, const QString &entryPercent);

    const QString &leverage() const noexcept { return leverage_; }
    const QString &entryPercent() const noexcept { return entryPercentText_; }

    // What one entry may commit: equity (negative counted as 0) times the
    // entry percent, divided by 100.
    QuantDecimal budget(const QString &equity) const;
    // The budget times the leverage.
    QuantDecimal maximumNotional(const QString &equity) const;

private:
    QString leverage_;
    QString entryPercentText_;
    QuantDecimal entryPercent_;
};

} // namespace tavrin
