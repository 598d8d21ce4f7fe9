#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>

class QWebSocket;
class QWebSocketServer;
class QTcpSocket;

namespace tavrin {

class WsTicketBook;

// The back end's realtime WebSocket: a plain (ws:) server on 127.0.0.1
// that admits a client whose "ticket" query parameter is an unspent ticket
// of the ticket book, and closes any other at once (close code 1008). It
// records every message it receives, byte for byte with its kind, and
// answers each keep-alive frame (action 1) with a keep-alive frame unless
// told not to. Tests send frames of either kind and close the link.
class WebSocketPeer : public QObject {
    Q_OBJECT

public:
    struct Received {
        QByteArray bytes;
        bool binary = false;
    };

    // The largest frame and message a client may send; a larger one closes
    // its link (close code 1009).
    static constexpr quint64 kMaxIncomingBytes = quint64(4) << 20;
    // The handshake bound of connections it accepts itself (Qt's default).
    static constexpr std::chrono::milliseconds kDirectHandshakeTimeout{10'000};

    explicit WebSocketPeer(WsTicketBook &tickets, QObject *parent = nullptr);
    ~WebSocketPeer() override;

    // Listens on 127.0.0.1 only; port 0 picks a free port. Answers the
    // port, or 0 when listening failed.
    quint16 listenOnLoopback(quint16 port = 0);
    // "ws://127.0.0.1:<port>/tavrin-bff-socket/ws": the terminal's
    // "webSocket" setting.
    QUrl url() const;

    const QList<Received> &received() const { return received_; }
    void clearReceived() { received_.clear(); }
    // Connections admitted and refused so far.
    int admittedCount() const { return admitted_; }
    int refusedCount() const { return refused_; }
    bool hasClient() const;

    // Whether keep-alive frames are answered (on by default).
    void setAnswerKeepAlive(bool answer) { answerKeepAlive_ = answer; }

    // Takes over a socket whose handshake another server has done (the
    // back end's HTTP server hands over its upgrade requests) and admits
    // or refuses it as a connection of its own.
    void adopt(QWebSocket *socket);
    // Takes over a connection whose upgrade request is still unread in the
    // socket and does the handshake itself.
    void takeUpgrade(QTcpSocket *socket);

    // To the current client; false when there is none.
    bool sendBinary(const QByteArray &bytes);
    bool sendText(const QString &text);
    // To every connected client whose ticket was issued to user; answers
    // how many it went to.
    int sendToUser(const QString &user, const QByteArray &bytes);
    // Closes the current client's link normally.
    void closeClient();

signals:
    // Every message of every admitted client, in arrival order, before a
    // keep-alive is answered (so that a keep-alive reply follows whatever
    // the frames before it caused).
    void frameReceived(QWebSocket *client, const QByteArray &bytes);
    void messageReceived();
    void clientChanged();

private:
    void onNewConnection();
    void onMessage(QWebSocket *client, const QByteArray &bytes, bool binary);

    WsTicketBook &tickets_;
    QWebSocketServer *server_;
    QPointer<QWebSocket> client_;
    // The user each admitted client's ticket named, until its link goes.
    QHash<QWebSocket *, QString> users_;
    QList<Received> received_;
    int admitted_ = 0;
    int refused_ = 0;
    bool answerKeepAlive_ = true;
};

} // namespace tavrin
