/*
 * Keeps what each client has subscribed to and sends it market frames. A received frame goes
 * through subscriptionOf() to onFrame(), which updates the client's entry and sends the first
 * frames; publish() later goes over the same entries for each ticker that moved. Both share the
 * table of last moves, so a late subscriber gets the time at which the price was set.
 */
#include "backend/websocket/market_push.h"

#include "backend/demo/demo_market.h"
#include "backend/websocket/market_frames.h"
#include "backend/websocket/web_socket_peer.h"

#include "app/utils/clock/clock.h"
#include "app/utils/json/json_value.h"

#include <QWebSocket>

#include <optional>

namespace tavrin {

namespace {

constexpr qint64 marketDataAction = 3;
// These are the types a client sends. The frames that go back are numbered differently: 1 is
// answered with a quote of type 0, and 3 with a book of type 2.
constexpr qint64 subQuoteData = 1;
constexpr qint64 subDepthData = 3;

struct Subscription {
    qint64 msgType = 0;
    QSet<QString> tickers;
};

// A quote or book subscription frame; nothing for any other frame or a
// subscription that cannot be read.
std::optional<Subscription> subscriptionOf(const QByteArray &bytes)
{
    JsonValue frame;
    try {
        // Whatever the parser throws ends here, so a malformed frame is ignored and no exception
        // leaves the slot that received it.
        frame = Json::parse(QByteArrayView(bytes));
    } catch (...) {
        return std::nullopt;
    }
    if (!frame.isObject())
        return std::nullopt;
    const JsonObject &object = frame.asObject();
    const JsonValue msgType = object.value(u"msgType");
    if (object.value(u"action") != JsonValue(marketDataAction)
        || (msgType != JsonValue(subQuoteData) && msgType != JsonValue(subDepthData)))
        return std::nullopt;
    const JsonValue content = object.value(u"content");
    // Content that is no object becomes a null value, which the array test below turns away.
    const JsonValue list = content.isObject() ? content.asObject().value(u"tickerList") : JsonValue();
    if (!list.isArray())
        return std::nullopt;
    Subscription subscription;
    subscription.msgType = msgType == JsonValue(subQuoteData) ? subQuoteData : subDepthData;
    // Entries that are no text are skipped and duplicates fold together. An empty list still gives
    // a subscription, with no tickers, and that is what stops the frames.
    for (const JsonValue &ticker : list.asArray()) {
        if (ticker.isString())
            subscription.tickers.insert(ticker.asString());
    }
    return subscription;
}

} // namespace

MarketPush::MarketPush(WebSocketPeer &peer, const DemoMarket &market, QObject *parent)
    : QObject(parent), market_(market), openedAtMs_(Clock::current().nowMs())
{
    connect(&peer, &WebSocketPeer::frameReceived, this, &MarketPush::onFrame);
}

void MarketPush::onFrame(QWebSocket *client, const QByteArray &bytes)
{
    std::optional<Subscription> subscription = subscriptionOf(bytes);
    if (!subscription)
        return;
    // This test has to come before wanted_[client], which creates the entry; the other way round
    // the clean-up would never be connected. The lambda uses the pointer only as a key, since the
    // socket is being destroyed by then.
    if (!wanted_.contains(client))
        connect(client, &QObject::destroyed, this, [this, client] { wanted_.remove(client); });
    Wanted &wanted = wanted_[client];
    const bool quotes = subscription->msgType == subQuoteData;
    QSet<QString> &list = quotes ? wanted.quotes : wanted.books;
    // Worked out before the list is replaced, and on a copy, because subtract() changes its own
    // set. With {A, B} held and {B, C} received, only C gets a frame at once, and A gets no more.
    const QSet<QString> added = QSet<QString>(subscription->tickers).subtract(list);
    list = std::move(subscription->tickers);
    // A venue answers a new subscription with where the instrument stands
    // now, so a quiet market's book and quote show without waiting for a
    // move; later frames come only when a price moves.
    for (const QString &ticker : added) {
        // A ticker the market does not know stays in the client's list but gets no frame.
        if (const DemoInstrument *instrument = market_.find(ticker)) {
            const qint64 setAtMs = movedAtMs_.value(ticker, openedAtMs_);
            client->sendBinaryMessage(quotes ? MarketFrames::quote(*instrument, setAtMs)
                                             : MarketFrames::depth(*instrument, setAtMs));
        }
    }
}

void MarketPush::publish(const QStringList &moved, qint64 nowMs)
{
    for (const QString &ticker : moved) {
        const DemoInstrument *instrument = market_.find(ticker);
        if (!instrument)
            continue;
        // Noted even when no client wants the ticker, because onFrame() reads it for later
        // subscribers.
        movedAtMs_.insert(ticker, nowMs);
        // Each frame is built for the first client that wants it and reused for the rest, so a
        // ticker nobody wants costs no frame.
        QByteArray quote;
        QByteArray depth;
        for (auto it = wanted_.cbegin(); it != wanted_.cend(); ++it) {
            QWebSocket *client = it.key();
            // A socket that has disconnected stays in the table until it is destroyed.
            if (client->state() != QAbstractSocket::ConnectedState)
                continue;
            if (it->quotes.contains(ticker)) {
                if (quote.isEmpty())
                    quote = MarketFrames::quote(*instrument, nowMs);
                client->sendBinaryMessage(quote);
            }
            if (it->books.contains(ticker)) {
                if (depth.isEmpty())
                    depth = MarketFrames::depth(*instrument, nowMs);
                client->sendBinaryMessage(depth);
            }
        }
    }
}

} // namespace tavrin
