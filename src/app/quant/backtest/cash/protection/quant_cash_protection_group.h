#pragma once

#include "app/quant/backtest/cash/book/quant_cash_record_form.h"
#include "app/quant/backtest/cash/book/quant_cash_record_list.h"
#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace tavrin {

// A protection group of a cash book as typed values: what opening,
// exiting and closing it make, and what the bar step and the audit read.
struct QuantCashProtectionGroup {
    enum class Status : std::uint8_t { active, closed, cancelled, ended, failed, other };

    QString groupId;      // "group_id", or empty when it is no text
    QString entryOrderId; // "entry_order_id", or empty
    QuantDecimal quantity;
    QuantDecimal originalQuantity;
    Status status = Status::other;
    QString reason;
    std::optional<qint64> activeFromBar; // when it is an integer
    // The legs' members, when the group has them (an id that is no text
    // reads as empty).
    std::optional<QuantDecimal> stopPrice;
    std::optional<QuantDecimal> takePrice;
    std::optional<QString> takeOrderId;
    std::optional<QString> stopOrderId;

    // The status of a group's "status" text.
    static Status statusOf(QStringView text);
    // The text of a status other than other.
    static const QString &textOf(Status status);

    friend bool operator==(const QuantCashProtectionGroup &, const QuantCashProtectionGroup &) = default;
};

// One protection group of a book's list, never changed once made: its
// typed values and its stored map. A group the book opens writes its map
// at the first read (members in the order the book has always written
// them); a restored group keeps its map as it was given (with any member
// the book does not read), and a changed one writes the map it was changed
// from with the changed members set in their place. A restored group
// whose amount does not read keeps the failure for its use: the audit
// meets it where, and as, it met it reading the map.
class QuantCashGroupRecord {
public:
    enum class Amount : std::uint8_t { quantity, originalQuantity, stopPrice, takePrice };

    // A group opened over an entry: quantityText is the entry's quantity
    // as its order holds it (the group's quantity and original quantity).
    QuantCashGroupRecord(QuantCashProtectionGroup group, JsonValue quantityText);
    // A stored value (a map, or anything else the audit refuses).
    explicit QuantCashGroupRecord(const JsonValue &stored);
    // before with its quantity set, and its status and reason when status
    // is given.
    QuantCashGroupRecord(const QuantCashGroupRecord &before, const QuantDecimal &quantity,
                         std::optional<QuantCashProtectionGroup::Status> status = std::nullopt,
                         const QString &reason = QString());

    QuantCashGroupRecord(const QuantCashGroupRecord &) = delete;
    QuantCashGroupRecord &operator=(const QuantCashGroupRecord &) = delete;

    const QuantCashProtectionGroup &group() const noexcept { return group_; }
    // Whether the stored value is a map (a made group always is).
    bool isMap() const noexcept { return isMap_; }
    bool active() const noexcept { return group_.status == QuantCashProtectionGroup::Status::active; }
    // The amount, or the failure of reading its member from the map (an
    // absent price reads as its member would).
    QuantDecimal amount(Amount amount) const;
    QuantDecimal quantity() const { return amount(Amount::quantity); }
    QuantDecimal stopPrice() const { return amount(Amount::stopPrice); }
    QuantDecimal takePrice() const { return amount(Amount::takePrice); }
    // The index of the order the stop leg's id names (an order's id is its
    // position's own text, which the audit proves of every order).
    std::optional<qsizetype> stopOrderIndex() const noexcept { return stopOrderIndex_; }
    // The group id as the stored form holds it (for its contract check).
    JsonValue groupIdValue() const;

    // The stored form of the group.
    const JsonValue &json() const;
    // Whether value is the very storage of this group's map.
    bool isStoredAs(const JsonValue &value) const;

private:
    enum Changed : std::uint8_t { quantityChanged = 1, statusChanged = 2 };
    JsonValue written() const;
    void findStopOrder();

    QuantCashProtectionGroup group_;
    std::optional<qsizetype> stopOrderIndex_;
    std::uint8_t unread_ = 0; // by Amount, those whose text did not read
    bool isMap_ = true;
    // The map this group was read or changed from (null for an opened
    // group), and what changed since (by Changed).
    JsonValue base_;
    std::uint8_t changed_ = 0;
    // An opened group's quantity text.
    JsonValue quantityText_;
    QuantCashRecordForm form_;
};

using QuantCashGroupHandle = std::shared_ptr<const QuantCashGroupRecord>;
// A cash book's protection groups (see QuantCashRecordList).
using QuantCashGroups = QuantCashRecordList<QuantCashGroupRecord>;

} // namespace tavrin
