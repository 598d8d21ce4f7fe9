#include "app/widgets/alerts/alert_close_box.h"

#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QPainter>

namespace tavrin {

namespace {

constexpr double kHoverOpacity = 0.10;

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
    const QPointF centre = QRectF(rect()).center();
    const QRectF icon(centre.x() - look_.iconSize / 2, centre.y() - look_.iconSize / 2, look_.iconSize, look_.iconSize);
    paintBoxIcon(painter, icon, Icon::alertBoxClose, ColorSchemeExtension::outlineColor(this));
}

} // namespace tavrin
