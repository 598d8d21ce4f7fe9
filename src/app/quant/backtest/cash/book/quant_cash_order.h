#pragma once

#include "app/quant/backtest/cash/book/quant_cash_order_record.h"
#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// A live order of a cash book as the bar step and the reservations visit
// it: its place in the book's order list, the flags a bar compares, the
// group it belongs to once found, and its record (whose decimals are read
// once), so that a bar compares flags and decimals and never looks a text
// up.
struct QuantCashOrder {
    using Kind = QuantCashOrderValues::Kind;
    using Leg = QuantCashOrderValues::Leg;
    using Amount = QuantCashOrderRecord::Amount;

    // The record's index in the book's order list (its position - 1).
    qsizetype index = -1;
    bool accepted = false; // "status" is "accepted"
    bool buy = false;      // "side" is "buy"
    Kind kind = Kind::other;
    Leg leg = Leg::none;
    QString groupId; // "group_id", or empty
    // The index of the group named groupId in the book's group list, once
    // the book has found it (ids are unique, so it stays that group).
    qsizetype groupIndex = -1;
    QuantCashOrderHandle record;

    static QuantCashOrder of(qsizetype index, QuantCashOrderHandle record);
    // The order of a stored map.
    static QuantCashOrder read(qsizetype index, const JsonObject &map);
    // The leg named by a text (never none).
    static Leg legOf(QStringView text) { return QuantCashOrderValues::legOf(text); }

    QuantDecimal limitPrice() const { return record->amount(Amount::limitPrice); }
    QuantDecimal reservedCash() const { return record->amount(Amount::reservedCash); }
    QuantDecimal reservedQuantity() const { return record->amount(Amount::reservedQuantity); }
};

} // namespace tavrin
