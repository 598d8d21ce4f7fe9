#include "support/test_support.h"

#include "backend/server/backend_codes.h"
#include "backend/server/backend_server.h"
#include "backend/server/body_limit.h"

#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
qint64 statusKb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// One client connection that writes raw bytes and collects what comes back.
class RawClient {
public:
    explicit RawClient(quint16 port)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        QObject::connect(&socket, &QTcpSocket::connected, [this] { connected = true; });
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        // A connection the server closes at once is over by the time this
        // looks: it was connected all the same.
        test::waitUntil([this] { return connected || socket.state() == QAbstractSocket::UnconnectedState; });
    }

    void send(const QByteArray &bytes) { socket.write(bytes); }
    bool closed() const { return socket.state() == QAbstractSocket::UnconnectedState; }
    // Waits for a whole answer (its head and the body its Content-Length
    // names) and takes it from what was received.
    QByteArray answer()
    {
        QByteArray whole;
        test::waitUntil([&] {
            const qsizetype end = received.indexOf("\r\n\r\n");
            if (end < 0)
                return closed();
            const qsizetype at = received.toLower().indexOf("content-length:");
            const qsizetype length = at < 0 ? 0 : received.mid(at + 15, received.indexOf('\r', at) - at - 15).trimmed().toLongLong();
            if (received.size() < end + 4 + length)
                return closed();
            whole = received.left(end + 4 + length);
            received.remove(0, whole.size());
            return true;
        });
        return whole;
    }

    QTcpSocket socket;
    QByteArray received;
    bool connected = false;
};

// The server's open connections once the ones that ended are deleted
// (processEvents alone runs no deferred deletion).
int openConnections(const BackendServer &server)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return server.connectionCount();
}

int statusOf(const QByteArray &answer) { return answer.mid(9, 3).toInt(); }

QByteArray get(const QByteArray &path, const QByteArray &extra = {})
{
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
}

class HttpBoundsTest : public ::testing::Test {
protected:
    static BackendSettings bounded()
    {
        BackendSettings settings = BackendSettings::inProcess();
        settings.http.headTimeout = 5s;
        settings.http.idleTimeout = 30s;
        settings.http.maxConnections = 4;
        return settings;
    }

    void SetUp() override { ASSERT_NE(server->listenOnLoopback(), 0); }

    VirtualClock clock;
    Clock::Override useClock{clock};
    std::unique_ptr<BackendServer> server = std::make_unique<BackendServer>(bounded());
};

// A body far beyond the limit is refused from its announced length and
// what the client then streams is dropped as it comes: the whole GiB goes
// through while the process's memory stays where it was.
TEST_F(HttpBoundsTest, AGibibyteBodyIsAnswered413WithoutBeingKept)
{
    constexpr qint64 total = qint64(1) << 30;
    const struct {
        const char *path;
    } cases[] = {{"/tavrin-bff-app/app-api/v1/order/create-order"}, {"/tavrin-bff-app/app-api/v1/public/upload-image"}};
    const bool peakResets = QFile(QStringLiteral("/proc/self/clear_refs")).exists();
    for (const auto &c : cases) {
        RawClient client(server->port());
        ASSERT_TRUE(client.connected);
        {
            QFile clear(QStringLiteral("/proc/self/clear_refs"));
            if (peakResets && clear.open(QIODevice::WriteOnly))
                clear.write("5"); // starts the peak (VmHWM) afresh
        }
        const qint64 before = statusKb("VmRSS");
        client.send(QByteArray("POST ") + c.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                    + "Content-Length: " + QByteArray::number(total) + "\r\n\r\n");
        const QByteArray block(1 << 20, '0'); // one MiB, sent 1024 times
        qint64 sent = 0;
        qint64 highestRss = before;
        int rounds = 0;
        ASSERT_TRUE(test::waitUntil(
            [&] {
                while (sent < total && client.socket.bytesToWrite() < 4 * block.size() && !client.closed()) {
                    client.socket.write(block);
                    sent += block.size();
                }
                if (++rounds % 16 == 0)
                    highestRss = std::max(highestRss, statusKb("VmRSS"));
                return client.closed() || (sent >= total && client.socket.bytesToWrite() == 0);
            },
            120000))
            << c.path;
        highestRss = std::max(highestRss, statusKb("VmRSS"));
        const qint64 peak = peakResets ? std::max(highestRss, statusKb("VmHWM")) : highestRss;
        EXPECT_EQ(sent, total) << c.path << ": the server stopped reading";
        const QByteArray answer = client.answer();
        EXPECT_EQ(statusOf(answer), 413) << answer.constData();
        EXPECT_TRUE(answer.contains(QByteArray::number(BackendCode::bodyTooLarge)));
        EXPECT_TRUE(answer.contains("Connection: close"));
        EXPECT_LT(peak - before, 64 * 1024) << c.path << ": " << before << " kB before, " << peak << " kB at most";
        std::printf("[ memory ] %s: %lld kB before, %lld kB at most while 1 GiB streamed\n", c.path,
                    static_cast<long long>(before), static_cast<long long>(peak));
    }
}

TEST_F(HttpBoundsTest, HeadsBeyondTheirBoundsAreRefused)
{
    const QByteArray path = "/tavrin-bff-app/app-api/v1/public/get-config";
    QByteArray manyHeaders;
    for (int i = 0; i < 101; ++i)
        manyHeaders += "X-H" + QByteArray::number(i) + ": 1\r\n";
    const struct {
        const char *name;
        QByteArray request;
        int status;
    } cases[] = {
        {"a header line of 20 KiB, unfinished", "GET / HTTP/1.1\r\nX-Long: " + QByteArray(20 * 1024, 'a'), 431},
        {"a head of 17 KiB in many lines", get(path, QByteArray(170, 'b').append(": x\r\n").repeated(100)), 431},
        {"101 headers", get(path, manyHeaders), 431},
        {"a chunked body", "POST " + path + " HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 411},
        {"two lengths", "POST " + path + " HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n{}", 400},
        {"a signed length", "POST " + path + " HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
        {"bare line feeds", "GET / HTTP/1.1\nHost: a\n\r\n\r\n", 400},
        {"no version", "GET /\r\n\r\n", 400},
        {"a folded header", get(path, "X-A: 1\r\n folded\r\n"), 400},
    };
    for (const auto &c : cases) {
        RawClient client(server->port());
        ASSERT_TRUE(client.connected) << c.name;
        client.send(c.request);
        const QByteArray answer = client.answer();
        EXPECT_EQ(statusOf(answer), c.status) << c.name << ": " << answer.left(200).constData();
        EXPECT_TRUE(answer.contains("Connection: close")) << c.name;
        // The refusal's linger ends with the head time-out.
        clock.advanceBy(5s);
        EXPECT_TRUE(test::waitUntil([&] { return client.closed(); })) << c.name;
        // Gone on the server's side too, so the cap leaves room for the next.
        EXPECT_TRUE(test::waitUntil([&] { return openConnections(*server) == 0; })) << c.name;
    }
}

TEST_F(HttpBoundsTest, ASlowHeadIsAnswered408AfterItsTimeOut)
{
    RawClient client(server->port());
    ASSERT_TRUE(client.connected);
    client.send("GET /tavrin-bff-app/app-api/v1/public/get-config HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    // The clock steps a second at a time until the answer is in: it comes
    // five seconds after the server had the first bytes, and as a 408, not
    // the idle time-out's silent close.
    const auto start = std::chrono::milliseconds(clock.nowMs());
    ASSERT_TRUE(test::waitUntil([&] {
        clock.advanceBy(1s);
        return !client.received.isEmpty() || client.closed();
    }));
    EXPECT_GE(std::chrono::milliseconds(clock.nowMs()) - start, 5s);
    const QByteArray answer = client.answer();
    EXPECT_EQ(statusOf(answer), 408) << answer.constData();
    clock.advanceBy(5s);
    EXPECT_TRUE(test::waitUntil([&] { return client.closed(); }));
}

TEST_F(HttpBoundsTest, AnIdleConnectionClosesAfterItsTimeOutAndCloseIsHonoured)
{
    RawClient client(server->port());
    ASSERT_TRUE(client.connected);
    client.send(get("/nothing-here"));
    QByteArray answer = client.answer();
    EXPECT_EQ(statusOf(answer), 404);
    EXPECT_TRUE(answer.contains("Connection: keep-alive"));
    clock.advanceBy(29999ms);
    // Still open: a second request on it is answered.
    client.send(get("/nothing-here"));
    EXPECT_EQ(statusOf(client.answer()), 404);
    clock.advanceBy(30s);
    EXPECT_TRUE(test::waitUntil([&] { return client.closed(); }));

    RawClient closing(server->port());
    closing.send(get("/nothing-here", "Connection: close\r\n"));
    answer = closing.answer();
    EXPECT_TRUE(answer.contains("Connection: close"));
    EXPECT_TRUE(test::waitUntil([&] { return closing.closed(); }));
}

TEST_F(HttpBoundsTest, ConnectionsBeyondTheCapAreAnswered503AndClosed)
{
    std::vector<std::unique_ptr<RawClient>> open;
    for (int i = 0; i < 4; ++i) {
        open.push_back(std::make_unique<RawClient>(server->port()));
        ASSERT_TRUE(open.back()->connected);
    }
    ASSERT_TRUE(test::waitUntil([&] { return openConnections(*server) == 4; }));
    RawClient refused(server->port());
    const QByteArray answer = refused.answer();
    EXPECT_EQ(statusOf(answer), 503) << answer.constData();
    EXPECT_TRUE(test::waitUntil([&] { return refused.closed(); }));
    // One gone, one more is taken.
    open.front()->socket.disconnectFromHost();
    ASSERT_TRUE(test::waitUntil([&] { return openConnections(*server) == 3; }));
    RawClient taken(server->port());
    taken.send(get("/nothing-here"));
    EXPECT_EQ(statusOf(taken.answer()), 404);
}

} // namespace
} // namespace tavrin
