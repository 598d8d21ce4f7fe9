#pragma once

#include <QColor>
#include <QPointF>

class QPainter;
class QRectF;

namespace tavrin {

// One drop shadow of a box.
struct BoxShadow {
    QColor color;
    QPointF offset;
    double blurRadius = 0;

    friend bool operator==(const BoxShadow &, const BoxShadow &) = default;
};

// How a box is drawn: fill, rounded corners, a border on all sides and one
// shadow.
struct BoxDecoration {
    QColor color;
    double radius = 0;
    QColor borderColor;
    double borderWidth = 0;
    BoxShadow shadow;

    // Paints the shadow, the fill and the border of a box filling `box`.
    // The shadow may reach beyond the box: the caller leaves it room.
    void paint(QPainter &painter, const QRectF &box) const;

    friend bool operator==(const BoxDecoration &, const BoxDecoration &) = default;
};

} // namespace tavrin
