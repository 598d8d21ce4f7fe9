#pragma once

#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/enums/market_type.h"
#include "app/dataSdk/enums/trade_order_type.h"
#include "app/dataSdk/enums/trade_type.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/money/order_id.h"
#include "app/utils/money/price.h"

#include <QString>

namespace tavrin {

// The order that the market detail page's ticket prepares, its prices and
// size exact, so that an order of a fraction of a unit keeps its size and
// a price is the one the user saw.
struct TradeEntity {
    bool isBuy = false;
    CoinType coin = CoinType::usdt; // the selected account's currency
    Price takeProfit{}; // 0 unless stop levels are set
    Price stopLose{};   // 0 unless stop levels are set
    MarketType market = MarketType::forex;
    OrderId orderId{}; // empty for a new order
    TradeOrderType orderType = TradeOrderType::marketPrice;
    Price price{};
    qint64 limitTime = 0;
    Quantity quantity{};
    QString ticker{}; // the ticker's symbol
    TradeType type = TradeType::create;
    qint64 marginRatio = 0; // the selected leverage

    // "TradeEntity{isBuy: true, takeProfit: 0, ..., marginRatio: 10}": every
    // field but the currency.
    QString toString() const;
};

} // namespace tavrin
