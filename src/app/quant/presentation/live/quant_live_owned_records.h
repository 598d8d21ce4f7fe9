#pragma once

#include "app/quant/presentation/live/quant_live_owned_record.h"
#include "app/utils/json/json_value.h"
#include "app/utils/money/order_id.h"

#include <QList>
#include <QStringList>

namespace tavrin {

// The owned records of a journal by the order id of their position, in
// the order they are stored.
class QuantLiveOwnedRecords {
public:
    struct Entry {
        OrderId id;
        QuantLiveOwnedRecord record;
    };

    const QuantLiveOwnedRecord *find(const OrderId &id) const;
    bool contains(const OrderId &id) const { return find(id) != nullptr; }
    // Replaces the record in its place when the id is known, else appends it.
    void insert(OrderId id, QuantLiveOwnedRecord record);
    bool remove(const OrderId &id);
    void reserve(qsizetype count) { entries_.reserve(count); }

    qsizetype size() const noexcept { return entries_.size(); }
    bool isEmpty() const noexcept { return entries_.isEmpty(); }
    // The order ids' texts, in order.
    QStringList keys() const;
    QList<Entry>::const_iterator begin() const noexcept { return entries_.cbegin(); }
    QList<Entry>::const_iterator end() const noexcept { return entries_.cend(); }

    // {order id: stored record} in order.
    JsonObject toJson() const;

private:
    QList<Entry> entries_;
};

} // namespace tavrin
