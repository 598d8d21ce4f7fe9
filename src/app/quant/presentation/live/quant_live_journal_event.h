#pragma once

#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/quant/presentation/live/quant_live_pending_intent.h"

#include <QSet>

#include <optional>

namespace tavrin {

// A confirmed execution that still has to be archived into the model
// order records: a copy of its intent with the position it concerns,
// decoded once where the journal is read. Like the intent it keeps the
// object it was read from and writes it back unchanged.
class QuantLiveJournalEvent {
public:
    // The event of a confirmed intent: its stored form with "item" set to
    // the position's order item (the new position of an entry, the
    // position before the close of an exit).
    QuantLiveJournalEvent(const QuantLivePendingIntent &intent, OrderItemDTO item);

    // Every rule of an event of the scope's coin, its id unlike those of
    // the events before it. Throws FormatException with the rule's text.
    static QuantLiveJournalEvent read(const JsonObject &json, qint64 coin, const QSet<QuantLiveIntentId> &earlier);

    const QuantLiveRecordIdentity &identity() const noexcept { return identity_; }
    const QuantLiveIntentId &id() const noexcept { return id_; }
    QuantLiveIntentKind kind() const noexcept { return kind_; }
    // What an exit closed; none for an entry.
    const std::optional<Quantity> &closedQuantity() const noexcept { return closed_; }
    const OrderItemDTO &item() const noexcept { return item_; }

    const JsonObject &toJson() const noexcept { return stored_; }

private:
    QuantLiveJournalEvent() = default;

    JsonObject stored_;
    QuantLiveRecordIdentity identity_;
    QuantLiveIntentId id_;
    QuantLiveIntentKind kind_ = QuantLiveIntentKind::entry;
    std::optional<Quantity> closed_;
    OrderItemDTO item_;
};

} // namespace tavrin
