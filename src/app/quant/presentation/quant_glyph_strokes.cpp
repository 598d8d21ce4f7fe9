/*
 * Draws line glyphs in coordinates from 0 to 1 that are scaled by the side of the square, so one
 * drawing serves several icon sizes. The constructor sets the painter's pen, brush and
 * antialiasing for the strokes that follow and does not restore them.
 */
#include "app/quant/presentation/quant_glyph_strokes.h"

#include "app/widgets/icons/box_icon_catalogue.h"

#include <QPolygonF>
#include <QRectF>

#include <algorithm>

namespace tavrin {

QuantGlyphStrokes::QuantGlyphStrokes(QPainter &painter, qreal side, const QColor &color)
    : painter_(painter), side_(side)
{
    painter_.setRenderHint(QPainter::Antialiasing);
    // A twelfth of the side, but at least 1.2: a side of 24 gives 2, a side of 12 would give 1 and
    // is raised to 1.2.
    painter_.setPen(QPen(color, std::max(1.2, side / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_.setBrush(Qt::NoBrush);
}

void QuantGlyphStrokes::line(qreal x1, qreal y1, qreal x2, qreal y2) { painter_.drawLine(at(x1, y1), at(x2, y2)); }

// Unlike the other strokes, the points are drawn as given, so they must already have been scaled
// with at().
void QuantGlyphStrokes::poly(std::initializer_list<QPointF> points) { painter_.drawPolyline(QPolygonF(points)); }

void QuantGlyphStrokes::box(qreal x, qreal y, qreal w, qreal h, qreal radius)
{
    painter_.drawRoundedRect(QRectF(at(x, y), at(x + w, y + h)), radius * side_, radius * side_);
}

void QuantGlyphStrokes::circle(qreal x, qreal y, qreal radius)
{
    painter_.drawEllipse(at(x, y), radius * side_, radius * side_);
}

QIcon quantGlyphIcon(int size, const std::function<void(QPainter &painter, qreal side)> &paint)
{
    return paintedIcon(size, paint);
}

} // namespace tavrin
