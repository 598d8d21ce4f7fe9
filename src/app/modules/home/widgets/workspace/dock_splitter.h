#pragma once

#include "app/modules/home/widgets/workspace/pointer_delta.h"
#include "app/modules/home/workbench/layout/dock_axis.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin {

// The 6 px strip between the two sides of a split, with a short grip line
// in its middle; dragging it reports each pointer movement.
class DockSplitter : public QWidget {
    Q_OBJECT

public:
    static constexpr int thickness = 6;

    DockSplitter(DockAxis axis, std::function<void(const QPointF &delta)> onDrag, QWidget *parent = nullptr);

    DockAxis axis() const noexcept { return axis_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    DockAxis axis_;
    std::function<void(const QPointF &delta)> onDrag_;
    PointerDelta delta_;
};

} // namespace tavrin
