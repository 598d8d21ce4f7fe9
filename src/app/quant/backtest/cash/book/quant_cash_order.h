#pragma once

#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tavrin {

// A decimal member of a stored record, read once: the value when its text
// reads, else nothing, and then the record's own reading gives the
// failure (so a broken text fails where and as it failed when it was
// read at each use).
class QuantCashRecordDecimal {
public:
    QuantCashRecordDecimal() = default;
    // key: one of the book's static keys.
    QuantCashRecordDecimal(const JsonObject &record, const QString &key);

    // The value, or the failure of reading the key in record (the record
    // it was read from).
    QuantDecimal value(const JsonObject &record) const;

private:
    const QString *key_ = nullptr;
    std::optional<QuantDecimal> value_;
};

// An order of a cash book as the bar step and the reservations read it:
// typed values read once from its stored record (which stays the stored
// form, and is kept beside them), so that a bar compares flags and
// decimals instead of looking texts up in the record and reading them
// again. A record is read again only when an operation changes it.
struct QuantCashOrder {
    enum class Kind : std::uint8_t { market, limit, other };
    // The protection leg an order is ("protection_leg"): none when it has
    // no such member, other for a text that names neither leg.
    enum class Leg : std::uint8_t { none, stop, take, other };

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
    JsonObject record;

    static QuantCashOrder read(qsizetype index, const JsonObject &record);
    // The leg named by a text (never none).
    static Leg legOf(QStringView text);

    QuantDecimal limitPrice() const { return limitPrice_.value(record); }
    QuantDecimal reservedCash() const { return reservedCash_.value(record); }
    QuantDecimal reservedQuantity() const { return reservedQuantity_.value(record); }

private:
    QuantCashRecordDecimal limitPrice_;
    QuantCashRecordDecimal reservedCash_;
    QuantCashRecordDecimal reservedQuantity_;
};

} // namespace tavrin
