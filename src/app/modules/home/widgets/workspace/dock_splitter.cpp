/*
 * Paints the strip between two split sides and reports pointer drags on it. The mouse handlers
 * feed one PointerDelta, whose movements go to the callback; changing the split is left to the
 * receiver.
 */
#include "app/modules/home/widgets/workspace/dock_splitter.h"

#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tavrin {

namespace {

constexpr int kGripLength = 26;

} // namespace

DockSplitter::DockSplitter(DockAxis axis, std::function<void(const QPointF &delta)> onDrag, QWidget *parent)
    : QWidget(parent), axis_(axis), onDrag_(std::move(onDrag))
{
    // The axis is the direction in which the sides are laid out, so a horizontal split has an
    // upright strip that is dragged left and right.
    setCursor(axis == DockAxis::horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor);
}

void DockSplitter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FullDesktopPalette::canvas(this));
    const QPointF c = QRectF(rect()).center();
    const QRectF grip = axis_ == DockAxis::horizontal ? QRectF(c.x() - 0.5, c.y() - kGripLength / 2.0, 1, kGripLength)
                                                      : QRectF(c.x() - kGripLength / 2.0, c.y() - 0.5, kGripLength, 1);
    painter.fillRect(grip, FullDesktopPalette::line(this));
}

void DockSplitter::mousePressEvent(QMouseEvent *event) { delta_.press(*event); }

void DockSplitter::mouseMoveEvent(QMouseEvent *event)
{
    // The callback runs when there is a movement to report and a receiver was given.
    if (const auto delta = delta_.move(*event); delta && onDrag_)
        onDrag_(*delta);
}

void DockSplitter::mouseReleaseEvent(QMouseEvent *event) { delta_.release(*event); }

void DockSplitter::changeEvent(QEvent *event)
{
    // The colours are read from the palette while painting, so a repaint is enough to follow a new
    // scheme.
    if (event->type() == QEvent::StyleChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace tavrin
