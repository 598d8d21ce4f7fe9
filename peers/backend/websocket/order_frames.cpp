/*
 * Writes trading events and floating profits as frames of the order action. Each builder chooses a
 * message type and a content object and passes them to ServerFrame::bytes(); amounts go out as
 * decimal texts. The functions keep no state, and sending the frame is left to the caller.
 */
#include "backend/websocket/order_frames.h"

#include "backend/demo/demo_trading_account.h"
#include "backend/websocket/server_frame.h"

namespace tavrin {

namespace {

constexpr qint64 orderAction = 4;
constexpr qint64 createdType = 0;
constexpr qint64 timedOutType = 1;
constexpr qint64 closedType = 2;
constexpr qint64 forcedClosedType = 3;
constexpr qint64 orderFloatType = 4;
constexpr qint64 walletFloatType = 6;
constexpr qint64 reducedType = 9;
constexpr qint64 spotWallet = 0;

} // namespace

QByteArray OrderFrames::event(const DemoTradingEvent &event, qint64 nowMs)
{
    // The order id is common to every kind but a time-out. Created and closed events carry nothing
    // more, and created keeps the type set below.
    JsonObject content{{QStringLiteral("orderId"), event.orderId}};
    qint64 msgType = createdType;
    switch (event.kind) {
    case DemoTradingEvent::Kind::created: break;
    case DemoTradingEvent::Kind::closed: msgType = closedType; break;
    case DemoTradingEvent::Kind::reduced:
        msgType = reducedType;
        // The quantity is sent for a reduction only; a full close is told by its type alone.
        content.append(QStringLiteral("qty"), event.qty.toString());
        break;
    case DemoTradingEvent::Kind::forcedClosed:
        msgType = forcedClosedType;
        content.append(QStringLiteral("reason"), QStringLiteral("Margin call"));
        content.append(QStringLiteral("closePrice"), event.closePrice.toString());
        // The profit goes out under "loss" with its sign unchanged, so a profit of -12.5 is sent
        // as a negative figure.
        content.append(QStringLiteral("loss"), event.profit.toString());
        break;
    case DemoTradingEvent::Kind::timedOut:
        msgType = timedOutType;
        // Replaces the content instead of adding to it: the order id is sent as null, and the
        // client has the ticker to go by.
        content = JsonObject{{QStringLiteral("orderId"), JsonValue()},
                             {QStringLiteral("reason"), QStringLiteral("Order timed out")},
                             {QStringLiteral("symbol"), event.ticker},
                             {QStringLiteral("errorCode"), 408}};
        break;
    }
    return ServerFrame::bytes(orderAction, msgType, std::move(content), nowMs);
}

// Covers a single order, while walletFloat() carries the figures of a user's wallet.
QByteArray OrderFrames::orderFloat(const QString &orderId, const Decimal &profit, qint64 nowMs)
{
    return ServerFrame::bytes(orderAction, orderFloatType,
                              JsonObject{{QStringLiteral("orderId"), orderId},
                                         {QStringLiteral("floatProfit"), profit.toString()}},
                              nowMs);
}

QByteArray OrderFrames::walletFloat(const QString &userId, const Decimal &usdt, const Decimal &usd, qint64 nowMs)
{
    // The two amounts have the same type, so the compiler would not notice them swapped: usdt
    // belongs under "floatProfit" and usd under "usdFloatProfit". The wallet type is fixed at
    // spotWallet.
    return ServerFrame::bytes(orderAction, walletFloatType,
                              JsonObject{{QStringLiteral("userId"), userId},
                                         {QStringLiteral("walletType"), spotWallet},
                                         {QStringLiteral("floatProfit"), usdt.toString()},
                                         {QStringLiteral("usdFloatProfit"), usd.toString()}},
                              nowMs);
}

} // namespace tavrin
