#include "candlegraph/renderer/chart_ink_batch.h"

#include "candlegraph/renderer/chart_image_fills.h"

#include "app/utils/raster_strokes/raster_thin_lines.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tavrin {

namespace {

// The bounding rectangle of points under a transform.
QRectF mappedBounds(const QTransform &transform, const QPointF *points, int count)
{
    if (count <= 0)
        return {};
    QPointF low = transform.map(points[0]);
    QPointF high = low;
    for (int i = 1; i < count; ++i) {
        const QPointF point = transform.map(points[i]);
        low = QPointF(std::min(low.x(), point.x()), std::min(low.y(), point.y()));
        high = QPointF(std::max(high.x(), point.x()), std::max(high.y(), point.y()));
    }
    return QRectF(low, high);
}

// The nearest whole number, halves away from zero, as `std::lround` gives
// it, without the library call: thousands of bars a frame are snapped.
int nearestInt(double value)
{
    constexpr double kPlain = 1 << 30;
    if (!(std::abs(value) < kPlain))
        return static_cast<int>(std::lround(value));
    const int whole = static_cast<int>(value);
    // Exact: the fraction of a double is a double.
    const double fraction = value - whole;
    return whole + (fraction >= 0.5 ? 1 : 0) - (fraction <= -0.5 ? 1 : 0);
}

} // namespace

namespace {

// How fills are snapped under one transform, its kind found once for the
// thousands of bars a frame snaps.
class BatchFillSnapper {
public:
    explicit BatchFillSnapper(const QTransform &transform)
        : transform_(transform), movesAndScales_(transform.type() <= QTransform::TxScale)
    {
    }

    QRect operator()(const QRectF &rect) const
    {
        QRectF device;
        if (movesAndScales_) {
            // What `normalized` and `mapRect` do for a move and a scale,
            // without their calls.
            double nx = rect.x();
            double ny = rect.y();
            double nw = rect.width();
            double nh = rect.height();
            if (nw < 0) {
                nx += nw;
                nw = -nw;
            }
            if (nh < 0) {
                ny += nh;
                nh = -nh;
            }
            double x = transform_.m11() * nx + transform_.dx();
            double y = transform_.m22() * ny + transform_.dy();
            double w = transform_.m11() * nw;
            double h = transform_.m22() * nh;
            if (w < 0) {
                w = -w;
                x -= w;
            }
            if (h < 0) {
                h = -h;
                y -= h;
            }
            device = QRectF(x, y, w, h);
        } else {
            device = transform_.mapRect(rect.normalized());
        }
        if (!(device.width() > 0) || !(device.height() > 0) || !std::isfinite(device.left()) ||
            !std::isfinite(device.right()) || !std::isfinite(device.top()) || !std::isfinite(device.bottom()))
            return {};
        const int left = nearestInt(device.left());
        const int width = std::max(1, nearestInt(device.width()));
        const int top = nearestInt(device.top());
        const int bottom = std::max(top + 1, nearestInt(device.bottom()));
        return QRect(left, top, width, bottom - top);
    }

private:
    const QTransform &transform_;
    bool movesAndScales_;
};

// Whether two points are the same as QPointF compares them (fuzzily),
// told for equal finite points without the fuzzy comparison: a run's next
// segment starts where the last one ended, computed the same way.
bool batchSamePoint(const QPointF &a, const QPointF &b)
{
    if (a.x() == b.x() && a.y() == b.y() && std::isfinite(a.x()) && std::isfinite(a.y()))
        return true;
    return a == b;
}

} // namespace

QRect ChartInkBatch::snappedFill(const QRectF &rect, const QTransform &transform)
{
    return BatchFillSnapper(transform)(rect);
}

ChartInkBatch::FillGroup &ChartInkBatch::fillGroup(quint32 color)
{
    // A pane uses a handful of colours, most often the one just used.
    for (auto it = fills_.rbegin(); it != fills_.rend(); ++it) {
        if (it->color == color)
            return *it;
    }
    FillGroup &group = fills_.emplace_back(FillGroup{color, {}});
    group.rects.reserve(expectedCandles_);
    return group;
}

ChartInkBatch::LineGroup &ChartInkBatch::lineGroup(quint32 color, double strokeWidth)
{
    for (LineGroup &group : lines_) {
        if (group.color == color && group.strokeWidth == strokeWidth)
            return group;
    }
    LineGroup &group = lines_.emplace_back(LineGroup{color, strokeWidth, {}, {}});
    // A run's points are one more than its segments.
    group.points.reserve(expectedCandles_ + 1);
    return group;
}

void ChartInkBatch::addFill(const QRectF &rect, quint32 color)
{
    fillGroup(color).rects.push_back(rect);
}

void ChartInkBatch::addPolygon(const QPolygonF &polygon, quint32 color)
{
    auto group = std::find_if(polygons_.begin(), polygons_.end(),
                              [color](const PolygonGroup &candidate) { return candidate.color == color; });
    if (group == polygons_.end())
        group = polygons_.insert(polygons_.end(), PolygonGroup{color, {}});
    group->polygons.push_back(polygon);
}

void ChartInkBatch::addLine(const QLineF &line, quint32 color, double strokeWidth)
{
    LineGroup &group = lineGroup(color, strokeWidth);
    if (!group.points.empty() && batchSamePoint(group.points.back(), line.p1())) {
        group.points.push_back(line.p2());
        ++group.runLengths.back();
        return;
    }
    group.points.push_back(line.p1());
    group.points.push_back(line.p2());
    group.runLengths.push_back(2);
}

void ChartInkBatch::flush(QPainter &canvas, const ChartPaintArea &area, RowBandInk *held)
{
    const auto paintHeld = [held] {
        if (held)
            held->paint();
    };
    // What comes after one batch is not its candles.
    expectedCandles_ = 0;
    if (isEmpty())
        return;
    canvas.save();
    const QTransform transform = canvas.worldTransform();
    if (!fills_.empty()) {
        canvas.resetTransform();
        canvas.setRenderHint(QPainter::Antialiasing, false);
        std::optional<ChartImageFills> direct = ChartImageFills::of(canvas);
        const BatchFillSnapper snap(transform);
        std::vector<QRect> devices;
        for (const FillGroup &group : fills_) {
            devices.clear();
            devices.reserve(group.rects.size());
            const bool whole = area.isWhole();
            for (const QRectF &rect : group.rects) {
                const QRect device = snap(rect);
                if (!device.isEmpty() && (whole || area.reaches(QRectF(device))))
                    devices.push_back(device);
            }
            if (direct && ChartImageFills::isOpaque(group.color)) {
                if (held)
                    held->addFills(*direct, devices, group.color);
                else
                    direct->fill(devices, group.color);
                continue;
            }
            paintHeld();
            const QColor color = QColor::fromRgba(group.color);
            for (const QRect &device : devices)
                canvas.fillRect(device, color);
        }
        canvas.setTransform(transform);
    }
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(Qt::NoPen);
    if (!polygons_.empty())
        paintHeld();
    for (const PolygonGroup &group : polygons_) {
        canvas.setBrush(QColor::fromRgba(group.color));
        for (const QPolygonF &polygon : group.polygons) {
            if (area.isWhole() || area.reaches(mappedBounds(transform, polygon.constData(), int(polygon.size()))))
                canvas.drawPolygon(polygon);
        }
    }
    canvas.setBrush(Qt::NoBrush);
    for (const LineGroup &group : lines_) {
        // Blended straight into the image where the painter's pixels can be
        // matched: its own set-up of each short segment costs more than the
        // pixels.
        RasterThinLines thinLines(canvas, QPen(QColor::fromRgba(group.color), group.strokeWidth));
        // The pen reaches half its width, scaled as the canvas scales, past
        // the points.
        const double reach = group.strokeWidth * std::max(std::abs(transform.m11()), std::abs(transform.m22()));
        const QPointF *points = group.points.data();
        if (held && thinLines.direct()) {
            if (area.isWhole()) {
                held->addPolylines(thinLines, points, group.runLengths);
                continue;
            }
            std::vector<int> shown;
            std::vector<QPointF> shownPoints;
            for (const int length : group.runLengths) {
                if (area.reaches(mappedBounds(transform, points, length).adjusted(-reach, -reach, reach, reach))) {
                    shown.push_back(length);
                    shownPoints.insert(shownPoints.end(), points, points + length);
                }
                points += length;
            }
            held->addPolylines(thinLines, shownPoints.data(), shown);
            continue;
        }
        paintHeld();
        for (const int length : group.runLengths) {
            if (area.isWhole() ||
                area.reaches(mappedBounds(transform, points, length).adjusted(-reach, -reach, reach, reach)))
                thinLines.drawPolyline(points, length);
            points += length;
        }
    }
    canvas.restore();
    fills_.clear();
    polygons_.clear();
    lines_.clear();
}

} // namespace tavrin
