/*
 * Paints a round glow that takes no mouse input or focus, fading from the set colour at the centre
 * to nothing at the rim.
 */
#include "app/widgets/layout/ambient_orb.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace tavrin {

AmbientOrb::AmbientOrb(double diameter, QWidget *parent) : QWidget(parent), diameter_(diameter)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    // Rounded up so that a fractional diameter still fits: 100.5 gives 101 pixels.
    const int side = int(std::ceil(diameter));
    resize(side, side);
}

void AmbientOrb::setColor(const QColor &color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
}

void AmbientOrb::paintEvent(QPaintEvent *)
{
    const double radius = diameter_ / 2;
    const QPointF centre(radius, radius);
    // Same hue with zero alpha, so the fade does not darken as it would towards transparent black.
    QColor rim = color_;
    rim.setAlpha(0);
    QRadialGradient fill(centre, radius);
    fill.setColorAt(0, color_);
    fill.setColorAt(1, rim);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(centre, radius, radius);
}

} // namespace tavrin
