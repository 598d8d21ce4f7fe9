/*
 * Paints a two-state switch from on_, which setOn alone changes. The button is not made checkable,
 * so a press emits the usual button signals and leaves the picture as it was until the owner calls
 * setOn.
 */
#include "app/widgets/setting_item/settings_switch.h"

#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QPainter>

namespace tavrin {

SettingsSwitch::SettingsSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(trackWidth, trackHeight);
    setFocusPolicy(Qt::StrongFocus);
}

void SettingsSwitch::setOn(bool on)
{
    // Setting the same value again costs no repaint. No signal is emitted here either, so an owner
    // may call this while handling a press.
    if (on_ == on)
        return;
    on_ = on;
    setAccessibleDescription(on ? QStringLiteral("on") : QStringLiteral("off"));
    update();
}

void SettingsSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    // A switch that cannot be changed is drawn faint.
    const auto shown = [this](QColor color) {
        if (!isEnabled())
            color.setAlphaF(0.38);
        return color;
    };
    const QColor outline = shown(ColorSchemeExtension::outlineColor(this));
    painter.setPen(on_ ? Qt::NoPen : QPen(outline, 1.5));
    painter.setBrush(shown(on_ ? ColorSchemeExtension::primaryColor(this) : ColorSchemeExtension::surfaceVariantColor(this)));
    painter.drawRoundedRect(track, radius, radius);
    const qreal knob = track.height() - 6;
    // In the 44 by 24 widget the inset track is 42 by 22 and the knob 16 across: its left edge is
    // at 43 - 3 - 16 = 24 when on and at 1 + 3 = 4 when off.
    const qreal x = on_ ? track.right() - 3 - knob : track.left() + 3;
    painter.setPen(Qt::NoPen);
    painter.setBrush(on_ ? shown(ColorSchemeExtension::onPrimaryColor(this)) : outline);
    painter.drawEllipse(QRectF(x, track.top() + 3, knob, knob));
}

void SettingsSwitch::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange
        || event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

} // namespace tavrin
