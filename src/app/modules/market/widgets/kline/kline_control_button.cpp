/*
 * Paints one icon on a pill from a single Look value plus the hover and enabled state. The
 * factories fill a Look through plain(), setLook() stores it and fixes the widget's size to match,
 * and paintEvent() reads it at each paint. A style change rewrites just the glyph colour, and only
 * in a Look that asks for it.
 */
#include "app/modules/market/widgets/kline/kline_control_button.h"

#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

KlineControlButton::KlineControlButton(Icon glyph, QWidget *parent) : QAbstractButton(parent), glyph_(glyph)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(look_.size);
}

KlineControlButton::Look KlineControlButton::plain(const QWidget *context, int glyphSize)
{
    Look look;
    look.glyphSize = glyphSize;
    look.glyph = ColorSchemeExtension::onSurfaceColor(context);
    look.followsScheme = true;
    return look;
}

KlineControlButton *KlineControlButton::settingsButton(QWidget *parent)
{
    auto *button = new KlineControlButton(Icon::klineGear, parent);
    button->setObjectName(QStringLiteral("financial-chart-settings"));
    button->setLook(plain(parent, 18));
    return button;
}

KlineControlButton *KlineControlButton::fullScreenButton(QWidget *parent)
{
    auto *button = new KlineControlButton(Icon::klineOpenInFull, parent);
    button->setObjectName(QStringLiteral("financial-chart-fullscreen"));
    button->setLook(plain(parent, 15));
    return button;
}

void KlineControlButton::setGlyph(Icon glyph)
{
    if (glyph_ == glyph)
        return;
    glyph_ = glyph;
    update();
}

void KlineControlButton::setLook(Look look)
{
    look_ = std::move(look);
    setFixedSize(look_.size);
    update();
}

void KlineControlButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    // A Look without followsScheme keeps its colours here, so its owner has to call setLook()
    // again when the scheme changes.
    if (event->type() == QEvent::StyleChange && look_.followsScheme) {
        look_.glyph = ColorSchemeExtension::onSurfaceColor(this);
        update();
    }
}

void KlineControlButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    hovered_ = true;
    update();
}

void KlineControlButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    hovered_ = false;
    update();
}

void KlineControlButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px border on whole pixels instead of spreading it over two.
    // A 30 by 30 button gives a 29 by 29 box and a radius of 14.5, hence a circle.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    QPainterPath pill;
    pill.addRoundedRect(box, radius, radius);
    if (look_.background.alpha() > 0)
        painter.fillPath(pill, look_.background);
    // The hover wash is the glyph's own colour at 8% opacity, laid over the background but under
    // the border and the glyph.
    if (hovered_ && isEnabled()) {
        QColor hover = look_.glyph;
        hover.setAlphaF(0.08f);
        painter.fillPath(pill, hover);
    }
    if (look_.border.alpha() > 0)
        painter.strokePath(pill, QPen(look_.border, 1));
    QColor glyph = look_.glyph;
    // Scales the alpha rather than replacing it, so a glyph already at 0.5 fades to 0.19.
    if (!isEnabled())
        glyph.setAlphaF(glyph.alphaF() * 0.38f);
    const double side = look_.glyphSize;
    const QRectF glyphBox(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    paintBoxIcon(painter, glyphBox, glyph_, glyph);
}

} // namespace tavrin
