#pragma once

#include "candlegraph/entity/k_line_entity.h"

#include <QtGlobal>

#include <optional>

namespace tavrin {

// The price and time of a trade marker: what the value ranges and the
// placement read of it.
struct TradeMarkerPrice {
    // Milliseconds since the epoch.
    qint64 time = 0;
    double price = 0;
};

// The candle a marker sits on: the last one whose time is at or before the
// marker's, and the newest one for a time up to one bar (the spacing of
// the last two candles) past its opening, where fills of the live bar
// fall. Nothing without candles, for a price that is infinite or not a
// number, and for a time before the first candle or beyond the live bar.
// The candle times must ascend.
std::optional<qint64> tradeMarkerIndex(const KLineList *candles, TradeMarkerPrice marker);
// The same candle when it lies from first to last (the candles in view),
// else nothing. A marker outside that span costs two comparisons, so a
// chart of many fills finds the few in view without a search for each.
std::optional<qint64> tradeMarkerIndexWithin(const KLineList *candles, TradeMarkerPrice marker, qint64 first,
                                             qint64 last);

} // namespace tavrin
