#include "candlegraph/renderer/column_stroke.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavrin {

namespace {

// Narrow enough that a column's rows cross few edges, wide enough that the
// painter's fixed cost of a stroke (tens of microseconds) is paid seldom: a
// wide chart's steep time line strokes about three times as fast as whole.
constexpr int kStrokeColumnWidth = 32;

// One segment of the path: where its elements start, how many there are
// (one for a line, three for a curve), and the view columns its ink spans.
struct StrokeSegment {
    int first = 0;
    int count = 0;
    QPointF start;
    double left = 0;
    double right = 0;
};

// The segments of one subpath. A subpath that ends where it starts is
// closed: the stroke joins its ends instead of capping them, so a column
// that any of it reaches strokes all of it.
struct StrokeRun {
    std::size_t first = 0;
    std::size_t end = 0;
    bool closed = false;
};

bool reachesColumn(const StrokeSegment &segment, int column)
{
    return segment.right >= column && segment.left < column + kStrokeColumnWidth;
}

void appendStrokeSegment(QPainterPath &part, const QPainterPath &path, const StrokeSegment &segment, bool continues)
{
    if (!continues)
        part.moveTo(segment.start);
    if (segment.count == 1)
        part.lineTo(path.elementAt(segment.first));
    else
        part.cubicTo(path.elementAt(segment.first), path.elementAt(segment.first + 1),
                     path.elementAt(segment.first + 2));
}

} // namespace

void strokePathByColumns(QPainter &painter, const QPainterPath &path, const QPen &pen)
{
    const QTransform toView = painter.worldTransform();
    // A pen's ink and its antialiased fringe reach this far from the path
    // across the view.
    const double reach = pen.widthF() * std::max({std::abs(toView.m11()), std::abs(toView.m22()), 1.0}) + 1.0;
    std::vector<StrokeSegment> segments;
    std::vector<StrokeRun> runs;
    segments.reserve(std::size_t(path.elementCount()));
    QPointF at;
    QPointF runStart;
    const auto endRun = [&] {
        if (!runs.empty() && runs.back().end == 0) {
            runs.back().end = segments.size();
            runs.back().closed = at == runStart;
        }
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo()) {
            endRun();
            at = runStart = element;
            continue;
        }
        if (runs.empty() || runs.back().end != 0)
            runs.push_back({segments.size(), 0, false});
        const int count = element.isLineTo() ? 1 : 3;
        // A curve lies within its control points' box.
        double left = toView.map(at).x();
        double right = left;
        for (int k = i; k < i + count; ++k) {
            const double x = toView.map(QPointF(path.elementAt(k))).x();
            left = std::min(left, x);
            right = std::max(right, x);
        }
        segments.push_back({i, count, at, left - reach, right + reach});
        at = path.elementAt(i + count - 1);
        i += count - 1;
    }
    endRun();
    if (segments.empty())
        return;
    double from = segments.front().left;
    double to = segments.front().right;
    for (const StrokeSegment &segment : segments) {
        from = std::min(from, segment.left);
        to = std::max(to, segment.right);
    }
    if (painter.hasClipping()) {
        const QRectF clip = toView.mapRect(painter.clipBoundingRect());
        from = std::max(from, clip.left());
        to = std::min(to, clip.right());
    }
    if (to - from <= 2 * kStrokeColumnWidth) {
        painter.strokePath(path, pen);
        return;
    }
    for (int column = int(std::floor(from)); column < to; column += kStrokeColumnWidth) {
        QPainterPath part;
        for (const StrokeRun &run : runs) {
            const auto begin = segments.begin() + std::ptrdiff_t(run.first);
            const auto end = segments.begin() + std::ptrdiff_t(run.end);
            if (run.closed) {
                if (std::none_of(begin, end, [column](const StrokeSegment &s) { return reachesColumn(s, column); }))
                    continue;
                for (auto it = begin; it != end; ++it)
                    appendStrokeSegment(part, path, *it, it != begin);
                continue;
            }
            bool continues = false;
            for (auto it = begin; it != end; ++it) {
                const bool reaches = reachesColumn(*it, column);
                if (reaches)
                    appendStrokeSegment(part, path, *it, continues);
                continues = reaches;
            }
        }
        if (part.isEmpty())
            continue;
        painter.save();
        // The column's clip in whole view pixels.
        painter.setWorldTransform(QTransform());
        painter.setClipRect(QRect(column, -0x4000, kStrokeColumnWidth, 0x8000), Qt::IntersectClip);
        painter.setWorldTransform(toView);
        painter.strokePath(part, pen);
        painter.restore();
    }
}

} // namespace tavrin
