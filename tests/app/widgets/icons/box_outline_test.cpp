#include "app/widgets/icons/box_outline.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace tavrin {
namespace {

// The box every case draws into: off the origin and not square, so that a
// step that forgets the box's corner or mixes its width and height shows.
const QRectF kBox(3, 5, 40, 30);

QImage drawn(const std::function<void(QPainter &)> &draw)
{
    QImage image(48, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(painter);
    return image;
}

QPointF at(double fx, double fy) { return QPointF(kBox.left() + fx * kBox.width(), kBox.top() + fy * kBox.height()); }

struct CallCase {
    const char *text;
    std::function<void(QPainter &)> draw;
};

TEST(BoxOutlineTest, EachStepPaintsAsThePainterCallOfItsName)
{
    const CallCase cases[] = {
        {"L0.1 0.2 0.9 0.8", [](QPainter &p) { p.drawLine(at(0.1, 0.2), at(0.9, 0.8)); }},
        {"L0.1 0.2 0.9 0.8 0.2 0.9 0.8 0.1",
         [](QPainter &p) { p.drawLine(at(0.1, 0.2), at(0.9, 0.8)); p.drawLine(at(0.2, 0.9), at(0.8, 0.1)); }},
        {"P0.1 0.1 0.5 0.9 0.9 0.1",
         [](QPainter &p) { p.drawPolyline(QPolygonF({at(0.1, 0.1), at(0.5, 0.9), at(0.9, 0.1)})); }},
        {"G0.1 0.1 0.5 0.9 0.9 0.1",
         [](QPainter &p) { p.drawPolygon(QPolygonF({at(0.1, 0.1), at(0.5, 0.9), at(0.9, 0.1)})); }},
        {"E0.5 0.5 0.3", [](QPainter &p) { p.drawEllipse(at(0.5, 0.5), 0.3 * 40, 0.3 * 40); }},
        {"I0.1 0.2 0.6 0.9", [](QPainter &p) { p.drawEllipse(QRectF(at(0.1, 0.2), at(0.6, 0.9))); }},
        {"U0.1 0.2 0.3 0.1", [](QPainter &p) { p.drawEllipse(kBox.adjusted(4, 6, -12, -3)); }},
        {"H0.1 0.2 0.5 0.4", [](QPainter &p) { p.drawRect(QRectF(kBox.right() - 4 - 20, kBox.top() + 6, 20, 12)); }},
        // The box itself inset: later steps measure in the inner box.
        {"W0.1 0.2 0.3 0.1 L0 0 1 1",
         [](QPainter &p) {
             const QRectF inner = kBox.adjusted(4, 6, -12, -3);
             p.drawLine(inner.topLeft(), inner.bottomRight());
         }},
        {"N F R0.1 0.2 0.5 0.4",
         [](QPainter &p) {
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::red);
             p.drawRect(QRectF(at(0.1, 0.2), QSizeF(20, 12)));
         }},
        {"R0.1 0.2 0.5 0.4", [](QPainter &p) { p.drawRect(QRectF(at(0.1, 0.2), QSizeF(0.5 * 40, 0.4 * 30))); }},
        {"O0.1 0.2 0.5 0.4 0.1",
         [](QPainter &p) { p.drawRoundedRect(QRectF(at(0.1, 0.2), at(0.1 + 0.5, 0.2 + 0.4)), 4, 4); }},
        {"K0.1 0.2 0.6 0.9 0.1", [](QPainter &p) { p.drawRoundedRect(QRectF(at(0.1, 0.2), at(0.6, 0.9)), 4, 4); }},
        {"A0.1 0.1 0.9 0.9 60 280",
         [](QPainter &p) { p.drawArc(QRectF(at(0.1, 0.1), at(0.9, 0.9)), 60 * 16, 280 * 16); }},
        {"D0.5 0.5", [](QPainter &p) { p.drawPoint(at(0.5, 0.5)); }},
        {"S0.5 0.5 0.2 0.4 4",
         [](QPainter &p) {
             for (const QPointF toward : {QPointF(1, 0), QPointF(0, 1), QPointF(-1, 0), QPointF(0, -1)})
                 p.drawLine(at(0.5, 0.5) + toward * 0.2 * 40, at(0.5, 0.5) + toward * 0.4 * 40);
         }},
        // A path is one stroke, however many steps make it.
        {"M0.1 0.5 Q0.5 0.1 0.9 0.5 C0.8 0.9 0.2 0.9 0.1 0.5 Z",
         [](QPainter &p) {
             QPainterPath path(at(0.1, 0.5));
             path.quadTo(at(0.5, 0.1), at(0.9, 0.5));
             path.cubicTo(at(0.8, 0.9), at(0.2, 0.9), at(0.1, 0.5));
             path.closeSubpath();
             p.drawPath(path);
         }},
        {"B0.1 0.1 0.9 0.9 200 -320 L0.5 0.5 0.5 0.2",
         [](QPainter &p) {
             QPainterPath path;
             path.arcMoveTo(QRectF(at(0.1, 0.1), at(0.9, 0.9)), 200);
             path.arcTo(QRectF(at(0.1, 0.1), at(0.9, 0.9)), 200, -320);
             p.drawPath(path);
             p.drawLine(at(0.5, 0.5), at(0.5, 0.2));
         }},
        // Fills from there on, in the ink.
        {"E0.3 0.5 0.1 F E0.7 0.5 0.1",
         [](QPainter &p) {
             p.drawEllipse(at(0.3, 0.5), 4, 4);
             p.setBrush(Qt::red);
             p.drawEllipse(at(0.7, 0.5), 4, 4);
         }},
        // Only the next step turns, measured from the point it turns about.
        {"T0.5 0.5 45 L0 -0.2 0 -0.4 L0.1 0.1 0.9 0.1",
         [](QPainter &p) {
             p.save();
             p.translate(at(0.5, 0.5));
             p.rotate(45);
             p.drawLine(QPointF(0, -0.2 * 30), QPointF(0, -0.4 * 30));
             p.restore();
             p.drawLine(at(0.1, 0.1), at(0.9, 0.1));
         }},
        {"X P0.1 0.1 0.3 0.5 0.1 0.9",
         [](QPainter &p) {
             p.translate(kBox.left() + kBox.right(), 0);
             p.scale(-1, 1);
             p.drawPolyline(QPolygonF({at(0.1, 0.1), at(0.3, 0.5), at(0.1, 0.9)}));
         }},
        // On a grid from the box's centre in halves of its width, for y too
        // (the box is not square): points, radii and sizes alike.
        {"Y0.5 0.5 2 L-0.5 -0.5 0.5 0.5 E0.2 0 0.1 R-0.4 0.1 0.3 0.2",
         [](QPainter &p) {
             const QPointF c = kBox.center();
             p.drawLine(c + QPointF(-10, -10), c + QPointF(10, 10));
             p.drawEllipse(c + QPointF(4, 0), 2, 2);
             p.drawRect(QRectF(c + QPointF(-8, 2), QSizeF(6, 4)));
         }},
        // A rectangle rounded by pixels whatever the box.
        {"r0.1 0.2 0.5 0.4 3",
         [](QPainter &p) { p.drawRoundedRect(QRectF(at(0.1, 0.2), QSizeF(20, 12)), 3, 3); }},
        // A turned step on a grid turns about a point of the grid.
        {"Y0 0 24 T12 12 90 L0 -2 0 -6",
         [](QPainter &p) {
             p.translate(kBox.topLeft() + QPointF(20, 20));
             p.rotate(90);
             p.drawLine(QPointF(0, -2 * 40.0 / 24), QPointF(0, -6 * 40.0 / 24));
         }},
        // Numbers marked '~' measure back from the right and bottom edges.
        {"L0.1 0.2 ~0.1 ~0.2", [](QPainter &p) { p.drawLine(at(0.1, 0.2), QPointF(43 - 4, 35 - 6)); }},
        // A grid of 4 units across the shorter side (30), centred in the box.
        {"g4 L0 0 4 4 E2 2 1", [](QPainter &p) {
             p.drawLine(QPointF(8, 5), QPointF(38, 35));
             p.drawEllipse(QPointF(23, 20), 7.5, 7.5);
         }},
        // A plain pen of the width over 8, at least 1 px; then the caller's
        // pen again.
        {"k1 8 L0.1 0.5 0.9 0.5 V L0.1 0.8 0.9 0.8", [](QPainter &p) {
             const QPen callers = p.pen();
             p.setPen(QPen(Qt::black, 5));
             p.drawLine(at(0.1, 0.5), at(0.9, 0.5));
             p.setPen(callers);
             p.drawLine(at(0.1, 0.8), at(0.9, 0.8));
         }},
        // A line in the mark colour over a fill in the ink.
        {"N F E0.5 0.5 0.3 c L0.2 0.5 0.8 0.5", [](QPainter &p) {
             QPen marking = p.pen();
             marking.setColor(Qt::blue);
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::red);
             p.drawEllipse(at(0.5, 0.5), 12, 12);
             p.setPen(marking);
             p.setBrush(Qt::NoBrush);
             p.drawLine(at(0.2, 0.5), at(0.8, 0.5));
         }},
        // A fill in a tint of the ink, then a mark in a round pen of its
        // own over it, without the fill.
        {"f0.45 R0.1 0.2 0.5 0.4 m2.5 L0.2 0.5 0.8 0.5 R0.6 0.1 0.2 0.2", [](QPainter &p) {
             QColor tint(Qt::red);
             tint.setAlphaF(0.45f);
             p.setBrush(tint);
             p.drawRect(QRectF(at(0.1, 0.2), QSizeF(20, 12)));
             p.setPen(QPen(Qt::blue, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.setBrush(Qt::NoBrush);
             p.drawLine(at(0.2, 0.5), at(0.8, 0.5));
             p.drawRect(QRectF(at(0.6, 0.1), QSizeF(8, 6)));
         }},
        {"*0.5 0.5 0.4 0.2 6", [](QPainter &p) {
             QPainterPath star;
             for (int i = 0; i < 6; ++i) {
                 const double radius = i % 2 == 0 ? 16 : 8;
                 const QPointF point = at(0.5, 0.5) + radius * QPointF(std::cos(i * M_PI / 3), std::sin(i * M_PI / 3));
                 i == 0 ? star.moveTo(point) : star.lineTo(point);
             }
             star.closeSubpath();
             p.drawPath(star);
         }},
        // The same star with its first point up.
        {"@0.5 0.5 0.4 0.2 6 -90", [](QPainter &p) {
             QPainterPath star;
             for (int i = 0; i < 6; ++i) {
                 const double radius = i % 2 == 0 ? 16 : 8;
                 const double angle = -M_PI / 2 + i * M_PI / 3;
                 const QPointF point = at(0.5, 0.5) + radius * QPointF(std::cos(angle), std::sin(angle));
                 i == 0 ? star.moveTo(point) : star.lineTo(point);
             }
             star.closeSubpath();
             p.drawPath(star);
         }},
        // A bar ends one path: two strokes drawn one over the other.
        {"M0.1 0.1 J0.9 0.9 | M0.9 0.1 J0.1 0.9", [](QPainter &p) {
             QPainterPath first(at(0.1, 0.1));
             first.lineTo(at(0.9, 0.9));
             QPainterPath second(at(0.9, 0.1));
             second.lineTo(at(0.1, 0.9));
             p.drawPath(first);
             p.drawPath(second);
         }},
        {"F h0.1 0.2 0.9 0.8 0 180", [](QPainter &p) {
             p.setBrush(Qt::red);
             p.drawChord(QRectF(at(0.1, 0.2), at(0.9, 0.8)), 0, 180 * 16);
         }},
        // A notch cut out of the shape so far.
        {"e0.5 0.5 0.3 0.4 x0.5 0.1 0.3 0.3", [](QPainter &p) {
             QPainterPath shape;
             shape.addEllipse(at(0.5, 0.5), 12, 12);
             QPainterPath notch;
             notch.addRect(QRectF(at(0.5, 0.1), QSizeF(12, 9)));
             p.drawPath(shape.subtracted(notch));
         }},
        {"", [](QPainter &) {}},
    };
    for (const CallCase &c : cases) {
        const std::optional<BoxOutline> outline = BoxOutline::fromText(c.text);
        ASSERT_TRUE(outline.has_value()) << c.text;
        EXPECT_EQ(drawn([&](QPainter &p) { outline->paint(p, kBox, Qt::red, Qt::blue); }), drawn(c.draw)) << c.text;
    }
}

TEST(BoxOutlineTest, MalformedTextReadsAsNothing)
{
    for (const char *text : {"L0.1 0.2 0.3", "P0.1", "P0.1 0.2 0.3", "G", "E0.5 0.5", "K1 2 3 4", "S1 2", "l0 0 1 1",
                             "T0.5 0.5 45", "F3", "M0 x", "Y0.5 0.5", "r0 0 1 1", "g", "k1", "*0.5 0.5 0.4 0.2",
                             "L0 0 ~x 1", "c2", "@0.5 0.5 0.4 0.2 6", "f", "m", "fx"})
        EXPECT_FALSE(BoxOutline::fromText(text).has_value()) << text;
}

} // namespace
} // namespace tavrin
