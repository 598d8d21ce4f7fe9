#include "app/utils/network/direct_desktop_http_overrides.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <map>
#include <string>

namespace tavrin {
namespace {

// A loopback "proxy" that notes the request line of every request it is
// sent and refuses it with 502.
class RecordingProxy : public QTcpServer {
public:
    RecordingProxy()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    requestLines.append(request.left(request.indexOf("\r\n")));
                    socket->write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n"
                                  "Connection: close\r\n\r\n");
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QList<QByteArray> requestLines;
};

const char *proxyVariables[] = {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY",
                                "HTTPS_PROXY", "ALL_PROXY", "no_proxy", "NO_PROXY"};

// A desktop whose proxy settings (the environment, honoured through the
// system configuration) send every connection to the recording proxy.
// Qt itself never proxies loopback addresses, so the requests go to a
// name that does not resolve: sent directly, they fail with "host not
// found" and never reach the proxy.
class DirectDesktopHttpOverridesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(proxy.listen(QHostAddress::LocalHost));
        const QByteArray address = "http://127.0.0.1:" + QByteArray::number(proxy.serverPort());
        for (const char *name : proxyVariables) {
            if (qEnvironmentVariableIsSet(name))
                saved[name] = qgetenv(name);
            if (QByteArray(name).toLower() == "no_proxy")
                qunsetenv(name);
            else
                qputenv(name, address);
        }
        QNetworkProxyFactory::setUseSystemConfiguration(true);
    }

    void TearDown() override
    {
        for (const char *name : proxyVariables) {
            const auto found = saved.find(name);
            if (found != saved.end())
                qputenv(name, found->second);
            else
                qunsetenv(name);
        }
        QNetworkProxyFactory::setUseSystemConfiguration(false);
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
    }

    // GET on an address outside this machine: the error of the reply.
    QNetworkReply::NetworkError get()
    {
        QNetworkAccessManager manager;
        QNetworkReply *reply = manager.get(QNetworkRequest(url));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_TRUE(reply->isFinished());
        const QNetworkReply::NetworkError error = reply->error();
        delete reply;
        return error;
    }

    const QUrl url{QStringLiteral("http://direct-check.invalid/app-api")};
    RecordingProxy proxy;
    std::map<std::string, QByteArray> saved;
};

TEST_F(DirectDesktopHttpOverridesTest, RequestsBypassTheDesktopProxy)
{
    // Without the rule the request goes through the proxy.
    get();
    ASSERT_EQ(proxy.requestLines, QList<QByteArray>{"GET http://direct-check.invalid/app-api HTTP/1.1"});

    proxy.requestLines.clear();
    DirectDesktopHttpOverrides::install();
    EXPECT_EQ(get(), QNetworkReply::HostNotFoundError);
    EXPECT_TRUE(proxy.requestLines.isEmpty());
}

TEST_F(DirectDesktopHttpOverridesTest, EveryConnectionKindResolvesDirect)
{
    DirectDesktopHttpOverrides::install();
    const QNetworkProxyQuery queries[] = {
        QNetworkProxyQuery(QUrl(QStringLiteral("http://api.example.com/"))),
        QNetworkProxyQuery(QUrl(QStringLiteral("https://api.example.com/tavrin-auth"))),
        QNetworkProxyQuery(QUrl(QStringLiteral("wss://api.example.com/tavrin-bff-socket/ws"))),
        QNetworkProxyQuery(QStringLiteral("api.example.com"), 443, QString(),
                           QNetworkProxyQuery::TcpSocket),
    };
    for (const QNetworkProxyQuery &query : queries) {
        const QList<QNetworkProxy> proxies = QNetworkProxyFactory::proxyForQuery(query);
        ASSERT_EQ(proxies.size(), 1);
        EXPECT_EQ(proxies.first().type(), QNetworkProxy::NoProxy) << qPrintable(query.url().toString());
    }
}

} // namespace
} // namespace tavrin
