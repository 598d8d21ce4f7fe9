#include "app/modules/home/workbench/optimization/surface/optimization_surface_hairlines.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavrin {

OptimizationSurfaceHairlines::OptimizationSurfaceHairlines(QPainter &canvas, const QPen &pen)
    : canvas_(canvas)
    , pen_(pen)
    , pixels_(OptimizationSurfacePixels::of(canvas))
{
    if (!pixels_)
        return;
    // A pen under a pixel wide covers its pixels in proportion, as the
    // painter's thin lines do.
    const double width = pen.widthF() * std::sqrt(std::abs(pixels_->toDevice.determinant()));
    const int opacity = pen.widthF() == 0 ? 256 : std::clamp(int(256 * width), 0, 256);
    premultiplied_ = OptimizationSurfacePixels::byteMul(qPremultiply(pen.color().rgba()), quint32((255 * opacity) >> 8));
    keep_ = 255 - qAlpha(premultiplied_);
}

void OptimizationSurfaceHairlines::draw(const QLineF *lines, int count)
{
    if (!pixels_) {
        canvas_.save();
        canvas_.setRenderHint(QPainter::Antialiasing, false);
        canvas_.setPen(pen_);
        canvas_.drawLines(lines, count);
        canvas_.restore();
        return;
    }
    if (pixels_->clip.isEmpty())
        return;
    for (int i = 0; i < count; ++i)
        blendLine(pixels_->map(lines[i].p1()), pixels_->map(lines[i].p2()));
}

void OptimizationSurfaceHairlines::blendLine(QPointF from, QPointF to)
{
    if (!std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(to.x()) || !std::isfinite(to.y()))
        return;
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const bool steep = std::abs(dy) > std::abs(dx);
    // Along the longer axis, one pixel for each pixel centre from the
    // first end up to, not including, the second: lines that meet end to
    // end cover their shared pixel once.
    double a0 = steep ? from.y() : from.x();
    double a1 = steep ? to.y() : to.x();
    double b0 = steep ? from.x() : from.y();
    const double slope = (steep ? dx / dy : dy / dx);
    if (a1 < a0) {
        std::swap(a0, a1);
        b0 = steep ? to.x() : to.y();
    }
    // The pixel centres along the longer axis within the clip, and the
    // clip across it.
    const QRect &clip = pixels_->clip;
    const int alongLow = steep ? clip.top() : clip.left();
    const int alongHigh = steep ? clip.bottom() : clip.right();
    const auto centre = [&](double along) {
        return int(std::ceil(std::clamp(along, alongLow - 1.0, alongHigh + 2.0) - 0.5));
    };
    const int first = centre(a0);
    const int last = centre(a1) - 1;
    const int acrossLow = steep ? clip.left() : clip.top();
    const int acrossHigh = steep ? clip.right() : clip.bottom();
    const qsizetype alongStep = steep ? pixels_->stride : 1;
    const qsizetype acrossStep = steep ? 1 : pixels_->stride;
    double across = b0 + (std::max(first, alongLow) + 0.5 - a0) * slope;
    for (int a = std::max(first, alongLow); a <= std::min(last, alongHigh); ++a, across += slope) {
        if (!(across >= acrossLow && across < acrossHigh + 1))
            continue;
        const int b = int(across);
        quint32 &pixel = pixels_->bits[a * alongStep + b * acrossStep];
        pixel = premultiplied_ + OptimizationSurfacePixels::byteMul(pixel, keep_);
    }
}

} // namespace tavrin
