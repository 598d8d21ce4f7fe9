/*
 * Turns an icon role into a line-drawn QIcon. shellIcon starts with an empty outline, a switch
 * passes it to the drawing function for the role, and that function appends its lines, arcs and
 * closed shapes. The finished outline is scaled down and given to a stroker kept in another
 * module. Nothing is cached here, so each call builds the path again.
 */
#include "app/modules/home/widgets/standard_shell/shell_icons.h"

#include "app/modules/settings/widgets/stroked_glyph_icon.h"

#include <QPainterPath>
#include <QTransform>

#include <cmath>

namespace tavrin {

namespace {

// A glyph's outline on a 48 by 48 grid, drawn with painter-like calls.
struct GlyphPath {
    QPainterPath outline;

    void line(QPointF from, QPointF to)
    {
        outline.moveTo(from);
        outline.lineTo(to);
    }
    void rect(const QRectF &box) { outline.addRect(box); }
    void roundedRect(const QRectF &box, double rx, double ry) { outline.addRoundedRect(box, rx, ry); }
    void ellipse(QPointF centre, double rx, double ry) { outline.addEllipse(centre, rx, ry); }
    void path(const QPainterPath &shape) { outline.addPath(shape); }
    // Angles in sixteenths of a degree, as QPainter takes them.
    void arc(const QRectF &box, int start, int span)
    {
        // arcMoveTo puts the pen on the arc's first point; without it arcTo would draw a line from
        // the end of the previous shape. Dividing by 16.0 keeps fractions of a degree.
        outline.arcMoveTo(box, start / 16.0);
        outline.arcTo(box, start / 16.0, span / 16.0);
    }
    void polyline(const QPolygonF &points)
    {
        // Needs at least one point, since first() must not be called on an empty polygon. The line
        // stays open: nothing joins the last point to the first.
        outline.moveTo(points.first());
        for (qsizetype i = 1; i < points.size(); ++i)
            outline.lineTo(points[i]);
    }
};

void drawCandles(GlyphPath &p)
{
    p.line(QPointF(16, 8), QPointF(16, 40));
    p.rect(QRectF(11, 16, 10, 14));
    p.line(QPointF(32, 6), QPointF(32, 36));
    p.rect(QRectF(27, 12, 10, 16));
}

void drawExchange(GlyphPath &p)
{
    p.ellipse(QPointF(24, 24), 16, 16);
    p.line(QPointF(16, 20), QPointF(32, 20));
    p.line(QPointF(28, 16), QPointF(32, 20));
    p.line(QPointF(32, 28), QPointF(16, 28));
    p.line(QPointF(20, 32), QPointF(16, 28));
}

void drawBars(GlyphPath &p)
{
    p.line(QPointF(12, 38), QPointF(12, 26));
    p.line(QPointF(20, 38), QPointF(20, 18));
    p.line(QPointF(28, 38), QPointF(28, 22));
    p.line(QPointF(36, 38), QPointF(36, 10));
}

void drawCoin(GlyphPath &p)
{
    QPainterPath hex;
    hex.moveTo(24, 6);
    hex.lineTo(40, 15);
    hex.lineTo(40, 33);
    hex.lineTo(24, 42);
    hex.lineTo(8, 33);
    hex.lineTo(8, 15);
    hex.closeSubpath();
    p.path(hex);
    p.line(QPointF(20, 16), QPointF(20, 32));
    // From -90 degrees, the bottom, half a turn counter-clockwise gives the right half of the
    // ellipse: (23, 24) through (30, 20) to (23, 16). The next arc does the same one step lower.
    p.arc(QRectF(16, 16, 14, 8), -90 * 16, 180 * 16);
    p.arc(QRectF(16, 24, 16, 8), -90 * 16, 180 * 16);
}

void drawSpot(GlyphPath &p)
{
    p.ellipse(QPointF(24, 24), 15, 15);
    p.ellipse(QPointF(24, 24), 5, 5);
}

void drawSearch(GlyphPath &p)
{
    p.ellipse(QPointF(21, 21), 12, 12);
    p.line(QPointF(30, 30), QPointF(40, 40));
}

void drawStar(GlyphPath &p)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Even corners lie at radius 17 and odd ones at 7.5, 36 degrees apart. The start at -90
        // points up because y grows downwards: i = 0 gives (24, 8) and i = 5 gives (24, 32.5).
        const double radius = i % 2 ? 7.5 : 17;
        const double angle = (-90 + i * 36) * M_PI / 180;
        const QPointF point(24 + radius * std::cos(angle), 25 + radius * std::sin(angle));
        // The first corner has to be a move; a line there would start from the path's origin at
        // (0, 0).
        i ? star.lineTo(point) : star.moveTo(point);
    }
    star.closeSubpath();
    p.path(star);
}

void drawArrowOut(GlyphPath &p)
{
    p.line(QPointF(20, 28), QPointF(38, 10));
    p.line(QPointF(26, 10), QPointF(38, 10));
    p.line(QPointF(38, 10), QPointF(38, 22));
    p.polyline(QPolygonF({QPointF(30, 28), QPointF(30, 38), QPointF(10, 38), QPointF(10, 18), QPointF(20, 18)}));
}

void drawOverview(GlyphPath &p)
{
    p.roundedRect(QRectF(6, 6, 15, 15), 4, 4);
    p.roundedRect(QRectF(27, 6, 15, 15), 4, 4);
    p.roundedRect(QRectF(6, 27, 15, 15), 4, 4);
    p.roundedRect(QRectF(27, 27, 15, 15), 4, 4);
}

// Everything is measured from the head's centre, so scale shrinks the figure around that point.
// With head (20, 16) and scale 1 the shoulders run from (31, 35) over a top at y = 26 to (9, 35).
void drawPerson(GlyphPath &p, QPointF head, double scale)
{
    p.ellipse(head, 6 * scale, 6 * scale);
    p.arc(QRectF(head.x() - 11 * scale, head.y() + 10 * scale, 22 * scale, 18 * scale), 0, 180 * 16);
}

void drawAddPeople(GlyphPath &p)
{
    drawPerson(p, QPointF(20, 16), 1);
    p.line(QPointF(38, 18), QPointF(38, 30));
    p.line(QPointF(32, 24), QPointF(44, 24));
}

void drawContacts(GlyphPath &p)
{
    p.roundedRect(QRectF(10, 6, 28, 36), 4, 4);
    drawPerson(p, QPointF(24, 18), 0.7);
}

void drawDragHandle(GlyphPath &p)
{
    for (const double y : {16.0, 24.0, 32.0})
        p.line(QPointF(12, y), QPointF(36, y));
}

void drawArrange(GlyphPath &p)
{
    p.line(QPointF(16, 8), QPointF(16, 40));
    p.line(QPointF(10, 14), QPointF(16, 8));
    p.line(QPointF(22, 14), QPointF(16, 8));
    p.line(QPointF(32, 8), QPointF(32, 40));
    p.line(QPointF(26, 34), QPointF(32, 40));
    p.line(QPointF(38, 34), QPointF(32, 40));
}

void drawPilot(GlyphPath &p)
{
    p.ellipse(QPointF(24, 19), 11, 11);
    // Left open at the top: both ends lie about 11.4 from the circle's centre, just outside its
    // radius of 11, so the circle visually closes the shape.
    p.polyline(QPolygonF({QPointF(17, 28), QPointF(14, 42), QPointF(24, 37), QPointF(34, 42), QPointF(31, 28)}));
}

void drawHistory(GlyphPath &p)
{
    // The negative span runs clockwise from 200 degrees to -110, which is 250, and leaves a 50
    // degree gap at the lower left.
    p.arc(QRectF(8, 8, 32, 32), 200 * 16, -310 * 16);
    p.line(QPointF(24, 16), QPointF(24, 25));
    p.line(QPointF(24, 25), QPointF(31, 29));
    p.line(QPointF(6, 18), QPointF(10, 24));
}

void drawRole(GlyphPath &p, ShellIconRole role)
{
    // There is no default case, so a compiler that checks enum switches can point out a role
    // without a drawing. A value outside the enum leaves the outline empty.
    switch (role) {
    case ShellIconRole::stock:
        return drawCandles(p);
    case ShellIconRole::forex:
        return drawExchange(p);
    case ShellIconRole::indices:
        return drawBars(p);
    case ShellIconRole::crypto:
        return drawCoin(p);
    case ShellIconRole::spot:
        return drawSpot(p);
    case ShellIconRole::search:
        return drawSearch(p);
    case ShellIconRole::star:
        return drawStar(p);
    case ShellIconRole::arrowOut:
        return drawArrowOut(p);
    case ShellIconRole::overview:
        return drawOverview(p);
    case ShellIconRole::addPeople:
        return drawAddPeople(p);
    case ShellIconRole::contacts:
        return drawContacts(p);
    case ShellIconRole::dragHandle:
        return drawDragHandle(p);
    case ShellIconRole::arrange:
        return drawArrange(p);
    case ShellIconRole::pilot:
        return drawPilot(p);
    case ShellIconRole::history:
        return drawHistory(p);
    }
}

} // namespace

// Halves the coordinates before stroking, so (48, 48) becomes (24, 24) and the scaling here does
// not touch the line width.
QIcon shellIcon(ShellIconRole role)
{
    GlyphPath glyph;
    drawRole(glyph, role);
    // The shared stroker draws on a 24 grid.
    return strokedGlyphIcon(QTransform::fromScale(0.5, 0.5).map(glyph.outline), 48);
}

} // namespace tavrin
