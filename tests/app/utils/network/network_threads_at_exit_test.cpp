#include "app/utils/network/network_threads_at_exit.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace tavrin {
namespace {

// The process's network threads, by the name Qt gives them.
int networkThreads()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("QNetworkAccess"))
            ++count;
    }
    return count;
}

// Answers every request with "ok" and keeps the connection open, as a
// server does for the clients the terminal holds.
class OkServer : public QTcpServer {
public:
    OkServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
                });
            }
        });
        listen(QHostAddress::LocalHost);
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(serverPort())); }
};

std::unique_ptr<QNetworkAccessManager> registeredManager()
{
    auto manager = std::make_unique<QNetworkAccessManager>();
    manager->setProxy(QNetworkProxy::NoProxy);
    stopNetworkThreadAtExit(*manager);
    return manager;
}

QByteArray fetch(QNetworkAccessManager &manager, const QUrl &url)
{
    const std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    if (!test::waitUntil([&] { return reply->isFinished(); }))
        return {};
    return reply->readAll();
}

TEST(NetworkThreadsAtExitTest, StopsTheThreadsOfLiveManagersThatStartAgainWhenUsed)
{
    const OkServer server;
    ASSERT_TRUE(server.isListening());
    const int before = networkThreads();
    std::unique_ptr<QNetworkAccessManager> kept = registeredManager();
    std::unique_ptr<QNetworkAccessManager> gone = registeredManager();
    EXPECT_EQ(fetch(*kept, server.url()), "ok");
    EXPECT_EQ(fetch(*gone, server.url()), "ok");
    ASSERT_TRUE(test::waitUntil([&] { return networkThreads() == before + 2; }));

    // A deleted manager takes its thread along and is skipped below.
    gone.reset();
    ASSERT_TRUE(test::waitUntil([&] { return networkThreads() == before + 1; }));

    stopRegisteredNetworkThreads();
    EXPECT_TRUE(test::waitUntil([&] { return networkThreads() <= before; }));

    EXPECT_EQ(fetch(*kept, server.url()), "ok");
}

} // namespace
} // namespace tavrin
