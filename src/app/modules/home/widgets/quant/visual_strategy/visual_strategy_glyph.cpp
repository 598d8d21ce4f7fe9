#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_glyph.h"

#include "app/quant/presentation/quant_glyph_strokes.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace tavrin {

void paintVisualGlyph(QPainter &painter, VisualGlyph glyph, const QColor &color, qreal s)
{
    QuantGlyphStrokes g(painter, s, color);
    const auto star = [&](bool filled) {
        QPolygonF points;
        for (int i = 0; i < 10; ++i) {
            const double angle = -M_PI / 2 + i * M_PI / 5;
            const double r = (i % 2 == 0 ? 0.42 : 0.18) * s;
            points << QPointF(0.5 * s + r * std::cos(angle), 0.53 * s + r * std::sin(angle));
        }
        points << points.first();
        if (filled)
            painter.setBrush(color);
        painter.drawPolygon(points);
        painter.setBrush(Qt::NoBrush);
    };
    switch (glyph) {
    case VisualGlyph::candlestick:
        g.line(0.3, 0.14, 0.3, 0.86);
        g.box(0.2, 0.3, 0.2, 0.36, 0.03);
        g.line(0.7, 0.1, 0.7, 0.8);
        g.box(0.6, 0.22, 0.2, 0.4, 0.03);
        break;
    case VisualGlyph::multiLine:
        g.poly({g.at(0.1, 0.7), g.at(0.35, 0.45), g.at(0.55, 0.6), g.at(0.9, 0.25)});
        g.poly({g.at(0.1, 0.85), g.at(0.4, 0.7), g.at(0.6, 0.78), g.at(0.9, 0.55)});
        break;
    case VisualGlyph::funnel:
        g.poly({g.at(0.12, 0.18), g.at(0.88, 0.18), g.at(0.58, 0.52), g.at(0.58, 0.84), g.at(0.42, 0.76),
                g.at(0.42, 0.52), g.at(0.12, 0.18)});
        break;
    case VisualGlyph::shield:
        g.poly({g.at(0.5, 0.1), g.at(0.84, 0.22), g.at(0.8, 0.56), g.at(0.5, 0.9), g.at(0.2, 0.56), g.at(0.16, 0.22),
                g.at(0.5, 0.1)});
        break;
    case VisualGlyph::target:
        g.circle(0.5, 0.5, 0.38);
        g.circle(0.5, 0.5, 0.22);
        g.circle(0.5, 0.5, 0.05);
        break;
    case VisualGlyph::layers:
        g.poly({g.at(0.5, 0.14), g.at(0.9, 0.36), g.at(0.5, 0.58), g.at(0.1, 0.36), g.at(0.5, 0.14)});
        g.poly({g.at(0.1, 0.56), g.at(0.5, 0.78), g.at(0.9, 0.56)});
        break;
    case VisualGlyph::storage:
        g.box(0.14, 0.16, 0.72, 0.2, 0.04);
        g.box(0.14, 0.4, 0.72, 0.2, 0.04);
        g.box(0.14, 0.64, 0.72, 0.2, 0.04);
        break;
    case VisualGlyph::tree:
        g.box(0.38, 0.1, 0.24, 0.2, 0.03);
        g.box(0.1, 0.7, 0.24, 0.2, 0.03);
        g.box(0.66, 0.7, 0.24, 0.2, 0.03);
        g.poly({g.at(0.5, 0.3), g.at(0.5, 0.5), g.at(0.22, 0.5), g.at(0.22, 0.7)});
        g.poly({g.at(0.5, 0.5), g.at(0.78, 0.5), g.at(0.78, 0.7)});
        break;
    case VisualGlyph::plus:
        g.line(0.5, 0.18, 0.5, 0.82);
        g.line(0.18, 0.5, 0.82, 0.5);
        break;
    case VisualGlyph::minus:
        g.line(0.18, 0.5, 0.82, 0.5);
        break;
    case VisualGlyph::pointer:
        g.poly({g.at(0.25, 0.12), g.at(0.25, 0.8), g.at(0.42, 0.64), g.at(0.56, 0.9), g.at(0.66, 0.85),
                g.at(0.53, 0.6), g.at(0.76, 0.6), g.at(0.25, 0.12)});
        break;
    case VisualGlyph::copy:
        g.box(0.32, 0.3, 0.5, 0.56, 0.06);
        g.poly({g.at(0.2, 0.7), g.at(0.18, 0.14), g.at(0.64, 0.14)});
        break;
    case VisualGlyph::remove:
        g.line(0.16, 0.24, 0.84, 0.24);
        g.poly({g.at(0.24, 0.24), g.at(0.3, 0.88), g.at(0.7, 0.88), g.at(0.76, 0.24)});
        g.poly({g.at(0.38, 0.24), g.at(0.4, 0.12), g.at(0.6, 0.12), g.at(0.62, 0.24)});
        break;
    case VisualGlyph::undo:
    case VisualGlyph::redo: {
        painter.save();
        if (glyph == VisualGlyph::redo) {
            painter.translate(s, 0);
            painter.scale(-1, 1);
        }
        QPainterPath path(g.at(0.22, 0.42));
        path.cubicTo(g.at(0.45, 0.2), g.at(0.9, 0.3), g.at(0.82, 0.7));
        painter.drawPath(path);
        g.poly({g.at(0.22, 0.18), g.at(0.22, 0.42), g.at(0.46, 0.42)});
        painter.restore();
        break;
    }
    case VisualGlyph::mosaic:
        g.box(0.12, 0.12, 0.34, 0.46, 0.04);
        g.box(0.54, 0.12, 0.34, 0.26, 0.04);
        g.box(0.12, 0.66, 0.34, 0.22, 0.04);
        g.box(0.54, 0.46, 0.34, 0.42, 0.04);
        break;
    case VisualGlyph::fitScreen:
        g.poly({g.at(0.12, 0.34), g.at(0.12, 0.14), g.at(0.32, 0.14)});
        g.poly({g.at(0.68, 0.14), g.at(0.88, 0.14), g.at(0.88, 0.34)});
        g.poly({g.at(0.88, 0.66), g.at(0.88, 0.86), g.at(0.68, 0.86)});
        g.poly({g.at(0.32, 0.86), g.at(0.12, 0.86), g.at(0.12, 0.66)});
        g.box(0.3, 0.34, 0.4, 0.32, 0.04);
        break;
    case VisualGlyph::mouse:
        g.box(0.28, 0.1, 0.44, 0.8, 0.22);
        g.line(0.5, 0.2, 0.5, 0.36);
        break;
    case VisualGlyph::link:
    case VisualGlyph::linkOff:
        g.box(0.08, 0.36, 0.42, 0.28, 0.14);
        g.box(0.5, 0.36, 0.42, 0.28, 0.14);
        g.line(0.34, 0.5, 0.66, 0.5);
        if (glyph == VisualGlyph::linkOff)
            g.line(0.16, 0.14, 0.84, 0.86);
        break;
    case VisualGlyph::close:
        g.line(0.24, 0.24, 0.76, 0.76);
        g.line(0.76, 0.24, 0.24, 0.76);
        break;
    case VisualGlyph::search:
        g.circle(0.44, 0.44, 0.26);
        g.line(0.63, 0.63, 0.86, 0.86);
        break;
    case VisualGlyph::star:
        star(false);
        break;
    case VisualGlyph::starFilled:
        star(true);
        break;
    case VisualGlyph::document:
        g.poly({g.at(0.22, 0.1), g.at(0.62, 0.1), g.at(0.8, 0.28), g.at(0.8, 0.9), g.at(0.22, 0.9), g.at(0.22, 0.1)});
        g.line(0.34, 0.5, 0.68, 0.5);
        g.line(0.34, 0.68, 0.68, 0.68);
        break;
    case VisualGlyph::code:
        g.poly({g.at(0.36, 0.26), g.at(0.12, 0.5), g.at(0.36, 0.74)});
        g.poly({g.at(0.64, 0.26), g.at(0.88, 0.5), g.at(0.64, 0.74)});
        break;
    case VisualGlyph::save:
        g.poly({g.at(0.14, 0.14), g.at(0.7, 0.14), g.at(0.86, 0.3), g.at(0.86, 0.86), g.at(0.14, 0.86), g.at(0.14, 0.14)});
        g.box(0.3, 0.56, 0.4, 0.3, 0.02);
        g.line(0.3, 0.14, 0.3, 0.34);
        break;
    case VisualGlyph::pencil:
        g.poly({g.at(0.16, 0.84), g.at(0.2, 0.64), g.at(0.66, 0.18), g.at(0.82, 0.34), g.at(0.36, 0.8), g.at(0.16, 0.84)});
        break;
    case VisualGlyph::checkCircle:
        g.circle(0.5, 0.5, 0.38);
        g.poly({g.at(0.32, 0.5), g.at(0.45, 0.63), g.at(0.68, 0.38)});
        break;
    case VisualGlyph::info:
        g.circle(0.5, 0.5, 0.38);
        g.line(0.5, 0.46, 0.5, 0.7);
        g.line(0.5, 0.32, 0.5, 0.33);
        break;
    case VisualGlyph::expandArrow:
        g.poly({g.at(0.28, 0.4), g.at(0.5, 0.62), g.at(0.72, 0.4)});
        break;
    case VisualGlyph::chevronRight:
        g.poly({g.at(0.4, 0.26), g.at(0.64, 0.5), g.at(0.4, 0.74)});
        break;
    case VisualGlyph::arrowBack:
        g.line(0.16, 0.5, 0.84, 0.5);
        g.poly({g.at(0.42, 0.24), g.at(0.16, 0.5), g.at(0.42, 0.76)});
        break;
    case VisualGlyph::upDown:
        g.poly({g.at(0.3, 0.4), g.at(0.5, 0.2), g.at(0.7, 0.4)});
        g.poly({g.at(0.3, 0.6), g.at(0.5, 0.8), g.at(0.7, 0.6)});
        break;
    }
}

QIcon visualGlyphIcon(VisualGlyph glyph, const QColor &color, int size)
{
    return quantGlyphIcon(size, [glyph, color](QPainter &painter, qreal side) { paintVisualGlyph(painter, glyph, color, side); });
}

} // namespace tavrin
