#pragma once

#include "app/quant/backtest/cash/book/quant_cash_record_form.h"
#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace tavrin {

// A fill of a cash book as typed values: what the bar step that filled an
// order made, and what the audit replays.
struct QuantCashFill {
    enum class Side : std::uint8_t { buy, sell, other };

    QString orderId; // "order_id", or empty when it is no text
    Side side = Side::other;
    QuantDecimal quantity;
    QuantDecimal price;
    QuantDecimal gross;
    QuantDecimal fee;
    QuantDecimal cashFlow;
    QuantDecimal allocatedCost;
    QuantDecimal cashRounding;
    std::optional<qint64> barIndex; // "bar_index" when it is an integer
    std::optional<QString> phase;   // a limit book's "phase"

    friend bool operator==(const QuantCashFill &, const QuantCashFill &) = default;
};

// One fill of a book's history, never changed once made: its typed values
// and its stored map. A fill the book made writes its map at the first
// read (members in the order the book has always written them); a stored
// fill is read once and keeps its map as it was given, so it is written
// back byte for byte (with any member the book does not read).
// A stored fill whose member does not read keeps the failure for its use:
// the audit meets it where, and as, it met it reading the map.
class QuantCashFillRecord {
public:
    using Amount = QuantDecimal QuantCashFill::*;

    explicit QuantCashFillRecord(QuantCashFill fill) : fill_(std::move(fill)) {}
    // A stored value (a map, or anything else the audit refuses).
    explicit QuantCashFillRecord(const JsonValue &stored);

    QuantCashFillRecord(const QuantCashFillRecord &) = delete;
    QuantCashFillRecord &operator=(const QuantCashFillRecord &) = delete;

    const QuantCashFill &fill() const noexcept { return fill_; }
    // Whether the stored value is a map (a made fill always is).
    bool isMap() const noexcept { return isMap_; }
    // Whether "order_id" is a text.
    bool hasOrderId() const noexcept { return hasOrderId_; }
    // The amount, or the failure of reading its member from the map.
    QuantDecimal amount(Amount member) const;

    // The stored form of the fill.
    const JsonValue &json() const;
    // Whether value is the very storage of this fill's map.
    bool isStoredAs(const JsonValue &value) const;

private:
    JsonValue written() const;

    QuantCashFill fill_;
    std::uint8_t unread_ = 0; // by amount, those whose text did not read
    bool isMap_ = true;
    bool hasOrderId_ = true;
    QuantCashRecordForm form_;
};

using QuantCashFillHandle = std::shared_ptr<const QuantCashFillRecord>;

} // namespace tavrin
