/*
 * Paints an "i" in a ring by hand and runs a stored callback when clicked. The setters and the
 * hover events only change fields and ask for a repaint; paintEvent then derives all geometry from
 * the glyph size and the widget's rectangle. Whether an action is stored decides the cursor, the
 * feedback and the effect of a click.
 */
#include "app/widgets/other/alert_text/info_icon_button.h"

#include "app/widgets/theme/color_scheme_extension.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavrin {

namespace {

// Room around the glyph for the ink-well.
constexpr double kWellPadding = 4;

} // namespace

InfoIconButton::InfoIconButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // The lambda reads action_ at click time, so setAction can swap or clear it without
    // reconnecting.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (action_)
            action_();
    });
}

void InfoIconButton::setIconSize(double size)
{
    glyphSize_ = size;
    updateGeometry();
    update();
}

void InfoIconButton::setAction(std::function<void()> action)
{
    action_ = std::move(action);
    setCursor(action_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

QSize InfoIconButton::sizeHint() const
{
    // Rounded up so a fractional glyph keeps its full padding: 15 gives 15 + 2 * 4 = 23 pixels a
    // side.
    const int side = int(std::ceil(glyphSize_ + 2 * kWellPadding));
    return {side, side};
}

void InfoIconButton::enterEvent(QEnterEvent *event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void InfoIconButton::leaveEvent(QEvent *event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void InfoIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF well = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor ink = ColorSchemeExtension::onSurfaceVariantColor(this);
    // A press outranks hover in the alpha below, since the pointer is usually over the button in
    // both cases.
    if (action_ && (hovered_ || isDown())) {
        QColor feedback = ink;
        feedback.setAlphaF(isDown() ? 0.16f : 0.08f);
        QPainterPath circle;
        circle.addEllipse(well);
        painter.fillPath(circle, feedback);
    }
    // The outline circle with its "i": a dot over a short stem.
    const double size = glyphSize_;
    const QPointF centre = well.center();
    const double stroke = std::max(1.0, size / 12.0);
    painter.setPen(QPen(ink, stroke));
    painter.setBrush(Qt::NoBrush);
    // A full stroke is taken off so the ring's outer edge stays within the glyph: size 15 gives
    // stroke 1.25 and radius 6.25, reaching 6.875 of the 7.5 available.
    const double radius = size / 2.0 - stroke;
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(ink, stroke * 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(centre.x(), centre.y() - radius * 0.05), QPointF(centre.x(), centre.y() + radius * 0.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(centre.x(), centre.y() - radius * 0.45), stroke * 0.8, stroke * 0.8);
}

} // namespace tavrin
