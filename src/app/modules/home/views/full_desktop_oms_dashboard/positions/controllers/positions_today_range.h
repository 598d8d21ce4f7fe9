#pragma once

#include "app/dataSdk/models/order/order_item_dto.h"

#include <QtGlobal>

namespace tavrin {

// Today in local time, from 00:00:00.000 to 23:59:59.999, both ends
// inside: the window of the "today's fills" tab, sent to the server and
// applied again to what it answers.
struct PositionsTodayRange {
    qint64 startMs = 0;
    qint64 endMs = 0;

    // The local day that holds the instant.
    static PositionsTodayRange around(qint64 nowMs);

    bool contains(qint64 ms) const { return ms >= startMs && ms <= endMs; }
    // A fill counts by its close time, else its open time; without either
    // it is not today's.
    bool containsFill(const OrderItemDTO &row) const;
};

} // namespace tavrin
