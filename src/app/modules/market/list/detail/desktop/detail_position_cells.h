#pragma once

#include "app/modules/market/list/detail/controllers/holding_positions_feed.h"

#include <QList>
#include <QString>

namespace tavrin {

// The texts of one row of the detail page's positions table.
struct DetailPositionCells {
    bool isBuy = false;
    QString ticker;
    QString side;        // "Buy · 10x"
    QString size;
    QString entryPrice;
    QString markPrice;   // the live price, else the page's current price
    QString margin;
    QString pnl;         // the floating result, else the order's profit
    bool pnlAtLeastZero = true;
    QString takeProfit;  // the number alone, "--" for none
    QString stopLoss;

    static DetailPositionCells of(const HoldingItemWithFrame &row, const Decimal &nowPrice);
};

// The rows of the page's instrument among a tab's orders, in the map's
// order: tickers compare with their separators and letter case removed.
QList<HoldingItemWithFrame> detailPositionRows(const HoldingOrderMap &orders, const QString &pageTicker);

} // namespace tavrin
