/*
 * Turns position values into the strings and column rules of an eleven-column table. cell() is the
 * dispatcher: it takes a position and a column index and hands the matching field to its
 * formatter, while the profit comes in as an argument. Column numbers tie headers(), weights(),
 * rightAligned(), actionOf() and cell() together, so moving a column means changing all of them
 * along with the header's constants.
 */
#include "app/modules/home/views/full_desktop_assets_positions/controllers/assets_position_texts.h"

#include "app/dataSdk/enums/market_type_enum.h"
#include "app/utils/format/decimal_text.h"
#include "app/utils/format/financial_money.h"

#include <QDateTime>

#include <algorithm>

namespace tavrin {

namespace {

const QString dash = QStringLiteral("\u2014");

} // namespace

const QStringList &AssetsPositionTexts::headers()
{
    static const QStringList texts{QStringLiteral("代码 / 名称"), QStringLiteral("市场"),   QStringLiteral("方向"),
                                   QStringLiteral("持仓数量"),    QStringLiteral("持仓均价"), QStringLiteral("保证金"),
                                   QStringLiteral("浮动盈亏"),    QStringLiteral("止盈价"), QStringLiteral("止损价"),
                                   QStringLiteral("开仓时间"),    QStringLiteral("操作")};
    return texts;
}

const QList<int> &AssetsPositionTexts::weights()
{
    // One weight per header text, in the same order. They add up to 23, so the first column has 4
    // parts of 23.
    static const QList<int> values{4, 2, 1, 2, 2, 2, 2, 2, 2, 3, 1};
    return values;
}

// Columns 3 to 8 hold the quantity, the prices, the margin and the profit.
bool AssetsPositionTexts::rightAligned(int column) { return column >= 3 && column <= 8; }

std::optional<AssetPositionAction> AssetsPositionTexts::actionOf(int column)
{
    switch (column) {
    case takeProfitColumn:
        return AssetPositionAction::takeProfit;
    case stopLossColumn:
        return AssetPositionAction::stopLoss;
    case actionColumn:
        return AssetPositionAction::close;
    default:
        return std::nullopt;
    }
}

QString AssetsPositionTexts::actionTooltip(AssetPositionAction action)
{
    switch (action) {
    case AssetPositionAction::takeProfit:
        return QStringLiteral("设置止盈价");
    case AssetPositionAction::stopLoss:
        return QStringLiteral("设置止损价");
    case AssetPositionAction::close:
        // Close leaves the switch and takes the return below, as would a value outside the enum.
        break;
    }
    return QStringLiteral("平仓");
}

QString AssetsPositionTexts::actionName(AssetPositionAction action)
{
    switch (action) {
    case AssetPositionAction::takeProfit:
        return QStringLiteral("takeProfit");
    case AssetPositionAction::stopLoss:
        return QStringLiteral("stopLoss");
    case AssetPositionAction::close:
        break;
    }
    return QStringLiteral("close");
}

QString AssetsPositionTexts::money(const std::optional<Decimal> &value) { return formatFinancialMoney(value); }

QString AssetsPositionTexts::signedMoney(const std::optional<Decimal> &value)
{
    if (!value)
        return dash;
    return (value->sign() >= 0 ? QStringLiteral("+") : QString()) + formatFinancialMoney(value);
}

int AssetsPositionTexts::precision(const std::optional<qint64> &pricePrecision)
{
    // The clamp works on 64 bits before the cast, so a huge value cannot wrap in int: 15 gives 12
    // and -3 gives 0.
    return int(std::clamp<qint64>(pricePrecision.value_or(2), 0, 12));
}

QString AssetsPositionTexts::price(const std::optional<Price> &value, const std::optional<qint64> &pricePrecision)
{
    return value ? decimalFixedText(value->decimal(), precision(pricePrecision)) : dash;
}

QString AssetsPositionTexts::quantity(const std::optional<Quantity> &value)
{
    return value ? value->decimal().toString() : dash;
}

QString AssetsPositionTexts::marketLabel(const std::optional<qint64> &market)
{
    if (!market)
        return QStringLiteral("全部市场");
    // A wire value without an enum member is no error; it falls through to the label for other
    // markets.
    if (const std::optional<MarketTypeEnum> known = WireEnum<MarketTypeEnum>(*market).member())
        return label(*known).toString();
    return QStringLiteral("其他市场");
}

QString AssetsPositionTexts::side(const OrderItemDTO &position)
{
    if (!position.orderSide)
        return dash;
    // Wire value 0 is a real side, so absence is tested apart above. An unknown value reads the
    // same as a missing one.
    switch (position.orderSide->wire()) {
    case 1:
        return QStringLiteral("买入");
    case 0:
        return QStringLiteral("卖出");
    default:
        return dash;
    }
}

QString AssetsPositionTexts::openTime(const OrderItemDTO &position)
{
    if (!position.gmtOpen)
        return dash;
    // The stored milliseconds count from the UTC epoch, and the text shows them in the machine's
    // local time zone.
    return QDateTime::fromMSecsSinceEpoch(*position.gmtOpen).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString AssetsPositionTexts::cell(const OrderItemDTO &position, int column, const std::optional<Decimal> &profit)
{
    switch (column) {
    case 0: {
        QString text = position.ticker.value_or(dash);
        // The name goes on a second line under the ticker; without a name the cell has one line.
        if (position.tickerName)
            text += QLatin1Char('\n') + *position.tickerName;
        return text;
    }
    case 1:
        // A missing market is passed as -1 and not as an empty optional, which marketLabel() would
        // read as all markets.
        return marketLabel(position.marketType ? position.marketType->wire() : -1);
    case 2:
        return side(position);
    case 3:
        return quantity(position.qty);
    case 4:
        return price(position.price, position.pricePrecision);
    case 5:
        return money(amountOf(position.marginAmount));
    case profitColumn:
        return signedMoney(profit);
    case takeProfitColumn:
        return price(position.stopProfit, position.pricePrecision);
    case stopLossColumn:
        return price(position.stopLose, position.pricePrecision);
    case 9:
        return openTime(position);
    case actionColumn:
        return QStringLiteral("平仓");
    default:
        return QString();
    }
}

} // namespace tavrin
