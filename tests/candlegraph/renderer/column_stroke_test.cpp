/*
 * Checks that strokePathByColumns leaves exactly the pixels that one QPainter::strokePath call
 * leaves. steppedLine() and shapes() build the paths, and painted() runs either way of stroking on
 * a fresh image with the same ground, clip, transform and pen, so the stroke function is the only
 * difference between the two images compared.
 */
#include "candlegraph/renderer/column_stroke.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegion>
#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace tavrin {
namespace {

// A time line as the chart builds it: steps of steep curves across the
// width (each curve's control points at its ends' heights), in one run or
// broken into several where points are missing.
QPainterPath steppedLine(double width, double step, double swing, int breakEvery)
{
    QPainterPath path;
    double y = 200;
    int index = 0;
    for (double x = 0; x + step <= width; x += step, ++index) {
        // The sine makes neighbouring steps jump up and down, and the 0.37 drift keeps the heights
        // off whole pixels.
        const double next = 200 + swing * std::sin(index * 1.3) + 0.37 * index;
        // With breakEvery 9 a new run starts at index 9, 18 and so on. It begins where the last
        // curve ended, so the break shows as two line ends in place of a join, not as a gap.
        if (path.isEmpty() || (breakEvery > 0 && index % breakEvery == 0))
            path.moveTo(x, y);
        else if (path.currentPosition() != QPointF(x, y))
            path.moveTo(x, y);
        path.cubicTo(x + step / 2, y, x + step / 2, next, x + step, next);
        y = next;
    }
    return path;
}

// Closed curves and the outlines of glyphs: runs that turn back across
// the columns.
QPainterPath shapes()
{
    QPainterPath path;
    path.addEllipse(QRectF(20, 20, 600, 300));
    QFont font;
    font.setPixelSize(60);
    path.addText(QPointF(40, 390), font, QStringLiteral("1.08512 BTC"));
    return path;
}

// An empty clip means the painter is left unclipped, which is not the same as an empty region.
struct ColumnStrokeCase {
    const char *name;
    QPainterPath path;
    qreal penWidth;
    QTransform transform;
    std::optional<QRegion> clip;
    QColor ground;
};

QImage painted(const ColumnStrokeCase &c, const std::function<void(QPainter &, const QPen &)> &stroke)
{
    QImage image(720, 420, QImage::Format_ARGB32_Premultiplied);
    image.fill(c.ground);
    QPainter painter(&image);
    // The clip is set before the transform, so its region is in image pixels and does not scroll
    // or zoom with the path.
    if (c.clip)
        painter.setClipRegion(*c.clip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(c.transform);
    stroke(painter, QPen(QColor(0xf0, 0xb9, 0x0b), c.penWidth));
    return image;
}

TEST(ColumnStroke, PaintsThePixelsOfTheWholeStroke)
{
    const QPainterPath line = steppedLine(700, 10, 90, 0);
    // See-through grounds matter because a pixel painted twice or left out at a column's edge
    // changes its alpha as well. The scrolled path spans -215.3 to 624.7 on the image (1400 * 0.6
    // = 840 wide), and the zoomed one -410 to 1165, so both begin left of the image and the second
    // also runs past its right edge at 720.
    const std::vector<ColumnStrokeCase> cases{
        {"a steep line on an opaque ground", line, 2, QTransform(), std::nullopt, QColor(0x18, 0x19, 0x1d)},
        {"on a see-through ground", line, 2, QTransform(), std::nullopt, Qt::transparent},
        {"a thick pen", line, 3.5, QTransform(), std::nullopt, Qt::transparent},
        {"a thin pen", line, 1, QTransform(), std::nullopt, QColor(0x18, 0x19, 0x1d)},
        {"scrolled and zoomed", steppedLine(1400, 7, 120, 0), 2, QTransform(0.6, 0, 0, 1, -215.3, 3.5),
         std::nullopt, Qt::transparent},
        {"zoomed in", line, 2, QTransform(2.25, 0, 0, 1, -410, 0), std::nullopt, Qt::transparent},
        {"runs broken by missing points", steppedLine(700, 10, 90, 9), 2, QTransform(), std::nullopt,
         Qt::transparent},
        {"clipped to two areas", line, 2, QTransform(),
         QRegion(40, 0, 300, 420) + QRegion(500, 100, 180, 200), Qt::transparent},
        {"a path narrower than a few columns", steppedLine(90, 10, 90, 0), 2, QTransform(), std::nullopt,
         Qt::transparent},
        {"closed curves and glyphs, back and forth across the columns", shapes(), 2, QTransform(), std::nullopt,
         Qt::transparent},
    };
    for (const ColumnStrokeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage whole =
            painted(c, [&](QPainter &painter, const QPen &pen) { painter.strokePath(c.path, pen); });
        const QImage columns =
            painted(c, [&](QPainter &painter, const QPen &pen) { strokePathByColumns(painter, c.path, pen); });
        ASSERT_NE(whole, QImage(whole.size(), whole.format())) << "the stroke shows";
        // The comparison has no tolerance: one differing antialiased pixel fails the case.
        EXPECT_EQ(columns, whole);
    }
}

} // namespace
} // namespace tavrin
