/*
 * Checks when the loader reloads the configuration and which coin ends up in the address. A fake
 * holds the page and the wallet's currency, and its reload may change both. The loader reads them
 * through callbacks, so it sees the state after a reload.
 */
#include "app/modules/home/widgets/dialogs/controllers/funding_address_loader.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::runTask;

// A page service whose reload may configure a page (and switch the
// wallet meanwhile), counting the reloads.
struct FakeSources {
    QString page = {};
    // Empty means that the reload leaves the page as it was.
    std::optional<QString> pageAfterReload = {};
    bool walletUsd = false;
    std::optional<bool> walletUsdAfterReload = {};
    int reloads = 0;

    FundingAddressLoader loader()
    {
        FundingAddressLoader::Services services;
        // The callbacks point back to this object, so it has to outlive each loader made from it.
        services.transferPage = [this] { return page; };
        services.reloadConfig = [this]() -> QCoro::Task<void> {
            ++reloads;
            if (pageAfterReload)
                page = *pageAfterReload;
            if (walletUsdAfterReload)
                walletUsd = *walletUsdAfterReload;
            // Makes the lambda a coroutine; without it there would be no task to return.
            co_return;
        };
        services.walletCoin = [this] { return walletUsd ? CoinType::usd : CoinType::usdt; };
        return FundingAddressLoader(std::move(services));
    }
};

TEST(FundingAddressLoaderTest, UsesTheConfiguredPageOrReloadsTheConfigurationOnce)
{
    struct Case {
        const char *name;
        QString page;
        std::optional<QString> afterReload;
        std::optional<CoinType> coin;
        int reloads;
        std::optional<QString> url;
    };
    // A blank page counts as not configured and costs one reload. The ftp page is configured, so
    // it gives no address but causes no reload either.
    const Case cases[] = {
        {"configured", QStringLiteral(" pay.example.com "), std::nullopt, CoinType::usd, 0,
         QStringLiteral("https://pay.example.com?isUsd=1")},
        {"configured by the reload", QStringLiteral("  "), QStringLiteral("https://pay.example.com/d"), CoinType::usdt, 1,
         QStringLiteral("https://pay.example.com/d?isUsd=0")},
        {"never configured", QString(), std::nullopt, CoinType::usd, 1, std::nullopt},
        {"not a web address", QStringLiteral("ftp://pay.example.com"), std::nullopt, CoinType::usd, 0, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeSources sources{.page = c.page, .pageAfterReload = c.afterReload};
        EXPECT_EQ(runTask(sources.loader().load(c.coin)), c.url);
        EXPECT_EQ(sources.reloads, c.reloads);
    }
}

// The wallet starts on USDT and the reload switches it to USD, so isUsd=1 proves that the coin is
// read after the reload. An explicitly given coin still wins over the wallet.
TEST(FundingAddressLoaderTest, WithoutACurrencyFollowsTheWalletWhenTheAddressIsBuilt)
{
    FakeSources sources{.walletUsd = false, .walletUsdAfterReload = true};
    sources.pageAfterReload = QStringLiteral("https://pay.example.com");
    const FundingAddressLoader loader = sources.loader();
    EXPECT_EQ(loader.resolveCoin(std::nullopt), CoinType::usdt);
    EXPECT_EQ(runTask(loader.load(std::nullopt)), QStringLiteral("https://pay.example.com?isUsd=1"));
    EXPECT_EQ(loader.resolveCoin(CoinType::usdt), CoinType::usdt);
}

} // namespace
} // namespace tavrin
