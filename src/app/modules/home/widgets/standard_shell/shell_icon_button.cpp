/*
 * Shows a line icon in a fixed square button, with an optional frame behind it. The icon is tinted
 * once by restyle and kept by the button, while the frame colours are read at each paint.
 */
#include "app/modules/home/widgets/standard_shell/shell_icon_button.h"

#include "app/widgets/desktop_kit/desktop_design.h"
#include "app/widgets/desktop_kit/tinted_icon.h"

#include <QEvent>
#include <QPainter>

namespace tavrin {

ShellIconButton::ShellIconButton(Icon role, Look look, const QString &toolTip, QWidget *parent)
    : QToolButton(parent), role_(role), look_(look)
{
    setToolTip(toolTip);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(look_.side, look_.side);
    setIconSize({look_.glyph, look_.glyph});
    restyle();
}

void ShellIconButton::paintEvent(QPaintEvent *event)
{
    // A radius of 0 means no frame. The frame is painted before the base class draws, so the icon
    // lands on top of it.
    if (look_.frameRadius > 0) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(DesktopDesign::borderStrong(this), 1));
        painter.setBrush(DesktopDesign::panelMuted(this));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look_.frameRadius, look_.frameRadius);
    }
    QToolButton::paintEvent(event);
}

void ShellIconButton::changeEvent(QEvent *event)
{
    // The tint is part of the stored icon, so a theme change has to rebuild it; a repaint alone
    // would keep the old colour.
    if (event->type() == QEvent::StyleChange)
        restyle();
    QToolButton::changeEvent(event);
}

void ShellIconButton::restyle()
{
    setIcon(tintedIcon(lineIcon(role_), {look_.glyph, look_.glyph}, shellToneColor(this, look_.tone),
                       devicePixelRatioF()));
}

} // namespace tavrin
