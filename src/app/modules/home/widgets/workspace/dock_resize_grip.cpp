/*
 * Draws a small corner handle and turns mouse drags on it into movement reports. Press, move and
 * release all go through one PointerDelta, and the resulting movement is handed to the callback;
 * the grip itself resizes nothing.
 */
#include "app/modules/home/widgets/workspace/dock_resize_grip.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"


#include <QMouseEvent>
#include <QPainter>

namespace tavrin {

DockResizeGrip::DockResizeGrip(std::function<void(const QPointF &delta)> onResize, QWidget *parent)
    : QWidget(parent), onResize_(std::move(onResize))
{
    setFixedSize(side, side);
    setCursor(Qt::SizeFDiagCursor);
}

void DockResizeGrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(FullDesktopPalette::muted(this), 1));
    const double w = width();
    const double h = height();
    // In the 18 px square, the distance 13 gives a line from (5, 17) to (17, 5), and 5 gives the
    // shortest one, from (13, 17) to (17, 13).
    for (const double d : {5.0, 9.0, 13.0})
        painter.drawLine(QPointF(w - d, h - 1), QPointF(w - 1, h - d));
}

void DockResizeGrip::mousePressEvent(QMouseEvent *event) { delta_.press(*event); }

void DockResizeGrip::mouseMoveEvent(QMouseEvent *event)
{
    // An empty delta or an unset callback reports nothing.
    if (const auto delta = delta_.move(*event); delta && onResize_)
        onResize_(*delta);
}

void DockResizeGrip::mouseReleaseEvent(QMouseEvent *event) { delta_.release(*event); }

} // namespace tavrin
