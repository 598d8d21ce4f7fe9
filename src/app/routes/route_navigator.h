#pragma once

#include "app/routes/route_definition.h"
#include "app/routes/route_result.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/reactive/observable.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStackedWidget>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace tavrin {

// Named routes over one stacked page area. Each open route has a scope in
// the dependency container that is current while the route is on top
// (`RouteScope`): its binding's registrations, and whatever else is
// registered without being permanent while it is on top, are closed and
// removed when the route leaves the stack. A removed page is hidden at
// once and deleted in a later turn of the event loop, so a page may close
// itself from one of its own handlers. Pushes and backs are reported to
// the process-wide RouteObserver: the page below is covered, then
// uncovered.
class RouteNavigator : public QObject {
public:
    // Throws ArgumentError for a route table with a name twice.
    RouteNavigator(QStackedWidget *area, std::vector<RouteDefinition> routes,
                   DependencyContainer &container = DependencyContainer::instance(), QObject *parent = nullptr);
    // Disposes every open route, top first; their openers get an invalid
    // result.
    ~RouteNavigator() override;

    bool hasRoute(const QString &name) const;

    // Opens the named route on top; the opener may `co_await` the result.
    // Throws ArgumentError for an unknown name; a failing binding or page
    // leaves the stack as it was and passes the failure on.
    RouteResult push(const QString &name, const QVariant &arguments = {});
    // Opens a page that is not in the route table, the same way.
    RouteResult pushPage(RouteDefinition route, const QVariant &arguments = {});
    // Replaces the top route with the named one.
    void replace(const QString &name, const QVariant &arguments = {});
    // Removes every route, then opens the named one.
    void replaceAll(const QString &name, const QVariant &arguments = {});
    // Closes the top route with a result; false (and nothing happens) when
    // it is the only one.
    bool back(const QVariant &result = {});

    bool canGoBack() const;
    int depth() const;
    // The names from the bottom of the stack to the top.
    QStringList routeNames() const;

    // The name of the top route; empty while no route is open.
    const Observable<QString> &currentRoute() const noexcept { return currentRoute_; }
    // The arguments of the top route.
    QVariant arguments() const;
    QWidget *currentPage() const;

private:
    struct Route;
    struct Finished {
        RouteResult result;
        QVariant value;
    };

    const RouteDefinition &definition(const QString &name) const;
    RouteResult pushOver(const RouteDefinition &definition, const QVariant &arguments);
    RouteResult open(const RouteDefinition &definition, const QVariant &arguments);
    void dropTop(std::vector<Finished> &finished, const QVariant &value);
    void settle(std::vector<Finished> &finished);

    QPointer<QStackedWidget> area_;
    DependencyContainer &container_;
    QHash<QString, RouteDefinition> table_;
    std::vector<std::unique_ptr<Route>> stack_;
    Observable<QString> currentRoute_;
};

} // namespace tavrin
