#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <QWebSocket>

#include <memory>

namespace tavrin::test {

class AppApiSession;

// A client of the back end's socket that speaks as the terminal does:
// binary frames out, subscription lists, keep-alives. It keeps every
// market-data and order frame it receives; a keep-alive answered is the barrier
// that proves every frame the server sent before it has arrived.
class MarketSocketClient {
public:
    // Opens url (with its ticket) and waits until both sides hold the link;
    // connected() tells whether they do.
    explicit MarketSocketClient(const QUrl &url);
    // Connected to socketUrl (the session's socket when empty) with a
    // ticket the ticket endpoint issued to the session's user, as the
    // terminal connects.
    static std::unique_ptr<MarketSocketClient> signedIn(AppApiSession &session, QUrl socketUrl = {});
    bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }

    void subscribeQuotes(const QStringList &tickers) { subscribe(1, tickers); }
    void subscribeBooks(const QStringList &tickers) { subscribe(3, tickers); }
    // Sends a keep-alive and waits for its answer; false when none came.
    bool barrier();

    // The market-data frames (action 3) received so far, in order.
    const QList<JsonObject> &frames() const { return frames_; }
    // Those of one msgType (0 quotes, 2 books).
    QList<JsonObject> framesOf(qint64 msgType) const;
    // The order frames (action 4) received so far, in order.
    const QList<JsonObject> &orderFrames() const { return orderFrames_; }
    void clear()
    {
        frames_.clear();
        orderFrames_.clear();
    }

private:
    void subscribe(qint64 msgType, const QStringList &tickers);
    void send(qint64 action, qint64 msgType, JsonValue content);

    QWebSocket socket_;
    QList<JsonObject> frames_;
    QList<JsonObject> orderFrames_;
    int keepAliveAnswers_ = 0;
};

} // namespace tavrin::test
