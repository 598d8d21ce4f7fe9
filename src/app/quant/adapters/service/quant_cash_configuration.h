#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

class QuantSchemaValidator;

// The cash configuration of a backtest ("tavrin.quant.cash-limit/1"):
// the run id, instrument and timeframe with the five cash settings
// "initial_cash", "buy_fee_rate", "sell_fee_rate", "minimum_fee" and
// "slippage_bps" (decimal texts, no defaults, no other key: ArgumentError
// "现金配置必须包含初始资金、双侧费率、最低费用和滑点；使用十进制字符串").
//
// With checkMoneyStep the configuration is the one a new cash book returns
// (every check of the book, its QuantBookFailure). Without (before the real
// instrument is known), each setting is checked as "NonNegativeDecimal" in
// key order and the slippage must stay below 10000 (ArgumentError
// "滑点须小于10000 bps").
JsonObject quantCashConfiguration(const JsonObject &settings, const QString &runId, const JsonObject &instrument,
                                  const QString &timeframe, const QuantSchemaValidator &validator,
                                  bool checkMoneyStep = true);

} // namespace tavrin
