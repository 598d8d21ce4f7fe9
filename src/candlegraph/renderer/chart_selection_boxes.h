#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

namespace tavrin {

// A value box of the selection: its outline and where its text starts.
struct SelectionBox {
    QPolygonF outline;
    QPointF textTopLeft;
};

// The price box of the cross line at height y for a text of this size: at
// the view's right edge pointing left when the selection lies on the right
// half, else at the left edge pointing right.
SelectionBox crossPriceBox(bool right, double viewWidth, double y, QSizeF text);

// The date box in the band under the panes (its top at bandTop) for a date
// text dateWidth wide and a box height of height, centred on the
// selection's x unless that would cut it at a view edge.
SelectionBox crossDateBox(double x, double viewWidth, double bandTop, double dateWidth, double height);

// The line mode's price box beside the selection point: right of it, or
// left when that would cross the view's right edge less 4; kept within the
// view less 4 and the main pane less 4.
QRectF linePriceLabelRect(QPointF point, QSizeF text, double viewWidth, const QRectF &mainRect);

} // namespace tavrin
