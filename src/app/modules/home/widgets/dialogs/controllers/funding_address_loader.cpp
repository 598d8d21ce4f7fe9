/*
 * Finds the configured transfer page and turns it into a funding address. load reads the page,
 * reloads the configuration once if it is blank, and passes page and currency to
 * buildBrokerFundingUrl. The services are functions, so the container is searched at the time of
 * use, not when the loader is made.
 */
#include "app/modules/home/widgets/dialogs/controllers/funding_address_loader.h"

#include "app/modules/home/widgets/dialogs/controllers/broker_funding_url.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/container/dependency_container.h"

namespace tavrin {

FundingAddressLoader::Services FundingAddressLoader::Services::app()
{
    Services services;
    services.transferPage = [] {
        const auto page = DependencyContainer::instance().tryFind<PageService>();
        return page ? page->transferPage() : QString();
    };
    services.reloadConfig = []() -> QCoro::Task<void> {
        if (const auto page = DependencyContainer::instance().tryFind<PageService>())
            co_await page->loadWebPageConfig();
    };
    services.walletCoin = [] {
        const auto wallet = DependencyContainer::instance().tryFind<WalletService>();
        return wallet ? wallet->coinType()() : CoinType::usdt;
    };
    return services;
}

CoinType FundingAddressLoader::resolveCoin(std::optional<CoinType> coin) const
{
    if (coin)
        return *coin;
    return services_.walletCoin ? services_.walletCoin() : CoinType::usdt;
}

QCoro::Task<std::optional<QString>> FundingAddressLoader::load(std::optional<CoinType> coin) const
{
    // Copied: the dialog may go while the configuration reloads.
    const Services services = services_;
    QString page = services.transferPage ? services.transferPage().trimmed() : QString();
    if (page.isEmpty() && services.reloadConfig) {
        co_await services.reloadConfig();
        // Read a second time, since the reload may have filled it in; if still blank, the result
        // is none.
        page = services.transferPage ? services.transferPage().trimmed() : QString();
    }
    // A loader made from the local copy resolves the currency, so this object is not read after
    // the wait.
    co_return buildBrokerFundingUrl(page, FundingAddressLoader(services).resolveCoin(coin));
}

} // namespace tavrin
