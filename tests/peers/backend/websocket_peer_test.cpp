/*
 * Runs a WebSocketPeer against real QWebSocket clients and checks how it admits, records, answers
 * and closes them. Tickets link the two servers: the HTTP endpoint issues them into the shared
 * WsTicketBook, and the peer, built on that same book, takes one from the query of the socket's
 * address. Network events arrive through the event loop, so the socket tests wait for a condition
 * before they check results.
 */
#include "app_api_session.h"

#include "backend/endpoints/realtime/ws_ticket_book.h"
#include "backend/websocket/web_socket_peer.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrlQuery>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <functional>

namespace tavrin::test {
namespace {

class WebSocketPeerTest : public ::testing::Test {
protected:
    // The peer must listen before its address is used. A failed assertion here makes GoogleTest
    // skip the test body.
    void SetUp() override { ASSERT_NE(peer.listenOnLoopback(), 0); }

    QUrl urlWithTicket(const QString &ticket) const
    {
        QUrl url = peer.url();
        url.setQuery(QStringLiteral("ticket=") + ticket);
        return url;
    }

    AppApiSession session;
    // The book is shared by the whole process, so tickets issued directly by a test are known to
    // this peer too, and they outlive the fixture.
    WebSocketPeer peer{WsTicketBook::shared()};
};

TEST_F(WebSocketPeerTest, TicketEndpointIssuesTicketsOnlyToSignedInUsers)
{
    BackendClient client(session.server().origin());
    const QString path = QStringLiteral("/tavrin-bff-socket/ws-api/v1/auth/build-ticket");
    const BackendAnswer issued = QCoro::waitFor(client.send("POST", path, {}, {{"Authorization", session.bearer()}}));
    EXPECT_EQ(issued.status, 200);
    EXPECT_EQ(at(issued.body, QStringLiteral("code")), JsonValue(0));
    const QString ticket = at(issued.body, QStringLiteral("data")).toString();
    EXPECT_EQ(ticket.size(), 64);
    // Redeeming gives the name of the user the ticket was issued to and spends it, so the second
    // call finds nothing.
    EXPECT_EQ(WsTicketBook::shared().redeem(ticket), session.server().settings().demoUser.username);
    EXPECT_EQ(WsTicketBook::shared().redeem(ticket), std::nullopt) << "a ticket serves once";

    const BackendAnswer anonymous = QCoro::waitFor(client.send("POST", path));
    EXPECT_EQ(anonymous.status, 401);
    const BackendAnswer unknown = QCoro::waitFor(client.send("POST", path, {}, {{"Authorization", "Bearer nope"}}));
    EXPECT_EQ(unknown.status, 401);
}

TEST_F(WebSocketPeerTest, AdmitsOneTicketOnceRecordsFramesAndAnswersKeepAlives)
{
    // Taken straight from the book, which spares this test the HTTP request.
    const QString ticket = WsTicketBook::shared().issue(QStringLiteral("demo"));
    QWebSocket client;
    QList<QByteArray> replies;
    QObject::connect(&client, &QWebSocket::binaryMessageReceived, [&](const QByteArray &bytes) { replies.append(bytes); });
    client.open(urlWithTicket(ticket));
    // The peer holds the link before the client has read the handshake
    // answer, and a client drops what it sends before then.
    ASSERT_TRUE(waitUntil(
        [&] { return peer.hasClient() && client.state() == QAbstractSocket::ConnectedState; }));

    const QByteArray keep = R"({"action":1,"msgType":0,"content":""})";
    client.sendBinaryMessage(keep);
    client.sendTextMessage(QStringLiteral(R"({"action":3})"));
    // Both frames are recorded but only the one with action 1 is answered, hence 2 received and 1
    // reply. Recording and reply come at different moments, so the wait covers both.
    ASSERT_TRUE(waitUntil([&] { return peer.received().size() == 2 && replies.size() == 1; }));
    EXPECT_EQ(peer.received()[0].bytes, keep);
    EXPECT_TRUE(peer.received()[0].binary);
    EXPECT_EQ(peer.received()[1].bytes, QByteArray(R"({"action":3})"));
    EXPECT_FALSE(peer.received()[1].binary);
    EXPECT_EQ(Json::parse(QByteArrayView(replies[0])).asObject().value(u"action"), JsonValue(1));

    // This turns off only the answer: the next keep-alive is still recorded as the third frame.
    peer.setAnswerKeepAlive(false);
    client.sendBinaryMessage(keep);
    ASSERT_TRUE(waitUntil([&] { return peer.received().size() == 3; }));

    QString text;
    QObject::connect(&client, &QWebSocket::textMessageReceived, [&](const QString &message) { text = message; });
    EXPECT_TRUE(peer.sendText(QStringLiteral("hello")));
    ASSERT_TRUE(waitUntil([&] { return text == QStringLiteral("hello"); }));
    // A keep-alive answer would have been sent before the text: none came.
    EXPECT_EQ(replies.size(), 1);
    peer.closeClient();
    ASSERT_TRUE(waitUntil([&] { return client.state() == QAbstractSocket::UnconnectedState; }));

    // The spent ticket and a made-up one are refused.
    for (const QString &refused : {ticket, QStringLiteral("made-up")}) {
        QWebSocket other;
        other.open(urlWithTicket(refused));
        // Refusal is seen as a close code, so the wait is for that code and not for a failed
        // connection.
        ASSERT_TRUE(waitUntil([&] { return other.closeCode() == QWebSocketProtocol::CloseCodePolicyViolated; }));
    }
    EXPECT_EQ(peer.admittedCount(), 1);
    // The spent ticket and the made-up one count as two refusals, and neither raises the admitted
    // count.
    EXPECT_EQ(peer.refusedCount(), 2);
}

// A message at the bound arrives; one byte more closes the link as too
// much data, and none of it is kept.
TEST_F(WebSocketPeerTest, BoundsTheSizeOfAClientsMessages)
{
    QWebSocket client;
    client.open(urlWithTicket(WsTicketBook::shared().issue(QStringLiteral("demo"))));
    ASSERT_TRUE(waitUntil(
        [&] { return peer.hasClient() && client.state() == QAbstractSocket::ConnectedState; }));

    // Exactly the bound, so the limit itself is still allowed. Adding one character below gives
    // the smallest message that is too large.
    const QByteArray atBound(qsizetype(WebSocketPeer::kMaxIncomingBytes), 'a');
    client.sendBinaryMessage(atBound);
    ASSERT_TRUE(waitUntil([&] { return peer.received().size() == 1; }));
    EXPECT_EQ(peer.received()[0].bytes.size(), atBound.size());

    client.sendBinaryMessage(atBound + 'b');
    // The close code is read only after the link is down, when the peer's reason has reached the
    // client.
    ASSERT_TRUE(waitUntil([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(client.closeCode(), QWebSocketProtocol::CloseCodeTooMuchData);
    EXPECT_EQ(peer.received().size(), 1);
}

} // namespace
} // namespace tavrin::test
