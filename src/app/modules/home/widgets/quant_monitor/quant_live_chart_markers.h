#pragma once

#include "app/utils/json/json_value.h"
#include "candlegraph/chart_trade_marker.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QList>

namespace tavrin {

// The live chart's Python markers on the candles drawn: each marker map
// whose "timestamp" (epoch milliseconds, or an ISO date and time read as
// UTC without a zone) lies from the first candle to the visible end, at
// its "price", on the last candle that opened at or before it, labelled
// "•" in the accent colour. Markers whose time or price does not parse
// are skipped.
QList<ChartTradeMarker> quantLivePythonMarkers(const JsonArray &markers, const KLineList &candles, qint64 visibleEndMs,
                                               bool dark);

} // namespace tavrin
