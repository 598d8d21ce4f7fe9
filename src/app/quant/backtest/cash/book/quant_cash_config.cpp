/*
 * Checks a configuration map and turns it into the typed values and rounding rules that price,
 * charge and settle a fill. The check returns the same map it was given, so reading it into values
 * is a separate step: names first, then amounts. The reading steps repeat none of the range
 * checks, so they count on a map that has passed. The pricing methods use only the values read and
 * change nothing.
 */
#include "app/quant/backtest/cash/book/quant_cash_config.h"

#include "app/quant/backtest/cash/book/quant_book_failure.h"
#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/contracts/schema_validator.h"

namespace tavrin {

namespace {

using K = QuantCashKeys;
using W = QuantCashWords;

const QuantDecimal kBasisPoints = QuantDecimal::parse(u"10000");

// Never returns, so the checks below can go on to use what they have just tested without an else
// branch.
[[noreturn]] void invalid(const char *message)
{
    QuantBookFailure::raise("INVALID_ARGUMENT", message);
}

bool allowedKey(const QString &key)
{
    // Must hold each key required below plus the optional model; a key missing here is refused
    // even when it is required.
    for (const QString *known : {&K::runId, &K::instrument, &K::timeframe, &K::initialCash, &K::buyFeeRate,
                                 &K::sellFeeRate, &K::minimumFee, &K::slippageBps, &K::modelVersion}) {
        if (key == *known)
            return true;
    }
    return false;
}

} // namespace

JsonObject QuantCashConfig::checkedConfig(const JsonValue &value, const QuantSchemaValidator &validator)
{
    if (!value.isObject())
        invalid("Cash model config fields");
    // Values are immutable once shared: this handle is the checked copy.
    const JsonObject config = value.asObject();
    for (const JsonMember &member : config) {
        if (!allowedKey(member.key))
            invalid("Cash model config fields");
    }
    if (const JsonValue *model = config.find(K::modelVersion)) {
        // The market format is refused as an explicit value: that model is chosen only by leaving
        // the key out.
        if (!model->isString() || (model->asString() != W::limitFormat && model->asString() != W::protectionFormat))
            invalid("Cash model config fields");
    }
    // Runs before the lookups below, which dereference the result of find without a test.
    for (const QString *required : {&K::runId, &K::instrument, &K::timeframe, &K::initialCash, &K::buyFeeRate,
                                    &K::sellFeeRate, &K::minimumFee, &K::slippageBps}) {
        if (!config.contains(*required))
            invalid("Cash model config fields");
    }

    validator.validate(u"Instrument", *config.find(K::instrument));
    validator.validate(u"Id", *config.find(K::runId));
    validator.validate(u"Id", *config.find(K::timeframe));

    const JsonObject instrument = config.find(K::instrument)->asObject();
    // Zero is refused as well as negative, since prices and money are later aligned to these
    // steps.
    for (const QString *step : {&K::priceStep, &K::quantityStep, &K::moneyStep}) {
        if (QuantCashJson::d(instrument, *step) <= QuantDecimal::zero)
            invalid("Positive product steps");
    }
    for (const QString *key : {&K::initialCash, &K::buyFeeRate, &K::sellFeeRate, &K::minimumFee, &K::slippageBps}) {
        const JsonValue &amount = *config.find(*key);
        validator.validate(u"NonNegativeDecimal", amount);
        if (QuantCashJson::d(amount) < QuantDecimal::zero)
            throw QuantBookFailure(QStringLiteral("INVALID_ARGUMENT"), QStringLiteral("Negative ") + *key);
    }
    const QuantDecimal moneyStep = QuantCashJson::d(instrument, K::moneyStep);
    // With a money step of 0.01, initial cash of 100.005 is refused. Slippage must stay below
    // 10000, where the sell factor would reach zero.
    if (!QuantCashJson::d(config, K::initialCash).multipleOf(moneyStep)
        || QuantCashJson::d(config, K::slippageBps) >= kBasisPoints)
        invalid("Initial cash step or slippage");
    return config;
}

QString QuantCashConfig::formatOf(const JsonObject &config)
{
    const JsonValue *model = config.find(K::modelVersion);
    return model && model->isString() ? model->asString() : W::marketFormat;
}

QuantCashConfig::QuantCashConfig(const JsonObject &config) : QuantCashConfig(names(config))
{
    readAmounts(config);
}

QuantCashConfig QuantCashConfig::names(const JsonObject &config)
{
    QuantCashConfig names;
    names.format = formatOf(config);
    // Any format other than the first two reads as limit, so only a checked configuration makes
    // this choice reliable.
    names.model = names.format == W::marketFormat       ? Model::market
                  : names.format == W::protectionFormat ? Model::protection
                                                        : Model::limit;
    names.runId = QuantCashJson::text(config, K::runId);
    names.instrumentId = QuantCashJson::text(QuantCashJson::object(config, K::instrument), K::instrumentId);
    names.timeframe = QuantCashJson::text(config, K::timeframe);
    return names;
}

void QuantCashConfig::readAmounts(const JsonObject &config)
{
    const JsonObject instrument = QuantCashJson::object(config, K::instrument);
    initialCash = QuantCashJson::d(config, K::initialCash);
    priceStep = QuantCashJson::d(instrument, K::priceStep);
    quantityStep = QuantCashJson::d(instrument, K::quantityStep);
    moneyStep = QuantCashJson::d(instrument, K::moneyStep);
    minimumQuantity = QuantCashJson::d(instrument, K::minimumQuantity);
    minimumNotional = QuantCashJson::d(instrument, K::minimumNotional);
    buyFeeRate = QuantCashJson::d(config, K::buyFeeRate);
    sellFeeRate = QuantCashJson::d(config, K::sellFeeRate);
    minimumFee = QuantCashJson::d(config, K::minimumFee);
    // A slippage_bps of 25 gives 0.0025, so buys use 1.0025 and sells 0.9975.
    const QuantDecimal slippage = QuantCashJson::d(config, K::slippageBps) / kBasisPoints;
    buySlippage = QuantDecimal::one + slippage;
    sellSlippage = QuantDecimal::one - slippage;
}

QuantDecimal QuantCashConfig::fee(const QuantDecimal &gross, bool buy) const
{
    const QuantDecimal proportional = gross * (buy ? buyFeeRate : sellFeeRate);
    // The minimum applies before rounding: gross 1000 at rate 0.001 is 1, which a minimum of 5
    // raises to 5.
    const QuantDecimal &fee = proportional > minimumFee ? proportional : minimumFee;
    return fee.align(moneyStep, QuantRounding::halfUp);
}

QuantDecimal QuantCashConfig::price(const QuantDecimal &reference, bool buy) const
{
    // Reference 100 at 25 basis points with step 0.1: a buy goes from 100.25 to 100.3, a sell from
    // 99.75 to 99.7.
    return buy ? (reference * buySlippage).align(priceStep, QuantRounding::ceiling)
               : (reference * sellSlippage).align(priceStep, QuantRounding::floor);
}

QuantDecimal QuantCashConfig::limitPrice(const QuantDecimal &reference, bool buy) const
{
    return reference.align(priceStep, buy ? QuantRounding::ceiling : QuantRounding::floor);
}

QuantDecimal QuantCashConfig::amount(const QuantDecimal &gross, const QuantDecimal &fee, bool buy) const
{
    // The sum is rounded once, as a whole. A sell whose fee exceeds its gross gives a negative
    // amount: 3 less 5 is -2.
    return (buy ? gross + fee : gross - fee).align(moneyStep, QuantRounding::halfUp);
}

} // namespace tavrin
