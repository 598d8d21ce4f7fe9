/*
 * Reads the requests of one socket in turn and writes their answers, moving through phases: head,
 * then body, then back to head, or to dropping or gone when the link is to end. onReadyRead drives
 * readHead and readBody as bytes arrive, and dispatch hands the complete request to the answer
 * callback. A single timer_ covers whichever wait is current, so each phase replaces or cancels
 * the one before. The object deletes itself when the link ends or is handed to the WebSocket side.
 */
#include "backend/server/http_connection.h"

#include "backend/server/api_envelope.h"
#include "backend/server/backend_codes.h"
#include "backend/server/body_limit.h"

#include "app/utils/clock/clock.h"

#include <QTcpSocket>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace tavrin {

namespace {

// An unlisted status still gets a word; clients go by the number.
QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Used for methods and header names. Blanks and colons are not in the set, so "Name : x" is
// refused for the blank before its colon.
bool isToken(QByteArrayView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
               || c == '.' || c == '!' || c == '#' || c == '$' || c == '%' || c == '&' || c == '\'' || c == '*'
               || c == '+' || c == '^' || c == '`' || c == '|' || c == '~';
    });
}

// Visible ASCII only: no blank, no control character, no byte above 0x7e.
bool isTarget(QByteArrayView text)
{
    return text.startsWith('/')
           && std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// Compares whole list elements without regard to case: "keep-alive, Upgrade" has the token
// "upgrade", while "upgraded" does not match it.
bool hasToken(const QByteArray &value, QByteArrayView token)
{
    for (const QByteArray &part : value.split(',')) {
        if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A decimal Content-Length: digits only, at most 18 of them.
std::optional<qint64> contentLength(const QByteArray &value)
{
    // Eighteen nines are still below the largest qint64, so the conversion cannot overflow. A
    // sign, as in "+5" or "-1", is refused as a non-digit.
    const QByteArray digits = value.trimmed();
    if (digits.isEmpty() || digits.size() > 18
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return digits.toLongLong();
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket *socket, const HttpLimits &limits, Answer answer, Upgrade upgrade,
                               Answered answered, Held held, QObject *parent)
    : QObject(parent),
      socket_(socket),
      limits_(limits),
      answer_(std::move(answer)),
      upgrade_(std::move(upgrade)),
      answered_(std::move(answered)),
      held_(std::move(held))
{
    socket->setParent(this);
    // Qt would otherwise take from the kernel whatever the client sends;
    // bounded, the client waits (TCP flow control) until this side reads.
    socket->setReadBufferSize(std::max<qint64>(64 * 1024, 2 * qint64(limits_.maxHeadBytes) + 8));
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadyRead);
    // The usual end of the object: close() relies on this signal to delete it once the last bytes
    // are sent.
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        phase_ = Phase::gone;
        timer_.cancel();
        deleteLater();
    });
    waitForRequest();
}

HttpConnection::~HttpConnection() = default;

// Static, so the server can also answer a socket that gets no HttpConnection.
QByteArray HttpConnection::responseBytes(const BackendResponse &response, bool withBody, bool keepAlive)
{
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    if (!response.contentType.isEmpty())
        bytes += "Content-Type: " + response.contentType + "\r\n";
    // Counts the body even when it is left out, so a HEAD answer states the length a GET would
    // have.
    bytes += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    bytes += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    if (withBody)
        bytes += response.body;
    return bytes;
}

// Starts afresh for each request on the link. The idle timeout runs until the first byte of a
// head, when readHead puts the head timeout in its place.
void HttpConnection::waitForRequest()
{
    phase_ = Phase::head;
    headStarted_ = false;
    request_ = BackendRequest();
    timer_ = Clock::current().singleShot(limits_.idleTimeout, [this] { close(); });
}

void HttpConnection::onReadyRead()
{
    // Several pipelined requests may wait in the buffer: each answered in
    // turn, as long as one step makes progress.
    while (socket_ && socket_->bytesAvailable() > 0) {
        if (phase_ == Phase::head) {
            // False means that the head is incomplete or that this connection has stopped reading
            // requests. The loop has to end then: an incomplete head stays in the buffer, and
            // bytesAvailable() would remain above zero.
            if (!readHead())
                return;
        } else if (phase_ == Phase::body) {
            readBody();
        } else {
            // Dropped: never kept.
            socket_->skip(socket_->bytesAvailable());
            return;
        }
    }
}

// Takes one complete head from the socket, checks it and prepares the body phase. Nothing is
// stored in request_ until every check has passed.
bool HttpConnection::readHead()
{
    // The timer starts once per head, so a client that sends single bytes does not extend it.
    if (!headStarted_) {
        headStarted_ = true;
        timer_ = Clock::current().singleShot(limits_.headTimeout, [this] {
            refuse(408, BackendCode::requestTimeout, QStringLiteral("The request head was not sent in time"));
        });
    }
    // Only peeked, so a partial head stays in the socket's buffer, which the constructor makes
    // large enough for it. The 4 extra bytes make room for the closing blank line: with a maximum
    // of 100, a head of 100 bytes is still recognised, and 104 bytes without an end are refused.
    const QByteArray seen = socket_->peek(limits_.maxHeadBytes + 4);
    const qsizetype end = seen.indexOf("\r\n\r\n");
    if (end < 0) {
        if (seen.size() >= limits_.maxHeadBytes + 4)
            refuse(431, BackendCode::headTooLarge, QStringLiteral("The request head is too large"));
        return false;
    }
    const auto bad = [this](const QString &msg) {
        refuse(400, BackendCode::badRequest, msg);
        return false;
    };
    // Keeping the CR LF of the last header lets every line pass the same check. The split then
    // leaves one empty piece at the end, which is removed.
    QList<QByteArray> lines = seen.left(end + 2).split('\n');
    lines.removeLast(); // after the last line break
    for (QByteArray &line : lines) {
        if (!line.endsWith('\r'))
            return bad(QStringLiteral("Lines of the request head end in CR LF"));
        line.chop(1);
    }
    // takeFirst leaves only the headers in lines, so the count below excludes the request line. A
    // double blank gives more than three parts and is refused.
    const QList<QByteArray> requestLine = lines.takeFirst().split(' ');
    if (requestLine.size() != 3 || !isToken(requestLine.at(0)) || !isTarget(requestLine.at(1))
        || (requestLine.at(2) != "HTTP/1.1" && requestLine.at(2) != "HTTP/1.0"))
        return bad(QStringLiteral("Malformed request line"));
    if (lines.size() > limits_.maxHeaderCount) {
        refuse(431, BackendCode::headTooLarge, QStringLiteral("Too many request headers"));
        return false;
    }
    BackendRequest request;
    request.method = requestLine.at(0);
    for (const QByteArray &line : lines) {
        const qsizetype colon = line.indexOf(':');
        // Refuses an empty name, and also a continuation line, which begins with a blank.
        if (colon <= 0 || !isToken(QByteArrayView(line).first(colon)))
            return bad(QStringLiteral("Malformed request header"));
        request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    // QUrl needs a whole URL, so a fixed origin goes in front; the client's Host is not used.
    // isTarget has made sure of the leading slash, without which the target could run on into the
    // host or port.
    const QUrl url(QStringLiteral("http://127.0.0.1") + QString::fromLatin1(requestLine.at(1)), QUrl::StrictMode);
    if (!url.isValid())
        return bad(QStringLiteral("Malformed request target"));
    request.path = url.path();
    // Keeps escapes that path() decodes: "/a%2Fb" has the path "/a/b", and only this form still
    // shows the difference.
    request.encodedPath = url.path(QUrl::FullyEncoded);
    request.query = QUrlQuery(url);

    if (request.method == "GET" && hasToken(request.header("Upgrade"), "websocket")) {
        // The WebSocket server reads the handshake itself: the head stays
        // in the socket.
        timer_.cancel();
        phase_ = Phase::gone;
        QTcpSocket *socket = socket_;
        // Let go before the callback, so that neither the socket's signals nor later code here
        // acts on it. The socket is still a child of this object: the receiver has to take it over
        // before the deferred delete runs.
        socket_ = nullptr;
        socket->disconnect(this);
        upgrade_(socket);
        deleteLater();
        return false;
    }

    // From here the buffer starts with the body, or with the next request when there is none.
    socket_->skip(end + 4);
    const QByteArray connection = request.header("Connection");
    // HTTP/1.1 stays open unless told "close"; HTTP/1.0 closes unless told "keep-alive".
    keepAlive_ = requestLine.at(2) == "HTTP/1.1" ? !hasToken(connection, "close") : hasToken(connection, "keep-alive");
    // The body is read by its announced length alone, so a transfer coding would leave its end
    // unknown.
    if (!request.header("Transfer-Encoding").isEmpty()) {
        refuse(411, BackendCode::lengthRequired, QStringLiteral("Send the body with a Content-Length"));
        return false;
    }
    // Without a Content-Length the request counts as having no body.
    qint64 length = 0;
    for (const auto &[name, value] : request.headers) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        const std::optional<qint64> given = contentLength(value);
        if (!given || (length != 0 && *given != length))
            return bad(QStringLiteral("Malformed Content-Length"));
        length = *given;
    }
    if (const qsizetype limit = BodyLimit::forPath(request.path); length > limit) {
        // Refused from the announced length: not a byte of the body is read.
        refuse(413, BackendCode::bodyTooLarge, QStringLiteral("The request body is larger than %1 bytes").arg(limit));
        return false;
    }
    request_ = std::move(request);
    bodyLeft_ = length;
    phase_ = Phase::body;
    timer_ = Clock::current().singleShot(limits_.idleTimeout, [this] { close(); });
    // A request without a body is answered here, because readBody runs only when more bytes are
    // waiting.
    if (bodyLeft_ == 0)
        dispatch();
    return true;
}

void HttpConnection::readBody()
{
    // Reads no further than the body: with 10 bytes left and 25 waiting, 15 stay for the next
    // request.
    const QByteArray chunk = socket_->read(std::min(bodyLeft_, socket_->bytesAvailable()));
    request_.body += chunk;
    bodyLeft_ -= chunk.size();
    if (bodyLeft_ > 0) {
        // Restarted with each chunk, so it limits the pause between chunks and not the whole
        // upload.
        timer_ = Clock::current().singleShot(limits_.idleTimeout, [this] { close(); });
        return;
    }
    dispatch();
}

void HttpConnection::dispatch()
{
    // The handler's time, and a hold after it, are not measured by a timeout.
    timer_.cancel();
    const BackendRequest request = std::move(request_);
    const BackendResponse response = answer_(request);
    // The callback may have cost the connection its socket, so it is checked again before a write.
    if (!socket_)
        return;
    const QByteArray bytes = responseBytes(response, request.method != "HEAD", keepAlive_);
    // The request has been carried out, so answered_ is still called and the order's frames go
    // out; only the reply is lost.
    if (response.delivery == BackendResponse::Delivery::drop) {
        if (answered_)
            answered_();
        phase_ = Phase::gone;
        if (socket_)
            socket_->abort();
        deleteLater();
        return;
    }
    if (response.delivery == BackendResponse::Delivery::hold) {
        heldBytes_ = bytes;
        // While the reply is held, onReadyRead discards what the client sends, including a request
        // already waiting in the buffer. The phase is set before the callbacks, so they find the
        // connection in its held state.
        phase_ = Phase::dropping;
        if (answered_)
            answered_();
        if (held_)
            held_(this);
        return;
    }
    socket_->write(bytes);
    if (answered_)
        answered_();
    afterAnswer();
}

void HttpConnection::releaseHeld()
{
    if (!socket_ || phase_ == Phase::gone || heldBytes_.isEmpty())
        return;
    // The exchange empties heldBytes_, so a second release writes nothing.
    socket_->write(std::exchange(heldBytes_, {}));
    afterAnswer();
}

void HttpConnection::afterAnswer()
{
    if (!socket_)
        return;
    // On a kept link the loop in onReadyRead goes on with a request that is already waiting.
    if (keepAlive_) {
        waitForRequest();
        return;
    }
    close();
}

void HttpConnection::refuse(int status, int code, const QString &msg)
{
    // An answer already refused or held must not be followed by a second one on the same link.
    if (!socket_ || phase_ == Phase::gone || phase_ == Phase::dropping)
        return;
    socket_->write(responseBytes(ApiEnvelope::failure(code, msg, status), true, false));
    // The link stays open for now and later bytes are discarded: closing with unread data can make
    // TCP reset the link, and the client could lose the answer.
    phase_ = Phase::dropping;
    socket_->skip(socket_->bytesAvailable());
    // Long enough for the client to read the answer; then the link goes
    // whatever it still sends.
    timer_ = Clock::current().singleShot(limits_.headTimeout, [this] {
        phase_ = Phase::gone;
        if (socket_)
            socket_->abort();
        // abort() tells nobody: the connection ends here.
        deleteLater();
    });
}

void HttpConnection::close()
{
    timer_.cancel();
    phase_ = Phase::gone;
    // Bytes still unsent go out first, and the disconnected signal then deletes the object. A
    // socket that is already unconnected will not send that signal, so the deletion is asked for
    // below.
    if (socket_)
        socket_->disconnectFromHost();
    if (!socket_ || socket_->state() == QAbstractSocket::UnconnectedState)
        deleteLater();
}

} // namespace tavrin
