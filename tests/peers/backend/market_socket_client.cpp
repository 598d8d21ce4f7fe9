/*
 * Speaks to the back end's web socket as one client and keeps what comes back. Incoming binary
 * frames are sorted by their action number into a keep-alive counter and two lists, and outgoing
 * ones all go through send(). Callers connect first, subscribe or act, then call barrier() before
 * reading a list, since the lists fill only while Qt's event loop runs.
 */
#include "market_socket_client.h"

#include "app_api_session.h"

#include "app/dataSdk/ws/model/ws_base_model.h"
#include "support/test_support.h"

namespace tavrin::test {

MarketSocketClient::MarketSocketClient(const QUrl &url)
{
    // The handler is attached before open(), so the first frame already finds it. Frames with
    // another action number are dropped.
    QObject::connect(&socket_, &QWebSocket::binaryMessageReceived, [this](const QByteArray &bytes) {
        const JsonObject frame = Json::parse(QByteArrayView(bytes)).asObject();
        if (frame.value(u"action") == JsonValue(1))
            ++keepAliveAnswers_;
        else if (frame.value(u"action") == JsonValue(3))
            frames_.append(frame);
        else if (frame.value(u"action") == JsonValue(4))
            orderFrames_.append(frame);
    });
    socket_.open(url);
    waitUntil([this] { return connected(); });
    // The server holds the link before this side has read the handshake
    // answer; a keep-alive answered shows both sides ready.
    if (connected())
        barrier();
}

std::unique_ptr<MarketSocketClient> MarketSocketClient::signedIn(AppApiSession &session, QUrl socketUrl)
{
    if (socketUrl.isEmpty())
        socketUrl = session.server().webSocketUrl();
    BackendClient http(session.server().origin());
    const BackendAnswer issued =
        QCoro::waitFor(http.send("POST", QStringLiteral("/tavrin-bff-socket/ws-api/v1/auth/build-ticket"), {},
                                 {{"Authorization", session.bearer()}}));
    // setQuery() replaces the whole query, so parameters already in socketUrl do not survive.
    socketUrl.setQuery(QStringLiteral("ticket=") + at(issued.body, QStringLiteral("data")).toString());
    return std::make_unique<MarketSocketClient>(socketUrl);
}

bool MarketSocketClient::barrier()
{
    // The count is taken before sending, so an answer that came earlier cannot satisfy the wait.
    const int before = keepAliveAnswers_;
    send(1, 0, QString());
    return waitUntil([this, before] { return keepAliveAnswers_ > before; });
}

QList<JsonObject> MarketSocketClient::framesOf(qint64 msgType) const
{
    QList<JsonObject> found;
    for (const JsonObject &frame : frames_) {
        if (frame.value(u"msgType") == JsonValue(msgType))
            found.append(frame);
    }
    return found;
}

void MarketSocketClient::subscribe(qint64 msgType, const QStringList &tickers)
{
    JsonArray list;
    for (const QString &ticker : tickers)
        list.append(ticker);
    send(3, msgType, JsonObject{{QStringLiteral("tickerList"), list}});
}

// Written by the terminal's own frame writer.
void MarketSocketClient::send(qint64 action, qint64 msgType, JsonValue content)
{
    // Both time fields get this same fixed text, so a frame's bytes do not depend on the clock.
    const QString now = QStringLiteral("1704067200000");
    const WsBaseModel<JsonValue> frame{action, msgType, std::nullopt, std::nullopt, now, now, std::move(content)};
    socket_.sendBinaryMessage(Json::compact(frame.toJson()));
}

} // namespace tavrin::test
