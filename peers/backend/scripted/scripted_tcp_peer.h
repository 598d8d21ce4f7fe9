#pragma once

#include "backend/scripted/scripted_reply.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <QUrl>

#include <deque>

class QTcpSocket;

namespace tavrin {

// One HTTP/1.1 request as the scripted peer read it.
struct ScriptedRequest {
    QByteArray method;
    QByteArray target; // the path with its query, as sent
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    qint64 receivedAtMs = 0; // on the system clock (Clock::current())

    // The first header of that name (compared without case), or empty.
    QByteArray header(QByteArrayView name) const;
    // How many headers of that name (compared without case) it carries.
    qsizetype headerCount(QByteArrayView name) const;
};

// A loopback HTTP/1.1 peer that answers each request with the next
// scripted reply (the fallback once the script is used up), delivered as
// the reply says: whole, stalled or cut short. Tests use it for the time
// and connection faults a real server library does not produce.
class ScriptedTcpPeer : public QObject {
    Q_OBJECT

public:
    explicit ScriptedTcpPeer(QObject *parent = nullptr);
    ~ScriptedTcpPeer() override;

    // Listens on 127.0.0.1 only; answers the port, 0 on failure.
    quint16 listenOnLoopback();
    // "http://127.0.0.1:<port>".
    QUrl origin() const;

    void enqueue(ScriptedReply reply);
    void setFallback(ScriptedReply reply);

    const QList<ScriptedRequest> &requests() const { return requests_; }

signals:
    void requestReceived();

private:
    void accept();
    void readFrom(QTcpSocket *socket);

    QTcpServer server_;
    std::deque<ScriptedReply> script_;
    ScriptedReply fallback_;
    QHash<QTcpSocket *, QByteArray> pending_;
    QList<ScriptedRequest> requests_;
};

} // namespace tavrin
