#include "app/widgets/chart/chart_glyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tavrin {

namespace {

QPointF at(const QRectF &box, qreal x, qreal y) { return {box.left() + box.width() * x, box.top() + box.height() * y}; }

// Open lines through points given as fractions of the box.
void lines(QPainterPath &path, const QRectF &box, std::initializer_list<std::initializer_list<QPointF>> strokes)
{
    for (const auto &stroke : strokes) {
        bool first = true;
        for (const QPointF &point : stroke) {
            if (first)
                path.moveTo(at(box, point.x(), point.y()));
            else
                path.lineTo(at(box, point.x(), point.y()));
            first = false;
        }
    }
}

void candlestick(QPainter &painter, const QRectF &box, const QColor &color)
{
    // Two candles with their wicks.
    const struct {
        qreal x, wickTop, bodyTop, bodyBottom, wickBottom;
    } candles[] = {{0.32, 0.12, 0.3, 0.68, 0.88}, {0.68, 0.2, 0.38, 0.62, 0.8}};
    for (const auto &c : candles) {
        painter.drawLine(at(box, c.x, c.wickTop), at(box, c.x, c.bodyTop));
        painter.drawLine(at(box, c.x, c.bodyBottom), at(box, c.x, c.wickBottom));
        const QRectF body(at(box, c.x - 0.1, c.bodyTop), at(box, c.x + 0.1, c.bodyBottom));
        painter.fillRect(body, color);
    }
}

void tune(QPainterPath &path, QPainter &painter, const QRectF &box, const QColor &color)
{
    // Three sliders with their knobs at different places.
    const qreal knobs[] = {0.68, 0.3, 0.56};
    for (int i = 0; i < 3; ++i) {
        const qreal y = 0.22 + i * 0.28;
        lines(path, box, {{{0.12, y}, {0.88, y}}});
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(at(box, knobs[i], y), box.width() * 0.11, box.width() * 0.11);
    }
}

void grid(QPainterPath &path, const QRectF &box)
{
    path.addRoundedRect(QRectF(at(box, 0.14, 0.14), at(box, 0.86, 0.86)), box.width() * 0.08, box.width() * 0.08);
    for (const qreal f : {0.38, 0.62})
        lines(path, box, {{{f, 0.14}, {f, 0.86}}, {{0.14, f}, {0.86, f}}});
}

void barChart(QPainter &painter, const QRectF &box, const QColor &color)
{
    const struct {
        qreal x, top;
    } bars[] = {{0.2, 0.56}, {0.42, 0.36}, {0.64, 0.18}};
    for (const auto &bar : bars)
        painter.fillRect(QRectF(at(box, bar.x, bar.top), at(box, bar.x + 0.16, 0.84)), color);
}

void errorOutline(QPainterPath &path, QPainter &painter, const QRectF &box, const QColor &color)
{
    path.addEllipse(box.center(), box.width() * 0.4, box.height() * 0.4);
    lines(path, box, {{{0.5, 0.3}, {0.5, 0.54}}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(at(box, 0.5, 0.69), box.width() * 0.055, box.width() * 0.055);
}

} // namespace

void paintChartGlyph(QPainter &painter, const QRectF &box, ChartGlyph glyph, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, std::max<qreal>(1.2, box.width() / 11));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    switch (glyph) {
    case ChartGlyph::chevronDown:
        lines(path, box, {{{0.28, 0.4}, {0.5, 0.62}, {0.72, 0.4}}});
        break;
    case ChartGlyph::check:
        lines(path, box, {{{0.2, 0.52}, {0.42, 0.72}, {0.8, 0.3}}});
        break;
    case ChartGlyph::lineChart:
        lines(path, box, {{{0.12, 0.72}, {0.38, 0.44}, {0.58, 0.6}, {0.88, 0.26}}});
        break;
    case ChartGlyph::candlestick:
        candlestick(painter, box, color);
        break;
    case ChartGlyph::tune:
        tune(path, painter, box, color);
        break;
    case ChartGlyph::grid:
        grid(path, box);
        break;
    case ChartGlyph::barChart:
        barChart(painter, box, color);
        break;
    case ChartGlyph::cross:
        lines(path, box, {{{0.26, 0.26}, {0.74, 0.74}}, {{0.74, 0.26}, {0.26, 0.74}}});
        break;
    case ChartGlyph::plus:
        lines(path, box, {{{0.5, 0.2}, {0.5, 0.8}}, {{0.2, 0.5}, {0.8, 0.5}}});
        break;
    case ChartGlyph::errorOutline:
        errorOutline(path, painter, box, color);
        break;
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

QIcon chartGlyphIcon(ChartGlyph glyph, const QColor &color)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintChartGlyph(painter, QRectF(0, 0, 32, 32), glyph, color);
    painter.end();
    return QIcon(pixmap);
}

} // namespace tavrin
