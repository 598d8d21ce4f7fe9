/*
 * Turns a glyph's name into an icon in two steps: `outline` draws it as a path of open and closed
 * lines, and `strokedGlyphIcon` makes the icon from that path. The small helpers append to the
 * same path, each beginning a subpath of its own, so the parts of a glyph are not joined by stray
 * lines. Coordinates stay in grid units throughout, with y growing downwards.
 */
#include "app/modules/settings/editors/views/profile_glyph.h"

#include "app/modules/settings/widgets/stroked_glyph_icon.h"

#include <QPainterPath>

namespace tavrin {

namespace {

// Needs at least one point, as the first is read unchecked. The line is left open; to close a
// shape, repeat its first point at the end, as the triangle in `wc` does.
void polyline(QPainterPath &path, std::initializer_list<QPointF> points)
{
    auto point = points.begin();
    path.moveTo(*point);
    for (++point; point != points.end(); ++point)
        path.lineTo(*point);
}

// A circle over an arc of shoulders. The curve rises only half way to its control point, so its
// top lies 1.1 times `shoulders` above `bottom`: for `person` that is 20 - 7.7 = 12.3, just below
// the circle's lower edge at 11.6.
void head(QPainterPath &path, qreal cx, qreal cy, qreal radius, qreal shoulders, qreal bottom)
{
    path.addEllipse(QPointF(cx, cy), radius, radius);
    path.moveTo(cx - shoulders, bottom);
    path.quadTo(cx, bottom - 2.2 * shoulders, cx + shoulders, bottom);
}

// `box` is given as x, y, width and height, not as two corners: {3, 7, 18, 13} spans 3 to 21
// across and 7 to 20 down.
void frame(QPainterPath &path, const QRectF &box, qreal radius)
{
    path.addRoundedRect(box, radius, radius);
}

// The glyph on a 24 by 24 grid.
QPainterPath outline(ProfileGlyph glyph)
{
    QPainterPath path;
    switch (glyph) {
    case ProfileGlyph::badge:
        frame(path, {3, 7, 18, 13}, 2);
        // Starts and ends at y 7, the frame's top edge, so the clip stands on it.
        polyline(path, {{10, 7}, {10, 4}, {14, 4}, {14, 7}});
        path.addEllipse(QPointF(9, 12.5), 1.8, 1.8);
        polyline(path, {{13.5, 12}, {18, 12}});
        polyline(path, {{13.5, 15.5}, {17, 15.5}});
        break;
    case ProfileGlyph::accountCircle:
        path.addEllipse(QPointF(12, 12), 9, 9);
        path.addEllipse(QPointF(12, 10), 3, 3);
        path.moveTo(6.5, 18.5);
        path.quadTo(12, 12.5, 17.5, 18.5);
        break;
    case ProfileGlyph::wallpaper:
        frame(path, {3, 4, 18, 16}, 2);
        polyline(path, {{6, 17}, {10, 12}, {13, 15}, {15, 13}, {18, 17}});
        path.addEllipse(QPointF(15.5, 8.5), 1.5, 1.5);
        break;
    case ProfileGlyph::subject:
        for (qreal y : {6.0, 10.0, 14.0})
            polyline(path, {{4, y}, {20, y}});
        polyline(path, {{4, 18}, {14, 18}});
        break;
    case ProfileGlyph::wc:
        // The legs begin at y 12, the level where the shoulder arc ends; those of the right figure
        // begin at 16, the base of its triangle.
        head(path, 7.5, 5, 1.8, 3, 12);
        polyline(path, {{6, 12}, {6, 20}});
        polyline(path, {{9, 12}, {9, 20}});
        path.addEllipse(QPointF(16.5, 5), 1.8, 1.8);
        polyline(path, {{16.5, 8}, {13.5, 16}, {19.5, 16}, {16.5, 8}});
        polyline(path, {{15.5, 16}, {15.5, 20}});
        polyline(path, {{17.5, 16}, {17.5, 20}});
        break;
    case ProfileGlyph::envelope:
        frame(path, {3, 5, 18, 14}, 2);
        polyline(path, {{3.5, 6.5}, {12, 13}, {20.5, 6.5}});
        break;
    case ProfileGlyph::phone:
        frame(path, {7, 2.5, 10, 19}, 2);
        polyline(path, {{10.5, 18.5}, {13.5, 18.5}});
        break;
    case ProfileGlyph::cake:
        frame(path, {4, 11, 16, 9}, 1.5);
        path.moveTo(4, 14.5);
        // Two equal waves, each dipping below 14.5 and then rising above it. The control points
        // around (12, 14.5) lie on one straight line, so the waves meet without a kink, and the
        // ends touch the frame's sides at x 4 and 20.
        path.cubicTo(7, 16.5, 9, 12.5, 12, 14.5);
        path.cubicTo(15, 16.5, 17, 12.5, 20, 14.5);
        polyline(path, {{12, 11}, {12, 7}});
        path.moveTo(12, 3.5);
        path.quadTo(13.8, 5.5, 12, 6.5);
        path.quadTo(10.2, 5.5, 12, 3.5);
        break;
    case ProfileGlyph::locationPin:
        path.moveTo(12, 21);
        path.cubicTo(5, 13.5, 5, 10, 5, 9);
        // The control points at y 1 are not reached: the curve tops out at 0.25 * 9 + 0.75 * 1 =
        // 3, so the pin runs from 3 to 21.
        path.cubicTo(5, 1, 19, 1, 19, 9);
        path.cubicTo(19, 10, 19, 13.5, 12, 21);
        path.addEllipse(QPointF(12, 9), 2.6, 2.6);
        break;
    case ProfileGlyph::person:
        head(path, 12, 8, 3.6, 7, 20);
        break;
    case ProfileGlyph::contactCard:
        frame(path, {2.5, 5, 19, 14}, 2);
        head(path, 8.5, 10.5, 2, 3.4, 16);
        polyline(path, {{13, 10}, {18.5, 10}});
        polyline(path, {{13, 14}, {17, 14}});
        break;
    case ProfileGlyph::editNote:
        polyline(path, {{4, 6}, {15, 6}});
        polyline(path, {{4, 10}, {15, 10}});
        polyline(path, {{4, 14}, {10, 14}});
        polyline(path, {{13, 20}, {13, 17.5}, {19, 11.5}, {21.5, 14}, {15.5, 20}, {13, 20}});
        break;
    case ProfileGlyph::tune:
        // Each line breaks off 2 units either side of its knob, which is the knob's radius, so it
        // meets the circle without crossing it. For the first row: 3 to 13, a circle from 13 to
        // 17, then 17 to 21.
        for (const auto &[y, knob] : {std::pair{6.0, 15.0}, std::pair{12.0, 8.0}, std::pair{18.0, 13.0}}) {
            polyline(path, {{3, y}, {knob - 2, y}});
            polyline(path, {{knob + 2, y}, {21, y}});
            path.addEllipse(QPointF(knob, y), 2, 2);
        }
        break;
    case ProfileGlyph::phoneInTalk:
        path.moveTo(5, 4);
        path.lineTo(8.5, 4);
        path.lineTo(10, 8);
        path.lineTo(8, 9.5);
        path.cubicTo(9, 12, 11.5, 14.5, 14, 15.5);
        path.lineTo(15.5, 13.5);
        path.lineTo(19.5, 15);
        path.lineTo(19.5, 18.5);
        path.cubicTo(19.5, 20, 18, 20.5, 17, 20.3);
        path.cubicTo(10, 19, 5, 14, 3.7, 7);
        path.cubicTo(3.5, 5.5, 4, 4, 5, 4);
        // The handset's outline has closed at (5, 4); the two arcs beside it are open subpaths of
        // their own.
        path.moveTo(14, 3.5);
        path.quadTo(19.5, 4.5, 20.5, 10);
        path.moveTo(13.5, 7);
        path.quadTo(16.5, 7.5, 17, 10.5);
        break;
    case ProfileGlyph::image:
        frame(path, {3.5, 3.5, 17, 17}, 2);
        polyline(path, {{6.5, 17}, {10, 12.5}, {12.5, 15}, {14.5, 13}, {17.5, 17}});
        path.addEllipse(QPointF(9, 8.5), 1.5, 1.5);
        break;
    case ProfileGlyph::photoLibrary:
        frame(path, {7, 3, 14, 14}, 2);
        // The edge of a second picture behind the first, showing 4 units to the left of the frame
        // and 4 below it.
        polyline(path, {{3, 7}, {3, 19}, {3.5, 20.5}, {5, 21}, {17, 21}});
        polyline(path, {{9.5, 14.5}, {12.5, 10.5}, {14.5, 12.5}, {16, 11}, {18.5, 14.5}});
        break;
    case ProfileGlyph::close:
        polyline(path, {{6, 6}, {18, 18}});
        polyline(path, {{18, 6}, {6, 18}});
        break;
    case ProfileGlyph::checkCircle:
        path.addEllipse(QPointF(12, 12), 9, 9);
        polyline(path, {{7.5, 12.5}, {10.5, 15.5}, {16.5, 9}});
        break;
    case ProfileGlyph::radioEmpty:
        // The same ring as in `checkCircle`, so swapping one for the other leaves the circle in
        // place.
        path.addEllipse(QPointF(12, 12), 9, 9);
        break;
    }
    // A value that matches no case gets here with an empty path.
    return path;
}

} // namespace

QIcon profileGlyphIcon(ProfileGlyph glyph, int side)
{
    return strokedGlyphIcon(outline(glyph), side);
}

} // namespace tavrin
