#include "candlegraph/renderer/flattened_stroke.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// Squared, so that the cutting, run for every piece of a line each frame,
// takes no square root.
double squaredDistanceToSegment(QPointF point, QPointF from, QPointF to)
{
    const QPointF along = to - from;
    const double length2 = QPointF::dotProduct(along, along);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(point - from, along) / length2, 0.0, 1.0) : 0.0;
    const QPointF off = point - (from + t * along);
    return QPointF::dotProduct(off, off);
}

// A cubic lies within its control points' hull, so once both inner control
// points lie within tolerance of the chord, so does the whole curve, and
// the chord is its piece; otherwise each half is cut on its own. A curve
// flung far off stops being cut after a depth no screen's pixels need.
void appendCubicPieces(std::vector<QLineF> &pieces, QPointF p0, QPointF p1, QPointF p2, QPointF p3,
                       double squaredTolerance, int depth)
{
    constexpr int deepest = 16;
    if (depth >= deepest ||
        std::max(squaredDistanceToSegment(p1, p0, p3), squaredDistanceToSegment(p2, p0, p3)) <= squaredTolerance ||
        !std::isfinite(p1.x() + p1.y() + p2.x() + p2.y())) {
        pieces.emplace_back(p0, p3);
        return;
    }
    const QPointF a = (p0 + p1) / 2;
    const QPointF b = (p1 + p2) / 2;
    const QPointF c = (p2 + p3) / 2;
    const QPointF ab = (a + b) / 2;
    const QPointF bc = (b + c) / 2;
    const QPointF middle = (ab + bc) / 2;
    appendCubicPieces(pieces, p0, a, ab, middle, squaredTolerance, depth + 1);
    appendCubicPieces(pieces, middle, bc, c, p3, squaredTolerance, depth + 1);
}

} // namespace

std::vector<QLineF> flattenedPieces(const QPainterPath &path, double devicePixelsPerUnit, double tolerance)
{
    const double unitTolerance = tolerance / devicePixelsPerUnit;
    const double squaredTolerance = unitTolerance * unitTolerance;
    std::vector<QLineF> pieces;
    pieces.reserve(std::size_t(path.elementCount()));
    QPointF at;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            at = element;
            break;
        case QPainterPath::LineToElement:
            pieces.emplace_back(at, element);
            at = element;
            break;
        case QPainterPath::CurveToElement: {
            const QPointF c1 = element;
            const QPointF c2 = path.elementAt(i + 1);
            const QPointF end = path.elementAt(i + 2);
            i += 2;
            appendCubicPieces(pieces, at, c1, c2, end, squaredTolerance, 0);
            at = end;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return pieces;
}

double devicePixelsPerUnit(const QPainter &canvas)
{
    const QTransform transform = canvas.combinedTransform();
    const double scale =
        std::max(std::hypot(transform.m11(), transform.m12()), std::hypot(transform.m21(), transform.m22()));
    return scale * (canvas.device() ? canvas.device()->devicePixelRatio() : 1.0);
}

bool strokesAsPieces(const QPen &pen)
{
    // The pieces overlap where they meet; a see-through pen would show each
    // overlap darker, so it strokes the curves.
    return pen.color().isValid() && pen.color().alpha() == 255 && pen.brush().style() == Qt::SolidPattern;
}

void strokePieces(QPainter &canvas, const std::vector<QLineF> &pieces, const QPen &pen)
{
    canvas.save();
    canvas.setPen(pen);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawLines(pieces.data(), int(pieces.size()));
    canvas.restore();
}

void fillUnderPieces(QPainter &canvas, const std::vector<QLineF> &pieces, double bottom, const QBrush &brush)
{
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(brush);
    QPolygonF run;
    const auto fillRun = [&] {
        if (run.size() < 2)
            return;
        run.prepend(QPointF(run.front().x(), bottom));
        run.append(QPointF(run.back().x(), bottom));
        canvas.drawPolygon(run);
    };
    for (const QLineF &piece : pieces) {
        if (run.isEmpty() || run.back() != piece.p1()) {
            fillRun();
            run.clear();
            run.append(piece.p1());
        }
        run.append(piece.p2());
    }
    fillRun();
    canvas.restore();
}

void strokeFlattened(QPainter &canvas, const QPainterPath &path, const QPen &pen)
{
    if (!strokesAsPieces(pen)) {
        canvas.strokePath(path, pen);
        return;
    }
    strokePieces(canvas, flattenedPieces(path, devicePixelsPerUnit(canvas)), pen);
}

} // namespace tavrin
