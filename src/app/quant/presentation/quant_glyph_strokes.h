#pragma once

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPointF>

#include <functional>
#include <initializer_list>

namespace tavrin {

// The strokes line glyphs are drawn with: points as fractions of a square
// of the given side, one round pen in one colour, no fill.
class QuantGlyphStrokes {
public:
    QuantGlyphStrokes(QPainter &painter, qreal side, const QColor &color);

    QPointF at(qreal fx, qreal fy) const { return QPointF(fx * side_, fy * side_); }
    void line(qreal x1, qreal y1, qreal x2, qreal y2);
    void poly(std::initializer_list<QPointF> points);
    void box(qreal x, qreal y, qreal w, qreal h, qreal radius);
    void circle(qreal x, qreal y, qreal radius);

private:
    QPainter &painter_;
    qreal side_;
};

// A glyph as an icon of the logical size, at one and two device pixels a
// point; `paint` draws it on a square of that side.
QIcon quantGlyphIcon(int size, const std::function<void(QPainter &painter, qreal side)> &paint);

} // namespace tavrin
