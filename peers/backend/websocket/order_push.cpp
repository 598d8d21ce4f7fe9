#include "backend/websocket/order_push.h"

#include "backend/demo/backend_state.h"
#include "backend/websocket/order_frames.h"
#include "backend/websocket/web_socket_peer.h"

namespace tavrin {

namespace {

constexpr qint64 usd = 0;
constexpr qint64 usdt = 100;

} // namespace

void OrderPush::publishEvents(qint64 nowMs)
{
    const QString user = state_.accounts.demo().signInName();
    for (const DemoTradingEvent &event : state_.trading.takeEvents())
        peer_.sendToUser(user, OrderFrames::event(event, nowMs));
}

void OrderPush::publishFloats(qint64 nowMs)
{
    if (lastFloatMs_ && nowMs - *lastFloatMs_ < floatIntervalMs)
        return;
    lastFloatMs_ = nowMs;
    const QString user = state_.accounts.demo().signInName();
    const DemoTradingAccount &trading = state_.trading;
    for (const DemoOrder &position : trading.positions())
        peer_.sendToUser(user, OrderFrames::orderFloat(position.orderId, trading.floatingProfit(position), nowMs));
    peer_.sendToUser(user, OrderFrames::walletFloat(state_.profile.userId, trading.floatingPnl(usdt),
                                                    trading.floatingPnl(usd), nowMs));
}

} // namespace tavrin
