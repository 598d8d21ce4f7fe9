/*
 * Strokes the outline onto a transparent square pixmap and wraps the result in an icon.
 */
#include "app/modules/settings/widgets/stroked_glyph_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tavrin {

QIcon strokedGlyphIcon(const QPainterPath &outline, int side)
{
    QPixmap canvas(side, side);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen scales with the grid: at side 48 the factor is 2, so the 1.8 stroke is 3.6
        // pixels wide.
        painter.scale(side / 24.0, side / 24.0);
        painter.strokePath(outline, QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    return QIcon(canvas);
}

} // namespace tavrin
