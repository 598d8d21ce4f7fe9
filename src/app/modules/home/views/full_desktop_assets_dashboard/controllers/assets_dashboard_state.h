#pragma once

#include "app/dataSdk/model/coin_dto.h"
#include "app/dataSdk/models/wallet/wallet_asset_detail_dto.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_holdings.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_trend_controller.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/observable.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace tavrin {

class GlobalService;
class PageService;
class WalletService;

// What the assets destination loads through and whom it follows.
struct AssetsDashboardServices {
    using SpotWalletAnswer = ApiBaseResponseModel<WalletDetailVO>;
    using AssetWalletAnswer = ApiBaseResponseModel<CoinDTO<WalletAssetDetailDTO>>;

    std::function<QCoro::Task<SpotWalletAnswer>()> spotWallet;
    std::function<QCoro::Task<AssetWalletAnswer>()> assetWallet;
    HoldingsPageSource holdings;
    std::shared_ptr<WalletService> wallet;
    std::shared_ptr<PageService> pages;
    // None: the destination counts as connected.
    std::shared_ptr<GlobalService> global;

    // The application API and the registered services.
    static AssetsDashboardServices app();
};

// The assets destination without its widgets: the selected section, the
// spot and asset wallets and every open position of the selected coin,
// loaded again whenever the wallet, the coin, the sign-in or the orders
// change, and the equity trend fed from the loads and the account's pushed
// floating profit. Loads are numbered: only the newest one, for the coin
// it started with, while the state lives and the account is connected,
// writes its answers. UI thread only.
class FullDesktopAssetsDashboardState {
public:
    static const QString overviewSection;  // "资产总览"
    static const QString positionsSection; // "全部持仓"
    static const QString historySection;   // "资金记录"
    static QStringList sections();

    explicit FullDesktopAssetsDashboardState(AssetsDashboardServices services, Clock *clock = nullptr);
    ~FullDesktopAssetsDashboardState();
    FullDesktopAssetsDashboardState(const FullDesktopAssetsDashboardState &) = delete;
    FullDesktopAssetsDashboardState &operator=(const FullDesktopAssetsDashboardState &) = delete;

    // Installs the watchers and the bus listeners, then starts the first
    // load.
    void start();

    // Every change of what the destination shows.
    [[nodiscard]] Subscription subscribe(std::function<void()> listener) const
    {
        return changed_.subscribe([listener = std::move(listener)] { listener(); });
    }

    // False for the section already selected; entering the overview loads.
    bool selectSection(const QString &name);
    // The one load, also the retry action; ends when it finished or was
    // dropped.
    QCoro::Task<void> loadAssets();
    // Starts a load that nobody awaits.
    void reload();
    // Every open position of the coin code (0 USD, 100 USDT).
    static QCoro::Task<QList<OrderItemDTO>> loadAllPositions(HoldingsPageSource source, CoinType coin);

    bool connected() const;
    const QString &selectedSection() const noexcept { return section_; }
    const std::shared_ptr<const WalletDetailVO> &wallet() const noexcept { return wallet_; }
    const std::optional<WalletAssetDetailDTO> &assetWallet() const noexcept { return assetWallet_; }
    const QList<OrderItemDTO> &positions() const noexcept { return positions_; }
    bool loading() const noexcept { return loading_; }
    int loadSequence() const noexcept { return loadSequence_; }
    const std::optional<QString> &errorText() const noexcept { return errorText_; }
    const std::optional<QString> &positionsErrorText() const noexcept { return positionsErrorText_; }
    Observable<bool> &distributionMode() noexcept { return distributionMode_; }
    AssetsTrendController &trend() noexcept { return trend_; }
    const AssetsDashboardServices &services() const noexcept { return services_; }

private:
    void notify() { changed_.notify(); }
    // The wallet's selected coin; USDT without a wallet service.
    CoinType coin() const;

    AssetsDashboardServices services_;
    QString section_;
    std::shared_ptr<const WalletDetailVO> wallet_;
    std::optional<WalletAssetDetailDTO> assetWallet_;
    QList<OrderItemDTO> positions_;
    bool loading_ = true;
    int loadSequence_ = 0;
    Observable<bool> distributionMode_{false};
    AssetsTrendController trend_;
    std::optional<QString> errorText_;
    std::optional<QString> positionsErrorText_;
    std::vector<Subscription> subscriptions_;
    ListenerList<> changed_;
    AliveToken alive_;
};

} // namespace tavrin
