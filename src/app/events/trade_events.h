#pragma once

// The trade and wallet events of the event bus: what the order and account
// frames report, and what the trading views tell each other.

#include "app/data/model/trade/ws_profit_float_response.h"
#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/ws/models/account_status_change_dto.h"
#include "app/dataSdk/ws/models/order_close_success_dto.h"
#include "app/dataSdk/ws/models/order_commission_dto.h"
#include "app/dataSdk/ws/models/order_focus_close_dto.h"
#include "app/dataSdk/ws/models/order_reduced_dto.h"
#include "app/utils/event_bus/app_event.h"

#include <QString>

#include <optional>
#include <utility>

namespace tavrin {

// Order and position lists must reload.
struct OrderRefreshEvent final : AppEvent {};

// An order was created.
struct OrderCreateSuccessEventNew final : AppEvent {};

// An order was not created: the server's reason when the server refused
// it, none when a local watchdog gave up waiting.
struct OrderCreateTimeoutEvent final : AppEvent {
    explicit OrderCreateTimeoutEvent(std::optional<QString> reason = std::nullopt) : reason(std::move(reason)) {}
    std::optional<QString> reason;
};

struct OrderCloseSuccessEvent final : AppEvent {
    explicit OrderCloseSuccessEvent(OrderCloseSuccessDTO data) : data(std::move(data)) {}
    OrderCloseSuccessDTO data;
};

// A position was closed by the server (a forced close).
struct OrderFocusCloseSuccessEvent final : AppEvent {
    explicit OrderFocusCloseSuccessEvent(OrderFocusCloseDTO data) : data(std::move(data)) {}
    OrderFocusCloseDTO data;
};

struct OrderReducedSuccessEvent final : AppEvent {
    explicit OrderReducedSuccessEvent(OrderReducedDTO data) : data(std::move(data)) {}
    OrderReducedDTO data;
};

// One order's floating profit: orderId and profitFloat are set, the other
// texts are empty and the other amounts zero.
struct ProfitFloatEvent final : AppEvent {
    explicit ProfitFloatEvent(WsProfitFloatResponse data) : data(std::move(data)) {}
    WsProfitFloatResponse data;
};

// The wallets' floating profit: usdtFloat and usdFloat are set, the other
// texts are empty and the other amounts zero.
struct WalletProfitFloatEvent final : AppEvent {
    explicit WalletProfitFloatEvent(WsProfitFloatResponse data) : data(std::move(data)) {}
    WsProfitFloatResponse data;
};

// A commission paid to the user, with the id and the timestamp text of the
// frame that reported it.
struct OrderCommissionEvent final : AppEvent {
    OrderCommissionEvent(OrderCommissionDTO data, QString msgId, QString timestamp)
        : data(std::move(data)), msgId(std::move(msgId)), timestamp(std::move(timestamp))
    {
    }
    OrderCommissionDTO data;
    QString msgId;
    QString timestamp;
};

// Wallet balances must reload.
struct WsWalletUpdateEvent final : AppEvent {};

// Wallet records changed.
struct ChangeRecordEvent final : AppEvent {};

// The account opening status changed.
struct OpenAccountStatusNewEvent final : AppEvent {
    explicit OpenAccountStatusNewEvent(AccountStatusChangeDTO data) : data(std::move(data)) {}
    AccountStatusChangeDTO data;
};

// The pilot (lead trader) status changed.
struct PilotStatusEvent final : AppEvent {
    explicit PilotStatusEvent(AccountStatusChangeDTO data) : data(std::move(data)) {}
    AccountStatusChangeDTO data;
};

// The user switched the account currency.
struct ChangeCoinTypeEvent final : AppEvent {
    explicit ChangeCoinTypeEvent(CoinType coinType) : coinType(coinType) {}
    CoinType coinType;
};

} // namespace tavrin
