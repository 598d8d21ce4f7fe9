#pragma once

#include "app/dataSdk/enums/coin_type.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace tavrin {

// Finds the funding page's address for one opening of the funding dialog:
// the configured transfer page (the web page configuration reloaded once
// when none is configured) through buildBrokerFundingUrl, for the given
// currency or, when none is given, the wallet's at that moment.
class FundingAddressLoader {
public:
    struct Services {
        // The configured transfer page; "" when none.
        std::function<QString()> transferPage;
        // Reloads the web page configuration; never fails.
        std::function<QCoro::Task<void>()> reloadConfig;
        // The wallet's current currency (USDT without a wallet).
        std::function<CoinType()> walletCoin;

        // The page and wallet services of the application.
        static Services app();
    };

    explicit FundingAddressLoader(Services services) : services_(std::move(services)) {}

    CoinType resolveCoin(std::optional<CoinType> coin) const;
    QCoro::Task<std::optional<QString>> load(std::optional<CoinType> coin) const;

private:
    Services services_;
};

} // namespace tavrin
