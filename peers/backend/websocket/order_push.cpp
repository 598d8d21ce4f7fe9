/*
 * Walks the trading books, turns their collected events or current floating profits into frames,
 * and hands them to the socket peer under the account's sign-in name, which the peer compares with
 * the user each client's ticket named.
 */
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
    state_.books.forEach([&](const QString &userId, DemoTradingAccount &book) {
        // Taken before the account lookup, so the call is made for a book without an account too.
        const QList<DemoTradingEvent> events = book.takeEvents();
        const BackendAccount *account = state_.accounts.byId(userId);
        if (!account)
            return; // closed: nobody to tell
        for (const DemoTradingEvent &event : events)
            peer_.sendToUser(account->signInName(), OrderFrames::event(event, nowMs));
    });
}

void OrderPush::publishFloats(qint64 nowMs)
{
    // After a push at 5000, a call at 5400 returns here and one at 6000 sends; the first call has
    // no earlier time and sends.
    if (lastFloatMs_ && nowMs - *lastFloatMs_ < floatIntervalMs)
        return;
    lastFloatMs_ = nowMs;
    state_.books.forEach([&](const QString &userId, const DemoTradingAccount &trading) {
        const BackendAccount *account = state_.accounts.byId(userId);
        if (!account)
            return;
        const QString user = account->signInName();
        for (const DemoOrder &position : trading.positions())
            peer_.sendToUser(user, OrderFrames::orderFloat(position.orderId, trading.floatingProfit(position), nowMs));
        peer_.sendToUser(user, OrderFrames::walletFloat(userId, trading.floatingPnl(usdt), trading.floatingPnl(usd), nowMs));
    });
}

} // namespace tavrin
