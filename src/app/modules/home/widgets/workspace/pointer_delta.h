#pragma once

#include <QMouseEvent>

#include <optional>

namespace tavrin {

// The pointer movement between the events of one primary-button drag.
class PointerDelta {
public:
    void press(const QMouseEvent &event)
    {
        if (event.button() == Qt::LeftButton)
            last_ = event.globalPosition();
    }
    // The movement since the previous event, or none outside a drag.
    std::optional<QPointF> move(const QMouseEvent &event)
    {
        if (!last_)
            return std::nullopt;
        const QPointF delta = event.globalPosition() - *last_;
        last_ = event.globalPosition();
        if (delta.isNull())
            return std::nullopt;
        return delta;
    }
    void release(const QMouseEvent &event)
    {
        if (event.button() == Qt::LeftButton)
            last_.reset();
    }

private:
    std::optional<QPointF> last_;
};

} // namespace tavrin
