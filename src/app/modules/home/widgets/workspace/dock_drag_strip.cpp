/*
 * Passes taps and wheel turns on the strip to the widget beneath it. Both look up that widget at
 * the event's point and send it new events in its own coordinates.
 */
#include "app/modules/home/widgets/workspace/dock_drag_strip.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

namespace tavrin {

DockDragStrip::DockDragStrip(DockGestureActions actions, QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::SizeAllCursor);
    // Replaces any tap action the caller supplied; the other actions go to the gesture as given.
    actions.onTap = [this](const QPoint &local) { forwardClick(local); };
    new DockGesture(this, std::move(actions));
}

QWidget *DockDragStrip::widgetBelow(const QPoint &local, QPoint *targetLocal)
{
    QWidget *top = window();
    const QPoint inTop = mapTo(top, local);
    // The lookup skips widgets that are transparent for the mouse; otherwise it would find the
    // strip itself. The flag is cleared straight after, so the strip keeps getting its events.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    QWidget *target = top->childAt(inTop);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    if (target)
        *targetLocal = target->mapFrom(top, inTop);
    return target;
}

void DockDragStrip::forwardClick(const QPoint &local)
{
    QPoint at;
    QWidget *target = widgetBelow(local, &at);
    if (!target)
        return;
    const QPointF global = mapToGlobal(QPointF(local));
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // The release names the left button but reports none held, as in a real click.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void DockDragStrip::wheelEvent(QWheelEvent *event)
{
    QPoint at;
    QWidget *target = widgetBelow(event->position().toPoint(), &at);
    if (!target) {
        event->ignore();
        return;
    }
    QWheelEvent copy(at, event->globalPosition(), event->pixelDelta(), event->angleDelta(), event->buttons(),
                     event->modifiers(), event->phase(), event->inverted());
    QApplication::sendEvent(target, &copy);
}

} // namespace tavrin
