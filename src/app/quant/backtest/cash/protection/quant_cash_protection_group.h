#pragma once

#include "app/quant/backtest/cash/book/quant_cash_order.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// A protection group as the bar step reads it: typed values read once from
// its stored record (kept beside them), which is read again only when an
// operation changes it.
struct QuantCashProtectionGroup {
    // The record's index in the book's group list.
    qsizetype index = -1;
    QString groupId;     // "group_id", or empty
    bool active = false; // "status" is "active"
    std::optional<qint64> activeFromBar;
    QString stopOrderId; // "stop_order_id", or empty
    // The index of the order stopOrderId names (an order's id is its
    // position's own text, which the audit proves of every order).
    std::optional<qsizetype> stopOrderIndex;
    JsonObject record;

    static QuantCashProtectionGroup read(qsizetype index, const JsonObject &record);

    QuantDecimal quantity() const { return quantity_.value(record); }
    QuantDecimal stopPrice() const { return stopPrice_.value(record); }
    QuantDecimal takePrice() const { return takePrice_.value(record); }

private:
    QuantCashRecordDecimal quantity_;
    QuantCashRecordDecimal stopPrice_;
    QuantCashRecordDecimal takePrice_;
};

} // namespace tavrin
