#pragma once

#include <QColor>
#include <QPointF>
#include <QRadialGradient>

namespace tavrin {

// A filled circle blurred with a Gaussian of the given sigma, as a radial
// gradient (QPainter has no blur). Fill a circle of blurredDiscExtent
// around the centre with it.
QRadialGradient blurredDisc(QPointF centre, double radius, double sigma, const QColor &colour);
// Where the blurred disc has faded out: radius + 3 sigma.
double blurredDiscExtent(double radius, double sigma);

} // namespace tavrin
