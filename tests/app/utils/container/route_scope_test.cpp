/*
 * Checks that a route owns what is registered or made while it is current. Disposing it, by call
 * or by destructor, closes its instances and removes its registrations, newest first; permanent
 * registrations stay, and recreated ones lose their instance but keep their factory. What counts
 * is the route current at the moment of the put or of the making, so the order of makeCurrent, put
 * and find decides each result.
 */
#include "app/utils/container/route_scope.h"

#include "container_fixture.h"

namespace tavrin {
namespace {

using namespace test;
using RouteScopeTest = ContainerFixture;

TEST_F(RouteScopeTest, DisposingARouteClosesItsRegistrationsNewestFirstAndKeepsPermanentOnes)
{
    container.put(make(QStringLiteral("before")));
    {
        RouteScope route(QStringLiteral("/settings"), container);
        route.makeCurrent();
        EXPECT_TRUE(route.isCurrent());
        container.put(std::make_shared<Other>(journal, QStringLiteral("controller")));
        container.lazyPut<Third>(factory<Third>(QStringLiteral("lazy")));
        container.lazyPut<Recorded>(factory<Recorded>(QStringLiteral("never")), {.tag = QStringLiteral("unused")});
        container.put(make(QStringLiteral("service")), {.tag = QStringLiteral("account"), .permanent = true});
        container.find<Third>();
        journal.clear();
    }
    // Two entries for four registrations: the unused lazy one has no instance to close, and the
    // permanent one stays open.
    EXPECT_EQ(journal, QStringList({QStringLiteral("close lazy"), QStringLiteral("close controller")}));
    EXPECT_FALSE(container.isRegistered<Other>());
    EXPECT_FALSE(container.isRegistered<Third>());
    EXPECT_FALSE(container.isRegistered<Recorded>(QStringLiteral("unused")));
    EXPECT_TRUE(container.isRegistered<Recorded>(QStringLiteral("account")));
    EXPECT_TRUE(container.isRegistered<Recorded>());

    // With the route gone, registrations are process-wide again.
    container.put(std::make_shared<Other>(journal, QStringLiteral("later")));
    // Comes after the "later" registration, which was made with no route current and so must
    // survive this disposal.
    RouteScope next(QStringLiteral("/next"), container);
    next.dispose();
    EXPECT_TRUE(container.isRegistered<Other>());
}

TEST_F(RouteScopeTest, ARouteLeavesAloneWhatReplacedItsRegistration)
{
    RouteScope route(QStringLiteral("/a"), container);
    route.makeCurrent();
    container.put(make(QStringLiteral("route's")));
    // The first route is still alive, but its registration is gone. The second route then fills
    // the same type and tag, so disposing the first must go by the registration itself; going by
    // type and tag would close the other route's service.
    container.remove<Recorded>();

    RouteScope other(QStringLiteral("/b"), container);
    other.makeCurrent();
    EXPECT_FALSE(route.isCurrent());
    container.put(make(QStringLiteral("other route's")));

    route.dispose();
    ASSERT_TRUE(container.isRegistered<Recorded>());
    EXPECT_FALSE(container.find<Recorded>()->isClosed());
    other.dispose();
    EXPECT_FALSE(container.isRegistered<Recorded>());
}

TEST_F(RouteScopeTest, RecreatedFactoriesSurviveTheirRouteAndMakeAFreshInstance)
{
    int made = 0;
    std::shared_ptr<Recorded> first;
    {
        RouteScope route(QStringLiteral("/pilot/home"), container);
        route.makeCurrent();
        container.lazyPut<Recorded>(factory<Recorded>(QStringLiteral("logic"), &made), {.recreate = true});
        // Held by the test beyond the route, so its closed state can still be read, and the later
        // instance cannot reuse its address and compare equal by chance.
        first = container.find<Recorded>();
    }
    EXPECT_TRUE(first->isClosed());
    EXPECT_TRUE(container.isRegistered<Recorded>());

    RouteScope again(QStringLiteral("/pilot/home"), container);
    again.makeCurrent();
    const auto second = container.find<Recorded>();
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->isInitialized());
    EXPECT_EQ(made, 2);

    // The fresh instance belongs to the route current when it was made.
    again.dispose();
    EXPECT_TRUE(second->isClosed());
    EXPECT_TRUE(container.isRegistered<Recorded>());
}

TEST_F(RouteScopeTest, CreatedInstancesCloseWithTheRouteThatAskedForThem)
{
    container.create<Recorded>(factory<Recorded>(QStringLiteral("detail")), QStringLiteral("user-1"));
    // Both routes bear the same name, so instances must be tied to the route object and not to its
    // name.
    RouteScope first(QStringLiteral("/user"), container);
    first.makeCurrent();
    const auto a = container.find<Recorded>(QStringLiteral("user-1"));
    RouteScope second(QStringLiteral("/user"), container);
    second.makeCurrent();
    // Made by the same factory as the first, but while the second route is current, so it closes
    // with that route and leaves the other instance open.
    const auto b = container.find<Recorded>(QStringLiteral("user-1"));

    second.dispose();
    EXPECT_TRUE(b->isClosed());
    EXPECT_FALSE(a->isClosed());
    first.dispose();
    EXPECT_TRUE(a->isClosed());
    // The factory was registered outside any route.
    EXPECT_TRUE(container.isRegistered<Recorded>(QStringLiteral("user-1")));
}

} // namespace
} // namespace tavrin
