#pragma once

#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <cstdint>

namespace tavrin {

class QuantSchemaValidator;

// The configuration of a cash book as typed values: its check, and the
// price, fee and money rules it fixes. A checked configuration names the
// model (the state's format), the run, the instrument with its grids of
// prices, quantities and money, and the costs: fee rates as fractions of
// the gross amount, a minimum fee and slippage in basis points. It is read
// from its map once, at the edge; the book's steps read these values.
struct QuantCashConfig {
    // The model a format names.
    enum class Model : std::uint8_t { market, limit, protection };

    // The checked copy of a configuration, or QuantBookFailure
    // "INVALID_ARGUMENT" ("Cash model config fields", "Positive product
    // steps", "Negative <key>", "Initial cash step or slippage"), or the
    // validator's QuantContractViolation.
    static JsonObject checkedConfig(const JsonValue &config, const QuantSchemaValidator &validator);

    QuantCashConfig() = default;
    // The values of a checked configuration: names(config) with its
    // amounts read (FormatException "Finite decimal required" when one is
    // no decimal text).
    explicit QuantCashConfig(const JsonObject &checkedConfig);
    // The format, the model and the ids of a configuration map (a member
    // that is no text reads as the empty text); no amount is read.
    static QuantCashConfig names(const JsonObject &config);
    // Reads the amounts of config (the map names() read) into this one, as
    // the constructor does.
    void readAmounts(const JsonObject &config);

    // The state format of the model: "tavrin.quant.cash-market/1" unless
    // the configuration names another with model_version.
    static QString formatOf(const JsonObject &config);

    bool marketOnly() const noexcept { return model == Model::market; }
    bool protection() const noexcept { return model == Model::protection; }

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

    QString format; // the state's format (formatOf)
    Model model = Model::market;
    QString runId;
    QString instrumentId; // the instrument's "instrument_id"
    QString timeframe;
    QuantDecimal initialCash;
    QuantDecimal priceStep;
    QuantDecimal quantityStep;
    QuantDecimal moneyStep;
    QuantDecimal minimumQuantity;
    QuantDecimal minimumNotional;
    QuantDecimal buyFeeRate;
    QuantDecimal sellFeeRate;
    QuantDecimal minimumFee;
    QuantDecimal buySlippage;  // 1 + slippage_bps / 10000
    QuantDecimal sellSlippage; // 1 - slippage_bps / 10000
};

} // namespace tavrin
