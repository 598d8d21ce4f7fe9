#include "backend/scripted/scripted_tcp_peer.h"

#include "app/utils/clock/clock.h"
#include "app/utils/json/json_value.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <optional>

namespace tavrin {

namespace {

// One whole request at the front of the buffer, and its length.
struct Parsed {
    ScriptedRequest request;
    qsizetype length = 0;
};

std::optional<Parsed> parseRequest(const QByteArray &buffer)
{
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    Parsed parsed;
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    parsed.request.method = requestLine.value(0);
    parsed.request.target = requestLine.value(1);
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        parsed.request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
    }
    const qsizetype bodyStart = headEnd + 4;
    if (buffer.size() < bodyStart + contentLength)
        return std::nullopt;
    parsed.request.body = buffer.mid(bodyStart, contentLength);
    parsed.length = bodyStart + contentLength;
    return parsed;
}

} // namespace

QByteArray ScriptedRequest::header(QByteArrayView name) const
{
    for (const auto &[key, value] : headers) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

qsizetype ScriptedRequest::headerCount(QByteArrayView name) const
{
    qsizetype count = 0;
    for (const auto &entry : headers)
        count += QByteArrayView(entry.first).compare(name, Qt::CaseInsensitive) == 0 ? 1 : 0;
    return count;
}

ScriptedTcpPeer::ScriptedTcpPeer(QObject *parent)
    : QObject(parent), fallback_(ScriptedReply::json(200, JsonObject{{QStringLiteral("code"), 0}}))
{
    connect(&server_, &QTcpServer::newConnection, this, &ScriptedTcpPeer::accept);
}

ScriptedTcpPeer::~ScriptedTcpPeer() = default;

quint16 ScriptedTcpPeer::listenOnLoopback()
{
    return server_.listen(QHostAddress::LocalHost, 0) ? server_.serverPort() : 0;
}

QUrl ScriptedTcpPeer::origin() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(server_.serverPort());
    return url;
}

void ScriptedTcpPeer::enqueue(ScriptedReply reply)
{
    script_.push_back(std::move(reply));
}

void ScriptedTcpPeer::setFallback(ScriptedReply reply)
{
    fallback_ = std::move(reply);
}

void ScriptedTcpPeer::accept()
{
    while (QTcpSocket *socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        pending_.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            pending_.remove(socket);
            socket->deleteLater();
        });
    }
}

void ScriptedTcpPeer::readFrom(QTcpSocket *socket)
{
    QByteArray &buffer = pending_[socket];
    buffer += socket->readAll();
    std::optional<Parsed> parsed = parseRequest(buffer);
    if (!parsed)
        return;
    buffer.remove(0, parsed->length);
    parsed->request.receivedAtMs = Clock::current().nowMs();
    requests_.append(parsed->request);

    ScriptedReply reply = fallback_;
    if (!script_.empty()) {
        reply = std::move(script_.front());
        script_.pop_front();
    }
    const bool whole = reply.stopAfter < 0 || reply.stopAfter >= reply.bytes.size();
    socket->write(whole ? reply.bytes : reply.bytes.left(reply.stopAfter));
    if (whole || reply.closeAtStop)
        socket->disconnectFromHost();
    emit requestReceived();
}

} // namespace tavrin
