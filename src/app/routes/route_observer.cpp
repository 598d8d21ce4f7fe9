/*
 * Maps page addresses to listeners and passes on the navigator's reports; a null page or one
 * without a listener is skipped.
 */
#include "app/routes/route_observer.h"

namespace tavrin {

RouteObserver &RouteObserver::instance()
{
    static RouteObserver observer;
    return observer;
}

Subscription RouteObserver::subscribe(const QWidget *page, RouteAware &aware)
{
    // Generations start at 1, so a removed page, read as 0, matches none. If a page subscribes as
    // 1 and again as 2, ending the first finds 2 and removes nothing.
    const quint64 generation = ++generation_;
    listeners_.insert(page, &aware);
    generations_.insert(page, generation);
    return Subscription([this, page, generation] {
        // A later subscription of the same page stays.
        if (generations_.value(page) != generation)
            return;
        listeners_.remove(page);
        generations_.remove(page);
    });
}

RouteAware *RouteObserver::find(const QWidget *page) const
{
    return page ? listeners_.value(page, nullptr) : nullptr;
}

void RouteObserver::covered(const QWidget *page)
{
    if (RouteAware *aware = find(page))
        aware->didPushNext();
}

void RouteObserver::uncovered(const QWidget *page)
{
    if (RouteAware *aware = find(page))
        aware->didPopNext();
}

} // namespace tavrin
