/*
 * Draws each control icon as strokes and fills whose coordinates are fractions of the target box,
 * so one set of numbers serves every size. paintKlineControlGlyph() saves the painter, sets a
 * round pen and no brush, and branches on the glyph; the helpers draw with whatever pen and brush
 * they find. Some branches replace the pen or brush, and the final restore() gives the caller its
 * own state back.
 */
#include "app/modules/market/widgets/kline/kline_control_glyph.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace tavrin {

namespace {

// A point of the box in its own unit square.
QPointF at(const QRectF &box, double x, double y)
{
    // In a 20 by 20 box at (10, 10), the point (0.5, 0.25) lands on (20, 15). Width and height
    // scale separately, so a box that is not square stretches the icon.
    return {box.left() + x * box.width(), box.top() + y * box.height()};
}

void polyline(QPainter &painter, const QRectF &box, std::initializer_list<std::pair<double, double>> points)
{
    // One path for all the points lets the pen's join style round the corners. The path is not
    // closed, so a closed outline has to repeat its first point at the end, and a brush left set
    // would fill it.
    QPainterPath path;
    bool first = true;
    for (const auto &[x, y] : points) {
        if (first)
            path.moveTo(at(box, x, y));
        else
            path.lineTo(at(box, x, y));
        first = false;
    }
    painter.drawPath(path);
}

void paintGear(QPainter &painter, const QRectF &box, const QColor &color)
{
    const QPointF centre = box.center();
    const double outer = box.width() * 0.46;
    const double inner = box.width() * 0.34;
    QPainterPath path;
    constexpr int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        // Sixteen points stand 22.5 degrees apart, even ones on the outer radius and odd ones on
        // the inner, which makes eight pointed teeth. Point 0 lies to the right of the centre.
        const double angle = i * std::numbers::pi / teeth;
        const double radius = i % 2 == 0 ? outer : inner;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    painter.drawPath(path);
    painter.setBrush(Qt::NoBrush);
    // The hub gets its own, slightly thinner pen: in a 22 px box 2.2 px wide lines would result
    // here against 2 px for the outline, so the divisor of 10 in fact makes it the heavier of the
    // two.
    painter.setPen(QPen(color, std::max(1.2, box.width() / 10)));
    painter.drawEllipse(centre, box.width() * 0.13, box.width() * 0.13);
}

void paintCandlestick(QPainter &painter, const QRectF &box, const QColor &color)
{
    for (const auto &[x, top, bottom, bodyTop, bodyBottom] :
         {std::array<double, 5>{0.32, 0.12, 0.88, 0.3, 0.7}, std::array<double, 5>{0.68, 0.2, 0.8, 0.38, 0.62}}) {
        // The wick is drawn in two pieces that stop at the body's edges. The body is a fifth of
        // the box wide, for instance from 0.22 to 0.42 across for the first candle, and fillRect()
        // takes its colour directly, without pen or brush.
        painter.drawLine(at(box, x, top), at(box, x, bodyTop));
        painter.drawLine(at(box, x, bodyBottom), at(box, x, bottom));
        painter.fillRect(QRectF(at(box, x - 0.1, bodyTop), at(box, x + 0.1, bodyBottom)), color);
    }
}

} // namespace

void paintKlineControlGlyph(QPainter &painter, const QRectF &box, KlineControlGlyph glyph, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke grows with the box but never falls below 1.2: a 22 px box gives 2, an 11 px box
    // would give 1 and gets 1.2.
    const double stroke = std::max(1.2, box.width() / 11);
    painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    switch (glyph) {
    case KlineControlGlyph::pen:
        polyline(painter, box, {{0.18, 0.82}, {0.22, 0.62}, {0.68, 0.16}, {0.84, 0.32}, {0.38, 0.78}, {0.18, 0.82}});
        // Both ends lie on the long edges of the outline above, so this stroke crosses the pen's
        // body exactly from side to side.
        polyline(painter, box, {{0.58, 0.26}, {0.74, 0.42}});
        break;
    case KlineControlGlyph::undo:
        polyline(painter, box, {{0.3, 0.2}, {0.14, 0.36}, {0.3, 0.52}});
        {
            // The shaft starts at the arrow head's tip and needs a path of its own, as polyline()
            // draws no curves. The bend reaches 0.84 across at its middle, not the 0.92 of its
            // control points.
            QPainterPath path(at(box, 0.14, 0.36));
            path.lineTo(at(box, 0.6, 0.36));
            path.cubicTo(at(box, 0.92, 0.36), at(box, 0.92, 0.82), at(box, 0.6, 0.82));
            path.lineTo(at(box, 0.34, 0.82));
            painter.drawPath(path);
        }
        break;
    case KlineControlGlyph::clear:
        polyline(painter, box, {{0.18, 0.26}, {0.82, 0.26}});
        polyline(painter, box, {{0.4, 0.26}, {0.42, 0.14}, {0.58, 0.14}, {0.6, 0.26}});
        polyline(painter, box, {{0.26, 0.26}, {0.32, 0.86}, {0.68, 0.86}, {0.74, 0.26}});
        break;
    case KlineControlGlyph::gear:
        painter.setBrush(Qt::NoBrush);
        paintGear(painter, box, color);
        break;
    case KlineControlGlyph::openInFull:
        polyline(painter, box, {{0.56, 0.14}, {0.86, 0.14}, {0.86, 0.44}});
        polyline(painter, box, {{0.86, 0.14}, {0.56, 0.44}});
        polyline(painter, box, {{0.14, 0.56}, {0.14, 0.86}, {0.44, 0.86}});
        polyline(painter, box, {{0.14, 0.86}, {0.44, 0.56}});
        break;
    case KlineControlGlyph::checkCircle: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QRectF(at(box, 0.06, 0.06), at(box, 0.94, 0.94)));
        // The tick has to stand out from a disc of any colour, so it goes by the disc's lightness:
        // a grey of 200 has about 0.78 and takes black, a grey of 128 has about 0.5 and takes
        // white.
        const QColor mark = color.lightnessF() > 0.6 ? QColor(Qt::black) : QColor(Qt::white);
        painter.setPen(QPen(mark, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        polyline(painter, box, {{0.3, 0.52}, {0.44, 0.66}, {0.72, 0.36}});
        break;
    }
    case KlineControlGlyph::lineChart:
        polyline(painter, box, {{0.12, 0.76}, {0.38, 0.46}, {0.56, 0.62}, {0.88, 0.24}});
        break;
    case KlineControlGlyph::horizontalRule:
        polyline(painter, box, {{0.12, 0.5}, {0.88, 0.5}});
        break;
    case KlineControlGlyph::verticalSwap:
        polyline(painter, box, {{0.34, 0.84}, {0.34, 0.16}});
        polyline(painter, box, {{0.2, 0.3}, {0.34, 0.16}, {0.48, 0.3}});
        polyline(painter, box, {{0.66, 0.16}, {0.66, 0.84}});
        polyline(painter, box, {{0.52, 0.7}, {0.66, 0.84}, {0.8, 0.7}});
        break;
    case KlineControlGlyph::candlestick:
        // This pen drops the round caps and joins set above.
        painter.setPen(QPen(color, stroke));
        paintCandlestick(painter, box, color);
        break;
    case KlineControlGlyph::monthGrid:
        painter.drawRoundedRect(QRectF(at(box, 0.14, 0.14), at(box, 0.86, 0.86)), box.width() * 0.08,
                                box.width() * 0.08);
        // The frame spans 0.14 to 0.86, so lines at 0.38 and 0.62 cut it into three equal parts of
        // 0.24 each way.
        for (const double line : {0.38, 0.62}) {
            painter.drawLine(at(box, line, 0.14), at(box, line, 0.86));
            painter.drawLine(at(box, 0.14, line), at(box, 0.86, line));
        }
        break;
    case KlineControlGlyph::barChart:
        polyline(painter, box, {{0.14, 0.86}, {0.86, 0.86}});
        // The bars start at 0.76, above the base line at 0.86, and their round caps reach half a
        // stroke further down.
        for (const auto &[x, top] : {std::pair{0.28, 0.5}, std::pair{0.5, 0.2}, std::pair{0.72, 0.38}})
            painter.drawLine(at(box, x, 0.76), at(box, x, top));
        break;
    }
    painter.restore();
}

} // namespace tavrin
