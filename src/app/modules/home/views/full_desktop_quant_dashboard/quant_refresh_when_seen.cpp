/*
 * Puts off a view's refresh while the view is hidden, folding all requests made meanwhile into one
 * run at its next show event.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_refresh_when_seen.h"

#include <QEvent>
#include <QWidget>

namespace tavrin {

QuantRefreshWhenSeen::QuantRefreshWhenSeen(QWidget &view, std::function<void()> refresh)
    : QObject(&view), view_(view), refresh_(std::move(refresh))
{
    view.installEventFilter(this);
}

void QuantRefreshWhenSeen::request()
{
    if (!view_.isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    refresh_();
}

bool QuantRefreshWhenSeen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &view_ && event->type() == QEvent::Show && stale_) {
        // Cleared first, so that a request the refresh itself makes is not wiped out.
        stale_ = false;
        refresh_();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tavrin
