#include "app/utils/raster_strokes/raster_thin_lines.h"

#include "app/utils/raster_strokes/raster_blend.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>

namespace tavrin {

// A segment in device pixels along its longer axis ("along"), across it the
// other; a steep segment is walked row by row. a0 <= a1.
struct RasterThinLines::Along {
    bool steep;
    double a0;
    double a1;
    double b0;
    double slope;
};

RasterThinLines::RasterThinLines(QPainter &canvas, const QPen &pen)
    : canvas_(canvas)
    , pen_(pen)
{
    if (!canvas.isActive() || !canvas.paintEngine() || canvas.paintEngine()->type() != QPaintEngine::Raster)
        return;
    QPaintDevice *device = canvas.device();
    if (!device || device->devType() != QInternal::Image)
        return;
    auto *image = static_cast<QImage *>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return;
    const QTransform transform = canvas.deviceTransform();
    if (!canvas.testRenderHint(QPainter::Antialiasing) || transform.type() > QTransform::TxScale ||
        canvas.opacity() != 1.0 || canvas.compositionMode() != QPainter::CompositionMode_SourceOver)
        return;
    if (pen.isCosmetic() || !(pen.widthF() > 0) || pen.style() != Qt::SolidLine ||
        pen.brush().style() != Qt::SolidPattern)
        return;
    const double scaleX = std::abs(transform.m11());
    const double scaleY = std::abs(transform.m22());
    // Scaled unevenly the painter strokes otherwise.
    if (scaleX != scaleY)
        return;
    width_ = pen.widthF() * scaleX;
    // Wider, only a stroke with flat ends is covered by area.
    if (width_ > 1 && (width_ > 1.5 || pen.capStyle() != Qt::FlatCap))
        return;
    clip_ = image->rect();
    if (canvas.hasClipping()) {
        if (canvas.clipRegion().rectCount() > 1)
            return;
        // The clip in device pixels, from its exact bounds: a band's edge at
        // half a canvas unit is a whole row of a finer device.
        clip_ &= transform.mapRect(canvas.clipBoundingRect()).toAlignedRect();
    }
    scaleX_ = transform.m11();
    scaleY_ = transform.m22();
    dx_ = transform.dx();
    dy_ = transform.dy();
    premultiplied_ = rasterPremultiplied(pen.color());
    capped_ = pen.capStyle() != Qt::FlatCap;
    bits_ = reinterpret_cast<quint32 *>(image->bits());
    stride_ = image->bytesPerLine() / qsizetype(sizeof(quint32));
}

void RasterThinLines::drawPolyline(const QPointF *points, int count)
{
    if (!direct()) {
        canvas_.setPen(pen_);
        canvas_.drawPolyline(points, count);
        return;
    }
    if (clip_.isEmpty())
        return;
    for (int i = 0; i + 1 < count; ++i)
        blendSegment(toDevice(points[i]), toDevice(points[i + 1]), capped_ && i == 0, capped_ && i + 2 == count);
}

void RasterThinLines::blendSegment(QPointF from, QPointF to, bool capFrom, bool capTo)
{
    if (!std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(to.x()) || !std::isfinite(to.y()))
        return;
    const bool steep = std::abs(to.y() - from.y()) > std::abs(to.x() - from.x());
    double a0 = steep ? from.y() : from.x();
    double a1 = steep ? to.y() : to.x();
    double b0 = steep ? from.x() : from.y();
    double b1 = steep ? to.x() : to.y();
    if (a1 < a0) {
        std::swap(a0, a1);
        std::swap(b0, b1);
        std::swap(capFrom, capTo);
    }
    if (a1 == a0)
        return;
    if (width_ > 1) {
        blendCovered(Along{steep, a0, a1, b0, (b1 - b0) / (a1 - a0)});
        return;
    }
    // A point far off is first brought to the clip's edge along, where
    // nothing shows, so that the fixed-point steps stay in range.
    constexpr double kFar = 1e9;
    if (std::max({std::abs(a0), std::abs(a1), std::abs(b0), std::abs(b1)}) > kFar) {
        const double alongLow = (steep ? clip_.top() : clip_.left()) - 2.0;
        const double alongHigh = (steep ? clip_.bottom() : clip_.right()) + 3.0;
        const double slope = (b1 - b0) / (a1 - a0);
        if (a1 < alongLow || a0 > alongHigh)
            return;
        if (a0 < alongLow) {
            b0 += (alongLow - a0) * slope;
            a0 = alongLow;
            capFrom = false;
        }
        if (a1 > alongHigh) {
            b1 -= (a1 - alongHigh) * slope;
            a1 = alongHigh;
            capTo = false;
        }
        if (std::abs(b0) > kFar && std::abs(b1) > kFar)
            return;
    }
    const auto fixed = [](double value) { return static_cast<qint64>(value * 64); };
    blendThin(steep, {fixed(a0), fixed(a1), fixed(b0), fixed(b1)}, capFrom, capTo);
}

void RasterThinLines::blendThin(bool steep, std::array<qint64, 4> ends, bool capFrom, bool capTo)
{
    // As the painter steps a thin line: the ends in 64ths of a pixel, the
    // position across in 65536ths. Each pixel along takes the share of it
    // the segment spans (so segments meeting inside a pixel each blend their
    // part there), split across between the two pixels nearest the line's
    // centre at the pixel's middle.
    auto [from, to, start, end] = ends;
    if (to <= from)
        return;
    const qint64 step = ((end - start) * 65536) / (to - from);
    // Across at the middle of the first pixel along, half a pixel less.
    qint64 across = (start - 32) * 1024 - ((((from & 63) - 32) * step) >> 6);
    // A cap reaches half a pixel further, and moves the first pixel's
    // position across back by half a step, as the painter's does.
    if (capFrom) {
        from -= 32;
        across -= step >> 1;
    }
    if (capTo)
        to += 32;
    const int alongLow = steep ? clip_.top() : clip_.left();
    const int alongHigh = steep ? clip_.bottom() : clip_.right();
    const int acrossLow = steep ? clip_.left() : clip_.top();
    const int acrossHigh = steep ? clip_.right() : clip_.bottom();
    const qsizetype alongStride = steep ? stride_ : 1;
    const qsizetype acrossStride = steep ? 1 : stride_;
    // The width as the painter's 8-bit opacity of such a line.
    const quint32 opacity = quint32(std::clamp(int(256 * width_), 0, 256));
    const quint32 color = premultiplied_;
    // A share of nothing leaves the pixel as it was, so none is skipped: a
    // test for it each pixel costs more than the blend.
    const auto blend = [color](quint32 &pixel, quint32 alpha) {
        pixel = rasterOver(rasterByteMul(color, alpha), pixel);
    };
    const qint64 first = from >> 6;
    const qint64 low = std::max<qint64>(first, alongLow);
    const qint64 high = std::min<qint64>((to - 1) >> 6, alongHigh);
    across += (low - first) * step;
    for (qint64 a = low; a <= high; ++a, across += step) {
        const quint32 spanned = quint32(std::min((a + 1) << 6, to) - std::max(a << 6, from));
        const quint32 upper = quint32((across >> 8) & 0xff);
        const qint64 lower = across >> 16;
        const quint32 lowerAlpha = ((((255 - upper) * spanned) >> 6) * opacity) >> 8;
        const quint32 upperAlpha = (((upper * spanned) >> 6) * opacity) >> 8;
        quint32 *const row = bits_ + a * alongStride;
        if (lower >= acrossLow && lower < acrossHigh) {
            blend(row[lower * acrossStride], lowerAlpha);
            blend(row[(lower + 1) * acrossStride], upperAlpha);
            continue;
        }
        if (lower >= acrossLow && lower <= acrossHigh)
            blend(row[lower * acrossStride], lowerAlpha);
        if (lower + 1 >= acrossLow && lower + 1 <= acrossHigh)
            blend(row[(lower + 1) * acrossStride], upperAlpha);
    }
}

void RasterThinLines::blendCovered(const Along &line)
{
    const int alongLow = line.steep ? clip_.top() : clip_.left();
    const int alongHigh = line.steep ? clip_.bottom() : clip_.right();
    const int acrossLow = line.steep ? clip_.left() : clip_.top();
    const int acrossHigh = line.steep ? clip_.right() : clip_.bottom();
    const qsizetype alongStep = line.steep ? stride_ : 1;
    const qsizetype acrossStep = line.steep ? 1 : stride_;
    // The stroke's extent across, measured along the across axis.
    const double half = width_ * std::sqrt(1 + line.slope * line.slope) / 2;
    const int first = std::max(alongLow, int(std::floor(std::max(line.a0, alongLow - 1.0))));
    const int last = std::min(alongHigh, int(std::ceil(std::min(line.a1, alongHigh + 2.0))) - 1);
    const auto blend = [&](int a, int b, double coverage) {
        if (b < acrossLow || b > acrossHigh)
            return;
        const quint32 alpha = quint32(std::min(1.0, coverage) * 255 + 0.5);
        if (alpha == 0)
            return;
        quint32 &pixel = bits_[a * alongStep + b * acrossStep];
        pixel = rasterOver(rasterByteMul(premultiplied_, alpha), pixel);
    };
    constexpr int kSamples = 4;
    constexpr int kReach = 6;
    for (int a = first; a <= last; ++a) {
        // What of this column (or row) the segment spans, sampled at four
        // places; each sample's cover across is exact.
        const double start = std::max(double(a), line.a0);
        const double end = std::min(a + 1.0, line.a1);
        if (!(end > start))
            continue;
        const double centre = line.b0 + ((start + end) / 2 - line.a0) * line.slope;
        const int base = int(std::floor(centre - half)) - 1;
        std::array<double, kReach> cover{};
        const double step = (end - start) / kSamples;
        for (int k = 0; k < kSamples; ++k) {
            const double mid = line.b0 + (start + (k + 0.5) * step - line.a0) * line.slope;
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
