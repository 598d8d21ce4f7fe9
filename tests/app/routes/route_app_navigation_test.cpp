/*
 * Checks that RouteAppNavigation keeps failed openings away from its caller. After one good push,
 * an unknown name, an overlong unknown name and a page factory that throws are tried in turn, and
 * the stack and current route must stay as they were.
 */
#include "app/routes/route_app_navigation.h"
#include "app/utils/errors/exceptions.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStackedWidget>

#include <memory>

namespace tavrin {
namespace {

TEST(RouteAppNavigationTest, UnknownOrFailingRoutesAreRefusedAndTheStackStays)
{
    DependencyContainer container;
    QStackedWidget area;
    std::vector<RouteDefinition> routes;
    routes.push_back({QStringLiteral("/start"), [](const QVariant &) { return std::make_unique<QWidget>(); }, {}});
    // The route is known, so this failure arises later than the other two, while the page is being
    // built.
    routes.push_back({QStringLiteral("/broken"), [](const QVariant &) -> std::unique_ptr<QWidget> {
                          throw StateError(QStringLiteral("no page"));
                      },
                      {}});
    RouteNavigator navigator(&area, std::move(routes), container);
    RouteAppNavigation navigation(navigator);
    navigation.push(QStringLiteral("/start"));

    test::LogCapture log;
    navigation.push(QStringLiteral("/my/rewards"));
    navigation.replaceAll(QString(500, u'x'));
    navigation.push(QStringLiteral("/broken"));

    EXPECT_EQ(navigator.routeNames(), QStringList{QStringLiteral("/start")});
    EXPECT_EQ(navigation.currentRouteName(), QStringLiteral("/start"));
    // /start is the last route, so there is nothing to go back to.
    EXPECT_FALSE(navigation.back());
#ifdef TAVRIN_DEVELOPMENT_BUILD
    const QStringList lines = test::LogCapture::lines();
    // One line for each refused opening, in call order, which the indexes below depend on.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(0).contains(QLatin1String("/my/rewards")));
    EXPECT_LT(lines.at(1).size(), 200); // a long name is quoted short
    EXPECT_TRUE(lines.at(2).contains(QLatin1String("no page")));
#endif
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace tavrin
