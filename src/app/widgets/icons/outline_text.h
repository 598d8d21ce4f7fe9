#pragma once

#include <QPainterPath>

#include <optional>
#include <string_view>

namespace tavrin {

// Reads an outline written as drawing steps, each a letter and its numbers
// (absolute coordinates, separated by spaces; a letter's numbers may repeat
// for more steps of the same kind):
//   M x y            move to          L x y            line to
//   Q cx cy x y      quadratic to     C ax ay bx by x y  cubic to
//   Z                close the figure
//   E cx cy rx ry    an ellipse       R x y w h        a rectangle
//   O x y w h r      a rounded rectangle of corner radius r
//   A x y w h a s    an arc of the ellipse in the box, from angle a over
//                    s degrees, joined to the current point
//   B x y w h a s    the same arc as a stroke of its own
// Each step is the QPainterPath call of the same name, so an outline drawn
// from text is the same path as one drawn by those calls. Nothing when the
// text is malformed.
std::optional<QPainterPath> outlineFromText(std::string_view text);

} // namespace tavrin
