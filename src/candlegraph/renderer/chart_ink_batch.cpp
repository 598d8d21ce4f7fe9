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

} // namespace

QRect ChartInkBatch::snappedFill(const QRectF &rect, const QTransform &transform)
{
    const QRectF device = transform.mapRect(rect.normalized());
    if (!(device.width() > 0) || !(device.height() > 0) || !std::isfinite(device.left()) ||
        !std::isfinite(device.right()) || !std::isfinite(device.top()) || !std::isfinite(device.bottom()))
        return {};
    const int left = static_cast<int>(std::lround(device.left()));
    const int width = std::max(1, static_cast<int>(std::lround(device.width())));
    const int top = static_cast<int>(std::lround(device.top()));
    const int bottom = std::max(top + 1, static_cast<int>(std::lround(device.bottom())));
    return QRect(left, top, width, bottom - top);
}

ChartInkBatch::FillGroup &ChartInkBatch::fillGroup(quint32 color)
{
    // A pane uses a handful of colours, most often the one just used.
    for (auto it = fills_.rbegin(); it != fills_.rend(); ++it) {
        if (it->color == color)
            return *it;
    }
    return fills_.emplace_back(FillGroup{color, {}});
}

ChartInkBatch::LineGroup &ChartInkBatch::lineGroup(quint32 color, double strokeWidth)
{
    for (LineGroup &group : lines_) {
        if (group.color == color && group.strokeWidth == strokeWidth)
            return group;
    }
    return lines_.emplace_back(LineGroup{color, strokeWidth, {}, {}});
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
    if (!group.points.empty() && group.points.back() == line.p1()) {
        group.points.push_back(line.p2());
        ++group.runLengths.back();
        return;
    }
    group.points.push_back(line.p1());
    group.points.push_back(line.p2());
    group.runLengths.push_back(2);
}

void ChartInkBatch::flush(QPainter &canvas, const ChartPaintArea &area)
{
    if (isEmpty())
        return;
    canvas.save();
    const QTransform transform = canvas.worldTransform();
    if (!fills_.empty()) {
        canvas.resetTransform();
        canvas.setRenderHint(QPainter::Antialiasing, false);
        std::optional<ChartImageFills> direct = ChartImageFills::of(canvas);
        std::vector<QRect> devices;
        for (const FillGroup &group : fills_) {
            devices.clear();
            for (const QRectF &rect : group.rects) {
                const QRect device = snappedFill(rect, transform);
                if (!device.isEmpty() && area.reaches(QRectF(device)))
                    devices.push_back(device);
            }
            if (direct && ChartImageFills::isOpaque(group.color)) {
                direct->fill(devices, group.color);
                continue;
            }
            const QColor color = QColor::fromRgba(group.color);
            for (const QRect &device : devices)
                canvas.fillRect(device, color);
        }
        canvas.setTransform(transform);
    }
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(Qt::NoPen);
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
