#pragma once

#include "app/dataSdk/enums/market_type.h"
#include "app/dataSdk/enums/trade_order_type.h"
#include "app/dataSdk/enums/trade_type.h"
#include "app/utils/decimal/decimal.h"

#include <QString>

namespace tavrin {

// The order that the market detail page's ticket prepares. The quantity is
// an exact decimal, so that an order of a fraction of a unit keeps its size.
struct TradeEntity {
    bool isBuy = false;
    bool isUsd = false; // the selected account currency is USD
    Decimal takeProfit{}; // 0 unless stop levels are set
    Decimal stopLose{};   // 0 unless stop levels are set
    MarketType market = MarketType::forex;
    QString orderId{}; // "" for a new order
    TradeOrderType orderType = TradeOrderType::marketPrice;
    Decimal price{};
    qint64 limitTime = 0;
    Decimal quantity{};
    QString ticker{}; // the ticker's symbol
    TradeType type = TradeType::create;
    qint64 marginRatio = 0; // the selected leverage

    // "TradeEntity{isBuy: true, takeProfit: 0, ..., marginRatio: 10}": every
    // field but the currency flag.
    QString toString() const;
};

} // namespace tavrin
