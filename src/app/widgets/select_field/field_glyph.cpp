/*
 * Draws the field icons as vector shapes whose measures are fractions of a square, so one
 * description serves every size. The painting function works on any painter, and the icon function
 * runs it on transparent pixmaps at two densities and gathers them into one icon.
 */
#include "app/widgets/select_field/field_glyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tavrin {

void paintFieldGlyph(QPainter &painter, const QRectF &box, FieldGlyph glyph, const QColor &color)
{
    // The render hint, pen and brush changed below are undone by the restore at the end, so the
    // caller's painter comes back as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The glyph is fitted to the largest square centred in the box, so an oblong box does not
    // stretch it.
    const double s = std::min(box.width(), box.height());
    const QRectF r(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    switch (glyph) {
    case FieldGlyph::arrowDown:
    case FieldGlyph::arrowUp: {
        // A filled caret, as the usual drop-down arrow.
        const double top = r.top() + s * (glyph == FieldGlyph::arrowDown ? 0.38 : 0.62);
        // In a 20-unit square the down caret has its flat edge at 7.6 and its tip at 12.4; the up
        // caret swaps the two.
        const double tip = r.top() + s * (glyph == FieldGlyph::arrowDown ? 0.62 : 0.38);
        QPainterPath path;
        path.moveTo(r.left() + s * 0.28, top);
        path.lineTo(r.right() - s * 0.28, top);
        path.lineTo(r.center().x(), tip);
        path.closeSubpath();
        painter.fillPath(path, color);
        break;
    }
    case FieldGlyph::arrowLeft:
    case FieldGlyph::arrowRight: {
        const double back = r.left() + s * (glyph == FieldGlyph::arrowRight ? 0.38 : 0.62);
        const double tip = r.left() + s * (glyph == FieldGlyph::arrowRight ? 0.62 : 0.38);
        QPainterPath path;
        path.moveTo(back, r.top() + s * 0.28);
        path.lineTo(back, r.bottom() - s * 0.28);
        path.lineTo(tip, r.center().y());
        path.closeSubpath();
        painter.fillPath(path, color);
        break;
    }
    case FieldGlyph::search: {
        // The stroke is a tenth of the side but at least 1.5: 2 for a side of 20, and 1.5 for
        // sides under 15.
        painter.setPen(QPen(color, std::max(1.5, s * 0.1), Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        const QRectF lens(r.left() + s * 0.18, r.top() + s * 0.18, s * 0.46, s * 0.46);
        painter.drawEllipse(lens);
        // The handle starts a little inside the corner of the lens's bounding square, because the
        // circle itself does not reach that corner.
        painter.drawLine(QPointF(lens.right() - s * 0.05, lens.bottom() - s * 0.05),
                         QPointF(r.right() - s * 0.16, r.bottom() - s * 0.16));
        break;
    }
    case FieldGlyph::clear:
        painter.setPen(QPen(color, std::max(1.5, s * 0.1), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(r.left() + s * 0.28, r.top() + s * 0.28),
                         QPointF(r.right() - s * 0.28, r.bottom() - s * 0.28));
        painter.drawLine(QPointF(r.right() - s * 0.28, r.top() + s * 0.28),
                         QPointF(r.left() + s * 0.28, r.bottom() - s * 0.28));
        break;
    }
    painter.restore();
}

QIcon fieldGlyphIcon(FieldGlyph glyph, const QColor &color, int size)
{
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(size * scale, size * scale);
        // A new pixmap has undefined contents, so it is cleared before a glyph that covers only
        // part of it.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paintFieldGlyph(painter, QRectF(0, 0, size * scale, size * scale), glyph, color);
        painter.end();
        // The ratio is set after painting, so the glyph is drawn in raw pixels. For size 20 this
        // gives pixmaps of 20 and 40 pixels that both count as 20 wide.
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace tavrin
