/*
 * Builds the configuration of a cash backtest from the user's five cash settings and the run's own
 * data. The settings must first have exactly the expected keys; then either the cash book checks
 * the configuration and supplies the result, or the values are checked here one by one.
 */
#include "app/quant/adapters/service/quant_cash_configuration.h"

#include "app/quant/backtest/cash/book/quant_cash_book.h"
#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/utils/errors/exceptions.h"

#include <array>

namespace tavrin {

namespace {

// Also the order in which the settings are appended to the configuration.
constexpr std::array<QStringView, 5> kCashKeys{u"initial_cash", u"buy_fee_rate", u"sell_fee_rate", u"minimum_fee",
                                               u"slippage_bps"};

} // namespace

JsonObject quantCashConfiguration(const JsonObject &settings, const QString &runId, const JsonObject &instrument,
                                  const QString &timeframe, const QuantSchemaValidator &validator,
                                  bool checkMoneyStep)
{
    // Equal size plus the presence of each key rules out both missing and extra settings.
    bool exact = settings.size() == qsizetype(kCashKeys.size());
    for (const QStringView key : kCashKeys)
        exact = exact && settings.contains(key);
    if (!exact)
        throw ArgumentError(QStringLiteral("现金配置必须包含初始资金、双侧费率、最低费用和滑点；使用十进制字符串"));
    JsonObject config{{QStringLiteral("run_id"), runId},
                      {QStringLiteral("instrument"), instrument},
                      {QStringLiteral("timeframe"), timeframe},
                      {QStringLiteral("model_version"), "tavrin.quant.cash-limit/1"}};
    for (const QStringView key : kCashKeys)
        config.append(key.toString(), settings.value(key));
    // The returned object is the one kept in the new book's state, not the local config.
    if (checkMoneyStep)
        return QuantCashBook::create(config, validator).state().value(u"config").toObject();
    for (const QStringView key : kCashKeys) {
        validator.validate(u"NonNegativeDecimal", settings.value(key));
        // The parsed number is dropped; the call matters only for rejecting text that QuantDecimal
        // cannot take.
        QuantDecimal::parse(settings.value(key).asString());
    }
    // 10000 basis points are 100 percent: "9999.5" passes and "10000" is refused. The comparison
    // is numeric, since as text "9999" would sort after "10000".
    if (QuantDecimal::parse(settings.value(u"slippage_bps").asString()) >= QuantDecimal::parse(u"10000"))
        throw ArgumentError(QStringLiteral("滑点须小于10000 bps"));
    return config;
}

} // namespace tavrin
