#include "app/modules/start/views/blurred_disc.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

constexpr int kStops = 16;
constexpr int kSteps = 32; // Simpson intervals across the disc

// Share of a unit disc of the radius, blurred with sigma, at distance d from
// its centre: the Gaussian integrated over the disc in polar form,
// (rho / s^2) exp(-(rho^2 + d^2) / 2s^2) I0(rho d / s^2), with the Bessel
// function scaled by exp(-x) so that nothing overflows.
double coverage(double d, double radius, double sigma)
{
    const double s2 = sigma * sigma;
    const auto f = [&](double rho) {
        const double x = rho * d / s2;
        const double scaledBessel = std::cyl_bessel_i(0.0, x) * std::exp(-x);
        return rho / s2 * std::exp(-(rho - d) * (rho - d) / (2 * s2)) * scaledBessel;
    };
    const double h = radius / kSteps;
    double sum = f(0) + f(radius);
    for (int i = 1; i < kSteps; ++i)
        sum += (i % 2 ? 4 : 2) * f(i * h);
    return sum * h / 3;
}

} // namespace

double blurredDiscExtent(double radius, double sigma)
{
    return radius + 3 * sigma;
}

QRadialGradient blurredDisc(QPointF centre, double radius, double sigma, const QColor &colour)
{
    const double extent = blurredDiscExtent(radius, sigma);
    QRadialGradient gradient(centre, extent);
    for (int i = 0; i < kStops; ++i) {
        const double position = double(i) / (kStops - 1);
        QColor stop = colour;
        stop.setAlphaF(float(colour.alphaF() * std::clamp(coverage(position * extent, radius, sigma), 0.0, 1.0)));
        gradient.setColorAt(position, stop);
    }
    return gradient;
}

} // namespace tavrin
