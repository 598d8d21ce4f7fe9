#pragma once

#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/utils/json/json_value.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

enum class QuantMonitorOrderState { holding, pending, closed };

// "holding", "pending" or "closed".
QString quantMonitorOrderStateName(QuantMonitorOrderState state);

// One order of today's orders, or one model order record.
struct QuantMonitorOrder {
    OrderItemDTO item;
    QuantMonitorOrderState state = QuantMonitorOrderState::holding;
    // When a model recorded it, epoch milliseconds.
    std::optional<qint64> confirmedAt;
    // The identity a model recorded it under.
    std::optional<QString> executionKey;

    // confirmedAt; else the close (or open) of a closed order and the open
    // of any other.
    std::optional<qint64> orderTime() const;
    // The execution key; else the order id of an order not closed; else
    // the item's trade-history key.
    QString key() const;

    JsonObject toJson() const;
    // Fails with a FormatException unless "item" is an object and "state"
    // one of the three names.
    static QuantMonitorOrder fromJson(const JsonObject &json);
};

// Whether the closed record is the trade-history item: the same order id,
// the same closed quantity and a close within 60 s of the record's time.
bool quantMonitorRecordMatches(const QuantMonitorOrder &record, const OrderItemDTO &trade);

// The day's closes that model records may still match: each close matches
// at most one record, and a record takes the first matching close in the
// history's order.
class QuantMonitorCloseCandidates {
public:
    // Keeps pointers into the history, which must outlive it.
    explicit QuantMonitorCloseCandidates(const QList<OrderItemDTO> &history);

    // The first close the record matches, taken out of the candidates; null
    // when none does.
    const OrderItemDTO *take(const QuantMonitorOrder &record);

private:
    // By order id, in the history's order; a taken one is null.
    QHash<QString, QList<const OrderItemDTO *>> byOrder_;
};

} // namespace tavrin
