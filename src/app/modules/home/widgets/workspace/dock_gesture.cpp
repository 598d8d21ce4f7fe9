/*
 * Follows a left press through moves to its release and reports it as either a tap or a drag, with
 * right presses and double clicks reported on their own. The flags pressed_ and dragging_ hold the
 * state between events, and actions that are empty are skipped.
 */
#include "app/modules/home/widgets/workspace/dock_gesture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace tavrin {

DockGesture::DockGesture(QWidget *widget, DockGestureActions actions) : QObject(widget), actions_(std::move(actions))
{
    widget->installEventFilter(this);
}

void DockGesture::cancel()
{
    // The flags are cleared before the action runs, so a Hide or UngrabMouse that it causes finds
    // no drag to cancel a second time.
    const bool wasDragging = dragging_;
    pressed_ = false;
    dragging_ = false;
    if (wasDragging && actions_.onDragCancel)
        actions_.onDragCancel();
}

bool DockGesture::eventFilter(QObject *watched, QEvent *event)
{
    // An action may rebuild the workspace and so delete this handle.
    const QPointer<DockGesture> alive(this);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            if (actions_.onShowMenu)
                actions_.onShowMenu(mouse->globalPosition().toPoint());
            return true;
        }
        if (mouse->button() != Qt::LeftButton)
            return false;
        pressed_ = true;
        dragging_ = false;
        pressGlobal_ = mouse->globalPosition().toPoint();
        return true;
    }
    case QEvent::MouseMove: {
        if (!pressed_)
            return false;
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        if (!dragging_) {
            // The distance is the sum of both axes: with a drag distance of 10, a move of (4, 3)
            // is still a tap, while (6, 4) starts a drag. The move that starts it also sends the
            // first update.
            if ((global - pressGlobal_).manhattanLength() < QApplication::startDragDistance())
                return true;
            dragging_ = true;
            if (actions_.onDragStart)
                actions_.onDragStart();
            if (!alive)
                return true;
        }
        if (actions_.onDragUpdate)
            actions_.onDragUpdate(global);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A left release with no press on record, such as the one after a double click, is taken
        // without a tap.
        if (mouse->button() != Qt::LeftButton || !pressed_)
            return mouse->button() == Qt::LeftButton;
        const bool wasDragging = dragging_;
        pressed_ = false;
        dragging_ = false;
        if (wasDragging) {
            if (actions_.onDragEnd)
                actions_.onDragEnd(mouse->globalPosition().toPoint());
        } else if (actions_.onTap) {
            actions_.onTap(mouse->position().toPoint());
        }
        return true;
    }
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // A double click comes after a full first click, so onTap has already run once when
            // onDoubleTap is called.
            pressed_ = false;
            if (actions_.onDoubleTap)
                actions_.onDoubleTap();
            return true;
        }
        return false;
    case QEvent::Hide:
    case QEvent::UngrabMouse:
        cancel();
        return false;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tavrin
