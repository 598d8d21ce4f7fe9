#include "app/quant/presentation/quant_data_glyph.h"

#include "app/quant/presentation/quant_glyph_strokes.h"

#include <QPainterPath>

namespace tavrin {

namespace {

void paintGlyph(QPainter &painter, qreal s, QuantDataGlyph glyph, const QColor &color)
{
    QuantGlyphStrokes g(painter, s, color);
    switch (glyph) {
    case QuantDataGlyph::upload:
        g.line(0.5, 0.7, 0.5, 0.18);
        g.poly({g.at(0.3, 0.36), g.at(0.5, 0.16), g.at(0.7, 0.36)});
        g.line(0.18, 0.84, 0.82, 0.84);
        break;
    case QuantDataGlyph::uploadFile:
        g.poly({g.at(0.58, 0.1), g.at(0.22, 0.1), g.at(0.22, 0.9), g.at(0.78, 0.9), g.at(0.78, 0.3),
                g.at(0.58, 0.1), g.at(0.58, 0.3), g.at(0.78, 0.3)});
        g.line(0.5, 0.76, 0.5, 0.46);
        g.poly({g.at(0.38, 0.57), g.at(0.5, 0.45), g.at(0.62, 0.57)});
        break;
    case QuantDataGlyph::download:
        g.line(0.5, 0.16, 0.5, 0.66);
        g.poly({g.at(0.3, 0.48), g.at(0.5, 0.68), g.at(0.7, 0.48)});
        g.line(0.18, 0.84, 0.82, 0.84);
        break;
    case QuantDataGlyph::cleaning:
        g.line(0.62, 0.12, 0.5, 0.46);
        painter.drawPolygon(QPolygonF({g.at(0.28, 0.46), g.at(0.72, 0.46), g.at(0.8, 0.88), g.at(0.2, 0.88)}));
        g.line(0.4, 0.66, 0.38, 0.88);
        g.line(0.6, 0.66, 0.62, 0.88);
        break;
    case QuantDataGlyph::remove:
        g.line(0.2, 0.26, 0.8, 0.26);
        g.line(0.4, 0.26, 0.42, 0.14);
        g.line(0.42, 0.14, 0.58, 0.14);
        g.line(0.58, 0.14, 0.6, 0.26);
        painter.drawPolygon(QPolygonF({g.at(0.28, 0.26), g.at(0.72, 0.26), g.at(0.68, 0.88), g.at(0.32, 0.88)}));
        break;
    case QuantDataGlyph::eye: {
        QPainterPath path(g.at(0.08, 0.5));
        path.quadTo(g.at(0.5, 0.08), g.at(0.92, 0.5));
        path.quadTo(g.at(0.5, 0.92), g.at(0.08, 0.5));
        painter.drawPath(path);
        painter.drawEllipse(g.at(0.5, 0.5), 0.13 * s, 0.13 * s);
        break;
    }
    case QuantDataGlyph::file:
        g.poly({g.at(0.58, 0.1), g.at(0.22, 0.1), g.at(0.22, 0.9), g.at(0.78, 0.9), g.at(0.78, 0.3),
                g.at(0.58, 0.1), g.at(0.58, 0.3), g.at(0.78, 0.3)});
        g.line(0.34, 0.55, 0.66, 0.55);
        g.line(0.34, 0.72, 0.66, 0.72);
        break;
    case QuantDataGlyph::sensor:
        painter.drawEllipse(g.at(0.5, 0.5), 0.08 * s, 0.08 * s);
        painter.drawArc(QRectF(g.at(0.27, 0.27), g.at(0.73, 0.73)), 40 * 16, 100 * 16);
        painter.drawArc(QRectF(g.at(0.27, 0.27), g.at(0.73, 0.73)), 220 * 16, 100 * 16);
        painter.drawArc(QRectF(g.at(0.1, 0.1), g.at(0.9, 0.9)), 40 * 16, 100 * 16);
        painter.drawArc(QRectF(g.at(0.1, 0.1), g.at(0.9, 0.9)), 220 * 16, 100 * 16);
        break;
    case QuantDataGlyph::folder:
        g.poly({g.at(0.1, 0.8), g.at(0.1, 0.22), g.at(0.4, 0.22), g.at(0.48, 0.32), g.at(0.9, 0.32),
                g.at(0.9, 0.8), g.at(0.1, 0.8)});
        break;
    case QuantDataGlyph::info:
        painter.drawEllipse(g.at(0.5, 0.5), 0.4 * s, 0.4 * s);
        g.line(0.5, 0.46, 0.5, 0.72);
        painter.drawPoint(g.at(0.5, 0.31));
        break;
    case QuantDataGlyph::calendar:
        painter.drawRoundedRect(QRectF(g.at(0.14, 0.2), g.at(0.86, 0.86)), 0.08 * s, 0.08 * s);
        g.line(0.14, 0.4, 0.86, 0.4);
        g.line(0.34, 0.1, 0.34, 0.28);
        g.line(0.66, 0.1, 0.66, 0.28);
        break;
    case QuantDataGlyph::chevronLeft:
        g.poly({g.at(0.62, 0.25), g.at(0.38, 0.5), g.at(0.62, 0.75)});
        break;
    case QuantDataGlyph::chevronRight:
        g.poly({g.at(0.38, 0.25), g.at(0.62, 0.5), g.at(0.38, 0.75)});
        break;
    case QuantDataGlyph::close:
        g.line(0.26, 0.26, 0.74, 0.74);
        g.line(0.74, 0.26, 0.26, 0.74);
        break;
    case QuantDataGlyph::expandMore:
        g.poly({g.at(0.26, 0.4), g.at(0.5, 0.64), g.at(0.74, 0.4)});
        break;
    case QuantDataGlyph::expandLess:
        g.poly({g.at(0.26, 0.6), g.at(0.5, 0.36), g.at(0.74, 0.6)});
        break;
    case QuantDataGlyph::refresh:
        painter.drawArc(QRectF(g.at(0.18, 0.18), g.at(0.82, 0.82)), 60 * 16, 280 * 16);
        g.poly({g.at(0.62, 0.1), g.at(0.68, 0.24), g.at(0.54, 0.3)});
        break;
    case QuantDataGlyph::error:
        painter.drawEllipse(g.at(0.5, 0.5), 0.4 * s, 0.4 * s);
        g.line(0.5, 0.28, 0.5, 0.56);
        painter.drawPoint(g.at(0.5, 0.7));
        break;
    case QuantDataGlyph::sort:
        g.poly({g.at(0.32, 0.42), g.at(0.5, 0.24), g.at(0.68, 0.42)});
        g.poly({g.at(0.32, 0.58), g.at(0.5, 0.76), g.at(0.68, 0.58)});
        break;
    }
}

} // namespace

QIcon quantDataIcon(QuantDataGlyph glyph, const QColor &color, int size)
{
    return quantGlyphIcon(size, [&](QPainter &painter, qreal side) { paintGlyph(painter, side, glyph, color); });
}

} // namespace tavrin
