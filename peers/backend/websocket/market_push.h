#pragma once

#include <QHash>
#include <QObject>
#include <QtGlobal>
#include <QSet>
#include <QString>
#include <QStringList>

class QWebSocket;

namespace tavrin {

class DemoMarket;
class WebSocketPeer;

// The live market on the back end's socket. Each client says which
// tickers it wants quotes and order books of with its subscription frames
// (action 3; msgType 1 for quotes, 3 for books; content
// {"tickerList": [...]}): a new list replaces that client's old one, an
// empty list stops them. A ticker new to a client's list gets its current
// frame at once; publish() sends the frames of the instruments whose price
// moved to the clients that want them, and to no other.
class MarketPush : public QObject {
    Q_OBJECT

public:
    MarketPush(WebSocketPeer &peer, const DemoMarket &market, QObject *parent = nullptr);

    // After a step of the market, with the tickers that moved.
    void publish(const QStringList &moved, qint64 nowMs);

private:
    struct Wanted {
        QSet<QString> quotes;
        QSet<QString> books;
    };

    void onFrame(QWebSocket *client, const QByteArray &bytes);

    const DemoMarket &market_;
    // By client; a client is forgotten when its socket goes.
    QHash<QWebSocket *, Wanted> wanted_;
    // When each instrument's price was last set, the time its current frame
    // carries: its last move, or the venue's opening for one not yet moved.
    const qint64 openedAtMs_;
    QHash<QString, qint64> movedAtMs_;
};

} // namespace tavrin
