#pragma once

#include <QLineF>

#include <vector>

class QBrush;
class QPainter;
class QPainterPath;
class QPen;

namespace tavrin {

// How far, in device pixels, a straight piece may stray from the curve it
// stands for: a quarter of a pixel, which the eye cannot tell from the curve
// under a line's antialiased edge.
inline constexpr double flattenedStrokeTolerance = 0.25;

// The path's subpaths as straight pieces, each end to end with the next:
// each curve cut in halves, and those in halves, until every point of the
// curve lies within tolerance device pixels of its pieces at the given
// device pixels per unit of the path. A straight element stays one piece.
std::vector<QLineF> flattenedPieces(const QPainterPath &path, double devicePixelsPerUnit,
                                    double tolerance = flattenedStrokeTolerance);

// The device pixels one unit of the canvas's coordinates spans (the larger
// of its two axes), the device's pixel ratio included.
double devicePixelsPerUnit(const QPainter &canvas);

// Whether strokeFlattened strokes with the pen as straight pieces: an
// opaque solid pen.
bool strokesAsPieces(const QPen &pen);

// Strokes the path's straight pieces (as flattenedPieces gives them at the
// canvas's device pixels per unit) with a pen that strokesAsPieces.
void strokePieces(QPainter &canvas, const std::vector<QLineF> &pieces, const QPen &pen);

// Fills under the straight pieces down to the given height: each run of
// pieces end to end closed by its ends' drops to that height, as the
// polygon it is, without antialiasing.
void fillUnderPieces(QPainter &canvas, const std::vector<QLineF> &pieces, double bottom, const QBrush &brush);

// Strokes the path with the pen (solid, with square or flat caps) as its
// straight pieces: Qt's raster engine draws the straight pieces of a solid
// pen one by one as lines, several times faster than the outline its
// stroker makes of curves and then fills. A pen that is not opaque strokes
// the path itself.
void strokeFlattened(QPainter &canvas, const QPainterPath &path, const QPen &pen);

} // namespace tavrin
