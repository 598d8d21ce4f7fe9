/*
 * Paints a checkable button as a switch: QAbstractButton handles the clicks and keeps the checked
 * state, and paintEvent() reads that state to choose the colours and the thumb's position.
 */
#include "app/modules/debug/widgets/debug_switch.h"

#include "app/widgets/theme/color_scheme_extension.h"

#include <QPainter>

namespace tavrin {

DebugSwitch::DebugSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DebugSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by 1 so that the outline, which straddles the track's edge, stays inside the widget.
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor trackColor = isChecked() ? ColorSchemeExtension::primaryColor(this)
                                    : ColorSchemeExtension::surfaceVariantColor(this);
    QColor thumbColor = isChecked() ? ColorSchemeExtension::onPrimaryColor(this)
                                    : ColorSchemeExtension::outlineColor(this);
    if (!isEnabled()) {
        trackColor.setAlphaF(0.38);
        thumbColor.setAlphaF(0.38);
    }
    painter.setPen(isChecked() ? Qt::NoPen : QPen(ColorSchemeExtension::outlineColor(this), 1));
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // At 44 by 24 the track runs from 1 to 43 and is 22 high, so the thumb is 16 wide, at x = 4
    // when off and 43 - 3 - 16 = 24 when on.
    const qreal diameter = track.height() - 6;
    const qreal x = isChecked() ? track.right() - 3 - diameter : track.left() + 3;
    painter.setPen(Qt::NoPen);
    painter.setBrush(thumbColor);
    painter.drawEllipse(QRectF(x, track.top() + 3, diameter, diameter));
}

} // namespace tavrin
