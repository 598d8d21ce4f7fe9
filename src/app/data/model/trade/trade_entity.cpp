#include "app/data/model/trade/trade_entity.h"

namespace tavrin {

namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QString TradeEntity::toString() const
{
    return QStringLiteral("TradeEntity{isBuy: ") + boolText(isBuy) + QStringLiteral(", takeProfit: ")
        + takeProfit.toString() + QStringLiteral(", stopLose: ") + stopLose.toString()
        + QStringLiteral(", market: ") + tavrin::toString(market) + QStringLiteral(", orderId: ") + orderId.text()
        + QStringLiteral(", orderType: ") + tavrin::toString(orderType) + QStringLiteral(", price: ")
        + price.toString() + QStringLiteral(", limitTime: ") + QString::number(limitTime)
        + QStringLiteral(", quantity: ") + quantity.toString() + QStringLiteral(", ticker: ") + ticker
        + QStringLiteral(", type: ") + tavrin::toString(type) + QStringLiteral(", marginRatio: ")
        + QString::number(marginRatio) + QLatin1Char('}');
}

} // namespace tavrin
