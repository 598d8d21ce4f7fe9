#pragma once

#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/quant/presentation/live/quant_live_engine_calls.h"
#include "app/utils/decimal/decimal.h"

#include <QCoroTask>

#include <memory>

namespace tavrin {

struct QuantLiveRun;

// A live run's orders: the verified account picture they rest on, the
// positions the journal gives the run, and one engine intent carried out
// as a market opening or close. Every order is announced in the journal
// before it is sent and settled there once its outcome is known; an
// outcome that cannot be verified fails the run and is never retried.
namespace QuantLiveOrders {

// Reads the wallet and the held orders, takes over the owned positions and
// verifies their protections.
QCoro::Task<void> refreshSnapshot(std::shared_ptr<QuantLiveRun> run);
QCoro::Task<void> restoreOwned(std::shared_ptr<QuantLiveRun> run);
void syncConfirmedRecords(QuantLiveRun &run);
// One intent under the run generation that received it.
QCoro::Task<void> execute(std::shared_ptr<QuantLiveRun> run, QuantLiveIntent intent, qint64 generation);
// Whether a close of `piece` of the position shows in the account.
QCoro::Task<bool> confirmClose(std::shared_ptr<QuantLiveRun> run, OrderItemDTO position, Decimal piece);

// How often, and how far apart, the account is read back after an order.
inline constexpr int confirmationAttempts = 16;
inline constexpr int confirmationDelayMs = 500;

} // namespace QuantLiveOrders

} // namespace tavrin
