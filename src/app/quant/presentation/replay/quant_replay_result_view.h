#pragma once

#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The read-only view of one result record, a finished result or one bar's
// figures: {"performance": metrics, "state": {"config": {"instrument":
// {"quote_currency"}}}}, and the figure texts the screens show.
class QuantReplayResultView {
public:
    explicit QuantReplayResultView(JsonObject data) : data_(std::move(data)) {}

    const JsonObject &data() const noexcept { return data_; }
    JsonObject performance() const { return data_.value(u"performance").toObject(); }
    // The quote currency of the run's instrument; StateError when the
    // record has no text there.
    QString currency() const;
    // The same, or nothing when the record names none.
    std::optional<QString> quoteCurrency() const;
    // "total_pnl"; nothing when missing or null, FormatException when no
    // decimal.
    std::optional<QuantDecimal> pnl() const;
    // The performance's "closed_pnl" text, else the closed profit over the
    // state's fills (each a map), else nothing. Worked out once.
    std::optional<QuantDecimal> closedPnl() const;
    QString closedAmount() const;
    // The metric under key as money in the currency, or as a percentage.
    QString amount(QStringView key, bool isSigned = false) const;
    QString percent(QStringView key, bool isSigned = false) const;

    // At least 2 decimals, more (up to 8) only for small values; no
    // thousands separators; "<0.00000001" for a non-zero value too small.
    static QString decimal(const QString &text, bool isSigned = false);
    // "--" for nothing, else the decimal form, a blank and the currency.
    static QString money(const std::optional<QString> &text, const QString &currency, bool isSigned = false);
    // "--" for nothing, else the decimal form of 100 times the value and "%".
    static QString ratio(const std::optional<QString> &text, bool isSigned = false);

private:
    std::optional<QString> metricText(QStringView key) const;

    JsonObject data_;
    mutable std::optional<std::optional<QuantDecimal>> closedPnl_;
};

} // namespace tavrin
