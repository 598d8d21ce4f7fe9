#pragma once

class QPainter;
class QPainterPath;
class QPen;

namespace tavrin {

// Strokes a path of lines and cubic curves, as the painter's own stroke
// does, pixel for pixel, but column by column across the view: each column
// is clipped to its own width and strokes only the segments whose ink can
// reach it. The antialiased fill behind a stroke costs with the square of
// the edges a pixel row crosses, so one stroke of a long, steep line (a
// wide time line's whole frame) costs many times its columns' strokes
// together. Where a column's path starts or ends, the segment left out
// beyond lies farther from the column than a pen and its fringe reach, so
// that end's cap or join draws nothing there. The path is in the painter's
// world coordinates.
void strokePathByColumns(QPainter &painter, const QPainterPath &path, const QPen &pen);

} // namespace tavrin
