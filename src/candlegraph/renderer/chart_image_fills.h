#pragma once

#include <QRect>
#include <QtGlobal>

#include <optional>
#include <vector>

class QImage;
class QPainter;

namespace tavrin {

// Opaque rectangles written straight into the image a canvas paints on.
//
// Qt's raster engine fills a rectangle one scan line at a time through its
// span functions, and a thin bar touches a new memory page on every line: a
// chart's thousands of one-pixel-wide candles and volume bars spent most of
// a frame there. Written straight into the pixels, a band of rows at a time,
// the same pixels take a fraction of that. The picture is the one `fillRect`
// paints: the same pixels, in the same colour, inside the same clip.
class ChartImageFills {
public:
    // The fills of a canvas that can take them: a raster canvas on a 32-bit
    // RGB image of device pixel ratio 1, without any transform, at full
    // opacity, composing source-over or source. Its clip, when it has one,
    // is kept. None for any other canvas, which then fills as it always did.
    static std::optional<ChartImageFills> of(QPainter &canvas);

    // Fills the rectangles (device pixels) with one colour, as the canvas's
    // `fillRect` would with each in turn. The colour must be opaque (alpha
    // 255): a see-through one is blended, which only the canvas does.
    void fill(const std::vector<QRect> &rects, quint32 color);

    // The parts of the rectangles (device pixels) inside the pixels that
    // may be painted, added to `parts`.
    void clipped(const std::vector<QRect> &rects, std::vector<QRect> &parts) const;
    // Rows top to bottom of a part `clipped` gave, in an opaque colour;
    // with an origin, into a copy of those rows, lines of the image's stride
    // apart, where pixel (0, 0) would lie at `origin`.
    void fillPartRows(const QRect &part, int top, int bottom, quint32 color, uchar *origin = nullptr) const;
    // The image filled: its pixels, the bytes of a line and its size.
    uchar *imageBits() const noexcept { return bits_; }
    qsizetype bytesPerLine() const noexcept { return stride_; }
    QSize imageSize() const noexcept { return size_; }

    static bool isOpaque(quint32 color) noexcept { return (color >> 24) == 0xffu; }

private:
    explicit ChartImageFills(QImage &image);

    // The image's pixels, taken once: each row asked for would ask the image
    // whether it is shared.
    uchar *bits_;
    qsizetype stride_;
    QSize size_;
    // The image's pixels that may be painted: the whole image or its
    // intersection with the canvas's clip.
    std::vector<QRect> open_;
};

} // namespace tavrin
