#pragma once

#include "app/dataSdk/models/wallet/wallet_asset_detail_dto.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/asset_panel_figures.h"
#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

class AssetsInfoRow;
class AssetsMetric;
class AssetsSmallMetric;
class PageService;
class RefreshWhenShown;
class WalletService;

// What an asset panel reads: the wallet service of the signed-in account
// and the page service for the coin's display name; both looked up in the
// dependency container when not given.
struct AssetPanelSources {
    std::shared_ptr<WalletService> wallet;
    std::shared_ptr<PageService> pages;

    static AssetPanelSources app();
    // The selected coin's display name, "—" without the page service.
    QString coinName() const;
    AssetPanelFigures figures(const std::optional<WalletAssetDetailDTO> &assetWallet) const;
};

// The base of the panel contents over the wallet service: it follows the
// wallet, the float and the coin, and shows them again on every change
// while it can be seen (behind another destination, once when shown).
class AssetWalletContent : public QWidget {
    Q_OBJECT

public:
    explicit AssetWalletContent(AssetPanelSources sources, QWidget *parent = nullptr);
    ~AssetWalletContent() override;

    // The asset wallet the destination loaded (none: zeros).
    void setAssetWallet(std::optional<WalletAssetDetailDTO> assetWallet);

protected:
    // Shows the figures of now; called once the subclass is built.
    virtual void refresh() = 0;
    void follow();
    AssetPanelFigures figures() const { return sources_.figures(assetWallet_); }
    const AssetPanelSources &sources() const noexcept { return sources_; }
    void changeEvent(QEvent *event) override;

private:
    AssetPanelSources sources_;
    std::optional<WalletAssetDetailDTO> assetWallet_;
    std::vector<Subscription> subscriptions_;
    RefreshWhenShown *shownRefresh_ = nullptr;
};

// "assets.summary": net assets twice as wide as available, floating profit
// and used margin.
class AssetsSummaryContent : public AssetWalletContent {
    Q_OBJECT

public:
    explicit AssetsSummaryContent(AssetPanelSources sources = AssetPanelSources::app(), QWidget *parent = nullptr);
    const QList<AssetsMetric *> &metrics() const noexcept { return metrics_; }

protected:
    void refresh() override;

private:
    QList<AssetsMetric *> metrics_;
};

// "assets.funds": tradable, withdrawable, invested and restricted funds.
class AssetsFundsContent : public AssetWalletContent {
    Q_OBJECT

public:
    explicit AssetsFundsContent(AssetPanelSources sources = AssetPanelSources::app(), QWidget *parent = nullptr);
    const QList<AssetsMetric *> &metrics() const noexcept { return metrics_; }

protected:
    void refresh() override;

private:
    QList<AssetsMetric *> metrics_;
};

// "assets.accounts": the trading account, its available balance and the
// asset account; below 84 px compact rows spread over the height.
class AssetsAccountContent : public AssetWalletContent {
    Q_OBJECT

public:
    static constexpr int compactBelow = 84;

    explicit AssetsAccountContent(AssetPanelSources sources = AssetPanelSources::app(), QWidget *parent = nullptr);
    const QList<AssetsInfoRow *> &rows() const noexcept { return rows_; }

protected:
    void refresh() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QList<AssetsInfoRow *> rows_;
};

// "assets.cash": six small tiles of cash and the asset wallet, then the
// frozen funds and the used margin.
class AssetsCashContent : public AssetWalletContent {
    Q_OBJECT

public:
    explicit AssetsCashContent(AssetPanelSources sources = AssetPanelSources::app(), QWidget *parent = nullptr);
    const QList<AssetsSmallMetric *> &tiles() const noexcept { return tiles_; }
    const QList<AssetsInfoRow *> &rows() const noexcept { return rows_; }

protected:
    void refresh() override;

private:
    QList<AssetsSmallMetric *> tiles_;
    QList<AssetsInfoRow *> rows_;
};

// "assets.performance": the floating profit and its ratio over a notice
// that there is no history yet.
class AssetsEmptyPerformanceContent : public AssetWalletContent {
    Q_OBJECT

public:
    explicit AssetsEmptyPerformanceContent(AssetPanelSources sources = AssetPanelSources::app(),
                                           QWidget *parent = nullptr);
    const QList<AssetsMetric *> &metrics() const noexcept { return metrics_; }

protected:
    void refresh() override;

private:
    QList<AssetsMetric *> metrics_;
};

} // namespace tavrin
