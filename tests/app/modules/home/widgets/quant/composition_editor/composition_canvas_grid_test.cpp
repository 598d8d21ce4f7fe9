/*
 * Renders the same lattice of dots twice, through stampRows and through stampEachDot, and requires
 * the two images to be equal pixel for pixel. One small pixmap of a dot serves both calls, and a
 * table of lattices, areas and painter offsets runs for each of two colours. A third rendering
 * that stamps nothing guards each case, since two blank images would also compare equal.
 */
#include "app/modules/home/widgets/quant/composition_editor/composition_canvas_grid.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <functional>

namespace tavrin {
namespace {

// The dot of either scheme: a muted colour at part opacity, antialiased.
QPixmap gridDot(const QColor &colour)
{
    // The circle of radius 0.85 about (2, 2) spans 1.15 to 2.85 on both axes, so a transparent
    // margin of more than one pixel stays on every side of the stamp.
    QPixmap stamp(4, 4);
    stamp.fill(Qt::transparent);
    QPainter painter(&stamp);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(2, 2), 0.85, 0.85);
    return stamp;
}

// Rows copied from one stamped strip show every pixel that stamping each
// dot shows, wherever the lattice falls against the pixels, on the canvas
// and in a piece of its layer placed with an offset.
TEST(CompositionCanvasGrid, CopiedRowsShowWhatStampingEachDotShows)
{
    struct Case {
        const char *name;
        CompositionGridLattice lattice;
        QRect area;
        QPoint offset;
    };
    const QList<Case> cases{
        {"whole pixels", {0, 0, 20}, QRect(0, 0, 400, 300), {}},
        {"quarter pixels", {3.25, 7.75, 20.64}, QRect(0, 0, 400, 300), {}},
        {"halves round up", {0.5, 1.5, 24.5}, QRect(0, 0, 400, 300), {}},
        {"zoomed out", {-13.37, 5.1, 4.13}, QRect(0, 0, 400, 300), {}},
        {"zoomed in", {101.9, -37.3, 41.3}, QRect(0, 0, 400, 300), {}},
        {"lattice far off", {-9871.43, 4410.06, 21.77}, QRect(0, 0, 400, 300), {}},
        {"a strip of a pan", {2.4, 9.6, 20.64}, QRect(0, 127, 400, 13), {}},
        {"a narrow column", {2.4, 9.6, 20.64}, QRect(391, 0, 9, 300), {}},
        {"a piece of the layer", {6.1, 2.9, 20.64}, QRect(50, 40, 200, 150), QPoint(-50, 110)},
        {"a piece cut at the left", {6.1, 2.9, 20.64}, QRect(0, 0, 120, 300), QPoint(280, 0)},
    };
    for (const QColor &colour : {QColor(120, 128, 140, 107), QColor(150, 158, 170, 122)}) {
        const QPixmap dot = gridDot(colour);
        for (const Case &c : cases) {
            const auto painted = [&](const std::function<void(QPainter &)> &stamp) {
                QImage layer(400, 300, QImage::Format_RGB32);
                layer.fill(QColor(246, 247, 249));
                QPainter painter(&layer);
                painter.translate(c.offset);
                // The clip is set after the translation, so the area is read in moved coordinates:
                // with offset (-50, 110), the area at (50, 40) sized 200 by 150 lands at (0, 150)
                // and ends exactly at the layer's bottom edge, 300.
                painter.setClipRect(c.area);
                stamp(painter);
                painter.end();
                return layer;
            };
            const QImage rows = painted([&](QPainter &p) { CompositionCanvasGrid::stampRows(p, c.area, c.lattice, dot); });
            const QImage dots = painted([&](QPainter &p) { CompositionCanvasGrid::stampEachDot(p, c.area, c.lattice, dot); });
            EXPECT_EQ(rows, dots) << c.name;
            EXPECT_NE(dots, painted([](QPainter &) {})) << c.name << ": the case shows no dot";
        }
    }
}

} // namespace
} // namespace tavrin
