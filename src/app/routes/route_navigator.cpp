/*
 * Keeps a stack of open routes in step with the page area, the current container scope and the
 * observable route name. Opening makes a scope, runs the binding, builds the page and only then
 * puts the route on the stack. Closing takes two steps: dropTop removes a route and collects its
 * result, then settle restores the remaining top and completes what was collected. The destructor
 * skips settle, as no top is left to restore.
 */
#include "app/routes/route_navigator.h"

#include "app/routes/route_observer.h"

#include "app/utils/container/route_scope.h"
#include "app/utils/errors/exceptions.h"

#include <utility>

namespace tavrin {

// The page area owns the page once it is added, so the pointer here is a guarded one that turns
// null if the widget is deleted elsewhere.
struct RouteNavigator::Route {
    QString name;
    QVariant arguments;
    QPointer<QWidget> page;
    std::unique_ptr<RouteScope> scope;
    RouteResult result;
};

RouteNavigator::RouteNavigator(QStackedWidget *area, std::vector<RouteDefinition> routes,
                               DependencyContainer &container, QObject *parent)
    : QObject(parent), area_(area), container_(container)
{
    for (RouteDefinition &route : routes) {
        if (table_.contains(route.name))
            throw ArgumentError(QStringLiteral("the route %1 is listed twice").arg(route.name), QStringLiteral("routes"));
        const QString name = route.name;
        table_.insert(name, std::move(route));
    }
}

RouteNavigator::~RouteNavigator()
{
    std::vector<Finished> dropped;
    while (!stack_.empty())
        dropTop(dropped, {});
    for (Finished &done : dropped)
        done.result.complete(done.value);
}

bool RouteNavigator::hasRoute(const QString &name) const
{
    return table_.contains(name);
}

const RouteDefinition &RouteNavigator::definition(const QString &name) const
{
    const auto it = table_.constFind(name);
    if (it == table_.cend())
        throw ArgumentError(QStringLiteral("no route is named %1").arg(name), QStringLiteral("name"));
    return it.value();
}

RouteResult RouteNavigator::push(const QString &name, const QVariant &arguments)
{
    return pushOver(definition(name), arguments);
}

RouteResult RouteNavigator::pushPage(RouteDefinition route, const QVariant &arguments)
{
    return pushOver(route, arguments);
}

// Only a push covers the route below and only a back uncovers it: a
// replacement leaves the routes below as covered as they were.
RouteResult RouteNavigator::pushOver(const RouteDefinition &definition, const QVariant &arguments)
{
    // Read before open changes the top. It is null for the first route, which the observer
    // ignores; a failed open throws past the report.
    const QPointer<QWidget> below = currentPage();
    RouteResult result = open(definition, arguments);
    RouteObserver::instance().covered(below.data());
    return result;
}

void RouteNavigator::replace(const QString &name, const QVariant &arguments)
{
    // Looked up before anything is dropped, so an unknown name throws with the stack untouched.
    const RouteDefinition &next = definition(name);
    std::vector<Finished> finished;
    // The old route goes first, so that a binding registering the same
    // controllers gets fresh ones instead of the leaving route's.
    if (!stack_.empty())
        dropTop(finished, {});
    try {
        open(next, arguments);
    } catch (...) {
        // The old route is already gone, so a failed open still needs settle: with "/home" below
        // "/settings", "/home" shows again and the opener of "/settings" gets its result.
        settle(finished);
        throw;
    }
    settle(finished);
}

void RouteNavigator::replaceAll(const QString &name, const QVariant &arguments)
{
    const RouteDefinition &next = definition(name);
    std::vector<Finished> finished;
    while (!stack_.empty())
        dropTop(finished, {});
    // The stack is empty here, so after a failed open settle sets an empty route name; the dropped
    // routes do not come back.
    try {
        open(next, arguments);
    } catch (...) {
        settle(finished);
        throw;
    }
    settle(finished);
}

bool RouteNavigator::back(const QVariant &result)
{
    if (!canGoBack())
        return false;
    std::vector<Finished> finished;
    dropTop(finished, result);
    settle(finished);
    RouteObserver::instance().uncovered(currentPage());
    return true;
}

bool RouteNavigator::canGoBack() const
{
    return stack_.size() > 1;
}

int RouteNavigator::depth() const
{
    return static_cast<int>(stack_.size());
}

QStringList RouteNavigator::routeNames() const
{
    QStringList names;
    for (const auto &route : stack_)
        names.append(route->name);
    return names;
}

QVariant RouteNavigator::arguments() const
{
    return stack_.empty() ? QVariant() : stack_.back()->arguments;
}

QWidget *RouteNavigator::currentPage() const
{
    return stack_.empty() ? nullptr : stack_.back()->page.data();
}

RouteResult RouteNavigator::open(const RouteDefinition &definition, const QVariant &arguments)
{
    if (!area_)
        throw StateError(QStringLiteral("the page area of the navigator is gone"));
    auto route = std::make_unique<Route>();
    route->name = definition.name;
    route->arguments = arguments;
    route->scope = std::make_unique<RouteScope>(definition.name, container_);
    route->scope->makeCurrent();
    try {
        if (definition.binding)
            definition.binding(container_, arguments);
        std::unique_ptr<QWidget> page = definition.page ? definition.page(arguments) : nullptr;
        if (!page)
            throw StateError(QStringLiteral("the route %1 made no page").arg(definition.name));
        route->page = page.get();
        area_->addWidget(page.release());
        area_->setCurrentWidget(route->page);
    } catch (...) {
        // The route is not on the stack yet, so undoing it means disposing its scope and making
        // the scope of the route still on top current again.
        route->scope->dispose();
        if (!stack_.empty())
            stack_.back()->scope->makeCurrent();
        throw;
    }
    // Copied before the route moves into the stack. The name is set after the move, so its
    // listeners find the new route on top.
    RouteResult result = route->result;
    stack_.push_back(std::move(route));
    currentRoute_.set(definition.name);
    return result;
}

// Needs a non-empty stack. The result is only collected here, because completing it must wait
// until the remaining top is restored.
void RouteNavigator::dropTop(std::vector<Finished> &finished, const QVariant &value)
{
    std::unique_ptr<Route> route = std::move(stack_.back());
    stack_.pop_back();
    if (QWidget *page = route->page.data()) {
        if (area_)
            area_->removeWidget(page);
        page->hide();
        page->deleteLater();
    }
    route->scope->dispose();
    finished.push_back(Finished{route->result, value});
}

void RouteNavigator::settle(std::vector<Finished> &finished)
{
    // The area may pick another page by itself when one is removed, so the top page is set
    // explicitly. After a successful replacement this repeats what open did.
    if (!stack_.empty()) {
        Route &top = *stack_.back();
        top.scope->makeCurrent();
        if (area_ && top.page)
            area_->setCurrentWidget(top.page);
    }
    currentRoute_.set(stack_.empty() ? QString() : stack_.back()->name);
    // Openers resume in a later turn, when the stack is settled.
    for (Finished &done : finished)
        done.result.complete(done.value);
    finished.clear();
}

} // namespace tavrin
