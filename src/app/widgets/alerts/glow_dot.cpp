/*
 * Paints a halo and then a dot on top, both in the current primary colour. The widget has a fixed
 * size, and a theme change only needs a repaint.
 */
#include "app/widgets/alerts/glow_dot.h"

#include "app/widgets/theme/color_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QEvent>
#include <QPainter>
#include <QRadialGradient>

namespace tavrin {

namespace {

constexpr double kDotOpacity = 0.92;
constexpr double kGlowOpacity = 0.35;

} // namespace

GlowDot::GlowDot(QWidget *parent) : QWidget(parent)
{
    // With a dot of 10 and a glow of 3 the side is 16.
    setFixedSize(dotSize + 2 * glow, dotSize + 2 * glow);
}

void GlowDot::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

void GlowDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRgb primary = ColorSchemeExtension::primaryColor(this).rgba();
    const QPointF centre = QRectF(rect()).center();
    const double outer = width() / 2.0;
    QRadialGradient halo(centre, outer);
    // The fade starts at the dot's rim, 5 / 8 = 0.625 of the way out; nearer the centre the
    // gradient keeps this first colour.
    halo.setColorAt(dotSize / 2.0 / outer, QColor::fromRgba(withOpacity(primary, kGlowOpacity)));
    halo.setColorAt(1, QColor::fromRgba(withOpacity(primary, 0)));
    painter.setBrush(halo);
    painter.drawEllipse(centre, outer, outer);
    // Drawn last: the dot is slightly translucent and blends with the halo beneath it.
    painter.setBrush(QColor::fromRgba(withOpacity(primary, kDotOpacity)));
    painter.drawEllipse(centre, dotSize / 2.0, dotSize / 2.0);
}

} // namespace tavrin
