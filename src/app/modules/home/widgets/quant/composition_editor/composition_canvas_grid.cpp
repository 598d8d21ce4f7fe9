#include "app/modules/home/widgets/quant/composition_editor/composition_canvas_grid.h"

#include <QImage>
#include <QList>
#include <QPainter>

#include <cmath>

namespace tavrin {

namespace {

// The lattice's coordinates over the area, each one step on from the one
// before, as the dots are placed.
QList<double> gridLines(double origin, double step, int from, int to)
{
    QList<double> lines;
    for (double at = origin + std::ceil((from - 2 - origin) / step) * step; at < to + 3; at += step)
        lines << at;
    return lines;
}

} // namespace

void CompositionCanvasGrid::paint(QPainter &painter, const QRect &area, const CompositionGridLattice &grid, const QPixmap &dot)
{
    // A strip costs a picture of its own: a few dots are stamped as they are.
    constexpr qsizetype fewDots = 256;
    const qsizetype dots = gridLines(grid.x, grid.step, area.left(), area.right()).size()
                           * gridLines(grid.y, grid.step, area.top(), area.bottom()).size();
    if (dots > fewDots && painter.deviceTransform().type() <= QTransform::TxTranslate && dot.devicePixelRatio() == 1)
        stampRows(painter, area, grid, dot);
    else
        stampEachDot(painter, area, grid, dot);
}

void CompositionCanvasGrid::stampEachDot(QPainter &painter, const QRect &area, const CompositionGridLattice &grid,
                                         const QPixmap &dot)
{
    const qreal side = dot.width();
    QList<QPainter::PixmapFragment> fragments;
    for (const double x : gridLines(grid.x, grid.step, area.left(), area.right())) {
        for (const double y : gridLines(grid.y, grid.step, area.top(), area.bottom()))
            fragments << QPainter::PixmapFragment::create(QPointF(x, y), QRectF(0, 0, side, side));
    }
    if (!fragments.isEmpty())
        painter.drawPixmapFragments(fragments.constData(), int(fragments.size()), dot);
}

void CompositionCanvasGrid::stampRows(QPainter &painter, const QRect &area, const CompositionGridLattice &grid,
                                      const QPixmap &dot)
{
    const QList<double> columns = gridLines(grid.x, grid.step, area.left(), area.right());
    const QList<double> rows = gridLines(grid.y, grid.step, area.top(), area.bottom());
    if (columns.isEmpty() || rows.isEmpty())
        return;
    // A stamp centred on a point lands on the device pixel its corner
    // rounds to, as a translated picture is placed.
    const QTransform device = painter.deviceTransform();
    const double half = -0.5 * dot.width();
    const auto place = [half](double offset, double at) { return qRound(half + (offset + at)); };
    const int left = place(device.dx(), columns.first());
    const int right = place(device.dx(), columns.last()) + dot.width();
    QImage strip(right - left, dot.height(), QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    const QImage stamp = dot.toImage();
    QPainter into(&strip);
    for (const double x : columns)
        into.drawImage(place(device.dx(), x) - left, 0, stamp);
    into.end();
    painter.save();
    painter.resetTransform();
    for (const double y : rows)
        painter.drawImage(left, place(device.dy(), y), strip);
    painter.restore();
}

} // namespace tavrin
