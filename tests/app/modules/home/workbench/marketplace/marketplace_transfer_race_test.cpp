#include "marketplace_fixture.h"

#include "app/dataSdk/utils/http_failure.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// Closing, destroying and timing out the client while its transfer thread
// is at work: each race ends the request one way, never hangs, and leaves
// no reply or connection behind.
namespace tavrin::test {
namespace {

using TransferRaceTest = MarketplaceFixture;

// A loopback server on the test's thread that answers each request with
// a head promising `bodyBytes` and then writes only the bytes it is told
// to, so that a test can stop the client at a point of the transfer it
// knows the server has reached. It sees its connections close.
class HoldingServer : public QObject {
public:
    explicit HoldingServer(qsizetype bodyBytes) : bodyBytes_(bodyBytes)
    {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection()) {
                ++accepted_;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    request_ += socket->readAll();
                    if (!socket_ && request_.contains("\r\n\r\n"))
                        socket_ = socket;
                });
                connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    ++closed_;
                    if (socket_ == socket)
                        socket_ = nullptr;
                    socket->deleteLater();
                });
            }
        });
    }
    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/tavrin-bff-app").arg(server_.serverPort())); }

    bool requestArrived() { return waitUntil([this] { return socket_ != nullptr; }); }
    // Writes the head, or the next body bytes, and returns once the system
    // has taken them all.
    bool writeHead()
    {
        return write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                     + QByteArray::number(bodyBytes_) + "\r\n\r\n");
    }
    bool writeBody(qsizetype bytes)
    {
        QByteArray body = R"({"code":0,"data":")";
        body += QByteArray(bytes - body.size(), 'x');
        if (bytes == bodyBytes_)
            body.replace(bytes - 2, 2, R"("})");
        return write(body);
    }
    bool allClosed() { return waitUntil([this] { return accepted_ > 0 && closed_ == accepted_; }); }

private:
    bool write(const QByteArray &bytes)
    {
        QTcpSocket *socket = socket_;
        if (!socket)
            return false;
        socket->write(bytes);
        return waitUntil([socket] { return socket->bytesToWrite() == 0; });
    }

    qsizetype bodyBytes_;
    QTcpServer server_;
    QPointer<QTcpSocket> socket_;
    QByteArray request_;
    int accepted_ = 0;
    int closed_ = 0;
};

bool isKind(const std::exception_ptr &error, HttpFailureKind kind)
{
    try {
        std::rethrow_exception(error);
    } catch (const HttpFailure &failure) {
        return failure.kind() == kind;
    } catch (...) {
    }
    return false;
}

TEST_F(TransferRaceTest, ClosingAtAnyPointOfATransferEndsItAndItsConnection)
{
    constexpr qsizetype body = 4 * 1024 * 1024;
    enum class Point { requestSent, headWritten, midBody, bodyWritten };
    const struct {
        Point point;
        // Whether the answer may still win: the whole body was on its way.
        bool mayComplete;
    } cases[] = {{Point::requestSent, false}, {Point::headWritten, false}, {Point::midBody, false}, {Point::bodyWritten, true}};
    for (const auto &entry : cases) {
        // A few rounds each: the close meets the transfer thread at
        // different steps of its reading.
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(testing::Message() << "point " << int(entry.point) << " round " << round);
            HoldingServer server(body);
            auto client = api(server.base());
            const auto call = start(client->request("GET", QStringLiteral("/me")));
            ASSERT_TRUE(server.requestArrived());
            if (entry.point != Point::requestSent) {
                ASSERT_TRUE(server.writeHead());
            }
            if (entry.point == Point::midBody) {
                ASSERT_TRUE(server.writeBody(body / 4));
            }
            if (entry.point == Point::bodyWritten) {
                ASSERT_TRUE(server.writeBody(body));
            }
            client->close();
            ASSERT_TRUE(call.finish());
            if (call.failed())
                EXPECT_TRUE(isKind(call.error(), HttpFailureKind::cancel));
            else
                EXPECT_TRUE(entry.mayComplete);
            // No reply holds the connection once the client is closed.
            EXPECT_TRUE(server.allClosed());
            EXPECT_THROW(runTask(client->request("GET", QStringLiteral("/me"))), HttpFailure);
        }
    }
}

TEST_F(TransferRaceTest, ClosingBeforeTheTransferThreadSentAnythingFailsAtOnce)
{
    HoldingServer server(64);
    auto client = api(server.base());
    const auto call = start(client->request("GET", QStringLiteral("/me")));
    client->close();
    ASSERT_TRUE(call.finish());
    EXPECT_TRUE(isKind(call.error(), HttpFailureKind::cancel));
}

TEST_F(TransferRaceTest, DestroyingTheClientFailsEveryRunningRequest)
{
    peer.setFallback(ScriptedReply::json(200, object({{"code", 0}, {"data", 1}})).stallingInBody(3));
    auto client = api(peerBase());
    std::vector<Started<JsonValue>> calls;
    for (int i = 0; i < 3; ++i)
        calls.push_back(start(client->request("GET", QStringLiteral("/me"))));
    ASSERT_TRUE(waitUntil([&] { return peer.requests().size() == 3; }));
    client.reset();
    for (const auto &call : calls) {
        ASSERT_TRUE(call.finish());
        EXPECT_TRUE(isKind(call.error(), HttpFailureKind::cancel));
    }
}

TEST_F(TransferRaceTest, ATimeOutRacingTheAnswerStopsOnlyItsOwnTransfer)
{
    // The answer is written as the request arrives and the head's wait runs
    // out in the same turn, while the answer crosses from the transfer
    // thread: either may win, and the cancel must never reach the next
    // request's transfer.
    const auto client = api(peerBase());
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        peer.enqueue(ScriptedReply::json(200, object({{"code", 0}, {"data", round}})));
        peer.enqueue(ScriptedReply::json(200, object({{"code", 0}, {"data", 100 + round}})));
        const auto racing = start(client->request("GET", QStringLiteral("/me")));
        ASSERT_TRUE(waitUntil([&] { return peer.requests().size() == 2 * round + 1; }));
        clock.advanceBy(HttpMarketplaceApi::headTimeout);
        ASSERT_TRUE(racing.finish());
        if (racing.failed()) {
            EXPECT_TRUE(isKind(racing.error(), HttpFailureKind::receiveTimeout));
        }
        EXPECT_EQ(runTask(client->request("GET", QStringLiteral("/me"))), JsonValue(100 + round));
    }
}

} // namespace
} // namespace tavrin::test
