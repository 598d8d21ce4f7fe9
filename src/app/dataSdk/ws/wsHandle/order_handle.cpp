/*
 * Turns order frames into trade events on the event bus. A handler table picks a function by
 * message type; most of them read the frame into a typed content and fire one event from it. Order
 * changes that move the balance also start a detached one-second wait that ends in a wallet
 * update, while floats, commissions and failed creations start none.
 */
#include "app/dataSdk/ws/wsHandle/order_handle.h"

#include "app/dataSdk/ws/model/ws_base_model.h"
#include "app/dataSdk/ws/models/order_create_fail_dto.h"
#include "app/dataSdk/ws/models/order_float_dto.h"
#include "app/dataSdk/ws/models/wallet_float_dto.h"
#include "app/dataSdk/ws/wsHandle/ws_handler_table.h"
#include "app/events/trade_events.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/log/log.h"
#include "app/utils/log/log_excerpt.h"

#include <QCoroTask>

#include <chrono>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

template <typename T>
WsBaseModel<T> readFrame(const JsonObject &frame)
{
    // A failure to read is thrown from here before the calling handler has fired anything.
    return WsBaseModel<T>::fromJson(frame, &T::fromJson);
}

QCoro::Task<> fireWalletUpdateAfter(std::chrono::milliseconds delay)
{
    co_await Clock::current().delay(delay);
    eventBus().fire(WsWalletUpdateEvent());
}

// Balances change once the server has booked the order; the wait belongs
// to no object, so closing the connection does not cancel it.
void walletUpdateInOneSecond()
{
    // Each call starts a wait of its own and none are merged: orders closed at 0 s and 0.4 s give
    // updates at about 1 s and 1.4 s.
    startDetached(fireWalletUpdateAfter(1s), QStringLiteral("wallet update after an order"));
}

// The frame is not read: its content does not matter.
void handleCreateSuccess(const JsonObject &)
{
    eventBus().fire(OrderCreateSuccessEventNew());
    eventBus().fire(OrderRefreshEvent());
    walletUpdateInOneSecond();
}

void handleCreateFail(const JsonObject &frame)
{
    eventBus().fire(OrderCreateTimeoutEvent(readFrame<OrderCreateFailDTO>(frame).content.reason));
}

void handleCloseSuccess(const JsonObject &frame)
{
    // The content is read first, so a frame that throws neither fires the event nor schedules a
    // wallet update.
    eventBus().fire(OrderCloseSuccessEvent(readFrame<OrderCloseSuccessDTO>(frame).content));
    walletUpdateInOneSecond();
}

void handleFocusClose(const JsonObject &frame)
{
    eventBus().fire(OrderFocusCloseSuccessEvent(readFrame<OrderFocusCloseDTO>(frame).content));
    walletUpdateInOneSecond();
}

void handleFloat(const JsonObject &frame)
{
    const OrderFloatDTO payload = readFrame<OrderFloatDTO>(frame).content;
    WsProfitFloatResponse response;
    // A missing id or profit becomes a default-constructed value, and the event is fired all the
    // same.
    response.orderId = payload.orderId.value_or(OrderId());
    response.profitFloat = payload.floatProfit.value_or(Money());
    eventBus().fire(ProfitFloatEvent(std::move(response)));
}

void handleWalletFloat(const JsonObject &frame)
{
    const WalletFloatDTO payload = readFrame<WalletFloatDTO>(frame).content;
    WsProfitFloatResponse response;
    // A missing amount leaves the response's own initial value in place; the two currencies are
    // settled independently.
    response.usdtFloat = payload.floatProfit.value_or(response.usdtFloat);
    response.usdFloat = payload.usdFloatProfit.value_or(response.usdFloat);
    eventBus().fire(WalletProfitFloatEvent(std::move(response)));
}

void handleOrderReducedSuccess(const JsonObject &frame)
{
    eventBus().fire(OrderReducedSuccessEvent(readFrame<OrderReducedDTO>(frame).content));
    walletUpdateInOneSecond();
}

void handleCommission(const JsonObject &frame)
{
    // The level is checked first so that the frame is written back to JSON only when debug lines
    // are logged.
    if (Log::passes(Log::Level::Debug))
        Log::d(QStringLiteral("_handleCommission ") + logExcerpt(QString::fromUtf8(Json::compact(frame))));
    // Not const, so that the content, message id and timestamp can be moved into the event.
    auto model = readFrame<OrderCommissionDTO>(frame);
    eventBus().fire(
        OrderCommissionEvent(std::move(model.content), std::move(model.msgId), std::move(model.timestamp)));
}

} // namespace

void orderHandle(const JsonObject &frame)
{
    static const WsHandlerTable table(
        {
            {0, &handleCreateSuccess},
            {1, &handleCreateFail},
            {2, &handleCloseSuccess},
            {3, &handleFocusClose},
            {4, &handleFloat},
            {6, &handleWalletFloat},
            {9, &handleOrderReducedSuccess},
            {13, &handleCommission},
        },
        {WsHandlerTable::Addressee::signedInUser});
    table.handle(frame);
}

} // namespace tavrin
