/*
 * Puts the caller's rules in front of the base route's two ways of closing, Escape and a press
 * outside the frame. A refused close stops here, an allowed one goes on to the base class.
 */
#include "app/quant/presentation/quant_modal_route.h"

#include <QMouseEvent>

namespace tavrin {

QuantModalRoute::QuantModalRoute(QWidget *context, FullDesktopDialogFrame *frame, Rules rules)
    : FullDesktopDialogRoute(context, frame), rules_(std::move(rules))
{
}

QCoro::Task<void> QuantModalRoute::show(QWidget *context, FullDesktopDialogFrame *frame, Rules rules)
{
    auto *route = new QuantModalRoute(context, frame, std::move(rules));
    // Taken before the route is presented, so the wait below no longer needs the route pointer.
    const RouteResult ended = route->result();
    route->present();
    co_await ended;
}

void QuantModalRoute::reject()
{
    if (!rules_.mayClose || rules_.mayClose())
        FullDesktopDialogRoute::reject();
}

void QuantModalRoute::mousePressEvent(QMouseEvent *event)
{
    const bool outside = !frame()->geometry().contains(event->position().toPoint());
    // A refused press is accepted here so that it goes no further. Presses inside the frame reach
    // the base class whatever the rules say.
    if (outside && (!rules_.barrierCloses || (rules_.mayClose && !rules_.mayClose()))) {
        event->accept();
        return;
    }
    FullDesktopDialogRoute::mousePressEvent(event);
}

} // namespace tavrin
