#include "backend/server/backend_codes.h"
#include "backend/server/backend_server.h"
#include "backend_client.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(AppApiFallbackTest, UnservedPathsAnswerNotAvailable)
{
    BackendServer server;
    ASSERT_NE(server.listenOnLoopback(), 0);
    test::BackendClient client(server.origin());

    struct Case {
        QByteArray method;
        const char *path;
        int status;
    };
    const Case cases[] = {
        {"POST", "/tavrin-bff-app/app-api/v1/user/getUserInfo", 200},
        {"POST", "/tavrin-bff-app/app-api/v1/cms/article/list", 200},
        {"GET", "/tavrin-bff-app/app-api/v1/public/config", 200},
        {"POST", "/tavrin-bff-app/other/v1/thing", 404},
        {"GET", "/tavrin-auth/oauth2/token", 404},
    };
    for (const Case &c : cases) {
        const test::BackendAnswer answer = QCoro::waitFor(
            client.send(c.method, QString::fromLatin1(c.path), "{}",
                        {{"Content-Type", "application/json"}}));
        EXPECT_EQ(answer.status, c.status) << c.path;
        const JsonValue expected = JsonObject{{QStringLiteral("code"), BackendCode::notAvailable},
                                              {QStringLiteral("data"), nullptr},
                                              {QStringLiteral("msg"), "Not available"}};
        EXPECT_EQ(answer.body, expected) << c.path;
    }
}

} // namespace
} // namespace tavrin
