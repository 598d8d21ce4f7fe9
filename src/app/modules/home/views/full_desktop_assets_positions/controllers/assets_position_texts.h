#pragma once

#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/modules/home/widgets/dialogs/controllers/asset_position_action.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// The texts of the all-positions workspace: money with two decimals,
// prices at the position's precision, quantities in shortest form, the
// market and side labels. Catalogue texts come back as their source; "—"
// stands for what is missing.
class AssetsPositionTexts {
public:
    static constexpr int columnCount = 11;
    static constexpr int profitColumn = 6;
    static constexpr int takeProfitColumn = 7;
    static constexpr int stopLossColumn = 8;
    static constexpr int actionColumn = 10;

    // The header's source texts and the columns' width weights.
    static const QStringList &headers();
    static const QList<int> &weights();
    static bool rightAligned(int column);
    // The action of an action column, none for the others.
    static std::optional<AssetPositionAction> actionOf(int column);
    // "设置止盈价", "设置止损价", "平仓".
    static QString actionTooltip(AssetPositionAction action);
    // The action's name in view keys: "takeProfit", "stopLoss", "close".
    static QString actionName(AssetPositionAction action);

    static QString money(const std::optional<Decimal> &value);
    // "+" before a value of zero or more.
    static QString signedMoney(const std::optional<Decimal> &value);
    // The precision clamped to 0..12, 2 when absent.
    static int precision(const std::optional<qint64> &pricePrecision);
    static QString price(const std::optional<Price> &value, const std::optional<qint64> &pricePrecision);
    static QString quantity(const std::optional<Quantity> &value);
    // "全部市场" for none, the market's label, else "其他市场".
    static QString marketLabel(const std::optional<qint64> &market);
    static QString side(const OrderItemDTO &position);
    static QString openTime(const OrderItemDTO &position);
    // The cell's text (a source text for the market and the side; the
    // profit given apart, as the workspace holds it).
    static QString cell(const OrderItemDTO &position, int column, const std::optional<Decimal> &profit);
};

} // namespace tavrin
