#include "app/quant/backtest/cash/protection/quant_cash_protection_group.h"

#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_order_record.h"

namespace tavrin {

using K = QuantCashKeys;
using W = QuantCashWords;
using J = QuantCashJson;

QuantCashProtectionGroup QuantCashProtectionGroup::read(qsizetype index, const JsonObject &record)
{
    QuantCashProtectionGroup group;
    group.index = index;
    group.groupId = J::text(record, K::groupId);
    group.active = J::text(record, K::status) == W::active;
    group.activeFromBar = J::integer(record, K::activeFromBar);
    group.stopOrderId = J::text(record, K::stopOrderId);
    group.stopOrderIndex = QuantCashOrderRecord::indexOf(group.stopOrderId);
    group.quantity_ = QuantCashRecordDecimal(record, K::quantity);
    group.stopPrice_ = QuantCashRecordDecimal(record, K::stopPrice);
    group.takePrice_ = QuantCashRecordDecimal(record, K::takePrice);
    group.record = record;
    return group;
}

} // namespace tavrin
