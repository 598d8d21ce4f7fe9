/*
 * Wires the positions panel's service table to the running application. Requests become small
 * coroutines over the API provider, while wallet and page data are exposed as observable pointers
 * and callbacks. Those pointers are raw, so the table's owners list holds the services behind them
 * for as long as the table or a copy of it lives.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_services.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/dataSdk/ws/sender/market_data_sender.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/container/dependency_container.h"

namespace tavrin {

namespace {

// Looked up anew for each request, so the table itself never holds the provider.
std::shared_ptr<ApiProvider> api()
{
    return DependencyContainer::instance().find<ApiProvider>();
}

} // namespace

PositionsPanelServices PositionsPanelServices::app()
{
    PositionsPanelServices services;
    // The lambda captures nothing and takes the page by value, so the coroutine frame owns all it
    // needs after the first suspension. The local provider pointer keeps the API alive until the
    // answer arrives. The other requests follow the same pattern.
    services.holdingOrders = [](OrderPage page) -> QCoro::Task<OrderList> {
        const auto provider = api();
        auto request = provider->orderGetHoldingOrders(page);
        co_return co_await std::move(request);
    };
    services.tradeHistory = [](OrderPage page) -> QCoro::Task<OrderList> {
        const auto provider = api();
        auto request = provider->orderGetTradeHistory(page);
        co_return co_await std::move(request);
    };
    services.spotWallet = []() -> QCoro::Task<ApiBaseResponseModel<WalletDetailVO>> {
        const auto provider = api();
        auto request = provider->fundGetSpotWallet();
        co_return co_await std::move(request);
    };
    services.closeOrder = [](OrderCloseDTO body) -> QCoro::Task<Accepted> {
        const auto provider = api();
        auto request = provider->orderCloseOrder(body, true);
        co_return co_await std::move(request);
    };
    services.modifyStops = [](OrderUpdateDTO body) -> QCoro::Task<Accepted> {
        const auto provider = api();
        auto request = provider->orderModifyStopProfitLoss(body, true);
        co_return co_await std::move(request);
    };
    services.cancelOrder = [](OrderLimitCancelDTO body) -> QCoro::Task<Accepted> {
        const auto provider = api();
        auto request = provider->orderCancelOrder(body);
        co_return co_await std::move(request);
    };
    DependencyContainer &container = DependencyContainer::instance();
    // When no wallet service is registered, the two pointers stay null and walletType stays an
    // empty function, which throws if called; users of the table have to test them first. The page
    // service block works alike.
    if (const std::shared_ptr<WalletService> wallet = container.tryFind<WalletService>()) {
        services.coinType = &wallet->coinType();
        services.walletFloat = &wallet->walletFloat();
        // The callback holds the service weakly, so a copy of it that outlives the table does not
        // prolong the service's life; it then answers spot.
        const std::weak_ptr<WalletService> weak = wallet;
        services.walletType = [weak] {
            const auto held = weak.lock();
            return held ? held->walletType().value() : WalletTypeEnum::spot;
        };
        // Stored as a pointer to const void, the service still keeps its reference count and its
        // proper deleter.
        services.owners.push_back(wallet);
    }
    if (const std::shared_ptr<PageService> pages = container.tryFind<PageService>()) {
        services.marketMenu = &pages->marketMenu();
        const std::weak_ptr<PageService> weak = pages;
        services.coinNickname = [weak](CoinTypeEnum coin) {
            const auto held = weak.lock();
            return held ? held->getCoinNickname(coin) : QString();
        };
        services.maker = [weak] {
            const auto held = weak.lock();
            const PageService::MakerInfo info = held ? held->makerInfo().value() : nullptr;
            // Two levels can be empty: the value itself, also when the service is gone, and the
            // maker inside it. Either way the result has neither logo nor name.
            if (!info || !info->makerInfo)
                return PositionsMaker{};
            return PositionsMaker{info->makerInfo->logo, info->makerInfo->shortName};
        };
        services.owners.push_back(pages);
    }
    // The registry and the sender are reached through their instances, so they add nothing to
    // owners.
    services.registry = &MarketSubscriptionRegistry::instance();
    services.syncSubscriptions = [] { MarketDataSender::instance().syncSubscriptions(); };
    return services;
}

} // namespace tavrin
