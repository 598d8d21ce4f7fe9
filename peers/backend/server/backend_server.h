#pragma once

#include "backend/demo/backend_state.h"
#include "backend/server/backend_route_table.h"
#include "backend/websocket/market_push.h"
#include "backend/websocket/order_push.h"
#include "backend/websocket/web_socket_peer.h"

#include "app/utils/clock/timer.h"

#include <QPointer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include <vector>

#include <memory>

namespace tavrin {

class HttpConnection;

// The local back end: one loopback HTTP server that stands in for the
// operator's authorisation server and application API. Requests are
// answered from the route table; a path nobody serves gets HTTP 404 with
// the envelope code "not available", and a handler that throws gets
// HTTP 500 with the internal-error code; a body beyond its path's limit
// gets HTTP 413 without reaching a handler, refused from its announced
// length before it is read. What a client may send and how long it may
// take are bounded by the settings' HTTP limits (HttpConnection reads each
// connection). Uploaded files are kept on disk, in the run folder of the
// settings (a temporary folder of its own when none is set), and their
// links name the settings' public origin (this server's own origin when
// none is set), never what a client sent as its Host. WebSocket upgrade requests on the
// same port go to the realtime socket, which pushes the live market; the
// market's prices move on a timer of the current clock, at the settings'
// rate (a test's virtual clock steps it). Each account's order
// frames follow each request and each step that changed its orders.
class BackendServer : public QObject {
    Q_OBJECT

public:
    // Started in-process (tests, screenshots) it hashes passwords the
    // cheapest way; tavrin-backend passes the demo settings.
    explicit BackendServer(BackendSettings settings = BackendSettings::inProcess(),
                           QObject *parent = nullptr);

    // Listens on 127.0.0.1 only (never on other interfaces); port 0 picks
    // a free port. Answers the port, or 0 when listening failed.
    quint16 listenOnLoopback(quint16 port = 0);
    quint16 port() const { return port_; }
    // "http://127.0.0.1:<port>": the terminal's "apiOrigin".
    QUrl origin() const;
    // "ws://127.0.0.1:<port>/tavrin-bff-socket/ws": where the terminal
    // opens its socket, which the origin implies.
    QUrl webSocketUrl() const;
    WebSocketPeer &webSocket() { return webSocket_; }

    const BackendSettings &settings() const { return state_.settings; }
    const BackendState &state() const { return state_; }
    // The demo account's identity-check and account-opening review records
    // as the user status answers them (none: what its opened flag implies),
    // for tests and screens of the onboarding steps.
    void setDemoReviewStages(std::optional<DemoReviewStage> kyc, std::optional<DemoReviewStage> account);
    // The route table, for tests that serve answers of their own (a
    // business refusal, a session code, an error status) next to the
    // endpoints.
    BackendRouteTable &routes() { return routes_; }

    // Test controls of the order endpoints: each applies to the next
    // create-order (refusal, time-out) or to the next create-order or
    // close-order (reply), then switches itself off. A timed-out order is
    // accepted but never booked; the account is told so by its socket.
    struct OrderControls {
        bool refuseNextOrder = false;
        bool timeOutNextOrder = false;
        BackendResponse::Delivery nextOrderReply = BackendResponse::Delivery::send;
    };
    OrderControls &orderControls() { return orderControls_; }
    // Writes every answer kept back by a hold; answers how many.
    int releaseHeldReplies();
    int heldReplyCount() const;
    // Opens a position in the demo account as the user would by hand from
    // another screen: a market order at the quote, its order frames pushed.
    QString openPositionByHand(const DemoOrderRequest &request);
    // Closes a position of the demo account whole, as the venue's risk
    // control would, and pushes the forced close.
    void forceClose(const QString &orderId);
    // Lists the coin ("usd" or "usdt") as supported or not in the supported
    // coins from now on.
    void setCoinSupported(const QString &coin, bool supported);

    // One step of the market, as the settings' timer takes it: the prices
    // move, crossed orders fill, and their frames and the accounts' floats
    // (at most once a second of the current clock) go out. For a back end
    // whose market does not tick by itself.
    void stepMarket();

    // The client connections open now.
    int connectionCount() const { return connections_; }
    // Where the back end keeps what it writes while it runs.
    QString runFolder() const { return runFolder_; }

    // The answer to one request (what the socket side writes back).
    BackendResponse answer(const BackendRequest &request) const;

    // Once switched on, every request received over HTTP is kept, in
    // arrival order, for tests that check what a client sent (headers,
    // query, multipart body). Off by default: a running back end keeps
    // nothing.
    void recordRequests(bool on) { recording_ = on; }
    const QList<BackendRequest> &receivedRequests() const { return received_; }
    void clearReceivedRequests() { received_.clear(); }

private:
    void onNewConnection();
    // The answer with the order controls applied.
    BackendResponse controlledAnswer(const BackendRequest &request);
    BackendResponse withOwnPictureOrigin(BackendResponse response) const;

    BackendState state_;
    BackendRouteTable routes_;
    WebSocketPeer webSocket_;
    MarketPush marketPush_;
    OrderPush orderPush_;
    Timer marketTimer_;
    // The closes answered and not yet carried out.
    std::vector<Timer> laterCloses_;
    QList<BackendRequest> received_;
    OrderControls orderControls_;
    QList<QPointer<HttpConnection>> held_;
    bool recording_ = false;
    quint16 port_ = 0;
    QTcpServer tcp_;
    int connections_ = 0;
    std::unique_ptr<QTemporaryDir> ownRunFolder_;
    QString runFolder_;
};

} // namespace tavrin
