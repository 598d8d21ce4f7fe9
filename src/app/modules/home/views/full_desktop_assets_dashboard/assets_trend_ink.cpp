#include "app/modules/home/views/full_desktop_assets_dashboard/assets_trend_ink.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace tavrin {

namespace {

// a * b / 255, rounded, for channels of 0..255.
inline int trendInkScale(int a, int b)
{
    const int t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// A premultiplied colour over a premultiplied pixel, at a coverage of
// 0..256.
inline QRgb trendInkOver(QRgb pixel, QRgb colour, int coverage)
{
    if (coverage >= 256 && qAlpha(colour) == 255)
        return colour;
    const auto part = [&](int channel) { return (channel * coverage + 128) >> 8; };
    const int a = part(qAlpha(colour));
    if (pixel == 0)
        return qRgba(part(qRed(colour)), part(qGreen(colour)), part(qBlue(colour)), a);
    const int keep = 255 - a;
    return qRgba(part(qRed(colour)) + trendInkScale(qRed(pixel), keep),
                 part(qGreen(colour)) + trendInkScale(qGreen(pixel), keep),
                 part(qBlue(colour)) + trendInkScale(qBlue(pixel), keep), a + trendInkScale(qAlpha(pixel), keep));
}

// The line in device pixels, x never decreasing, with its height sampled
// every eighth of a pixel: the pen's extent in a column reads a few samples
// instead of searching the line's segments.
class TrendInkPath {
public:
    static constexpr int steps = 8;

    TrendInkPath(std::vector<QPointF> points, double half) : points_(std::move(points)), half_(half)
    {
        firstColumn_ = int(std::floor(left() - half_));
        lastColumn_ = int(std::floor(right() + half_));
        // Samples reach half a pen beyond the columns either way.
        const int pad = int(std::ceil(half_)) + 1;
        origin_ = firstColumn_ - pad;
        const int count = (lastColumn_ + 1 + pad - origin_) * steps;
        samples_.assign(std::size_t(std::max(0, count)), std::numeric_limits<double>::quiet_NaN());
        std::size_t segment = 0;
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            const double x = origin_ + double(i) / steps;
            if (x < left() || x > right())
                continue;
            while (segment + 2 < points_.size() && points_[segment + 1].x() <= x)
                ++segment;
            const QPointF &a = points_[segment];
            const QPointF &b = points_[segment + 1];
            samples_[i] = b.x() > a.x() ? a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()) : b.y();
        }
        for (double f : {0.7, 1.0}) {
            const int offset = int(std::lround(f * half_ * steps));
            const double d = double(offset) / steps;
            reaches_.push_back({offset, std::sqrt(std::max(0.0, half_ * half_ - d * d))});
        }
    }

    double left() const { return points_.front().x(); }
    double right() const { return points_.back().x(); }

    // The line's height at x, when x lies within it.
    std::optional<double> yAt(double x) const
    {
        if (x < left() || x > right())
            return std::nullopt;
        const auto after =
            std::upper_bound(points_.cbegin(), points_.cend(), x, [](double v, const QPointF &p) { return v < p.x(); });
        if (after == points_.cend())
            return points_.back().y();
        const QPointF &a = *(after - 1);
        const QPointF &b = *after;
        return a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
    }

    // The top and bottom of what the pen leaves on the vertical through the
    // given eighth of a pixel; asked in increasing order. Along a segment
    // the pen is round, so a slanted line is as thick as a flat one; at the
    // line's points it is square within half its width, as square ends of
    // the segments leave it.
    std::optional<std::pair<double, double>> extentAt(int eighth)
    {
        const double x = double(eighth) / steps;
        double top = std::numeric_limits<double>::infinity();
        double bottom = -top;
        const auto reach = [&](double py, double e) {
            if (std::isnan(py))
                return;
            top = std::min(top, py - e);
            bottom = std::max(bottom, py + e);
        };
        while (nextPoint_ < points_.size() && points_[nextPoint_].x() < x - half_)
            ++nextPoint_;
        for (std::size_t i = nextPoint_; i < points_.size() && points_[i].x() <= x + half_; ++i)
            reach(points_[i].y(), half_);
        const std::size_t at = std::size_t(eighth - origin_ * steps);
        reach(samples_[at], half_);
        for (const auto &[offset, e] : reaches_) {
            reach(samples_[at - std::size_t(offset)], e);
            reach(samples_[at + std::size_t(offset)], e);
        }
        if (top > bottom)
            return std::nullopt;
        return std::pair{top, bottom};
    }

    int firstColumn() const { return firstColumn_; }
    int lastColumn() const { return lastColumn_; }

private:
    std::vector<QPointF> points_;
    double half_;
    int firstColumn_ = 0;
    int lastColumn_ = 0;
    // The first sample's pixel.
    int origin_ = 0;
    std::vector<double> samples_;
    // Distances across the pen, in eighths, and the pen's half height there.
    std::vector<std::pair<int, double>> reaches_;
    std::size_t nextPoint_ = 0;
};

} // namespace

void AssetsTrendInk::paint(QImage &image, const QList<QPointF> &line, double bottom, double penWidth, QColor lineColor,
                           QColor areaColor)
{
    if (line.size() < 2 || image.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    const double ratio = image.devicePixelRatio();
    std::vector<QPointF> device;
    device.reserve(std::size_t(line.size()));
    for (const QPointF &p : line)
        device.push_back(p * ratio);
    const double half = penWidth * ratio / 2;
    TrendInkPath path(std::move(device), half);
    const int width = image.width();
    const int height = image.height();
    uchar *const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto pixel = [&](int x, int y) -> QRgb & { return reinterpret_cast<QRgb *>(bits + y * stride)[x]; };

    // The area: every column whose centre the line spans, from the first
    // pixel centre below the line to the last above the bottom; filled row
    // by row, as the pixels lie in memory.
    const QRgb area = qPremultiply(areaColor.rgba());
    const int areaRows = std::min(height, int(std::ceil(bottom * ratio - 0.5)));
    const int firstAreaColumn = std::max(0, int(std::ceil(path.left() - 0.5)));
    std::vector<int> areaFrom;
    for (int x = firstAreaColumn; x < width && x + 0.5 <= path.right(); ++x) {
        const std::optional<double> y = path.yAt(x + 0.5);
        areaFrom.push_back(y ? std::max(0, int(std::floor(*y - 0.5)) + 1) : areaRows);
    }
    if (!areaFrom.empty() && qAlpha(area) > 0) {
        const int top = *std::min_element(areaFrom.cbegin(), areaFrom.cend());
        for (int row = top; row < areaRows; ++row) {
            QRgb *const line = reinterpret_cast<QRgb *>(bits + row * stride) + firstAreaColumn;
            for (std::size_t i = 0; i < areaFrom.size(); ++i) {
                if (row >= areaFrom[i])
                    line[i] = trendInkOver(line[i], area, 256);
            }
        }
    }

    // The line: per column the pen's vertical spans at a few points across
    // it, each pixel covered by the share of them that overlaps it.
    const QRgb ink = qPremultiply(lineColor.rgba());
    std::vector<double> coverage;
    std::vector<std::pair<double, double>> spans;
    const int lastColumn = std::min(width - 1, path.lastColumn());
    for (int x = std::max(0, path.firstColumn()); x <= lastColumn; ++x) {
        spans.clear();
        double top = std::numeric_limits<double>::infinity();
        double low = -top;
        for (int k = 0; k < subColumns; ++k) {
            if (const auto span = path.extentAt(x * TrendInkPath::steps + (2 * k + 1) * TrendInkPath::steps / (2 * subColumns))) {
                spans.push_back(*span);
                top = std::min(top, span->first);
                low = std::max(low, span->second);
            }
        }
        if (spans.empty())
            continue;
        const int firstRow = std::max(0, int(std::floor(top)));
        const int lastRow = std::min(height - 1, int(std::floor(low)));
        if (firstRow > lastRow)
            continue;
        coverage.assign(std::size_t(lastRow - firstRow + 1), 0.0);
        for (const auto &[from, to] : spans) {
            for (int row = std::max(firstRow, int(std::floor(from))); row <= std::min(lastRow, int(std::floor(to)));
                 ++row) {
                const double overlap = std::min(to, row + 1.0) - std::max(from, double(row));
                if (overlap > 0)
                    coverage[std::size_t(row - firstRow)] += overlap / subColumns;
            }
        }
        for (int row = firstRow; row <= lastRow; ++row) {
            const double share = coverage[std::size_t(row - firstRow)];
            const int covered = int(std::min(share, 1.0) * 256 + 0.5);
            if (covered > 0)
                pixel(x, row) = trendInkOver(pixel(x, row), ink, covered);
        }
    }
}

} // namespace tavrin
