/*
 * Paints the rounded background and border behind the news cards, with the fill, border colour and
 * radius chosen by kind. Colours are read from the palette at every paint, so a repaint is enough
 * to pick up a new scheme.
 */
#include "app/modules/community/news/view/news_card_frame.h"

#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QLinearGradient>
#include <QPainter>

namespace tavrin {

NewsCardFrame::NewsCardFrame(Kind kind, QWidget *parent) : QWidget(parent), kind_(kind) {}

void NewsCardFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The one-pixel pen is centred on the outline, so the box moves in by half a pixel: a 100 by
    // 50 widget gives a 99 by 49 outline whose stroke is not cut off at the edges.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor border = FullDesktopPalette::line(this);
    QBrush fill = FullDesktopPalette::raised(this);
    double radius = 6;
    switch (kind_) {
    case Kind::header: {
        QLinearGradient wash(box.topLeft(), box.bottomRight());
        QColor tint = FullDesktopPalette::blue(this);
        tint.setAlphaF(0.10);
        wash.setColorAt(0, tint);
        wash.setColorAt(1, FullDesktopPalette::raised(this));
        fill = wash;
        break;
    }
    // Keeps the defaults set above: the raised fill, the line colour and a radius of 6.
    case Kind::body:
        break;
    case Kind::panel:
        fill = FullDesktopPalette::panel(this);
        radius = 8;
        break;
    case Kind::highlightedPanel:
        fill = FullDesktopPalette::panel(this);
        border = FullDesktopPalette::blue(this);
        border.setAlphaF(0.35);
        radius = 8;
        break;
    }
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
}

} // namespace tavrin
