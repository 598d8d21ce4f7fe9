#pragma once

#include "app/utils/reactive/subscription.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace tavrin {

// What a page learns of the routes above it: another route opened over it,
// and the route above it gone so that it shows again.
class RouteAware {
public:
    virtual ~RouteAware() = default;
    virtual void didPushNext() {}
    virtual void didPopNext() {}
};

// The process-wide observer of page routes: pages that pause work while
// covered (live quotes, polling) subscribe with their own widget in their
// set-up and end the subscription in their disposal. The route navigator
// reports coverings and uncoverings. UI thread only.
class RouteObserver {
public:
    // The one observer of the process.
    static RouteObserver &instance();

    // The page's listener, told until the subscription ends; one per page
    // (a second subscription replaces the first).
    [[nodiscard]] Subscription subscribe(const QWidget *page, RouteAware &aware);

    // Reports of the navigator.
    void covered(const QWidget *page);
    void uncovered(const QWidget *page);

private:
    RouteAware *find(const QWidget *page) const;

    QHash<const QWidget *, RouteAware *> listeners_;
    quint64 generation_ = 0;
    QHash<const QWidget *, quint64> generations_;
};

} // namespace tavrin
