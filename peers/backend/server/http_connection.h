#pragma once

#include "backend/server/backend_request.h"
#include "backend/server/backend_response.h"
#include "backend/server/http_limits.h"

#include "app/utils/clock/timer.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QTcpSocket;

namespace tavrin {

// One client connection of the back end's HTTP/1.1 side. It reads a
// request head of bounded size and header count (peeking, so that nothing
// is taken from the socket before the head is whole), then exactly the
// body that Content-Length announces, refused (413) from the announced
// length before a byte of it is read when it is beyond the path's limit;
// the body is read as it streams in and never past its length. A request
// without Content-Length has no body; one with Transfer-Encoding is
// refused (411). Keep-alive is HTTP/1.1's default; "Connection: close" (or
// HTTP/1.0 without "keep-alive") closes after the answer. A refusal of the
// connection's own (400, 408, 411, 413, 431) is answered with
// "Connection: close", and what the client still sends is read and
// dropped until it closes or the head time-out passes, so the client can
// read the answer before the link goes. A WebSocket upgrade request is
// handed over with its head unread. The connection deletes itself when its
// socket closes.
class HttpConnection : public QObject {
    Q_OBJECT

public:
    using Answer = std::function<BackendResponse(const BackendRequest &)>;
    using Upgrade = std::function<void(QTcpSocket *)>;
    using Answered = std::function<void()>;
    // Told of a connection that keeps an answer back.
    using Held = std::function<void(HttpConnection *)>;

    HttpConnection(QTcpSocket *socket, const HttpLimits &limits, Answer answer, Upgrade upgrade,
                   Answered answered, Held held = {}, QObject *parent = nullptr);
    ~HttpConnection() override;

    // The whole answer of one request, as written to the socket.
    static QByteArray responseBytes(const BackendResponse &response, bool withBody, bool keepAlive);
    // Writes the answer kept back and goes on reading requests.
    void releaseHeld();

private:
    enum class Phase { head, body, dropping, gone };

    void onReadyRead();
    bool readHead();
    void readBody();
    void dispatch();
    // Answers a refusal of the request itself and stops reading requests.
    void refuse(int status, int code, const QString &msg);
    void waitForRequest();
    void afterAnswer();
    void close();

    QPointer<QTcpSocket> socket_;
    HttpLimits limits_;
    Answer answer_;
    Upgrade upgrade_;
    Answered answered_;
    Held held_;
    QByteArray heldBytes_;
    Phase phase_ = Phase::head;
    BackendRequest request_;
    qint64 bodyLeft_ = 0;
    bool keepAlive_ = true;
    bool headStarted_ = false;
    Timer timer_;
};

} // namespace tavrin
