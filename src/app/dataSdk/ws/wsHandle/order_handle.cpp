#include "app/dataSdk/ws/wsHandle/order_handle.h"

#include "app/dataSdk/ws/model/ws_base_model.h"
#include "app/dataSdk/ws/models/order_create_fail_dto.h"
#include "app/dataSdk/ws/models/order_float_dto.h"
#include "app/dataSdk/ws/models/wallet_float_dto.h"
#include "app/dataSdk/ws/wsHandle/ws_frame_recipient.h"
#include "app/dataSdk/ws/wsHandle/ws_msg_type_table.h"
#include "app/events/trade_events.h"
#include "app/utils/clock/clock.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/log/log.h"

#include <QCoroTask>

#include <chrono>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

template <typename T>
WsBaseModel<T> readFrame(const JsonObject &frame)
{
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
    // The task runs on by itself once its handle is dropped.
    [[maybe_unused]] QCoro::Task<> detached = fireWalletUpdateAfter(1s);
}

class OrderHandle {
public:
    static const OrderHandle &instance()
    {
        static const OrderHandle shared;
        return shared;
    }

    void handle(const JsonObject &frame) const
    {
        const auto operation = table_.find(frame);
        if (operation && isForSignedInUser(frame))
            (this->*operation)(frame);
    }

private:
    // The frame is not read: its content does not matter.
    void handleCreateSuccess(const JsonObject &) const
    {
        eventBus().fire(OrderCreateSuccessEventNew());
        eventBus().fire(OrderRefreshEvent());
        walletUpdateInOneSecond();
    }

    void handleCreateFail(const JsonObject &frame) const
    {
        eventBus().fire(OrderCreateTimeoutEvent(readFrame<OrderCreateFailDTO>(frame).content.reason));
    }

    void handleCloseSuccess(const JsonObject &frame) const
    {
        eventBus().fire(OrderCloseSuccessEvent(readFrame<OrderCloseSuccessDTO>(frame).content));
        walletUpdateInOneSecond();
    }

    void handleFocusClose(const JsonObject &frame) const
    {
        eventBus().fire(OrderFocusCloseSuccessEvent(readFrame<OrderFocusCloseDTO>(frame).content));
        walletUpdateInOneSecond();
    }

    void handleFloat(const JsonObject &frame) const
    {
        const OrderFloatDTO payload = readFrame<OrderFloatDTO>(frame).content;
        WsProfitFloatResponse response;
        response.orderId = payload.orderId.value_or(QString());
        response.profitFloat = payload.floatProfit.value_or(Decimal());
        eventBus().fire(ProfitFloatEvent(std::move(response)));
    }

    void handleWalletFloat(const JsonObject &frame) const
    {
        const WalletFloatDTO payload = readFrame<WalletFloatDTO>(frame).content;
        WsProfitFloatResponse response;
        response.usdtFloat = payload.floatProfit.value_or(Decimal());
        response.usdFloat = payload.usdFloatProfit.value_or(Decimal());
        eventBus().fire(WalletProfitFloatEvent(std::move(response)));
    }

    void handleOrderReducedSuccess(const JsonObject &frame) const
    {
        eventBus().fire(OrderReducedSuccessEvent(readFrame<OrderReducedDTO>(frame).content));
        walletUpdateInOneSecond();
    }

    void handleCommission(const JsonObject &frame) const
    {
        if (Log::passes(Log::Level::Debug))
            Log::d(QStringLiteral("_handleCommission ") + QString::fromUtf8(Json::compact(frame)));
        auto model = readFrame<OrderCommissionDTO>(frame);
        eventBus().fire(
            OrderCommissionEvent(std::move(model.content), std::move(model.msgId), std::move(model.timestamp)));
    }

    const WsMsgTypeTable<OrderHandle> table_{
        {0, &OrderHandle::handleCreateSuccess},
        {1, &OrderHandle::handleCreateFail},
        {2, &OrderHandle::handleCloseSuccess},
        {3, &OrderHandle::handleFocusClose},
        {4, &OrderHandle::handleFloat},
        {6, &OrderHandle::handleWalletFloat},
        {9, &OrderHandle::handleOrderReducedSuccess},
        {13, &OrderHandle::handleCommission},
    };
};

} // namespace

void orderHandle(const JsonObject &frame)
{
    OrderHandle::instance().handle(frame);
}

} // namespace tavrin
