#pragma once

#include "app/modules/home/widgets/workspace/pointer_delta.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin {

// The 18 x 18 corner grip of a floating panel: three short diagonal lines;
// dragging it reports each pointer movement.
class DockResizeGrip : public QWidget {
    Q_OBJECT

public:
    static constexpr int side = 18;

    explicit DockResizeGrip(std::function<void(const QPointF &delta)> onResize, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void(const QPointF &delta)> onResize_;
    PointerDelta delta_;
};

} // namespace tavrin
