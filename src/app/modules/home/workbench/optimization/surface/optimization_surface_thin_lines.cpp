#include "app/modules/home/workbench/optimization/surface/optimization_surface_thin_lines.h"

#include "app/modules/home/workbench/optimization/surface/optimization_surface_quads.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace tavrin {

OptimizationSurfaceThinLines::OptimizationSurfaceThinLines(QPainter &canvas, const QPen &pen)
    : canvas_(canvas)
    , pen_(pen)
    , pixels_(OptimizationSurfacePixels::of(canvas))
{
    if (!pixels_)
        return;
    width_ = pen.widthF() * std::sqrt(std::abs(pixels_->toDevice.determinant()));
    // Wider strokes, and cosmetic ones, are the painter's.
    if (pen.widthF() <= 0 || width_ > 1.5 || pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern) {
        pixels_.reset();
        return;
    }
    premultiplied_ = OptimizationSurfaceQuads::premultiplied(pen.color());
}

void OptimizationSurfaceThinLines::drawPolyline(const QPointF *points, int count)
{
    if (!pixels_) {
        canvas_.setPen(pen_);
        canvas_.drawPolyline(points, count);
        return;
    }
    if (pixels_->clip.isEmpty())
        return;
    for (int i = 0; i + 1 < count; ++i)
        blendSegment(pixels_->map(points[i]), pixels_->map(points[i + 1]));
}

void OptimizationSurfaceThinLines::blendSegment(QPointF from, QPointF to)
{
    if (!std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(to.x()) || !std::isfinite(to.y()))
        return;
    const QRect &clip = pixels_->clip;
    // Along the longer axis ("along"), across it the other; a steep segment
    // is walked row by row.
    const bool steep = std::abs(to.y() - from.y()) > std::abs(to.x() - from.x());
    double a0 = steep ? from.y() : from.x();
    double a1 = steep ? to.y() : to.x();
    double b0 = steep ? from.x() : from.y();
    double b1 = steep ? to.x() : to.y();
    if (a1 < a0) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    if (a1 == a0)
        return;
    const double slope = (b1 - b0) / (a1 - a0);
    // The stroke's extent across, measured along the across axis.
    const double half = width_ * std::sqrt(1 + slope * slope) / 2;
    const int alongLow = steep ? clip.top() : clip.left();
    const int alongHigh = steep ? clip.bottom() : clip.right();
    const int acrossLow = steep ? clip.left() : clip.top();
    const int acrossHigh = steep ? clip.right() : clip.bottom();
    // Wider, the stroke covers each pixel by its area, as the painter's
    // stroke outline does.
    const int first = std::max(alongLow, int(std::floor(std::max(a0, alongLow - 1.0))));
    const int last = std::min(alongHigh, int(std::ceil(std::min(a1, alongHigh + 2.0))) - 1);
    const qsizetype alongStep = steep ? pixels_->stride : 1;
    const qsizetype acrossStep = steep ? 1 : pixels_->stride;
    const auto blend = [&](int a, int b, double coverage) {
        if (b < acrossLow || b > acrossHigh)
            return;
        const quint32 alpha = quint32(std::min(1.0, coverage) * 255 + 0.5);
        if (alpha == 0)
            return;
        quint32 &pixel = pixels_->bits[a * alongStep + b * acrossStep];
        pixel = OptimizationSurfacePixels::over(OptimizationSurfacePixels::byteMul(premultiplied_, alpha), pixel);
    };
    if (width_ <= 1) {
        // A pixel or thinner the painter draws the stroke as a line one
        // pixel across, split between the two pixels nearest its centre
        // at each pixel centre along, in proportion to the width; from the
        // first end up to, not including, the second, so that segments
        // meeting end to end blend their shared pixel once.
        const int from = std::max(alongLow, int(std::ceil(std::max(a0, alongLow - 1.0) - 0.5)));
        const int to = std::min(alongHigh, int(std::ceil(std::min(a1, alongHigh + 2.0) - 0.5)) - 1);
        // The width as the painter's 8-bit opacity of such a line.
        const quint32 opacity = quint32(std::clamp(int(256 * width_), 0, 256));
        const auto share = [&](int a, int b, quint32 part) {
            const quint32 alpha = (part * opacity) >> 8;
            if (alpha == 0 || b < acrossLow || b > acrossHigh)
                return;
            quint32 &pixel = pixels_->bits[a * alongStep + b * acrossStep];
            pixel = OptimizationSurfacePixels::over(OptimizationSurfacePixels::byteMul(premultiplied_, alpha), pixel);
        };
        double across = b0 + (from + 0.5 - a0) * slope - 0.5;
        for (int a = from; a <= to; ++a, across += slope) {
            // The floor without a library call for each of many thousand
            // pixels; beyond the clip the pixel is not drawn anyway.
            const double bounded = std::clamp(across, acrossLow - 2.0, acrossHigh + 2.0);
            int lower = int(bounded);
            lower -= bounded < lower ? 1 : 0;
            const quint32 upper = std::min(255u, quint32((bounded - lower) * 256));
            share(a, lower, 255 - upper);
            share(a, lower + 1, upper);
        }
        return;
    }
    constexpr int kSamples = 4;
    constexpr int kReach = 6;
    for (int a = first; a <= last; ++a) {
        // What of this column (or row) the segment spans, sampled at four
        // places; each sample's cover across is exact.
        const double start = std::max(double(a), a0);
        const double end = std::min(a + 1.0, a1);
        if (!(end > start))
            continue;
        const double centre = b0 + ((start + end) / 2 - a0) * slope;
        const int base = int(std::floor(centre - half)) - 1;
        std::array<double, kReach> cover{};
        const double step = (end - start) / kSamples;
        for (int k = 0; k < kSamples; ++k) {
            const double mid = b0 + (start + (k + 0.5) * step - a0) * slope;
            const double low = mid - half;
            const double high = mid + half;
            for (int b = std::max(base, int(std::floor(low))); b <= int(std::floor(high)) && b < base + kReach; ++b)
                cover[size_t(b - base)] += std::max(0.0, std::min(high, b + 1.0) - std::max(low, double(b))) * step;
        }
        for (int i = 0; i < kReach; ++i)
            blend(a, base + i, cover[size_t(i)]);
    }
}

} // namespace tavrin
