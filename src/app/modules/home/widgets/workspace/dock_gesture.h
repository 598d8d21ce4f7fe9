#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

namespace tavrin {

// What a drag handle of the docking workspace reports. Positions are global.
struct DockGestureActions {
    std::function<void()> onDragStart;
    std::function<void(const QPoint &global)> onDragUpdate;
    std::function<void(const QPoint &global)> onDragEnd;
    std::function<void()> onDragCancel;
    std::function<void()> onDoubleTap;
    // A secondary-button press.
    std::function<void(const QPoint &global)> onShowMenu;
    // A primary press and release without a drag, at the local point.
    std::function<void(const QPoint &local)> onTap;
};

// Turns the mouse events of one widget into the gestures of a drag handle:
// a drag starts once the pointer has moved the platform's drag distance
// with the button down (no QDrag: the workspace draws its own preview).
// Installed as an event filter; it takes the mouse events it handles.
class DockGesture : public QObject {
    Q_OBJECT

public:
    // Installs itself on the widget and lives as its child.
    DockGesture(QWidget *widget, DockGestureActions actions);

    bool isDragging() const noexcept { return dragging_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cancel();

    DockGestureActions actions_;
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint pressGlobal_;
};

} // namespace tavrin
