/*
 * Runs a refresh callback at once or keeps it for the view's next show event, which the event
 * filter catches; several requests made meanwhile end in one refresh.
 */
#include "app/widgets/containers/refresh_when_shown.h"

#include <QEvent>
#include <QWidget>

namespace tavrin {

RefreshWhenShown::RefreshWhenShown(QWidget &view, std::function<void()> refresh)
    : QObject(&view), view_(view), refresh_(std::move(refresh))
{
    view_.installEventFilter(this);
}

void RefreshWhenShown::request()
{
    if (!view_.isVisible() && view_.window()->isVisible()) {
        pending_ = true;
        return;
    }
    pending_ = false;
    refresh_();
}

bool RefreshWhenShown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &view_ && event->type() == QEvent::Show && pending_) {
        // Cleared first, so a request noted during the refresh is not lost.
        pending_ = false;
        refresh_();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tavrin
