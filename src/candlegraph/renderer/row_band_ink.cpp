#include "candlegraph/renderer/row_band_ink.h"

#include "candlegraph/renderer/row_band_helper.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace tavrin {

namespace {

// Fewer bands are drawn on the painting thread alone: handing them over
// costs more than they take.
constexpr int kSharedFromBands = 4;

// Bytes copied into the image with stores that go past the caches.
void streamRowsToImage(const uchar *from, uchar *to, qsizetype bytes)
{
#if defined(__SSE2__)
    while (bytes > 0 && (reinterpret_cast<quintptr>(to) & 15) != 0) {
        *to++ = *from++;
        --bytes;
    }
    for (; bytes >= 64; bytes -= 64, from += 64, to += 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 48));
        _mm_stream_si128(reinterpret_cast<__m128i *>(to), a);
        _mm_stream_si128(reinterpret_cast<__m128i *>(to + 16), b);
        _mm_stream_si128(reinterpret_cast<__m128i *>(to + 32), c);
        _mm_stream_si128(reinterpret_cast<__m128i *>(to + 48), d);
    }
    // Streamed stores are ordered with what follows only after a fence.
    _mm_sfence();
#endif
    std::memcpy(to, from, std::size_t(bytes));
}

} // namespace

RowBandInk::RowBandInk(int bandRows)
    : bandShift_(std::countr_zero(std::bit_ceil(unsigned(std::max(1, bandRows))))), bandRows_(1 << bandShift_)
{
}

void RowBandInk::holdFor(uchar *bits, qsizetype bytesPerLine, QSize size)
{
    if (target_.bits != bits || target_.bytesPerLine != bytesPerLine || target_.size != size) {
        // Another image: what was held for the last one is painted first.
        paint();
        target_ = Target{bits, bytesPerLine, size};
    }
}

void RowBandInk::addFills(const ChartImageFills &fills, const std::vector<QRect> &rects, quint32 color)
{
    holdFor(fills.imageBits(), fills.bytesPerLine(), fills.imageSize());
    const int first = int(parts_.size());
    fills.clipped(rects, parts_);
    const int count = int(parts_.size()) - first;
    if (count == 0)
        return;
    fills_.push_back(fills);
    steps_.push_back(Step{false, int(fills_.size()) - 1, color, first, count});
}

void RowBandInk::addPolylines(const RasterThinLines &lines, const QPointF *points,
                              const std::vector<int> &runLengths)
{
    holdFor(reinterpret_cast<uchar *>(lines.imagePixels()), lines.imageStride() * qsizetype(sizeof(quint32)),
             lines.imageSize());
    const int drawer = int(lines_.size());
    lines_.push_back(lines);
    for (const int length : runLengths) {
        if (length >= 2) {
            steps_.push_back(Step{true, drawer, 0, int(points_.size()), length});
            points_.insert(points_.end(), points, points + length);
        }
        points += std::max(0, length);
    }
}

void RowBandInk::paint()
{
    if (steps_.empty())
        return;
    // Every part and segment listed by each band of rows it may change, in
    // the order held: within a band the steps keep their order. The lists
    // are kept between frames, so a frame allocates none.
    static thread_local std::vector<std::vector<Piece>> heldByBand;
    std::vector<std::vector<Piece>> &byBand = heldByBand;
    const int imageBands = (target_.size.height() + bandRows_ - 1) >> bandShift_;
    if (int(byBand.size()) < imageBands)
        byBand.resize(std::size_t(imageBands));
    for (std::vector<Piece> &band : byBand)
        band.clear();
    const auto list = [this, &byBand](std::uint32_t step, std::uint32_t item, int top, int bottom) {
        for (int band = top >> bandShift_; band <= bottom >> bandShift_; ++band)
            byBand[std::size_t(band)].push_back(Piece{step, item});
    };
    // The rows some fill spans across the whole image: their pixels are the
    // frame's own whatever the image held before.
    std::vector<char> coveredRows(std::size_t(std::max(0, target_.size.height())), 0);
    for (std::size_t s = 0; s < steps_.size(); ++s) {
        const Step &step = steps_[s];
        if (step.isLine) {
            const RasterThinLines &lines = lines_[std::size_t(step.drawer)];
            const QPointF *points = points_.data() + step.first;
            for (int i = 0; i + 1 < step.count; ++i) {
                int top = 0;
                int bottom = 0;
                if (lines.segmentRows(points, i, top, bottom))
                    list(std::uint32_t(s), std::uint32_t(i), top, bottom);
            }
        } else {
            for (int i = 0; i < step.count; ++i) {
                const QRect &part = parts_[std::size_t(step.first + i)];
                list(std::uint32_t(s), std::uint32_t(i), part.top(), part.bottom());
                if (part.left() <= 0 && part.right() >= target_.size.width() - 1)
                    std::fill(coveredRows.begin() + part.top(), coveredRows.begin() + part.bottom() + 1, 1);
            }
        }
    }
    const int bands = imageBands;

    // A band whose every row some fill spans is drawn in a copy kept in the
    // cache and then written past the caches into the image: its lines are
    // neither read from memory first nor read back by each layer.
    const qsizetype stride = target_.bytesPerLine;
    const int height = target_.size.height();
    // (By reference: the painting thread's lists, where the thread-local
    // name would mean the helper's own on the helper.)
    const auto drawBand = [&](int band) {
        const std::vector<Piece> &pieces = byBand[std::size_t(band)];
        if (pieces.empty())
            return;
        const int top = band * bandRows_;
        const int bottom = std::min(top + bandRows_, height) - 1;
        const bool covered = std::all_of(coveredRows.begin() + top, coveredRows.begin() + bottom + 1,
                                         [](char row) { return row != 0; });
        // Each thread's own copy, kept between frames.
        static thread_local std::vector<quint32> copy;
        copy.resize(std::size_t(stride / qsizetype(sizeof(quint32)) * bandRows_));
        quint32 *const rowsCopy = covered ? copy.data() : nullptr;
        uchar *const origin = covered ? reinterpret_cast<uchar *>(reinterpret_cast<quintptr>(copy.data()) -
                                                                  quintptr(top) * quintptr(stride))
                                      : nullptr;
        static thread_local std::vector<RasterThinLines::Window> windows;
        windows.resize(lines_.size());
        for (std::size_t d = 0; d < lines_.size(); ++d)
            windows[d] = lines_[d].rows(top, bottom, rowsCopy);
        for (const Piece &piece : pieces) {
            const Step &step = steps_[piece.step];
            if (step.isLine) {
                lines_[std::size_t(step.drawer)].drawSegment(points_.data() + step.first, step.count,
                                                              int(piece.item), windows[std::size_t(step.drawer)]);
            } else {
                const QRect &part = parts_[std::size_t(step.first) + piece.item];
                fills_[std::size_t(step.drawer)].fillPartRows(part, std::max(part.top(), top),
                                                              std::min(part.bottom(), bottom), step.color, origin);
            }
        }
        if (covered)
            streamRowsToImage(reinterpret_cast<const uchar *>(copy.data()), target_.bits + stride * top,
                              stride * (bottom - top + 1));
    };
    // Each band writes only its own rows: a frame of many shares them with
    // the helper thread.
    if (bands >= kSharedFromBands) {
        RowBandHelper::shared().drawBands(bands, drawBand);
    } else {
        for (int band = 0; band < bands; ++band)
            drawBand(band);
    }
    fills_.clear();
    lines_.clear();
    steps_.clear();
    parts_.clear();
    points_.clear();
    target_ = {};
}

} // namespace tavrin
