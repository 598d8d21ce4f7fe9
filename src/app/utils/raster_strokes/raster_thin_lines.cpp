#include "app/utils/raster_strokes/raster_thin_lines.h"

#include "app/utils/raster_strokes/raster_blend.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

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
    QRect clip = image->rect();
    if (canvas.hasClipping()) {
        if (canvas.clipRegion().rectCount() > 1)
            return;
        // The clip in device pixels, from its exact bounds (a band's edge at
        // half a canvas unit is a whole row of a finer device), each edge
        // rounded to the nearest pixel as the painter's rectangle clip is.
        const QRectF bounds = transform.mapRect(canvas.clipBoundingRect());
        clip &= QRect(QPoint(qRound(bounds.left()), qRound(bounds.top())),
                       QPoint(qRound(bounds.right()) - 1, qRound(bounds.bottom()) - 1));
    }
    scaleX_ = transform.m11();
    scaleY_ = transform.m22();
    dx_ = transform.dx();
    dy_ = transform.dy();
    premultiplied_ = rasterPremultiplied(pen.color());
    // The width as the painter's 8-bit opacity of such a line.
    opacity_ = quint32(std::clamp(int(256 * width_), 0, 256));
    for (quint32 alpha = 0; alpha < 256; ++alpha) {
        colorAt_[alpha] = rasterByteMul(premultiplied_, alpha);
        keepAt_[alpha] = quint8(255 - qAlpha(colorAt_[alpha]));
        keepWide_[alpha] = quint64(keepAt_[alpha]) * 0x0001000100010001ull;
    }
    capped_ = pen.capStyle() != Qt::FlatCap;
    bits_ = reinterpret_cast<quint32 *>(image->bits());
    stride_ = image->bytesPerLine() / qsizetype(sizeof(quint32));
    imageSize_ = image->size();
    const QRect whole = image->rect();
    box_ = Box{whole.left() - 1.0, whole.top() - 1.0, whole.right() + 2.0, whole.bottom() + 2.0};
    whole_ = windowOf(clip);
}

RasterThinLines::Window RasterThinLines::windowOf(const QRect &clip) const
{
    Window window;
    window.clip = clip;
    window.origin = bits_;
    window.axes[0] = Window::Axes{clip.left(), clip.right(), clip.top(), clip.bottom(), 1, stride_};
    window.axes[1] = Window::Axes{clip.top(), clip.bottom(), clip.left(), clip.right(), stride_, 1};
    return window;
}

RasterThinLines::Window RasterThinLines::rows(int top, int bottom, quint32 *rowsCopy) const
{
    const QRect &clip = whole_.clip;
    Window window = windowOf(QRect(QPoint(clip.left(), std::max(top, clip.top())),
                                   QPoint(clip.right(), std::min(bottom, clip.bottom()))));
    // Only the window's rows are ever addressed from the origin.
    if (rowsCopy)
        window.origin = reinterpret_cast<quint32 *>(reinterpret_cast<quintptr>(rowsCopy) -
                                                    quintptr(top) * quintptr(stride_) * sizeof(quint32));
    return window;
}

void RasterThinLines::drawSegment(const QPointF *points, int count, int index, const Window &window) const
{
    if (window.clip.isEmpty())
        return;
    const QPointF from = toDevice(points[index]);
    const QPointF to = toDevice(points[index + 1]);
    if (width_ > 1) {
        blendCoveredSegment(from, to, window);
        return;
    }
    const bool capFrom = capped_ && index == 0;
    const bool capTo = capped_ && index + 2 == count;
    const bool boxed = from.x() >= box_.left && from.x() <= box_.right && from.y() >= box_.top &&
                       from.y() <= box_.bottom && to.x() >= box_.left && to.x() <= box_.right &&
                       to.y() >= box_.top && to.y() <= box_.bottom;
    if (boxed)
        blendFixed(static_cast<qint64>(from.x() * 64), static_cast<qint64>(from.y() * 64),
                   static_cast<qint64>(to.x() * 64), static_cast<qint64>(to.y() * 64), capFrom, capTo, window);
    else
        blendCutSegment(from, to, capFrom, capTo, window);
}

void RasterThinLines::drawPolyline(const QPointF *points, int count)
{
    if (!direct()) {
        canvas_.setPen(pen_);
        canvas_.drawPolyline(points, count);
        return;
    }
    if (whole_.clip.isEmpty() || count < 2)
        return;
    if (width_ > 1) {
        for (int i = 0; i + 1 < count; ++i)
            blendCoveredSegment(toDevice(points[i]), toDevice(points[i + 1]), whole_);
        return;
    }
    blendThinPolyline(points, count);
}

namespace {

// A polyline's point in device pixels, and in 64ths of a pixel (rounded
// toward zero) when it lies inside the box the painter steps lines in.
struct ThinLinePoint {
    QPointF device;
    qint64 x = 0;
    qint64 y = 0;
    bool boxed = false;
};

} // namespace

void RasterThinLines::prefetchRows(QPointF from, QPointF to) const
{
    const auto within = [](double value, int low, int high) {
        // False for a value not finite.
        return value >= low && value <= high ? int(value) : value > high ? high : low;
    };
    const QRect &clip = whole_.clip;
    const int x = within(from.x(), clip.left(), clip.right());
    const int top = within(std::min(from.y(), to.y()), clip.top(), clip.bottom());
    const int bottom = within(std::max(from.y(), to.y()), clip.top(), clip.bottom());
    for (int y = top; y <= bottom; ++y)
        __builtin_prefetch(bits_ + y * stride_ + x, 1);
}

void RasterThinLines::blendThinPolyline(const QPointF *points, int count)
{
    // Each point is taken to device pixels and to fixed point once, and each
    // segment chooses its axis and direction without a branch to mispredict:
    // a moving average turns up and down, steep and shallow, at random.
    const auto pointAt = [this](const QPointF &point) {
        ThinLinePoint out;
        out.device = toDevice(point);
        // False for a point not finite.
        out.boxed = out.device.x() >= box_.left && out.device.x() <= box_.right && out.device.y() >= box_.top &&
                    out.device.y() <= box_.bottom;
        if (out.boxed) {
            out.x = static_cast<qint64>(out.device.x() * 64);
            out.y = static_cast<qint64>(out.device.y() * 64);
        }
        return out;
    };
    ThinLinePoint from = pointAt(points[0]);
    // The rows a segment a few steps on will blend are asked for early: a
    // steep segment reads a new line of memory each row, and the ground
    // under the lines was written past the caches.
    constexpr int kAhead = 8;
    for (int i = 1; i < count; ++i) {
        const ThinLinePoint to = pointAt(points[i]);
        if (i + kAhead < count)
            prefetchRows(toDevice(points[i + kAhead - 1]), toDevice(points[i + kAhead]));
        const bool capFrom = capped_ && i == 1;
        const bool capTo = capped_ && i + 1 == count;
        if (from.boxed && to.boxed)
            blendFixed(from.x, from.y, to.x, to.y, capFrom, capTo, whole_);
        else
            blendCutSegment(from.device, to.device, capFrom, capTo, whole_);
        from = to;
    }
}

void RasterThinLines::blendFixed(qint64 x0, qint64 y0, qint64 x1, qint64 y1, bool capFrom, bool capTo,
                                 const Window &window) const
{
    // Steep or shallow as the painter decides it, in 64ths of a pixel.
    const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
    const qint64 a0 = steep ? y0 : x0;
    const qint64 a1 = steep ? y1 : x1;
    const qint64 b0 = steep ? x0 : y0;
    const qint64 b1 = steep ? x1 : y1;
    // Walked from the lower end along; in 64ths a reversed segment whose
    // ends meet draws nothing either way.
    const bool reversed = a1 < a0;
    blendThin(steep, reversed ? a1 : a0, reversed ? a0 : a1, reversed ? b1 : b0, reversed ? b0 : b1,
              reversed ? capTo : capFrom, reversed ? capFrom : capTo, window);
}

void RasterThinLines::blendCutSegment(QPointF from, QPointF to, bool capFrom, bool capTo,
                                      const Window &window) const
{
    // A thin line reaching out of the box is first cut to it, as the painter
    // cuts it: in floating point, across the box's left or right edge, then
    // its top or bottom, keeping the caps; then stepped as any other. The
    // cut moves where the steps start, so the pixels inside change too.
    double x0 = from.x();
    double y0 = from.y();
    double x1 = to.x();
    double y1 = to.y();
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    const auto cut = [](double &a0, double &b0, double &a1, double &b1, double low, double high) {
        if (a0 < low) {
            if (a1 <= low)
                return false;
            b0 += (b1 - b0) / (a1 - a0) * (low - a0);
            a0 = low;
        } else if (a0 > high) {
            if (a1 >= high)
                return false;
            b0 += (b1 - b0) / (a1 - a0) * (high - a0);
            a0 = high;
        }
        if (a1 < low) {
            b1 += (b1 - b0) / (a1 - a0) * (low - a1);
            a1 = low;
        } else if (a1 > high) {
            b1 += (b1 - b0) / (a1 - a0) * (high - a1);
            a1 = high;
        }
        return true;
    };
    if (!cut(x0, y0, x1, y1, box_.left, box_.right) || !cut(y0, x0, y1, x1, box_.top, box_.bottom))
        return;
    const auto fixed = [](double value) { return static_cast<qint64>(value * 64); };
    blendFixed(fixed(x0), fixed(y0), fixed(x1), fixed(y1), capFrom, capTo, window);
}

void RasterThinLines::blendCoveredSegment(QPointF from, QPointF to, const Window &window) const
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
    }
    if (a1 == a0)
        return;
    blendCovered(Along{steep, a0, a1, b0, (b1 - b0) / (a1 - a0)}, window);
}

namespace {

// n / d rounded toward zero, as the 64-bit integer division gives it, through
// the much cheaper floating-point division: exact while |n| stays below 2^52
// (the quotient's rounding error is then smaller than 1 / d, the distance to
// the next whole number below it).
qint64 thinLineQuotient(qint64 n, qint64 d)
{
    constexpr qint64 kExactBelow = qint64(1) << 52;
    if (n >= kExactBelow || n <= -kExactBelow)
        return n / d;
    return static_cast<qint64>(double(n) / double(d));
}

} // namespace

void RasterThinLines::blendThin(bool steep, qint64 from, qint64 to, qint64 start, qint64 end, bool capFrom,
                                 bool capTo, const Window &window) const
{
    // As the painter steps a thin line: the ends in 64ths of a pixel, the
    // position across in 65536ths. Each pixel along takes the share of it
    // the segment spans (so segments meeting inside a pixel each blend their
    // part there), split across between the two pixels nearest the line's
    // centre at the pixel's middle.
    if (to <= from)
        return;
    const qint64 step = thinLineQuotient((end - start) * 65536, to - from);
    // Across at the middle of the first pixel along, half a pixel less.
    qint64 across = (start - 32) * 1024 - ((((from & 63) - 32) * step) >> 6);
    // A cap reaches half a pixel further, and moves the first pixel's
    // position across back by half a step, as the painter's does.
    from -= capFrom ? 32 : 0;
    across -= capFrom ? step >> 1 : 0;
    to += capTo ? 32 : 0;
    const Window::Axes &axes = window.axes[steep ? 1 : 0];
    const qint64 first = from >> 6;
    const qint64 low = std::max<qint64>(first, axes.alongLow);
    const qint64 high = std::min<qint64>((to - 1) >> 6, axes.alongHigh);
    if (low > high)
        return;
    across += (low - first) * step;
    const quint32 opacity = opacity_;
    const qsizetype acrossStride = axes.acrossStride;
    quint32 *row = window.origin + low * axes.alongStride;
    const auto blend = [this](quint32 &pixel, quint32 alpha) {
        pixel = colorAt_[alpha] + rasterByteMul(pixel, keepAt_[alpha]);
    };
    const auto alphas = [opacity, from, to](qint64 a, quint32 upper) {
        const quint32 spanned = quint32(std::min((a + 1) << 6, to) - std::max(a << 6, from));
        return std::pair<quint32, quint32>{((((255 - upper) * spanned) >> 6) * opacity) >> 8,
                                           (((upper * spanned) >> 6) * opacity) >> 8};
    };
    // Both pixels across inside the clip on every step: no test a pixel.
    const qint64 acrossLast = across + (high - low) * step;
    if ((std::min(across, acrossLast) >> 16) >= axes.acrossLow &&
        (std::max(across, acrossLast) >> 16) + 1 <= axes.acrossHigh) {
#if defined(__SSE2__)
        // A steep segment's two pixels of a row lie side by side: blended
        // together, each channel as `rasterByteMul` rounds it. The sum
        // cannot carry: the colour's share of a channel is at most alpha,
        // the pixel's at most 255 - alpha.
        if (steep) {
            const __m128i zero = _mm_setzero_si128();
            const __m128i half = _mm_set1_epi16(0x80);
            for (qint64 a = low; a <= high; ++a, across += step, row += axes.alongStride) {
                const auto [lowerAlpha, upperAlpha] = alphas(a, quint32((across >> 8) & 0xff));
                quint32 *const pixel = row + (across >> 16);
                const __m128i pair = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(pixel)), zero);
                const __m128i keep = _mm_unpacklo_epi64(
                    _mm_loadl_epi64(reinterpret_cast<const __m128i *>(&keepWide_[lowerAlpha])),
                    _mm_loadl_epi64(reinterpret_cast<const __m128i *>(&keepWide_[upperAlpha])));
                __m128i kept = _mm_mullo_epi16(pair, keep);
                kept = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(kept, _mm_srli_epi16(kept, 8)), half), 8);
                const __m128i colors = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(colorAt_[lowerAlpha])),
                                                          _mm_cvtsi32_si128(int(colorAt_[upperAlpha])));
                _mm_storel_epi64(reinterpret_cast<__m128i *>(pixel),
                                 _mm_add_epi8(_mm_packus_epi16(kept, zero), colors));
            }
            return;
        }
#endif
        for (qint64 a = low; a <= high; ++a, across += step, row += axes.alongStride) {
            const auto [lowerAlpha, upperAlpha] = alphas(a, quint32((across >> 8) & 0xff));
            quint32 *const pixel = row + (across >> 16) * acrossStride;
            blend(pixel[0], lowerAlpha);
            blend(pixel[acrossStride], upperAlpha);
        }
        return;
    }
    for (qint64 a = low; a <= high; ++a, across += step, row += axes.alongStride) {
        const auto [lowerAlpha, upperAlpha] = alphas(a, quint32((across >> 8) & 0xff));
        const qint64 lower = across >> 16;
        if (lower >= axes.acrossLow && lower <= axes.acrossHigh)
            blend(row[lower * acrossStride], lowerAlpha);
        if (lower + 1 >= axes.acrossLow && lower + 1 <= axes.acrossHigh)
            blend(row[(lower + 1) * acrossStride], upperAlpha);
    }
}

void RasterThinLines::blendCovered(const Along &line, const Window &window) const
{
    const QRect &clip = window.clip;
    const int alongLow = line.steep ? clip.top() : clip.left();
    const int alongHigh = line.steep ? clip.bottom() : clip.right();
    const int acrossLow = line.steep ? clip.left() : clip.top();
    const int acrossHigh = line.steep ? clip.right() : clip.bottom();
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
        quint32 &pixel = window.origin[a * alongStep + b * acrossStep];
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
