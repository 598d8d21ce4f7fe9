#pragma once

#include "candlegraph/renderer/chart_image_fills.h"

#include "app/utils/raster_strokes/raster_thin_lines.h"

#include <QPointF>
#include <QRect>
#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <vector>

namespace tavrin {

// Parts of a fill or segments of a polyline, items first to last of one
// step of held ink, in a band: consecutive ones listed in the same band are
// one.
struct RowBandInkPiece {
    std::uint32_t step;
    std::uint32_t first;
    std::uint32_t last;
};

// Opaque fills and thin lines that go straight into a canvas's image, held
// back and drawn a band of rows at a time.
//
// Drawn step after step, each layer of a frame (the ground, the grid, the
// bars, the lines) walks the whole 8 MB image, more than the processor's
// caches hold, and every layer after the ground reads its lines back from
// memory. Band by band, the ground, grid, bars and lines of a band are drawn
// while its rows are at hand. Each pixel meets the same steps in the same
// order as when every step is drawn at once, so the picture is the same.
//
// A band whose every row some fill spans across the image (its old pixels
// cannot show) is drawn in a copy of its rows that stays in the cache, then
// written into the image past the caches; those bands of a large frame are
// shared with the helper thread (RowBandHelper). Other bands are drawn in
// place by the painting thread.
//
// Whoever draws anything else on the canvas paints what is held first.
class RowBandInk {
public:
    // A band of 64 rows of a 1920-pixel image is 480 KB, well inside a
    // core's own cache.
    static constexpr int kDefaultBandRows = 64;

    // Bands of that many rows, rounded up to a power of two.
    explicit RowBandInk(int bandRows = kDefaultBandRows);

    // Rectangles (device pixels) of one opaque colour, as `fills.fill`
    // paints them.
    void addFills(const ChartImageFills &fills, const std::vector<QRect> &rects, quint32 color);
    // Polylines one after another, `runLengths` points each, as
    // `lines.drawPolyline` paints each in turn; the drawer must be direct.
    // The points are copied.
    void addPolylines(const RasterThinLines &lines, const QPointF *points, const std::vector<int> &runLengths);

    bool isEmpty() const noexcept;
    // What is held will be painted soon: when enough of it looks shareable
    // with the helper thread, the helper is told to wake now.
    void expectPaint() const;
    // Draws everything held, band by band, and forgets it.
    void paint();

private:
    // One fill of a colour or one polyline: its drawer, and its parts or
    // points in parts_ or points_.
    struct Step {
        bool isLine;
        int drawer;
        quint32 color;
        int first;
        int count;
    };
    using Piece = RowBandInkPiece;

    // The image everything held is drawn into.
    struct Target {
        uchar *bits = nullptr;
        qsizetype bytesPerLine = 0;
        QSize size;
    };
    // Holds what comes next for this image; what was held for another is
    // painted first.
    void holdFor(uchar *bits, qsizetype bytesPerLine, QSize size);

    struct Frame;
    // The frame being gathered: the last one this thread painted when no
    // helper still reads it (its storage is reused), or a new one.
    Frame &gathering();

    int bandShift_;
    int bandRows_;
    Target target_;
    std::shared_ptr<Frame> frame_;
    // Rows of the image held fills span whole (counted once a fill).
    int spannedRows_ = 0;
};

} // namespace tavrin
