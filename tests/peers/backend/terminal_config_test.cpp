/*
 * Writes a settings file for a running back end, loads it with the terminal's own reader and signs
 * in with nothing but the loaded endpoints and the demo user. A mismatch between writer, reader
 * and server shows up as a wrong port, a wrong socket address or a refused sign-in.
 */
#include "backend/demo/terminal_config.h"

#include "app/config/app_config_file.h"
#include "backend/server/backend_server.h"
#include "backend_client.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUrl>

namespace tavrin {
namespace {

// What `make run` does: the back end writes the terminal's settings file,
// and the terminal reading it signs the demo user in against that server.
TEST(TerminalConfigTest, PointsTheTerminalAtTheServer)
{
    // The server must listen before the file is written, because the file carries its port.
    BackendServer server;
    ASSERT_NE(server.listenOnLoopback(), 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/Tavrin/tavrin-trader/tavrin-trader.json"));
    ASSERT_EQ(TerminalConfig::write(path, server.origin(), server.settings()), QString());

    const AppConfig::Endpoints endpoints = AppConfigFile::load(path).endpoints();
    const QUrl authApi(endpoints.authApi);
    EXPECT_EQ(authApi.port(), server.port());
    EXPECT_EQ(endpoints.webSocket,
              QStringLiteral("ws://127.0.0.1:%1/tavrin-bff-socket/ws").arg(server.port()));

    const DemoUser &user = server.settings().demoUser;
    // Percent-encoding keeps a & or = inside a value from splitting the form.
    const QByteArray form = "grant_type=password&username=" + QUrl::toPercentEncoding(user.username)
                          + "&password=" + QUrl::toPercentEncoding(user.password);
    // The client gets only scheme, host and port. The path from the settings is put back in the
    // request.
    test::BackendClient client(authApi.adjusted(QUrl::RemovePath));
    const test::BackendAnswer answer = QCoro::waitFor(client.send(
        "POST", authApi.path() + QStringLiteral("/oauth2/token"), form,
        {{"Authorization", "Basic " + endpoints.basicAuthToken.toLatin1()},
         {"Content-Type", "application/x-www-form-urlencoded"}}));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body.toObject().value(u"code"), JsonValue(0));
}

} // namespace
} // namespace tavrin
