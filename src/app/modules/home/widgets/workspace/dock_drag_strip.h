#pragma once

#include "app/modules/home/widgets/workspace/dock_gesture.h"

#include <QWidget>

namespace tavrin {

// A drag handle laid over the top of a docked panel's content. It drags
// the panel, and a click or wheel turn that is no drag goes on to the
// content under it, so the content's own title row keeps working.
class DockDragStrip : public QWidget {
    Q_OBJECT

public:
    DockDragStrip(DockGestureActions actions, QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    // The widget under the strip at a point of the strip.
    QWidget *widgetBelow(const QPoint &local, QPoint *targetLocal);
    void forwardClick(const QPoint &local);
};

} // namespace tavrin
