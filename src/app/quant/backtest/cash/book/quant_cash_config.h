#pragma once

#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

class QuantSchemaValidator;

// The configuration of a cash book: its check, and the price, fee and
// money rules it fixes. A checked configuration names the model (the
// state's format), the run, the instrument with its grids of prices,
// quantities and money, and the costs: fee rates as fractions of the gross
// amount, a minimum fee and slippage in basis points.
class QuantCashConfig {
public:
    // The checked copy of a configuration, or QuantBookFailure
    // "INVALID_ARGUMENT" ("Cash model config fields", "Positive product
    // steps", "Negative <key>", "Initial cash step or slippage"), or the
    // validator's QuantContractViolation.
    static JsonObject checkedConfig(const JsonValue &config, const QuantSchemaValidator &validator);

    // The rules of a checked configuration.
    explicit QuantCashConfig(const JsonObject &checkedConfig);

    // The state format of the model: "tavrin.quant.cash-market/1" unless
    // the configuration names another with model_version.
    static QString formatOf(const JsonObject &config);

    const QString &format() const noexcept { return format_; }
    bool marketOnly() const noexcept { return !limitOrders_; }
    bool protection() const noexcept { return protection_; }
    const QString &runId() const noexcept { return runId_; }
    const QString &instrumentId() const noexcept { return instrumentId_; }
    const QString &timeframe() const noexcept { return timeframe_; }

    const QuantDecimal &initialCash() const noexcept { return initialCash_; }
    const QuantDecimal &priceStep() const noexcept { return priceStep_; }
    const QuantDecimal &quantityStep() const noexcept { return quantityStep_; }
    const QuantDecimal &moneyStep() const noexcept { return moneyStep_; }
    const QuantDecimal &minimumQuantity() const noexcept { return minimumQuantity_; }
    const QuantDecimal &minimumNotional() const noexcept { return minimumNotional_; }

    // The fee of a gross amount: gross times the side's rate, or the
    // minimum fee when that is not below it, aligned half-up to the money
    // step.
    QuantDecimal fee(const QuantDecimal &gross, bool buy) const;
    // The market price of a reference price: slippage against the trader,
    // aligned to the price step upwards for buys and downwards for sells.
    QuantDecimal price(const QuantDecimal &reference, bool buy) const;
    // The limit price of a reference price: no slippage, aligned upwards
    // for buys and downwards for sells.
    QuantDecimal limitPrice(const QuantDecimal &reference, bool buy) const;
    // What a fill moves in cash: gross plus fee (buy) or gross less fee
    // (sell), aligned half-up to the money step.
    QuantDecimal amount(const QuantDecimal &gross, const QuantDecimal &fee, bool buy) const;

private:
    QString format_;
    bool limitOrders_ = false;
    bool protection_ = false;
    QString runId_;
    QString instrumentId_;
    QString timeframe_;
    QuantDecimal initialCash_;
    QuantDecimal priceStep_;
    QuantDecimal quantityStep_;
    QuantDecimal moneyStep_;
    QuantDecimal minimumQuantity_;
    QuantDecimal minimumNotional_;
    QuantDecimal buyFeeRate_;
    QuantDecimal sellFeeRate_;
    QuantDecimal minimumFee_;
    QuantDecimal buySlippage_;  // 1 + slippage_bps / 10000
    QuantDecimal sellSlippage_; // 1 - slippage_bps / 10000
};

} // namespace tavrin
