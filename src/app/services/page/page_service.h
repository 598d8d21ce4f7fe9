#pragma once

#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/enums/coin_type_enum.h"
#include "app/dataSdk/enums/market_type.h"
#include "app/dataSdk/enums/wallet_type_enum.h"
#include "app/dataSdk/model/coin_dto.h"
#include "app/dataSdk/model/market_dto.h"
#include "app/dataSdk/models/file/web_page_config_dto.h"
#include "app/dataSdk/models/market/maker_info_dto.h"
#include "app/dataSdk/models/market/market_status_vo.h"
#include "app/dataSdk/models/market/market_style_dto.h"
#include "app/dataSdk/models/wallet/support_coin_dto.h"
#include "app/dataSdk/ws/app_lifecycle_observer.h"
#include "app/services/page/login_stamp_sync.h"
#include "app/trading_rules/broker_market_access.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace tavrin {

class ApiProvider;

// The server's page metadata that many screens consult, kept for the whole
// process: the addresses of the operator's web pages, the market maker and
// the markets it enables (the market menu) with their display styles, each
// market's open state and closed period, the settlement coins the broker
// supports, and the user's daily sign-in stamps.
//
// Registered permanently at start-up (the ApiProvider and the key-value
// store must exist by then). Its start loads the web page addresses and
// follows the application's life cycle: every return to the foreground
// loads the page data again. The account's part is cleared at sign-out
// (resetAccountState) and loaded after sign-in (initPage). The loaders ask
// in silence: a failure never shows a notice. The signed-in state is the
// GlobalService's of the moment; without one nobody is signed in.
//
// Loaded values are held by identity: every load gives new ones, and an
// empty pointer means "not loaded". UI thread only.
class PageService : public Lifecycle, public AppLifecycleObserver, public CoinNicknameSource {
public:
    using DeviceIdSource = LoginStampSync::DeviceIdSource;
    using WebPageConfig = std::shared_ptr<const WebPageConfigDTO>;
    using MakerInfo = std::shared_ptr<const MakerInfoDTO>;
    using MarketFlags = std::shared_ptr<const MarketDTO<bool>>;
    using MarketStatus = std::shared_ptr<const MarketDTO<MarketStatusVO>>;
    using CoinFlags = std::shared_ptr<const CoinDTO<bool>>;
    using SupportCoins = std::shared_ptr<const CoinDTO<SupportCoinDTO>>;

    struct Options {
        // The device's identifier for the daily device report; this system
        // knows none, so by default the report is never sent.
        DeviceIdSource deviceId = {};
    };

    PageService();
    explicit PageService(Options options);
    ~PageService() override;

    // The market keys in the order the market menu lists them: "stock",
    // "forex", "spot", "crypto", "indices", "fund", "etf".
    static const QStringList &marketOrder();

    const Observable<WebPageConfig> &webPageConfig() const noexcept { return webPageConfig_; }
    const Observable<MakerInfo> &makerInfo() const noexcept { return makerInfo_; }
    // The keys of the markets the maker enables, in marketOrder.
    const Observable<QStringList> &marketMenu() const noexcept { return marketMenu_; }
    const Observable<MarketFlags> &marketOpenFlags() const noexcept { return marketOpenFlags_; }
    const Observable<MarketStatus> &marketStatus() const noexcept { return marketStatus_; }
    const Observable<CoinFlags> &coinSupportFlags() const noexcept { return coinSupportFlags_; }
    const Observable<SupportCoins> &supportCoins() const noexcept { return supportCoins_; }
    // [spot]; the service never changes it.
    const Observable<QList<WalletTypeEnum>> &walletTypes() const noexcept { return walletTypes_; }

    // True while a run of syncLoginStatus waits for the device or its report.
    bool syncingLoginStatus() const noexcept { return stamps_.running(); }

    // ---- loading --------------------------------------------------------

    // The web page addresses; signed in also the maker, the market states
    // and the coins, one after another, then the daily stamps (started, not
    // awaited). Never fails: a failure ends the run and keeps what was there.
    QCoro::Task<void> initPage();
    // Never fails; a failure keeps the addresses there were.
    QCoro::Task<void> loadWebPageConfig();
    // The maker and the market menu; a failure reaches the caller.
    QCoro::Task<void> syncMarketMakerInfo();
    // Never fails: without an answer every market but crypto counts as
    // closed, and the closed periods stay as they were.
    QCoro::Task<void> getMarketIsOpen();
    // Never fails: without an answer neither coin is supported, and the
    // coins' names and icons stay as they were.
    QCoro::Task<void> getSupportUSD();
    // The daily stamps (see LoginStampSync). Never fails.
    QCoro::Task<void> syncLoginStatus();
    // Forgets the account's part: everything but the web page addresses
    // and the wallet types.
    void resetAccountState();

    // ---- getters and checks (never fail) --------------------------------

    BrokerMarketAccess brokerMarkets() const;
    int marketMenuLen() const;
    bool hasMarketMaker() const;
    // The market's open flag; false when nothing is known of it.
    bool checkMarketIsOpen(MarketType type) const;
    bool checkMarketIsOpenStr(const QString &marketKey) const;
    // The closed-period notice; empty unless the market is known closed
    // with both ends of the period.
    QString getMarketIsOpenNotice(MarketType type) const;
    QString getMarketIsOpenNoticeStr(const QString &marketKey) const;
    // The maker's display styles of the market; only the plain channels
    // have styles, so every check is false for a depth or candle channel.
    bool checkMarketHasDepth(MarketType type) const;
    bool checkMarketHasKline(MarketType type) const;
    bool checkMarketListStyleV1(MarketType type) const { return hasListStyle(type, u"v1"); }
    bool checkMarketListStyleV2(MarketType type) const { return hasListStyle(type, u"v2"); }
    bool checkMarketListStyleV3(MarketType type) const { return hasListStyle(type, u"v3"); }
    bool supportUSD() const;
    bool supportUSDT() const;
    // The coin's display name ("—" before the coins are known); usd for
    // usd, usdt for anything else.
    QString getCoinNickname(CoinTypeEnum coin) const override;
    // The coin's trimmed icon address, or an empty text.
    QString getCoinIconUrl(CoinTypeEnum coin) const;

    // Web page addresses; each an empty text while not configured.
    QString clauseServicePage() const { return pageAddress(&WebPageConfigDTO::clauseService); }
    QString clausePrivacyPage() const { return pageAddress(&WebPageConfigDTO::clausePrivacy); }
    QString pilotUserGuideClause() const { return pageAddress(&WebPageConfigDTO::pilotUserGuideClause); }
    QString pilotClause() const { return pageAddress(&WebPageConfigDTO::pilotClause); }
    QString openAccountPage() const { return pageAddress(&WebPageConfigDTO::openAccount); }
    QString taskListPage() const { return pageAddress(&WebPageConfigDTO::taskListPage); }
    QString editOpenAccountPage() const { return pageAddress(&WebPageConfigDTO::editOpenAccount); }
    QString transferPage() const { return pageAddress(&WebPageConfigDTO::transferPage); }
    QString inviterPage() const { return pageAddress(&WebPageConfigDTO::inviterPage); }
    QString kycPage() const { return pageAddress(&WebPageConfigDTO::kycPage); }
    // The inviter page with the invitation code right after it.
    QString buildInviterPageUrl(const std::optional<QString> &inviteCode) const;

    // AppLifecycleObserver: a return to the foreground starts initPage.
    void didChangeAppLifecycleState(AppLifecycleState state) override;

protected:
    void onInit() override;
    void onClose() override;

private:
    QString pageAddress(std::optional<QString> WebPageConfigDTO::*field) const;
    std::optional<MarketStyleDTO> marketStyle(MarketType type) const;
    bool hasListStyle(MarketType type, QStringView style) const;
    const SupportCoinDTO *supportCoin(CoinTypeEnum coin) const;

    std::shared_ptr<ApiProvider> api_;
    LoginStampSync stamps_;
    Observable<WebPageConfig> webPageConfig_;
    Observable<MakerInfo> makerInfo_;
    Observable<QStringList> marketMenu_;
    Observable<MarketFlags> marketOpenFlags_;
    Observable<MarketStatus> marketStatus_;
    Observable<CoinFlags> coinSupportFlags_;
    Observable<SupportCoins> supportCoins_;
    Observable<QList<WalletTypeEnum>> walletTypes_{QList<WalletTypeEnum>{WalletTypeEnum::spot}};
    Subscription lifecycleWatch_;
    AliveToken alive_;
};

} // namespace tavrin
