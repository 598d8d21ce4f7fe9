#include "app/widgets/media/line_glyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace tavrin {

namespace {

void drawClose(QPainter &p, const QRectF &r)
{
    const QRectF c = r.adjusted(r.width() * 0.22, r.height() * 0.22, -r.width() * 0.22, -r.height() * 0.22);
    p.drawLine(c.topLeft(), c.bottomRight());
    p.drawLine(c.topRight(), c.bottomLeft());
}

void drawBack(QPainter &p, const QRectF &r)
{
    QPainterPath chevron;
    chevron.moveTo(r.left() + r.width() * 0.62, r.top() + r.height() * 0.2);
    chevron.lineTo(r.left() + r.width() * 0.32, r.center().y());
    chevron.lineTo(r.left() + r.width() * 0.62, r.bottom() - r.height() * 0.2);
    p.drawPath(chevron);
}

void drawPause(QPainter &p, const QRectF &r, const QColor &color)
{
    const qreal bar = r.width() * 0.16;
    p.fillRect(QRectF(r.left() + r.width() * 0.28, r.top() + r.height() * 0.2, bar, r.height() * 0.6), color);
    p.fillRect(QRectF(r.right() - r.width() * 0.28 - bar, r.top() + r.height() * 0.2, bar, r.height() * 0.6), color);
}

void drawPlay(QPainter &p, const QRectF &r, const QColor &color)
{
    QPainterPath triangle;
    triangle.moveTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.2);
    triangle.lineTo(r.left() + r.width() * 0.82, r.center().y());
    triangle.lineTo(r.left() + r.width() * 0.3, r.bottom() - r.height() * 0.2);
    triangle.closeSubpath();
    p.fillPath(triangle, color);
}

void drawBrokenImage(QPainter &p, const QRectF &r)
{
    const QRectF frame = r.adjusted(r.width() * 0.12, r.height() * 0.18, -r.width() * 0.12, -r.height() * 0.18);
    p.drawRoundedRect(frame, r.width() * 0.06, r.width() * 0.06);
    // A mountain and the sun, struck through.
    QPainterPath hill;
    hill.moveTo(frame.left(), frame.bottom() - frame.height() * 0.15);
    hill.lineTo(frame.left() + frame.width() * 0.38, frame.top() + frame.height() * 0.45);
    hill.lineTo(frame.left() + frame.width() * 0.62, frame.bottom() - frame.height() * 0.3);
    hill.lineTo(frame.right(), frame.top() + frame.height() * 0.55);
    p.drawPath(hill);
    p.drawEllipse(QPointF(frame.left() + frame.width() * 0.72, frame.top() + frame.height() * 0.28),
                  frame.width() * 0.08, frame.width() * 0.08);
    p.drawLine(r.topLeft() + QPointF(r.width() * 0.1, r.height() * 0.1),
               r.bottomRight() - QPointF(r.width() * 0.1, r.height() * 0.1));
}

void drawGlobe(QPainter &p, const QRectF &r)
{
    const QRectF c = r.adjusted(r.width() * 0.1, r.height() * 0.1, -r.width() * 0.1, -r.height() * 0.1);
    p.drawEllipse(c);
    p.drawEllipse(c.adjusted(c.width() * 0.28, 0, -c.width() * 0.28, 0));
    p.drawLine(QPointF(c.left(), c.center().y()), QPointF(c.right(), c.center().y()));
    p.drawLine(QPointF(c.center().x(), c.top()), QPointF(c.center().x(), c.bottom()));
}

void drawBrokenLink(QPainter &p, const QRectF &r)
{
    // Two chain links on a diagonal, pulled apart, with the break marked.
    const qreal w = r.width();
    p.save();
    p.translate(r.center());
    p.rotate(-45);
    const QRectF link(-w * 0.2, -w * 0.12, w * 0.4, w * 0.24);
    p.drawRoundedRect(link.translated(-w * 0.25, 0), w * 0.12, w * 0.12);
    p.drawRoundedRect(link.translated(w * 0.25, 0), w * 0.12, w * 0.12);
    p.drawLine(QPointF(0, -w * 0.2), QPointF(0, -w * 0.34));
    p.drawLine(QPointF(0, w * 0.2), QPointF(0, w * 0.34));
    p.restore();
}

void drawError(QPainter &p, const QRectF &r, const QColor &color)
{
    const QRectF c = r.adjusted(r.width() * 0.1, r.height() * 0.1, -r.width() * 0.1, -r.height() * 0.1);
    p.drawEllipse(c);
    p.drawLine(QPointF(c.center().x(), c.top() + c.height() * 0.24), QPointF(c.center().x(), c.top() + c.height() * 0.58));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(c.center().x(), c.top() + c.height() * 0.74), c.width() * 0.06, c.width() * 0.06);
}

} // namespace

void paintLineGlyph(QPainter &painter, const QRectF &box, LineGlyph glyph, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, std::max<qreal>(1.5, box.width() / 12.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (glyph) {
    case LineGlyph::close: drawClose(painter, box); break;
    case LineGlyph::back: drawBack(painter, box); break;
    case LineGlyph::play: drawPlay(painter, box, color); break;
    case LineGlyph::pause: drawPause(painter, box, color); break;
    case LineGlyph::brokenImage: drawBrokenImage(painter, box); break;
    case LineGlyph::globe: drawGlobe(painter, box); break;
    case LineGlyph::brokenLink: drawBrokenLink(painter, box); break;
    case LineGlyph::error: drawError(painter, box, color); break;
    }
    painter.restore();
}

QIcon lineGlyphIcon(LineGlyph glyph, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintLineGlyph(painter, QRectF(0, 0, side, side), glyph, Qt::black);
    painter.end();
    return QIcon(pixmap);
}

} // namespace tavrin
