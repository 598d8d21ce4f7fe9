#include "candlegraph/renderer/flattened_stroke.h"
#include "candlegraph/renderer/renderer_geometry.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "support/stroke_recording_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tavrin {
namespace {

double distanceToPiece(QPointF point, const QLineF &piece)
{
    const QPointF along = piece.p2() - piece.p1();
    const double length2 = QPointF::dotProduct(along, along);
    const double t =
        length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(point - piece.p1(), along) / length2, 0.0, 1.0);
    const QPointF nearest = piece.p1() + t * along;
    return std::hypot(point.x() - nearest.x(), point.y() - nearest.y());
}

double distanceToPieces(QPointF point, const std::vector<QLineF> &pieces)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (const QLineF &piece : pieces)
        nearest = std::min(nearest, distanceToPiece(point, piece));
    return nearest;
}

QPointF pointOf(const LineSegment &segment, double t)
{
    const double u = 1 - t;
    return u * u * u * segment.start + 3 * u * u * t * segment.control1 + 3 * u * t * t * segment.control2 +
           t * t * t * segment.end;
}

// A time line's curve, cut at one and two device pixels a unit: the pieces
// run end to end from its start to its end, no point of the curve strays
// more than the tolerance (in device pixels) from them, a finer device
// takes more of them, and a level or nearly level one just one.
TEST(FlattenedStrokeTest, PiecesFollowTheCurveWithinTheToleranceEndToEnd)
{
    struct Case {
        double rise;
        double width;
    };
    const std::vector<Case> cases{{0, 4}, {0.3, 4}, {3, 4}, {40, 4}, {400, 10}, {-120, 0.5}};
    for (const Case &shape : cases) {
        const LineSegment segment = timeLineSegment(100, 200, 100 + shape.width, 200 + shape.rise);
        QPainterPath path(segment.start);
        path.cubicTo(segment.control1, segment.control2, segment.end);
        std::size_t coarser = 0;
        for (double ratio : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << "rise " << shape.rise << ", width " << shape.width << ", ratio " << ratio);
            const std::vector<QLineF> pieces = flattenedPieces(path, ratio);
            ASSERT_FALSE(pieces.empty());
            EXPECT_EQ(pieces.front().p1(), segment.start);
            EXPECT_EQ(pieces.back().p2(), segment.end);
            for (std::size_t i = 1; i < pieces.size(); ++i)
                EXPECT_EQ(pieces[i].p1(), pieces[i - 1].p2()) << "piece " << i;
            double farthest = 0;
            for (int k = 0; k <= 400; ++k)
                farthest = std::max(farthest, distanceToPieces(pointOf(segment, k / 400.0), pieces) * ratio);
            EXPECT_LE(farthest, flattenedStrokeTolerance + 1e-9);
            if (std::abs(shape.rise) < flattenedStrokeTolerance * 2 / ratio) {
                EXPECT_EQ(pieces.size(), 1u);
            }
            if (std::abs(shape.rise) >= 40) {
                EXPECT_GT(pieces.size(), coarser);
            }
            coarser = pieces.size();
        }
    }
}

// Straight elements stay one piece each, and separate subpaths are not
// joined: nothing runs from one subpath's end to the next one's start.
TEST(FlattenedStrokeTest, StraightElementsStayWholeAndSubpathsStaySeparate)
{
    QPainterPath path(QPointF(0, 0));
    path.lineTo(10, 0);
    path.lineTo(10, 10);
    path.moveTo(50, 50);
    path.cubicTo(QPointF(55, 50), QPointF(55, 50), QPointF(60, 50));
    const std::vector<QLineF> pieces = flattenedPieces(path, 1);
    const std::vector<QLineF> expected{QLineF(0, 0, 10, 0), QLineF(10, 0, 10, 10), QLineF(50, 50, 60, 50)};
    EXPECT_EQ(pieces, expected);
}

// An opaque pen strokes the pieces as lines; a see-through one, whose
// pieces would show darker where they overlap, strokes the curves.
TEST(FlattenedStrokeTest, AnOpaquePenStrokesThePiecesAndASeeThroughOneTheCurves)
{
    const LineSegment segment = timeLineSegment(10, 10, 60, 90);
    QPainterPath path(segment.start);
    path.cubicTo(segment.control1, segment.control2, segment.end);
    for (const QColor color : {QColor::fromRgba(0xff2f7cf6), QColor::fromRgba(0x802f7cf6)}) {
        SCOPED_TRACE(color.alpha());
        test::StrokeRecordingDevice device(QSize(100, 100), color);
        {
            QPainter canvas(&device);
            strokeFlattened(canvas, path, QPen(color, 2));
        }
        const bool opaque = color.alpha() == 255;
        EXPECT_EQ(device.strokedLines(), opaque ? int(flattenedPieces(path, 1).size()) : 0);
        EXPECT_EQ(device.strokedCurves(), opaque ? 0 : 1);
    }
}

// Under its stroke, a line's fill bounded by the straight pieces is the
// fill bounded by its curves, pixel for pixel, at pixel ratios 1 and 2: the
// fill's edge lies under the stroke. Two runs, each closed down to the
// bottom.
TEST(FlattenedStrokeTest, AFillUnderThePiecesUnderTheirStrokeIsTheFillUnderTheCurves)
{
    QPainterPath line;
    QPainterPath fill;
    constexpr double bottom = 180;
    for (const double runStart : {4.0, 170.0}) {
        double x = runStart;
        double y = 90;
        line.moveTo(x, y);
        fill.moveTo(x, bottom);
        fill.lineTo(x, y);
        for (int i = 0; i < 24; ++i) {
            const LineSegment segment = timeLineSegment(x, y, x + 5.3, 90 + 60 * std::sin((x + 5.3) / 11));
            line.cubicTo(segment.control1, segment.control2, segment.end);
            fill.cubicTo(segment.control1, segment.control2, segment.end);
            x = segment.end.x();
            y = segment.end.y();
        }
        fill.lineTo(x, bottom);
        fill.closeSubpath();
    }
    QLinearGradient gradient(QPointF(0, 20), QPointF(0, bottom));
    gradient.setColorAt(0, QColor::fromRgba(0x42307cf0));
    gradient.setColorAt(1, QColor::fromRgba(0x00307cf0));
    const QPen pen(QColor(0x30, 0x7c, 0xf0), 2);
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const auto canvasImage = [ratio] {
            QImage image(QSize(320, 200) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(0xff102030);
            return image;
        };
        QImage underPieces = canvasImage();
        {
            QPainter canvas(&underPieces);
            canvas.setRenderHint(QPainter::Antialiasing);
            const std::vector<QLineF> pieces = flattenedPieces(line, devicePixelsPerUnit(canvas));
            fillUnderPieces(canvas, pieces, bottom, QBrush(gradient));
            strokePieces(canvas, pieces, pen);
        }
        QImage underCurves = canvasImage();
        {
            QPainter canvas(&underCurves);
            canvas.fillPath(fill, QBrush(gradient));
            canvas.setRenderHint(QPainter::Antialiasing);
            strokeFlattened(canvas, line, pen);
        }
        EXPECT_EQ(underPieces, underCurves);
    }
}

} // namespace
} // namespace tavrin
