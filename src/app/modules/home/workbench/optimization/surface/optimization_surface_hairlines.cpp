#include "app/modules/home/workbench/optimization/surface/optimization_surface_hairlines.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// The four 8-bit channels of a pixel each times a / 255, rounded as the
// raster engine rounds.
quint32 byteMul(quint32 pixel, quint32 a)
{
    quint32 t = (pixel & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    pixel = ((pixel >> 8) & 0xff00ff) * a;
    pixel = (pixel + ((pixel >> 8) & 0xff00ff) + 0x800080);
    pixel &= 0xff00ff00;
    return pixel | t;
}

} // namespace

OptimizationSurfaceHairlines::OptimizationSurfaceHairlines(QPainter &canvas, const QPen &pen)
    : canvas_(canvas)
    , pen_(pen)
    , toDevice_(canvas.deviceTransform())
{
    QPaintDevice *device = canvas.device();
    if (!device || device->devType() != QInternal::Image || toDevice_.type() > QTransform::TxScale)
        return;
    auto *image = static_cast<QImage *>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return;
    clip_ = image->rect();
    if (canvas.hasClipping()) {
        const QRegion region = canvas.clipRegion();
        if (region.rectCount() > 1)
            return;
        // The clip in device pixels: whole pixels only, as the painter's
        // own rectangular clip of a band is.
        clip_ &= toDevice_.mapRect(QRectF(region.boundingRect())).toAlignedRect();
    }
    image_ = image;
    bits_ = reinterpret_cast<quint32 *>(image->bits());
    stride_ = image->bytesPerLine() / qsizetype(sizeof(quint32));
    // A pen under a pixel wide covers its pixels in proportion, as the
    // painter's thin lines do.
    const double width = pen.widthF() * std::sqrt(std::abs(toDevice_.determinant()));
    const int opacity = pen.widthF() == 0 ? 256 : std::clamp(int(256 * width), 0, 256);
    premultiplied_ = byteMul(qPremultiply(pen.color().rgba()), quint32((255 * opacity) >> 8));
    keep_ = 255 - qAlpha(premultiplied_);
}

void OptimizationSurfaceHairlines::draw(const QLineF *lines, int count)
{
    if (!image_) {
        canvas_.save();
        canvas_.setRenderHint(QPainter::Antialiasing, false);
        canvas_.setPen(pen_);
        canvas_.drawLines(lines, count);
        canvas_.restore();
        return;
    }
    if (clip_.isEmpty())
        return;
    for (int i = 0; i < count; ++i)
        blendLine(toDevice_.map(lines[i].p1()), toDevice_.map(lines[i].p2()));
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
    const int alongLow = steep ? clip_.top() : clip_.left();
    const int alongHigh = steep ? clip_.bottom() : clip_.right();
    const auto centre = [&](double along) {
        return int(std::ceil(std::clamp(along, alongLow - 1.0, alongHigh + 2.0) - 0.5));
    };
    const int first = centre(a0);
    const int last = centre(a1) - 1;
    const int acrossLow = steep ? clip_.left() : clip_.top();
    const int acrossHigh = steep ? clip_.right() : clip_.bottom();
    const qsizetype alongStep = steep ? stride_ : 1;
    const qsizetype acrossStep = steep ? 1 : stride_;
    double across = b0 + (std::max(first, alongLow) + 0.5 - a0) * slope;
    for (int a = std::max(first, alongLow); a <= std::min(last, alongHigh); ++a, across += slope) {
        if (!(across >= acrossLow && across < acrossHigh + 1))
            continue;
        const int b = int(across);
        quint32 &pixel = bits_[a * alongStep + b * acrossStep];
        pixel = premultiplied_ + byteMul(pixel, keep_);
    }
}

} // namespace tavrin
