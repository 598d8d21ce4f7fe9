/*
 * Turns one panel's show and hide events into a callback with a bool, by way of an event filter.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/chrome/panel_shown_watch.h"

#include <QEvent>
#include <QWidget>

namespace tavrin {

PanelShownWatch::PanelShownWatch(QWidget &panel, std::function<void(bool)> shown)
    : QObject(&panel), panel_(panel), shown_(std::move(shown))
{
    // Qt runs the filter installed last first, so the order of making sets the order of calls.
    panel_.installEventFilter(this);
}

void PanelShownWatch::end(QWidget &panel)
{
    qDeleteAll(panel.findChildren<PanelShownWatch *>(Qt::FindDirectChildrenOnly));
}

bool PanelShownWatch::eventFilter(QObject *watched, QEvent *event)
{
    // The callback runs before the panel's own handler gets the event.
    if (watched == &panel_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        shown_(event->type() == QEvent::Show);
    return QObject::eventFilter(watched, event);
}

} // namespace tavrin
