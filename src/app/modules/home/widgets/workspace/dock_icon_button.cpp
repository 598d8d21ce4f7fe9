/*
 * Paints an icon in a colour that role_ gives anew at each paint, over a tint of the same colour
 * while hovered or pressed. Clicks are left to QAbstractButton.
 */
#include "app/modules/home/widgets/workspace/dock_icon_button.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QEvent>
#include <QPainter>

namespace tavrin {

DockIconButton::DockIconButton(Icon glyph, Role role, const QString &tooltipSource, QWidget *parent)
    : QAbstractButton(parent), glyph_(glyph), role_(std::move(role)), tooltipSource_(tooltipSource)
{
    setFixedSize(25, 25);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Makes Qt repaint the button when the pointer enters or leaves, which the tint in paintEvent
    // relies on.
    setAttribute(Qt::WA_Hover);
    retranslate();
}

void DockIconButton::retranslate()
{
    setToolTip(tooltipSource_.isEmpty() ? QString() : fullDesktopText(tooltipSource_));
}

void DockIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // role_ must hold a function: calling an empty std::function throws.
    const QColor color = role_(this);
    if (underMouse() || isDown()) {
        QColor tint = color;
        tint.setAlphaF(isDown() ? 0.22 : 0.12);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
    // 4.5 + 16 + 4.5 = 25, so the icon sits in the centre of the fixed size.
    paintBoxIcon(painter, QRectF(4.5, 4.5, 16, 16), glyph_, color);
}

void DockIconButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    if (event->type() == QEvent::StyleChange)
        update();
    QAbstractButton::changeEvent(event);
}

} // namespace tavrin
