#include "app/modules/market/list/detail/desktop/detail_position_cells.h"

#include "app/modules/market/list/detail/desktop/detail_value_texts.h"
#include "app/utils/format/amount_format.h"

namespace tavrin {

DetailPositionCells DetailPositionCells::of(const HoldingItemWithFrame &row, const Decimal &nowPrice)
{
    const HoldingItemResponse &item = row.item;
    const std::optional<int> precision =
        item.pricePrecision ? std::optional<int>(int(*item.pricePrecision)) : std::nullopt;
    DetailPositionCells cells;
    cells.isBuy = item.isBuy;
    cells.ticker = item.ticker;
    cells.side = (item.isBuy ? QStringLiteral("Buy") : QStringLiteral("Sell")) + QStringLiteral(" · ") +
                 QString::number(item.marginRatio) + QStringLiteral("x");
    cells.size = item.quantity.toString();
    cells.entryPrice = formatPositionPrice(item.price.decimal(), precision);
    cells.markPrice = formatPositionPrice(row.livePrice.value_or(nowPrice), precision);
    cells.margin = formatAmount(item.margin.amount());
    const Decimal pnl = row.floatingProfit.value_or(item.profit.amount());
    cells.pnl = formatAmount(pnl);
    cells.pnlAtLeastZero = pnl.sign() >= 0;
    cells.takeProfit = formatPositionPrice(item.takeProfit.decimal(), precision);
    cells.stopLoss = formatPositionPrice(item.stopLoss.decimal(), precision);
    return cells;
}

QList<HoldingItemWithFrame> detailPositionRows(const HoldingOrderMap &orders, const QString &pageTicker)
{
    const QString wanted = normalizedDesktopTicker(pageTicker);
    QList<HoldingItemWithFrame> rows;
    for (const HoldingItemWithFrame &row : orders) {
        if (normalizedDesktopTicker(row.item.ticker) == wanted)
            rows.append(row);
    }
    return rows;
}

} // namespace tavrin
