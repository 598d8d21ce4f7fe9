#pragma once

#include <QPen>
#include <QPointF>
#include <QRect>
#include <QtGlobal>

#include <algorithm>
#include <array>

class QPainter;

namespace tavrin {

// Draws antialiased polylines of a solid pen up to a pixel and a half wide,
// blended straight into the pixels of the 32-bit opaque or premultiplied
// image a raster canvas paints on, in the pixels the painter would give them:
// the raster engine sets up each of many short segments at a cost of its own.
//
// A pixel wide or thinner (in device pixels), the painter draws the stroke
// as a line one pixel across, split between the two pixels nearest its
// centre, faded by the width; a square or round cap reaches half a pixel
// past each end of the polyline, as the painter's thin lines do. Wider, with
// flat caps only, each pixel takes the colour by the share of it the stroke
// covers.
//
// Anywhere else (antialiasing off, another device or format, a transform that
// does more than move and scale evenly, opacity, another composition mode, a
// clip of several rectangles, a cosmetic, dashed, patterned or wider pen, a
// wider pen with other caps) the painter draws.
class RasterThinLines {
public:
    // For the canvas as it is now; the pen's colour may be translucent.
    RasterThinLines(QPainter &canvas, const QPen &pen);

    void drawPolyline(const QPointF *points, int count);

    bool direct() const noexcept { return bits_ != nullptr; }

    // What may change: the clip's pixels, or the part of them inside a band
    // of device rows. Drawn within a band, a segment's pixels are those
    // drawPolyline gives it in those rows, whatever the band.
    class Window {
    public:
        Window() = default;

    private:
        friend class RasterThinLines;
        // The window's bounds and the image's steps along a segment and
        // across it, for a shallow segment (walked by columns) and a steep
        // one (rows).
        struct Axes {
            int alongLow;
            int alongHigh;
            int acrossLow;
            int acrossHigh;
            qsizetype alongStride;
            qsizetype acrossStride;
        };
        QRect clip;
        std::array<Axes, 2> axes{};
        // Where pixel (0, 0) would lie: the image's, or that of a copy of
        // the window's rows kept elsewhere.
        quint32 *origin = nullptr;
    };
    // The clip's pixels in device rows top to bottom; a direct drawer only.
    // With `rowsCopy`, the pixels drawn are those of a copy of those rows,
    // lines of the image's stride from row top on.
    Window rows(int top, int bottom, quint32 *rowsCopy = nullptr) const;
    // The image drawn into: its pixels, its stride in pixels and its size.
    quint32 *imagePixels() const noexcept { return bits_; }
    qsizetype imageStride() const noexcept { return stride_; }
    QSize imageSize() const noexcept { return imageSize_; }
    // The device rows segment `index` (from point index to index + 1) of a
    // polyline may change, inside the clip; false when it changes none.
    bool segmentRows(const QPointF *points, int index, int &top, int &bottom) const;
    // Segment `index` of the polyline of `count` points, with the caps
    // drawPolyline gives it, inside the window; a direct drawer only.
    void drawSegment(const QPointF *points, int count, int index, const Window &window) const;

private:
    struct Along;
    void blendCoveredSegment(QPointF from, QPointF to, const Window &window) const;
    // A thin segment, its ends in 64ths of a device pixel inside box_.
    void blendFixed(qint64 x0, qint64 y0, qint64 x1, qint64 y1, bool capFrom, bool capTo,
                    const Window &window) const;
    void blendCutSegment(QPointF from, QPointF to, bool capFrom, bool capTo, const Window &window) const;
    void blendThinPolyline(const QPointF *points, int count);
    // Asks for the image's lines a segment's rows will blend (device pixels).
    void prefetchRows(QPointF from, QPointF to) const;
    void blendThin(bool steep, qint64 from, qint64 to, qint64 start, qint64 end, bool capFrom, bool capTo,
                   const Window &window) const;
    void blendCovered(const Along &line, const Window &window) const;
    Window windowOf(const QRect &clip) const;
    QPointF toDevice(QPointF point) const { return {scaleX_ * point.x() + dx_, scaleY_ * point.y() + dy_}; }

    QPainter &canvas_;
    QPen pen_;
    // The image's pixels, taken once: each row asked for would ask the image
    // whether it is shared.
    quint32 *bits_ = nullptr;
    qsizetype stride_ = 0;
    QSize imageSize_;
    // The canvas's scale and move into device pixels.
    double scaleX_ = 1;
    double scaleY_ = 1;
    double dx_ = 0;
    double dy_ = 0;
    // What may change, in device pixels: the clip inside the image.
    Window whole_;
    // The box, in device pixels, the painter steps thin lines in: a pixel
    // left of and above the image, two past its right and bottom edges (a
    // clip inside the image cuts pixels, not lines).
    struct Box {
        double left;
        double top;
        double right;
        double bottom;
    };
    Box box_{};
    quint32 premultiplied_ = 0;
    // The thin stroke's width as an 8-bit opacity, and for each share a
    // pixel takes the colour so faded and what remains of the pixel below:
    // the colour over a pixel is colorAt_[a] + pixel * keepAt_[a] / 255.
    quint32 opacity_ = 0;
    std::array<quint32, 256> colorAt_{};
    std::array<quint8, 256> keepAt_{};
    // keepAt_ in each of four 16-bit lanes.
    std::array<quint64, 256> keepWide_{};
    // The stroke's width in device pixels.
    double width_ = 0;
    bool capped_ = false;
};

// Inline: a frame asks it for each of thousands of segments.
inline bool RasterThinLines::segmentRows(const QPointF *points, int index, int &top, int &bottom) const
{
    const QRect &clip = whole_.clip;
    const double from = toDevice(points[index]).y();
    const double to = toDevice(points[index + 1]).y();
    // False for an end not a number: such a segment draws nothing.
    if (clip.isEmpty() || !(from == from) || !(to == to))
        return false;
    // A thin line reaches the pixel row past each end's (its cap half a
    // pixel, the share across the row next to the nearest); a wider one
    // about a pixel either side; a row more for rounding.
    constexpr double kReach = 2;
    const double low = std::min(from, to) - kReach;
    const double high = std::max(from, to) + kReach;
    if (high < clip.top() || low > clip.bottom() + 1.0)
        return false;
    top = low <= clip.top() ? clip.top() : int(low);
    bottom = high >= clip.bottom() ? clip.bottom() : int(high);
    return true;
}

} // namespace tavrin
