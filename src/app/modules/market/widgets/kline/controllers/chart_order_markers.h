#pragma once

#include "app/dataSdk/enums/kline_type_enum.h"
#include "candlegraph/chart_trade_marker.h"
#include "app/modules/market/widgets/kline/controllers/quant_monitor_fill.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QList>
#include <vector>

namespace tavrin {

// The end (exclusive, epoch ms) of the bar that opens at barStart.
qint64 chartBarEnd(qint64 barStart, KlineTypeEnum period);

// The buy and sell markers of the fills that fall on the loaded candles:
// from the first candle's time to the end of the last candle's bar, never
// later than nowMs. Each sits on the last candle that opened at or before
// it; the colours follow the scheme (dark or light).
QList<ChartTradeMarker> marketChartOrderMarkers(const KLineList &candles, const std::vector<QuantMonitorFill> &fills,
                                                KlineTypeEnum period, qint64 nowMs, bool dark);

} // namespace tavrin
