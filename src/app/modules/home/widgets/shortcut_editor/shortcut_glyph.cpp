#include "app/modules/home/widgets/shortcut_editor/shortcut_glyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace tavrin {

namespace {

void paintOn24(QPainter &p, ShortcutGlyph glyph)
{
    switch (glyph) {
    case ShortcutGlyph::keyboard:
        p.drawRoundedRect(QRectF(2.5, 6, 19, 12), 2, 2);
        for (int i = 0; i < 4; ++i) {
            p.drawPoint(QPointF(6.5 + i * 3.7, 9.8));
            p.drawPoint(QPointF(6.5 + i * 3.7, 12.6));
        }
        p.drawLine(QPointF(8, 15.3), QPointF(16, 15.3));
        break;
    case ShortcutGlyph::star: {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            const double radius = i % 2 ? 4 : 9.5;
            const double angle = -M_PI / 2 + i * M_PI / 5;
            star << QPointF(12 + radius * std::cos(angle), 12.8 + radius * std::sin(angle));
        }
        p.drawPolygon(star);
        break;
    }
    case ShortcutGlyph::candles:
        p.drawLine(QPointF(8, 3), QPointF(8, 21));
        p.drawRect(QRectF(5.5, 7, 5, 9));
        p.drawLine(QPointF(16, 5), QPointF(16, 19));
        p.drawRect(QRectF(13.5, 9, 5, 6));
        break;
    case ShortcutGlyph::code:
        p.drawPolyline(QPolygonF{QPointF(8, 7), QPointF(3, 12), QPointF(8, 17)});
        p.drawPolyline(QPolygonF{QPointF(16, 7), QPointF(21, 12), QPointF(16, 17)});
        p.drawLine(QPointF(13.5, 5), QPointF(10.5, 19));
        break;
    case ShortcutGlyph::lock:
        p.drawRoundedRect(QRectF(5, 10.5, 14, 10), 2, 2);
        p.drawArc(QRectF(8, 3.5, 8, 10), 0, 180 * 16);
        p.drawLine(QPointF(8, 8.5), QPointF(8, 10.5));
        p.drawLine(QPointF(16, 8.5), QPointF(16, 10.5));
        break;
    case ShortcutGlyph::settings:
        p.drawEllipse(QPointF(12, 12), 3, 3);
        for (int i = 0; i < 8; ++i) {
            const double angle = i * M_PI / 4;
            p.drawLine(QPointF(12 + 6 * std::cos(angle), 12 + 6 * std::sin(angle)),
                       QPointF(12 + 9 * std::cos(angle), 12 + 9 * std::sin(angle)));
        }
        p.drawEllipse(QPointF(12, 12), 6, 6);
        break;
    case ShortcutGlyph::palette:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawEllipse(QPointF(8, 9.5), 1.2, 1.2);
        p.drawEllipse(QPointF(12, 7), 1.2, 1.2);
        p.drawEllipse(QPointF(16, 9.5), 1.2, 1.2);
        p.drawEllipse(QPointF(14, 16), 2, 2);
        break;
    case ShortcutGlyph::language:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawEllipse(QRectF(8, 3, 8, 18));
        p.drawLine(QPointF(3, 12), QPointF(21, 12));
        break;
    case ShortcutGlyph::lineChart:
        p.drawPolyline(QPolygonF{QPointF(3, 17), QPointF(9, 11), QPointF(13, 15), QPointF(21, 7)});
        p.drawLine(QPointF(3, 21), QPointF(21, 21));
        break;
    case ShortcutGlyph::chevronRight:
        p.drawPolyline(QPolygonF{QPointF(9, 6), QPointF(15, 12), QPointF(9, 18)});
        break;
    case ShortcutGlyph::chevronDown:
        p.drawPolyline(QPolygonF{QPointF(6, 9), QPointF(12, 15), QPointF(18, 9)});
        break;
    case ShortcutGlyph::edit:
        p.drawPolygon(QPolygonF{QPointF(4, 20), QPointF(5, 15.5), QPointF(15.5, 5), QPointF(19, 8.5),
                                QPointF(8.5, 19)});
        p.drawLine(QPointF(13, 7.5), QPointF(16.5, 11));
        break;
    case ShortcutGlyph::restore:
        p.drawArc(QRectF(4, 4, 16, 16), 120 * 16, 300 * 16);
        p.drawPolyline(QPolygonF{QPointF(4, 4.5), QPointF(7.6, 6.8), QPointF(9.5, 3)});
        break;
    case ShortcutGlyph::close:
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case ShortcutGlyph::check:
        p.drawPolyline(QPolygonF{QPointF(5, 12.5), QPointF(10, 17.5), QPointF(19, 7)});
        break;
    }
}

} // namespace

void paintShortcutGlyph(QPainter &painter, const QRectF &box, ShortcutGlyph glyph, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    painter.scale(box.width() / 24.0, box.height() / 24.0);
    QPen pen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    paintOn24(painter, glyph);
    painter.restore();
}

QIcon shortcutGlyphIcon(ShortcutGlyph glyph, const QColor &color, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintShortcutGlyph(painter, QRectF(0, 0, side, side), glyph, color);
    return QIcon(pixmap);
}

ShortcutGlyphView::ShortcutGlyphView(ShortcutGlyph glyph, int side, QColor color, QWidget *parent)
    : QWidget(parent), glyph_(glyph), color_(std::move(color))
{
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShortcutGlyphView::setColor(QColor color)
{
    color_ = std::move(color);
    update();
}

void ShortcutGlyphView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintShortcutGlyph(painter, QRectF(rect()), glyph_, color_);
}

} // namespace tavrin
