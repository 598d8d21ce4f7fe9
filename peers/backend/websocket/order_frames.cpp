#include "backend/websocket/order_frames.h"

#include "backend/demo/demo_trading_account.h"
#include "backend/websocket/server_frame.h"

namespace tavrin {

namespace {

constexpr qint64 orderAction = 4;
constexpr qint64 createdType = 0;
constexpr qint64 closedType = 2;
constexpr qint64 orderFloatType = 4;
constexpr qint64 walletFloatType = 6;
constexpr qint64 reducedType = 9;
constexpr qint64 spotWallet = 0;

} // namespace

QByteArray OrderFrames::event(const DemoTradingEvent &event, qint64 nowMs)
{
    JsonObject content{{QStringLiteral("orderId"), event.orderId}};
    qint64 msgType = createdType;
    switch (event.kind) {
    case DemoTradingEvent::Kind::created: break;
    case DemoTradingEvent::Kind::closed: msgType = closedType; break;
    case DemoTradingEvent::Kind::reduced:
        msgType = reducedType;
        content.append(QStringLiteral("qty"), event.qty.toString());
        break;
    }
    return ServerFrame::bytes(orderAction, msgType, std::move(content), nowMs);
}

QByteArray OrderFrames::orderFloat(const QString &orderId, const Decimal &profit, qint64 nowMs)
{
    return ServerFrame::bytes(orderAction, orderFloatType,
                              JsonObject{{QStringLiteral("orderId"), orderId},
                                         {QStringLiteral("floatProfit"), profit.toString()}},
                              nowMs);
}

QByteArray OrderFrames::walletFloat(const QString &userId, const Decimal &usdt, const Decimal &usd, qint64 nowMs)
{
    return ServerFrame::bytes(orderAction, walletFloatType,
                              JsonObject{{QStringLiteral("userId"), userId},
                                         {QStringLiteral("walletType"), spotWallet},
                                         {QStringLiteral("floatProfit"), usdt.toString()},
                                         {QStringLiteral("usdFloatProfit"), usd.toString()}},
                              nowMs);
}

} // namespace tavrin
