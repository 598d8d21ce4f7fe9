#include "app/quant/presentation/live/quant_monitor_followers.h"

#include "app/quant/presentation/live/quant_monitor_account.h"
#include "app/quant/presentation/live/quant_monitor_positions.h"
#include "app/quant/presentation/live/quant_monitor_product.h"

namespace tavrin {

namespace {

std::optional<QString> textOf(const std::optional<Decimal> &value)
{
    return value ? std::optional<QString>(value->toString()) : std::nullopt;
}

template <typename Monitor>
std::function<Subscription(std::function<void()>)> following(const Monitor &monitor)
{
    return [&monitor](std::function<void()> listener) { return monitor.subscribe(std::move(listener)); };
}

} // namespace

QuantMonitorLogs::Followed<QuantMonitorLogsAccount> quantMonitorLogsAccount(const QuantMonitorAccounts &accounts)
{
    return {[&accounts] {
                QuantMonitorLogsAccount read;
                read.coinCode = accounts.coin();
                read.label = accounts.selectedLabel().value_or(QString());
                read.switching = accounts.switching();
                read.ready = accounts.ready();
                read.error = accounts.error();
                read.ordersError = accounts.ordersError();
                read.wallet = accounts.wallet();
                read.orders = accounts.heldOrders();
                read.balance = textOf(accounts.balance());
                read.available = textOf(accounts.available());
                read.floating = textOf(accounts.floating());
                return read;
            },
            following(accounts)};
}

QuantMonitorLogs::Followed<QuantMonitorLogsPositions> quantMonitorLogsPositions(const QuantMonitorPositions &positions)
{
    return {[&positions] {
                QuantMonitorLogsPositions read;
                read.positions = positions.positions().size();
                read.executionsError = positions.executionsError();
                read.historyError = positions.historyError();
                read.historyLoading = positions.historyLoading();
                if (const auto &action = positions.lastAction())
                    read.lastAction = QuantMonitorLogsPositions::Action{action->seq, action->title, action->text,
                                                                        action->error};
                for (const QuantMonitorOrder &order : positions.todayOrders())
                    read.todayOrders.append({order.state == QuantMonitorOrderState::closed,
                                             order.executionKey.has_value(), order.item});
                return read;
            },
            following(positions)};
}

QuantMonitorLogs::Followed<QuantMonitorLogsProduct> quantMonitorLogsProduct(const QuantMonitorProducts &products)
{
    return {[&products] {
                QuantMonitorLogsProduct read;
                read.error = products.error();
                const auto &market = products.market();
                const auto &detail = products.detail();
                if (products.bound() && !products.loading() && market && detail)
                    read.chosen = QuantMonitorLogsProduct::Chosen{market->marketType, market->code,
                                                                  detail->ticker.value_or(QString())};
                return read;
            },
            following(products)};
}

QuantMonitorEquity::Options quantMonitorEquityOptions(const QuantMonitorAccounts &accounts)
{
    return {.read =
                [&accounts] {
                    return QuantMonitorEquityAccount{accounts.ready(), accounts.walletNumber(),
                                                     accounts.coin().value_or(0), accounts.equity()};
                },
            .follow = following(accounts)};
}

} // namespace tavrin
