/*
 * Builds the small view of an order that a bar visits, copying the compared flags out of the
 * shared record.
 */
#include "app/quant/backtest/cash/book/quant_cash_order.h"

#include <memory>

namespace tavrin {

QuantCashOrder QuantCashOrder::of(qsizetype index, QuantCashOrderHandle record)
{
    using Values = QuantCashOrderValues;
    const Values &values = record->values();
    QuantCashOrder order;
    order.index = index;
    order.accepted = values.status == Values::Status::accepted;
    order.buy = values.side == Values::Side::buy;
    order.kind = values.kind;
    order.leg = values.leg;
    order.groupId = QuantCashOrderValues::text(values.groupId);
    // Moving the handle leaves the record where it is, so values stays valid and no reference
    // count changes.
    order.record = std::move(record);
    return order;
}

QuantCashOrder QuantCashOrder::read(qsizetype index, const JsonObject &map)
{
    return of(index, std::make_shared<const QuantCashOrderRecord>(JsonValue(map)));
}

} // namespace tavrin
