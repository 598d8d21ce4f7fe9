#include "app/widgets/alerts/alert_close_box.h"

#include "app/widgets/theme/color_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QPainter>

namespace tavrin {

namespace {

constexpr double kHoverOpacity = 0.10;
constexpr double kStroke = 1.6;
// The cross fills this share of the icon's square (the rest is its margin).
constexpr double kCrossShare = 0.7;

} // namespace

AlertCloseBox::AlertCloseBox(Look look, std::function<void()> action, QWidget *parent)
    : CloseIconButton(parent), look_(look)
{
    setFixedSize(look_.side, look_.side);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

void AlertCloseBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown() || hasFocus()) {
        const QRgb ink = withOpacity(ColorSchemeExtension::onSurfaceColor(this).rgba(),
                                     isDown() ? 2 * kHoverOpacity : kHoverOpacity);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(ink));
        painter.drawRoundedRect(QRectF(rect()), look_.radius, look_.radius);
    }
    QPen pen(ColorSchemeExtension::outlineColor(this), kStroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const double half = look_.iconSize * kCrossShare / 2;
    const QPointF centre = QRectF(rect()).center();
    painter.drawLine(centre + QPointF(-half, -half), centre + QPointF(half, half));
    painter.drawLine(centre + QPointF(half, -half), centre + QPointF(-half, half));
}

} // namespace tavrin
