#include "candlegraph/renderer/row_band_ink.h"

#include "candlegraph/renderer/row_band_helper.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <utility>

namespace tavrin {

namespace {

// A frame of fewer bands is drawn in place on the painting thread alone:
// copying and handing its bands over costs more than they take.
constexpr int kSharedFromBands = 4;
// A frame of fewer parts and segments is listed by the painting thread
// alone: handing half of them over costs more than listing them.
constexpr std::size_t kListedTogetherFromItems = 4096;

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

// A frame's held ink, listed by band: what the bands are drawn from, kept
// alive for as long as the helper thread may read it.
struct RowBandInk::Frame {
    std::vector<ChartImageFills> fills;
    std::vector<RasterThinLines> lines;
    std::vector<Step> steps;
    std::vector<QRect> parts;
    std::vector<QPointF> points;
    Target target;
    int bandRows = 0;
    // Each band's parts and segments, in the order held: those of the steps
    // before `splitStep`, then those of the rest (the two halves are listed
    // side by side by the two threads). The lists' storage is kept with the
    // frame's.
    std::array<std::vector<std::vector<Piece>>, 2> byBand;
    std::size_t splitStep = 0;
    // Bands drawn in a copy of their rows (every row of them spanned by
    // some fill, so the image's pixels there do not show through).
    std::vector<char> inCopy;

    void clear()
    {
        fills.clear();
        lines.clear();
        steps.clear();
        parts.clear();
        points.clear();
    }
    // Lists the parts and segments of one half of the steps by band.
    void list(int half, int bands, int shift, std::vector<std::vector<Piece>> &byBandOfHalf) const;
    bool bandIsEmpty(int band) const
    {
        return byBand[0][std::size_t(band)].empty() && byBand[1][std::size_t(band)].empty();
    }
    void draw(int band) const;
    // One piece of a band from rows top to bottom (into the copy at
    // `origin`, when given).
    void drawPiece(const Piece &piece, int top, int bottom, uchar *origin,
                   const std::vector<RasterThinLines::Window> &windows) const;
    void commit(int band) const;
    // Each thread's own copy of a band's rows, kept between frames.
    quint32 *copy() const
    {
        static thread_local std::vector<quint32> rows;
        rows.resize(std::size_t(target.bytesPerLine / qsizetype(sizeof(quint32)) * bandRows));
        return rows.data();
    }
};

namespace {

// Each thread's lists of one half of a frame's steps by band, handed to the
// frame when done (and the frame's old lists taken back for the next).
std::vector<std::vector<RowBandInkPiece>> &rowBandListing()
{
    static thread_local std::vector<std::vector<RowBandInkPiece>> lists;
    return lists;
}

// The last frame a thread painted, kept for its storage: a frame's lists
// run to hundreds of kilobytes, grown afresh each frame otherwise.
std::shared_ptr<void> &spareRowBandFrame()
{
    static thread_local std::shared_ptr<void> spare;
    return spare;
}

} // namespace

RowBandInk::RowBandInk(int bandRows)
    : bandShift_(std::countr_zero(std::bit_ceil(unsigned(std::max(1, bandRows))))), bandRows_(1 << bandShift_)
{
}

bool RowBandInk::isEmpty() const noexcept
{
    return !frame_ || frame_->steps.empty();
}

RowBandInk::Frame &RowBandInk::gathering()
{
    if (!frame_) {
        std::shared_ptr<void> &spare = spareRowBandFrame();
        // Reused only when no helper still holds it.
        if (spare && spare.use_count() == 1) {
            // What the helper did with it happened before it let go.
            std::atomic_thread_fence(std::memory_order_acquire);
            frame_ = std::static_pointer_cast<Frame>(std::move(spare));
            frame_->clear();
        } else {
            frame_ = std::make_shared<Frame>();
        }
        spare.reset();
    }
    return *frame_;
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
    Frame &frame = gathering();
    const int first = int(frame.parts.size());
    fills.clipped(rects, frame.parts);
    const int count = int(frame.parts.size()) - first;
    if (count == 0)
        return;
    frame.fills.push_back(fills);
    frame.steps.push_back(Step{false, int(frame.fills.size()) - 1, color, first, count});
    for (int i = first; i < first + count; ++i) {
        const QRect &part = frame.parts[std::size_t(i)];
        if (part.left() <= 0 && part.right() >= target_.size.width() - 1)
            spannedRows_ += part.height();
    }
}

void RowBandInk::expectPaint() const
{
    if (spannedRows_ >= bandRows_ * kSharedFromBands)
        RowBandHelper::shared().expectBands();
}

void RowBandInk::addPolylines(const RasterThinLines &lines, const QPointF *points,
                              const std::vector<int> &runLengths)
{
    holdFor(reinterpret_cast<uchar *>(lines.imagePixels()), lines.imageStride() * qsizetype(sizeof(quint32)),
             lines.imageSize());
    Frame &frame = gathering();
    const int drawer = int(frame.lines.size());
    frame.lines.push_back(lines);
    for (const int length : runLengths) {
        if (length >= 2) {
            frame.steps.push_back(Step{true, drawer, 0, int(frame.points.size()), length});
            frame.points.insert(frame.points.end(), points, points + length);
        }
        points += std::max(0, length);
    }
}

void RowBandInk::Frame::draw(int band) const
{
    if (bandIsEmpty(band))
        return;
    const int top = band * bandRows;
    const int bottom = std::min(top + bandRows, target.size.height()) - 1;
    const qsizetype stride = target.bytesPerLine;
    quint32 *const rowsCopy = inCopy[std::size_t(band)] ? copy() : nullptr;
    uchar *const origin = rowsCopy ? reinterpret_cast<uchar *>(reinterpret_cast<quintptr>(rowsCopy) -
                                                               quintptr(top) * quintptr(stride))
                                   : nullptr;
    static thread_local std::vector<RasterThinLines::Window> windows;
    windows.resize(lines.size());
    for (std::size_t d = 0; d < lines.size(); ++d)
        windows[d] = lines[d].rows(top, bottom, rowsCopy);
    for (const std::vector<std::vector<Piece>> &half : byBand) {
        for (const Piece &piece : half[std::size_t(band)])
            drawPiece(piece, top, bottom, origin, windows);
    }
}

void RowBandInk::Frame::drawPiece(const Piece &piece, int top, int bottom, uchar *origin,
                                  const std::vector<RasterThinLines::Window> &windows) const
{
    const Step &step = steps[piece.step];
    if (step.isLine) {
        const RasterThinLines &drawer = lines[std::size_t(step.drawer)];
        const RasterThinLines::Window &window = windows[std::size_t(step.drawer)];
        const QPointF *const polyline = points.data() + step.first;
        for (std::uint32_t item = piece.first; item <= piece.last; ++item)
            drawer.drawSegment(polyline, step.count, int(item), window);
        return;
    }
    const ChartImageFills &drawer = fills[std::size_t(step.drawer)];
    for (std::uint32_t item = piece.first; item <= piece.last; ++item) {
        const QRect &part = parts[std::size_t(step.first) + item];
        drawer.fillPartRows(part, std::max(part.top(), top), std::min(part.bottom(), bottom), step.color, origin);
    }
}

void RowBandInk::Frame::list(int half, int bands, int shift, std::vector<std::vector<Piece>> &byBandOfHalf) const
{
    byBandOfHalf.resize(std::size_t(bands));
    for (std::vector<Piece> &pieces : byBandOfHalf)
        pieces.clear();
    const auto listIn = [&byBandOfHalf, shift](std::uint32_t step, std::uint32_t item, int top, int bottom) {
        for (int band = top >> shift; band <= bottom >> shift; ++band) {
            std::vector<Piece> &pieces = byBandOfHalf[std::size_t(band)];
            if (!pieces.empty() && pieces.back().step == step && pieces.back().last + 1 == item)
                pieces.back().last = item;
            else
                pieces.push_back(Piece{step, item, item});
        }
    };
    const std::size_t first = half == 0 ? 0 : splitStep;
    const std::size_t end = half == 0 ? splitStep : steps.size();
    for (std::size_t s = first; s < end; ++s) {
        const Step &step = steps[s];
        if (step.isLine) {
            const RasterThinLines &drawer = lines[std::size_t(step.drawer)];
            const QPointF *polyline = points.data() + step.first;
            for (int i = 0; i + 1 < step.count; ++i) {
                int top = 0;
                int bottom = 0;
                if (drawer.segmentRows(polyline, i, top, bottom))
                    listIn(std::uint32_t(s), std::uint32_t(i), top, bottom);
            }
        } else {
            const QRect *part = parts.data() + step.first;
            for (int i = 0; i < step.count; ++i, ++part)
                listIn(std::uint32_t(s), std::uint32_t(i), part->top(), part->bottom());
        }
    }
}

void RowBandInk::Frame::commit(int band) const
{
    const int top = band * bandRows;
    const int bottom = std::min(top + bandRows, target.size.height()) - 1;
    streamRowsToImage(reinterpret_cast<const uchar *>(copy()), target.bits + target.bytesPerLine * top,
                      target.bytesPerLine * (bottom - top + 1));
}

void RowBandInk::paint()
{
    if (isEmpty())
        return;
    const std::shared_ptr<Frame> frame = std::move(frame_);
    frame->target = target_;
    frame->bandRows = bandRows_;
    target_ = {};
    spannedRows_ = 0;

    // Every part and segment listed by each band of rows it may change, in
    // the order held: within a band the steps keep their order. A large
    // frame's steps are listed in two halves of about as many items, one
    // of them by the helper thread.
    const int height = frame->target.size.height();
    const int width = frame->target.size.width();
    const int bands = (height + bandRows_ - 1) >> bandShift_;
    const int shift = bandShift_;
    std::size_t items = 0;
    for (const Step &step : frame->steps)
        items += std::size_t(step.count);
    std::size_t split = 0;
    for (std::size_t listed = 0; split < frame->steps.size() && listed * 2 < items; ++split)
        listed += std::size_t(frame->steps[split].count);
    frame->splitStep = split;
    if (bands >= kSharedFromBands && items >= kListedTogetherFromItems) {
        auto listing = std::make_shared<RowBandWork>();
        listing->count = 2;
        listing->shareable.assign(2, 1);
        // Each thread lists into its own lists, handed to the frame when its
        // half is done.
        listing->draw = [frame, bands, shift](int half) { frame->list(half, bands, shift, rowBandListing()); };
        listing->commit = [frame](int half) { std::swap(frame->byBand[std::size_t(half)], rowBandListing()); };
        RowBandHelper::shared().drawBands(std::move(listing), true);
    } else {
        frame->list(0, bands, shift, frame->byBand[0]);
        frame->list(1, bands, shift, frame->byBand[1]);
    }
    // The rows some fill spans across the whole image: their pixels are the
    // frame's own whatever the image held before.
    static thread_local std::vector<char> coveredRows;
    coveredRows.assign(std::size_t(std::max(0, height)), 0);
    for (const Step &step : frame->steps) {
        if (step.isLine)
            continue;
        const QRect *part = frame->parts.data() + step.first;
        for (int i = 0; i < step.count; ++i, ++part) {
            if (part->left() <= 0 && part->right() >= width - 1)
                std::fill(coveredRows.begin() + part->top(), coveredRows.begin() + part->bottom() + 1, 1);
        }
    }
    // A band whose every row some fill spans is drawn in a copy kept in the
    // cache and then written past the caches into the image: its lines are
    // neither read from memory first nor read back by each layer, and such
    // bands of a large frame are shared with the helper thread.
    frame->inCopy.assign(std::size_t(bands), 0);
    if (bands >= kSharedFromBands) {
        for (int band = 0; band < bands; ++band) {
            const int top = band * bandRows_;
            const int bottom = std::min(top + bandRows_, height) - 1;
            frame->inCopy[std::size_t(band)] =
                !frame->bandIsEmpty(band) &&
                std::all_of(coveredRows.begin() + top, coveredRows.begin() + bottom + 1,
                            [](char row) { return row != 0; });
        }
    }
    auto work = std::make_shared<RowBandWork>();
    work->count = bands;
    work->shareable = frame->inCopy;
    work->draw = [frame](int band) { frame->draw(band); };
    work->commit = [frame](int band) { frame->commit(band); };
    RowBandHelper::shared().drawBands(std::move(work));
    spareRowBandFrame() = frame;
}

} // namespace tavrin
