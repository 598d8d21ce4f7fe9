/*
 * Plays the account and positions monitors of a live run, over a real API client and a model order
 * store. Reloading orders fills the held list and then notifies the listeners, which is what makes
 * the positions side check its pending closes. A close is entered as pending before it is sent and
 * leaves that state on a refusal or once the held orders show its effect.
 */
#include "helpers/live_backend_harness/live_backend_monitors.h"

#include "app/dataSdk/model/api_exception.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/quant/presentation/live/quant_order_pages.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin::test {

QCoro::Task<void> LiveBackendAccount::refreshOrders()
{
    ++orderReloads;
    if (beforeReload)
        beforeReload(orderReloads);
    loading_ = true;
    OrderQueryDTO query;
    query.walletType = WalletTypeEnum::spot;
    query.coinType = WireEnum<CoinTypeEnum>(selectedCoin);
    const QuantOrderPageFetch fetch = quantHeldOrderPages(client);
    try {
        auto reading = readQuantOrderPages([] { return true; }, fetch, query);
        held = co_await std::move(reading);
        failure.reset();
    } catch (const std::exception &error) {
        // The held orders of the last good read stay in place and the listeners are still told, so
        // a failed reload shows as an error beside the older list.
        failure = exceptionText(error);
    }
    loading_ = false;
    changed();
}

QCoro::Task<void> LiveBackendAccount::refreshWallet()
{
    ++walletReloads;
    co_return;
}

QList<OrderItemDTO> LiveBackendPositions::positions() const
{
    QList<OrderItemDTO> found;
    for (const OrderItemDTO &order : account_.held) {
        if (order.coinType && order.coinType->wire() == account_.selectedCoin && order.orderType
            && order.orderType->wire() == 0 && !order.gmtClose)
            found.append(order);
    }
    return found;
}

QCoro::Task<void> LiveBackendPositions::recordExecution(OrderItemDTO item, std::optional<Quantity> closed, QString key)
{
    // A repeated key changes nothing and saves nothing. Keys and records are both prepended, so
    // index i names the same execution in each.
    if (keys.contains(key))
        co_return;
    keys.prepend(key);
    records.prepend({item, closed ? QStringLiteral("closed") : QStringLiteral("holding")});
    QList<JsonObject> saved;
    for (qsizetype i = 0; i < records.size(); ++i)
        saved.append(JsonObject{{QStringLiteral("item"), records.at(i).item.toJson()},
                                {QStringLiteral("state"), records.at(i).state},
                                {QStringLiteral("confirmedAt"), qint64(1)},
                                {QStringLiteral("executionKey"), keys.at(i)}});
    auto saving = store_.save({account_.wallet, account_.selectedCoin, project.value_or(QString())}, saved);
    co_await std::move(saving);
}

QCoro::Task<void> LiveBackendPositions::closePosition(OrderItemDTO position, Decimal quantity)
{
    const QString orderId = position.orderId ? position.orderId->text() : QString();
    if (pendingCloses_.contains(orderId))
        throw StateError(QStringLiteral("该持仓的平仓仍在核验"));
    OrderCloseDTO close;
    close.orderId = position.orderId;
    close.qty = Quantity(quantity);
    // Entered before sending, so a second close of the same order throws while this one is
    // unsettled; a successful reply does not remove the entry either.
    pendingCloses_.insert(orderId, position.qty ? position.qty->decimal() : Decimal());
    std::exception_ptr failed;
    try {
        auto sending = HttpUtil::runWithSilentErrors(
            [api = account_.client, close]() { return api->orderCloseOrder(close, true); });
        const ApiBaseResponseModel<bool> answer = co_await std::move(sending);
        if (answer.code != 0 || !answer.data)
            throw StateError(answer.msg);
    } catch (const std::exception &error) {
        // Refused by the venue: nothing happened. Anything else may have.
        if (apiBusinessRejection(error) || dynamic_cast<const StateError *>(&error))
            pendingCloses_.remove(orderId);
        failed = std::current_exception();
    }
    if (failed)
        std::rethrow_exception(failed);
}

// With 100 noted before the close, an order still listed at 100 stays pending, one listed at 60 is
// settled, and one no longer listed is settled because verified starts as true. An order listed
// without a quantity stays pending.
void LiveBackendPositions::verifyCloses()
{
    for (auto pending = pendingCloses_.begin(); pending != pendingCloses_.end();) {
        bool verified = true;
        for (const OrderItemDTO &position : positions()) {
            if (position.orderId && position.orderId->text() == pending.key())
                verified = position.qty && position.qty->decimal() < pending.value();
        }
        pending = verified ? pendingCloses_.erase(pending) : std::next(pending);
    }
}

QCoro::Task<void> LiveBackendPositions::bindExecutionModel(QString projectId)
{
    project = projectId;
    co_return;
}

} // namespace tavrin::test
