#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace tavrin {

// A view's refresh at once while the view is in sight, and while it is not
// (its section left and kept for the next visit, or another destination
// shown) once when it shows again: a view out of sight follows no change
// it could not show anyway.
class QuantRefreshWhenSeen final : public QObject {
public:
    QuantRefreshWhenSeen(QWidget &view, std::function<void()> refresh);

    void request();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &view_;
    std::function<void()> refresh_;
    bool stale_ = false;
};

} // namespace tavrin
