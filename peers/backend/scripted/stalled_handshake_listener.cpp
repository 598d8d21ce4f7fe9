#include "backend/scripted/stalled_handshake_listener.h"

#include <QCoroAbstractSocket>
#include <QHostAddress>

namespace tavrin {

StalledHandshakeListener::StalledHandshakeListener(QObject *parent) : QObject(parent) {}

QCoro::Task<quint16> StalledHandshakeListener::listenOnLoopback()
{
    // A backlog of 0 leaves room for one connection that nobody accepts:
    // the occupant takes it.
    server_.setListenBacklogSize(0);
    if (!server_.listen(QHostAddress::LocalHost, 0))
        co_return quint16(0);
    server_.pauseAccepting();
    occupant_.connectToHost(QHostAddress::LocalHost, server_.serverPort());
    const bool connected = co_await qCoro(occupant_).waitForConnected(std::chrono::seconds(5));
    co_return connected ? server_.serverPort() : quint16(0);
}

QUrl StalledHandshakeListener::origin() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(server_.serverPort());
    return url;
}

} // namespace tavrin
