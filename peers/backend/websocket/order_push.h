#pragma once

#include <QtGlobal>

#include <optional>

namespace tavrin {

struct BackendState;
class WebSocketPeer;

// Each account's order frames on the back end's socket, to the clients
// signed in as that account's user: after each request and market step
// the events its trading book collected (orders created, positions
// closed or reduced), and about once a second of the clock the floating
// profit of every open position and of the wallets.
class OrderPush {
public:
    // The floating profits go out at most this often.
    static constexpr qint64 floatIntervalMs = 1000;

    OrderPush(WebSocketPeer &peer, BackendState &state) : peer_(peer), state_(state) {}

    void publishEvents(qint64 nowMs);
    void publishFloats(qint64 nowMs);

private:
    WebSocketPeer &peer_;
    BackendState &state_;
    std::optional<qint64> lastFloatMs_;
};

} // namespace tavrin
