#pragma once

#include <QColor>
#include <QRectF>

#include <optional>
#include <string_view>
#include <vector>

class QPainter;

namespace tavrin {

// An icon drawn as painter calls in fractions of its box: x of the box's
// width from its left, y of its height from its top, radii of its width.
// Its lines keep a pen whose width is in pixels (the caller's), so a small
// icon keeps a line that reads. Written as steps, each a letter and its
// numbers (a letter's numbers may repeat for more steps of its kind, but
// for P and G, which take every pair that follows; a point's number with
// a '~' before it is measured back from the box's right or bottom edge):
//   L x1 y1 x2 y2          a line          P x y ...   a polyline
//   G x y ...              a polygon       D x y       a point
//   E x y r                a circle of radius r about the point
//   I x1 y1 x2 y2          an ellipse between two corners
//   U a b c d              an ellipse in the box inset by a of its width
//                          on the left, b of its height at the top, c on
//                          the right and d at the bottom
//   R x y w h              a rectangle by its corner and size
//   H x y w h              the same with x measured leftwards from the
//                          box's right edge to the rectangle's right side
//   O x y w h r            a rounded rectangle by its corner and size
//   r x y w h p            the same with corners p pixels round
//   K x1 y1 x2 y2 r        a rounded rectangle between two corners
//   A x1 y1 x2 y2 a s      an arc of the ellipse between the corners, from
//                          angle a over s degrees
//   h x1 y1 x2 y2 a s      the same arc closed by its chord
//   S x y r1 r2 n          n spokes about the point from radius r1 to r2,
//                          the first pointing right, the rest in turn
//                          clockwise at even angles
//   F                      from here on filled in the ink colour too
//   f a                    the same in the ink at a of its opacity (a
//                          tint of the ink)
//   N                      from here on without the pen (fills only)
//   V                      from here on the pen again, and no fill
//   T x y a                the next step turned by a degrees about the
//                          point, its numbers measured from that point
//   X                      from here on mirrored left to right in the box
//   W a b c d              from here on the box is itself inset as for U
//                          (and no grid, below)
//   Y x y n                from here on on a grid: its origin x of the
//                          box's width and y of its height from the box's
//                          corner, its unit an nth of the width; points,
//                          radii and sizes count in that unit (a turned
//                          step's point is measured on the grid too)
//   g n                    the same on a grid of n units across the box's
//                          shorter side, centred in the box, its points
//                          counted from the grid's corner
//   k m d                  from here on a plain pen (square ends, bevelled
//                          joins) of the box's width over d pixels, at
//                          least m
//   c                      from here on the pen as at the start, in the
//                          mark colour (a mark drawn over a fill), and no
//                          fill
//   m w                    the same with a pen of its own, w pixels wide
//                          with round ends and joins
// and a path drawn as one stroke with the pen and fill of its end, ended
// by any other step:
//   M x y   move to        J x y   line to      Z   close the figure
//   Q cx cy x y            quadratic to         C ax ay bx by x y  cubic to
//   B x1 y1 x2 y2 a s      an arc between the corners, from its start
//   o x1 y1 x2 y2 r        a rounded rectangle between two corners
//   e x y rx ry            an ellipse about the point, rx of the box's
//                          width and ry of its height
//   * x y r1 r2 n          a closed star of n points about the point, at
//                          radius r1 and r2 in turn, the first pointing
//                          right, the rest clockwise at even angles
//   @ x y r1 r2 n a        the same star with its first point at a degrees
//                          clockwise from pointing right
//   x x y w h              the path so far less the rectangle by its
//                          corner and size (a notch cut out of a shape)
//   |                      ends the path (the next path is drawn apart)
// Each step is the QPainter call of its name, so an icon read from text
// paints as those calls would.
class BoxOutline {
public:
    // Nothing when the text is malformed.
    static std::optional<BoxOutline> fromText(std::string_view text);

    // Draws into `box` with the painter's pen (set by the caller), the ink
    // colour for fills and the mark colour for lines drawn over them.
    void paint(QPainter &painter, const QRectF &box, const QColor &ink, const QColor &mark = {}) const;

    struct Step {
        char letter;
        std::vector<double> numbers;
        // For each number, whether it is measured from the far edge (empty
        // when none is).
        std::vector<bool> fromFarEdge;
    };

private:

    std::vector<Step> steps_;
};

} // namespace tavrin
