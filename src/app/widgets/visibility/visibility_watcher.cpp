/*
 * Reports how much of a widget can be seen, as a fraction from 0 to 1, when that changes. It
 * filters the events of the widget and its ancestors up to the window; a move, resize, show, hide
 * or window state change asks for a measurement at the next frame. A new parent also renews the
 * list of widgets watched.
 */
#include "app/widgets/visibility/visibility_watcher.h"

#include "app/utils/clock/clock.h"

#include <QEvent>

namespace tavrin {

VisibilityWatcher::VisibilityWatcher(QWidget *view, Report report)
    : QObject(view), view_(view), report_(std::move(report))
{
    watchAncestors();
    schedule();
}

VisibilityWatcher::~VisibilityWatcher() = default;

double VisibilityWatcher::visibleFraction(const QWidget *view)
{
    if (!view || !view->isVisible() || view->width() <= 0 || view->height() <= 0)
        return 0;
    const QWidget *top = view->window();
    if (!top || !top->isVisible() || top->isMinimized())
        return 0;
    // The view's rectangle in each ancestor's coordinates, cut by its bounds.
    QRect shown = view->rect();
    QPoint offset(0, 0);
    for (const QWidget *child = view; child && !child->isWindow(); child = child->parentWidget()) {
        offset += child->pos();
        const QWidget *parent = child->parentWidget();
        if (!parent)
            break;
        // The ancestor's bounds are brought into the view's coordinates. A view 100 by 100 placed
        // at y = -25 in a larger parent keeps 100 by 75, which gives 0.75. Widgets lying over the
        // view are not counted.
        shown = shown.intersected(parent->rect().translated(-offset));
        if (shown.isEmpty())
            return 0;
    }
    const double whole = double(view->width()) * double(view->height());
    return double(shown.width()) * double(shown.height()) / whole;
}

void VisibilityWatcher::watchAncestors()
{
    // After a change of parent the old ancestors must stop reporting here; those already destroyed
    // are null and skipped.
    for (const QPointer<QWidget> &widget : std::as_const(watched_)) {
        if (widget)
            widget->removeEventFilter(this);
    }
    watched_.clear();
    for (QWidget *widget = view_; widget; widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        watched_.append(widget);
        if (widget->isWindow())
            break;
    }
}

bool VisibilityWatcher::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched);
    switch (event->type()) {
    case QEvent::ParentChange:
        watchAncestors();
        schedule();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
        schedule();
        break;
    default:
        break;
    }
    // The events are only observed, so they go on to their widgets.
    return false;
}

void VisibilityWatcher::schedule()
{
    // A burst of events before the next frame leads to one measurement.
    if (pending_.isActive())
        return;
    pending_ = Clock::current().atNextFrame([this] { measure(); });
}

void VisibilityWatcher::measure()
{
    if (!view_)
        return;
    const double fraction = visibleFraction(view_);
    // The first measurement is reported whatever its value, as there is no last one to match.
    if (last_ && *last_ == fraction)
        return;
    last_ = fraction;
    if (report_)
        report_(fraction);
}

} // namespace tavrin
