#pragma once

#include "candlegraph/chart_trade_marker.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

class QPainter;

namespace tavrin {

// Where the detail card of a marker at point goes: above the marker, or
// below it near the pane's top, kept 5 inside the main pane; its pointer's
// tip 7 beyond the edge that faces the marker, the tip's base 10 wide.
struct TradeMarkerCardPlacement {
    QRectF card;
    QPointF tip;
    QPointF baseLeft;
    QPointF baseRight;
};

TradeMarkerCardPlacement tradeMarkerCardPlacement(QPointF point, QSizeF cardSize, const QRectF &mainRect);

// The detail card of the hovered marker: its side and detail, in line mode
// the close its point was moved to when that differs from its price, and
// its note, in a card with a pointer and a leader line to the point.
// lineClose is the candle's close in line mode, none otherwise.
void drawTradeMarkerCard(QPainter &canvas, const ChartTradeMarker &marker, QPointF point,
                         std::optional<double> lineClose, const QFont &baseFont, const QRectF &mainRect);

} // namespace tavrin
