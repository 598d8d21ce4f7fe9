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

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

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

// Asks for a password on a thread of its own, so that it answers while the
// main thread runs no event loop: the network thread then calls back into the
// main thread (to ask for the password) and waits there.
class PasswordAskingServer {
public:
    PasswordAskingServer()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(listener_, 1);
        ::getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &length);
        port_ = ntohs(address.sin_port);
        serving_ = std::thread([this] { serveOne(); });
    }

    ~PasswordAskingServer()
    {
        ::shutdown(listener_, SHUT_RDWR);
        serving_.join();
        ::close(listener_);
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port_)); }
    bool answered() const { return answered_.load(); }

private:
    void serveOne()
    {
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0)
            return;
        QByteArray request;
        char buffer[1024];
        while (!request.contains("\r\n\r\n")) {
            const ssize_t read = ::recv(connection, buffer, sizeof buffer, 0);
            if (read <= 0)
                break;
            request.append(buffer, read);
        }
        const QByteArray answer = "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"desk\"\r\n"
                                  "Content-Length: 0\r\n\r\n";
        ::send(connection, answer.constData(), size_t(answer.size()), 0);
        answered_ = true;
        // Held open until the listener shuts down, as a server keeps it.
        const int next = ::accept(listener_, nullptr, nullptr);
        if (next >= 0)
            ::close(next);
        ::close(connection);
    }

    int listener_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> answered_ = false;
    std::thread serving_;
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

TEST(NetworkThreadsAtExitTest, ANetworkThreadWaitingOnTheMainThreadDoesNotHoldTheStopUp)
{
    PasswordAskingServer server;
    std::unique_ptr<QNetworkAccessManager> manager = registeredManager();
    const std::unique_ptr<QNetworkReply> reply(manager->get(QNetworkRequest(server.url())));
    ASSERT_TRUE(test::waitUntil([&] { return server.answered(); }));

    // From here on the main thread delivers nothing, as at exit. Unless the
    // password question was delivered before the answer was seen here, the
    // network thread now waits on the main thread, and the stop would wait
    // out Qt's five seconds for it.
    const auto started = std::chrono::steady_clock::now();
    stopRegisteredNetworkThreads();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
}

} // namespace
} // namespace tavrin
