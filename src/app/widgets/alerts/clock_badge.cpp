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
    const QRgb primary = ColorSchemeExtension::primaryColor(this).rgba();
    picture_.paint(painter, size(), devicePixelRatioF(), qHashMulti(0, primary, look_.radius, look_.iconSize),
                   [&](QPainter &picture) {
                       picture.setPen(Qt::NoPen);
                       picture.setBrush(QColor::fromRgba(withOpacity(primary, kTileOpacity)));
                       picture.drawRoundedRect(QRectF(rect()), look_.radius, look_.radius);

                       const double size = look_.iconSize;
                       QPen pen(QColor::fromRgba(primary), size * kStroke);
                       pen.setCapStyle(Qt::RoundCap);
                       picture.setPen(pen);
                       picture.setBrush(Qt::NoBrush);
                       const QPointF centre = QRectF(rect()).center();
                       const double ring = (size - pen.widthF()) / 2;
                       picture.drawEllipse(centre, ring, ring);
                       picture.drawLine(centre, centre + QPointF(0, -size * kMinuteHand));
                       picture.drawLine(centre, centre + QPointF(size * kHourHand, 0));
                   });
}

} // namespace tavrin
