#pragma once

#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/utils/decimal/decimal.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// The colour role of a table text: the text colour, gain or loss.
enum class PositionTone { text, gain, loss };

struct PositionCell {
    QString text;
    PositionTone tone = PositionTone::text;
    // The text flashes when it changes (live price and profit).
    bool animate = false;

    bool operator==(const PositionCell &) const = default;
};

// What one row of the order table is built from.
struct PositionRowInputs {
    OrderItemDTO order;
    bool history = false;  // a fills tab
    std::optional<Money> liveProfit;
    std::optional<Decimal> livePrice;
    bool marginColumn = false;
    bool openOrder = false; // the pending-orders tab
    bool position = false;  // the positions tab
    bool selected = false;
    bool busy = false;
};

// The texts of a row, one per column before the action column: ten on the
// fills tabs, eleven on positions and pending orders.
QList<PositionCell> positionRowCells(const PositionRowInputs &row);

// A decimal's plain text, or "—".
QString positionNumber(const std::optional<Decimal> &value);
template <class V>
    requires requires(const V &v) { v.decimal(); }
QString positionNumber(const std::optional<V> &value)
{
    return positionNumber(untypedOf(value));
}
// An amount's figure, in the same form.
inline QString positionNumber(const std::optional<Money> &value)
{
    return positionNumber(amountOf(value));
}
// Month-day hour:minute in local time, two digits each, or "—".
QString positionTime(const std::optional<qint64> &epochMs);
// "--" without a price, its plain text without a precision, else exactly
// that many decimals.
QString formatPositionPrice(const std::optional<Decimal> &price, const std::optional<qint64> &precision);
template <class V>
    requires requires(const V &v) { v.decimal(); }
QString formatPositionPrice(const std::optional<V> &price, const std::optional<qint64> &precision)
{
    return formatPositionPrice(untypedOf(price), precision);
}
// The tone of a profit: loss below zero, gain from zero up.
PositionTone profitTone(const Money &profit);

} // namespace tavrin
