#include "app/widgets/alerts/clock_badge.h"

#include "app/widgets/theme/color_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QEvent>
#include <QPainter>

namespace tavrin {

namespace {

constexpr double kTileOpacity = 0.12;
// The ring's stroke and the hands' lengths as fractions of the icon size.
constexpr double kStroke = 0.1;
constexpr double kHourHand = 0.22;
constexpr double kMinuteHand = 0.3;

} // namespace

ClockBadge::ClockBadge(Look look, QWidget *parent) : QWidget(parent), look_(look)
{
    setFixedSize(look_.side, look_.side);
}

void ClockBadge::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

void ClockBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRgb primary = ColorSchemeExtension::primaryColor(this).rgba();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(withOpacity(primary, kTileOpacity)));
    painter.drawRoundedRect(QRectF(rect()), look_.radius, look_.radius);

    const double size = look_.iconSize;
    QPen pen(QColor::fromRgba(primary), size * kStroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPointF centre = QRectF(rect()).center();
    const double ring = (size - pen.widthF()) / 2;
    painter.drawEllipse(centre, ring, ring);
    painter.drawLine(centre, centre + QPointF(0, -size * kMinuteHand));
    painter.drawLine(centre, centre + QPointF(size * kHourHand, 0));
}

} // namespace tavrin
