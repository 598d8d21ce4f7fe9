#pragma once

#include "app/modules/home/widgets/quant/controllers/composition_canvas_geometry.h"

#include <QPixmap>
#include <QRect>

class QPainter;

namespace tavrin {

// The canvas's dot grid: one antialiased dot stamped at every lattice
// point of an area. The dots repeat row after row, so on a painter that
// only translates, one row is stamped into a strip and the strip is copied
// to each row; any other painter has each dot stamped in turn. Both show
// the same pixels.
class CompositionCanvasGrid {
public:
    static void paint(QPainter &painter, const QRect &area, const CompositionGridLattice &grid, const QPixmap &dot);
    static void stampEachDot(QPainter &painter, const QRect &area, const CompositionGridLattice &grid, const QPixmap &dot);
    static void stampRows(QPainter &painter, const QRect &area, const CompositionGridLattice &grid, const QPixmap &dot);
};

} // namespace tavrin
