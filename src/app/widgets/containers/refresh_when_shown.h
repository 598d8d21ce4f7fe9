#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace tavrin {

// Refreshes a live view only while someone can see it. A request runs the
// refresh at once while the view is on screen, or while its window is not
// (a view being set up, a picture of it); a view that is off screen in a
// shown window (a page behind another, a hidden destination) only notes
// it and refreshes once when it is shown again. The view owns it.
class RefreshWhenShown : public QObject {
public:
    RefreshWhenShown(QWidget &view, std::function<void()> refresh);

    void request();
    // A request waits for the view to be shown.
    bool isPending() const noexcept { return pending_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &view_;
    std::function<void()> refresh_;
    bool pending_ = false;
};

} // namespace tavrin
