#pragma once

#include <QCoroTask>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace tavrin {

// A loopback port on which a new TCP connection never completes its
// handshake: the listener's accept queue is kept full and never drained,
// so the system drops every further connection request. Tests use it for
// connection time-outs.
class StalledHandshakeListener : public QObject {
public:
    explicit StalledHandshakeListener(QObject *parent = nullptr);

    // Listens and fills the queue; answers the port, 0 on failure.
    QCoro::Task<quint16> listenOnLoopback();
    QUrl origin() const;

private:
    QTcpServer server_;
    QTcpSocket occupant_;
};

} // namespace tavrin
