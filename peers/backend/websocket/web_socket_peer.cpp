#include "backend/websocket/web_socket_peer.h"

#include "backend/endpoints/realtime/ws_ticket_book.h"
#include "backend/server/backend_paths.h"
#include "backend/websocket/server_frame.h"

#include "app/utils/json/json_value.h"
#include "app/utils/clock/clock.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>


#include <optional>

namespace tavrin {

namespace {

QString socketPath()
{
    return BackendPaths::socket() + QStringLiteral("/ws");
}

// Whether a received frame is a keep-alive (action 1).
bool isKeepAlive(const QByteArray &bytes)
{
    try {
        const JsonValue frame = Json::parse(QByteArrayView(bytes));
        return frame.isObject() && frame.asObject().value(u"action") == JsonValue(1);
    } catch (...) {
        return false;
    }
}

QByteArray keepAliveReply()
{
    return ServerFrame::bytes(1, 0, QString(), Clock::current().nowMs());
}

} // namespace

WebSocketPeer::WebSocketPeer(WsTicketBook &tickets, QObject *parent)
    : QObject(parent),
      tickets_(tickets),
      server_(new QWebSocketServer(QStringLiteral("tavrin-backend"), QWebSocketServer::NonSecureMode, this))
{
    connect(server_, &QWebSocketServer::newConnection, this, &WebSocketPeer::onNewConnection);
    // Qt bounds a handshake by 10 s of wall time. The HTTP side hands over
    // an upgrade only once its whole request head has arrived, within the
    // HTTP limits' head timeout on the current clock, so the handshake has
    // nothing more to wait for; a wall-time bound would only close a link
    // whose turn of the event loop came late (a loaded test machine) while
    // the terminal, on a test's virtual clock, never retried.
    server_->setHandshakeTimeout(-1);
}

WebSocketPeer::~WebSocketPeer()
{
    server_->close();
}

quint16 WebSocketPeer::listenOnLoopback(quint16 port)
{
    // Connections it accepts itself have sent nothing yet: Qt's own bound
    // on their handshake stays.
    server_->setHandshakeTimeout(kDirectHandshakeTimeout);
    if (!server_->listen(QHostAddress::LocalHost, port))
        return 0;
    return server_->serverPort();
}

QUrl WebSocketPeer::url() const
{
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(server_->serverPort());
    url.setPath(socketPath());
    return url;
}

void WebSocketPeer::takeUpgrade(QTcpSocket *socket)
{
    // The WebSocket server deletes it once the handshake fails; after a
    // handshake the web socket owns it.
    socket->setParent(server_);
    server_->handleConnection(socket);
}

bool WebSocketPeer::hasClient() const
{
    return client_ && client_->state() == QAbstractSocket::ConnectedState;
}

void WebSocketPeer::onNewConnection()
{
    while (QWebSocket *socket = server_->nextPendingConnection())
        adopt(socket);
}

void WebSocketPeer::adopt(QWebSocket *socket)
{
    // The terminal's frames are a few hundred bytes; without a bound a
    // client could make the socket buffer a message of gigabytes.
    socket->setMaxAllowedIncomingFrameSize(kMaxIncomingBytes);
    socket->setMaxAllowedIncomingMessageSize(kMaxIncomingBytes);
    socket->setParent(this);
    const QUrl requested = socket->requestUrl();
    const QString ticket = QUrlQuery(requested).queryItemValue(QStringLiteral("ticket"), QUrl::FullyDecoded);
    // The path is checked first: a ticket sent to the wrong path stays unspent.
    std::optional<QString> user;
    if (requested.path() == socketPath() && !ticket.isEmpty())
        user = tickets_.redeem(ticket);
    if (!user) {
        ++refused_;
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("invalid ticket"));
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        return;
    }
    ++admitted_;
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, socket](const QByteArray &bytes) { onMessage(socket, bytes, true); });
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString &text) { onMessage(socket, text.toUtf8(), false); });
    users_.insert(socket, *user);
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        users_.remove(socket);
        socket->deleteLater();
        emit clientChanged();
    });
    client_ = socket;
    emit clientChanged();
}

void WebSocketPeer::onMessage(QWebSocket *client, const QByteArray &bytes, bool binary)
{
    received_.append(Received{bytes, binary});
    emit frameReceived(client, bytes);
    if (answerKeepAlive_ && isKeepAlive(bytes))
        client->sendBinaryMessage(keepAliveReply());
    emit messageReceived();
}

bool WebSocketPeer::sendBinary(const QByteArray &bytes)
{
    if (!hasClient())
        return false;
    return client_->sendBinaryMessage(bytes) == bytes.size();
}

int WebSocketPeer::sendToUser(const QString &user, const QByteArray &bytes)
{
    int sent = 0;
    for (auto it = users_.cbegin(); it != users_.cend(); ++it) {
        if (it.value() == user && it.key()->state() == QAbstractSocket::ConnectedState) {
            it.key()->sendBinaryMessage(bytes);
            ++sent;
        }
    }
    return sent;
}

bool WebSocketPeer::sendText(const QString &text)
{
    if (!hasClient())
        return false;
    client_->sendTextMessage(text);
    return true;
}

void WebSocketPeer::closeClient()
{
    if (client_)
        client_->close();
}

} // namespace tavrin
