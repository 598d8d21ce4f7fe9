/*
 * Checks that replacing a route swaps its handler in place and returns the old one, and that a
 * refused replacement leaves the table alone. Handlers answer distinct statuses, so a status tells
 * which one was found.
 */
#include "backend/server/backend_route_table.h"

#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

BackendHandler answeringStatus(int status)
{
    return [status](const BackendRequest &) {
        BackendResponse response;
        response.status = status;
        return response;
    };
}

int statusServed(const BackendRouteTable &routes, const QByteArray &method, const QString &path)
{
    const BackendHandler *handler = routes.find(method, path);
    // 0 stands for no route, a status none of the handlers here answers.
    return handler ? (*handler)(BackendRequest{}).status : 0;
}

TEST(BackendRouteTableTest, AReplacementServesItsRouteInPlaceAndHandsBackTheOneItReplaced)
{
    BackendRouteTable routes;
    routes.add("POST", QStringLiteral("/a"), answeringStatus(201));
    routes.add("GET", QStringLiteral("/a"), answeringStatus(202));
    routes.addFallback(QStringLiteral("/f/"), answeringStatus(203));

    // The returned handler is still callable, so a replacement could wrap it.
    const BackendHandler replaced = routes.replace("POST", QStringLiteral("/a"), answeringStatus(204));
    EXPECT_EQ(replaced(BackendRequest{}).status, 201);
    EXPECT_EQ(statusServed(routes, "POST", QStringLiteral("/a")), 204);
    EXPECT_EQ(statusServed(routes, "GET", QStringLiteral("/a")), 202) << "the other method keeps its route";
    // The list compares in order, so a route removed and added again at the end would fail.
    const QList<QPair<QByteArray, QString>> served{{"POST", QStringLiteral("/a")}, {"GET", QStringLiteral("/a")}};
    EXPECT_EQ(routes.served(), served) << "in its place, nothing added";

    // A path no exact route serves is refused, even one a fallback answers,
    // and the table stays as it was.
    EXPECT_THROW(routes.replace("PUT", QStringLiteral("/a"), answeringStatus(205)), StateError);
    EXPECT_THROW(routes.replace("POST", QStringLiteral("/b"), answeringStatus(205)), StateError);
    // "/f/x" is answered by the fallback "/f/", yet replace accepts only exact routes.
    EXPECT_THROW(routes.replace("POST", QStringLiteral("/f/x"), answeringStatus(205)), StateError);
    EXPECT_EQ(routes.served(), served);
    EXPECT_EQ(statusServed(routes, "POST", QStringLiteral("/f/x")), 203);
}

} // namespace
} // namespace tavrin
