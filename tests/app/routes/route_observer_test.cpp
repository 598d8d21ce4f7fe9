/*
 * Pushes, replaces and pops routes on a real RouteNavigator over a QStackedWidget and checks what
 * a page lower in the stack is told. A RouteAware page writes each callback into a journal, so
 * both the order and the number of notifications can be compared at the end.
 */
#include "app/routes/route_navigator.h"
#include "app/routes/route_observer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStackedWidget>
#include <QStringList>

#include <memory>

namespace tavrin {
namespace {

class NotingPage : public RouteAware {
public:
    explicit NotingPage(QStringList &journal) : journal_(journal) {}
    void didPushNext() override { journal_.append(QStringLiteral("covered")); }
    void didPopNext() override { journal_.append(QStringLiteral("uncovered")); }

private:
    // Held by reference, so the journal must be declared before the page and outlive it.
    QStringList &journal_;
};

std::vector<RouteDefinition> plainRoutes(const QStringList &names)
{
    std::vector<RouteDefinition> routes;
    for (const QString &name : names)
        routes.push_back({name, [](const QVariant &) { return std::make_unique<QWidget>(); }, {}});
    return routes;
}

TEST(RouteObserverTest, APageHearsWhenItIsCoveredAndUncoveredButNotReplacementsAbove)
{
    DependencyContainer container;
    QStackedWidget area;
    RouteNavigator navigator(&area, plainRoutes({QStringLiteral("/list"), QStringLiteral("/detail"),
                                                 QStringLiteral("/other")}),
                             container);
    navigator.push(QStringLiteral("/list"));
    QStringList journal;
    NotingPage list(journal);
    // The subscription is tied to whichever page is current now, so it must be taken before
    // anything is pushed over /list.
    Subscription subscription = RouteObserver::instance().subscribe(navigator.currentPage(), list);

    navigator.push(QStringLiteral("/detail"));
    // /list stays covered while /detail gives way to /other, so the journal still holds one entry
    // here and the back() below adds the second.
    navigator.replace(QStringLiteral("/other"));
    navigator.back();
    EXPECT_EQ(journal, QStringList({QStringLiteral("covered"), QStringLiteral("uncovered")}));

    // Ended subscriptions hear nothing.
    subscription.cancel();
    navigator.push(QStringLiteral("/detail"));
    navigator.back();
    EXPECT_EQ(journal.size(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace tavrin
