#pragma once

#include "app/data/model/trade/get_way_open_account_status.h"
#include "app/data/model/trade/ws_profit_float_response.h"
#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/enums/open_pilot_status_enum.h"
#include "app/dataSdk/enums/open_status_enum.h"
#include "app/dataSdk/enums/wallet_type_enum.h"
#include "app/dataSdk/models/user/user_stage_info_vo.h"
#include "app/dataSdk/models/user/user_status_dto.h"
#include "app/dataSdk/models/wallet/wallet_detail_vo.h"
#include "app/dataSdk/ws/app_lifecycle_observer.h"
#include "app/services/wallet/account_opening.h"
#include "app/services/wallet/wallet_balance.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace tavrin {

class AccountGateOpener;
class ApiProvider;
class UserInfoService;
struct AccountStatusChangeDTO;

// The signed-in account's money and onboarding state: the spot wallet in
// USDT and USD, the floating profit the server pushes, the currency the
// user views, and how far the account, identity check and lead-trader
// application have come. One per signed-in account, registered
// permanently at sign-in (which starts it) and retired with the account.
//
// Records (wallet, float, stages, status answer) are kept by identity:
// each load or event gives a new one. Balances follow the socket's wallet
// events (reloaded over REST) and float frames. Loads run silently (no
// notice) except the pilot status, and refreshes are not serialised: the
// answer handled last wins for each field. UI thread only.
class WalletService : public Lifecycle, public AppLifecycleObserver {
public:
    struct Options {
        // The address of the account-opening web form, asked when its
        // dialog's button is pressed.
        std::function<QString()> openAccountPage;
    };

    // Looks up ApiProvider and UserInfoService in the dependency container.
    explicit WalletService(Options options = {});
    ~WalletService() override;

    const Observable<std::shared_ptr<const WalletDetailVO>> &walletDetail() const noexcept { return walletDetail_; }
    const Observable<OpenStatusEnum> &accountOpenStatus() const noexcept { return accountOpenStatus_; }
    const Observable<OpenStatusEnum> &kycOpenStatus() const noexcept { return kycOpenStatus_; }
    const Observable<OpenPilotStatusEnum> &pilotOpenStatus() const noexcept { return pilotOpenStatus_; }
    const Observable<bool> &bindBank() const noexcept { return bindBank_; }
    const Observable<CoinType> &coinType() const noexcept { return coinType_; }
    const Observable<WalletTypeEnum> &walletType() const noexcept { return walletType_; }
    const Observable<std::shared_ptr<const WsProfitFloatResponse>> &walletFloat() const noexcept
    {
        return walletFloat_;
    }
    const Observable<std::shared_ptr<const UserStageInfoVO>> &kycStage() const noexcept { return kycStage_; }
    const Observable<std::shared_ptr<const UserStageInfoVO>> &accountStage() const noexcept { return accountStage_; }
    const Observable<std::shared_ptr<const UserStageInfoVO>> &pilotStage() const noexcept { return pilotStage_; }
    const Observable<std::shared_ptr<const UserStatusDTO>> &userStatus() const noexcept { return userStatus_; }

    // The sign-in seeds the four states from the login information; the
    // bank-card binding page turns bindBank on.
    void setAccountOpenStatus(OpenStatusEnum status) { accountOpenStatus_ = status; }
    void setKycOpenStatus(OpenStatusEnum status) { kycOpenStatus_ = status; }
    void setPilotOpenStatus(OpenPilotStatusEnum status) { pilotOpenStatus_ = status; }
    void setBindBank(bool bound) { bindBank_ = bound; }
    // A spot wallet another view loaded: every reader of the wallet sees
    // the fresh balances.
    void setWalletDetail(std::shared_ptr<const WalletDetailVO> detail) { walletDetail_ = std::move(detail); }

    // The balances, margin rate and warning level now, in the viewed currency.
    WalletBalance balance() const;
    // The wallet's number, or an empty text.
    QString walletNumber() const;
    // "-" without a number, else eight asterisks and its last three
    // characters (the whole number when it is shorter).
    QString accountNumber() const;
    bool isUsd() const { return coinType_() == CoinType::usd; }
    bool isBindBank() const { return bindBank_(); }
    bool isOldUser() const;
    // The days an old account has left; 30 when the server does not say.
    qint64 oldExpireAt() const;

    // Where the account opening stands now.
    AccountOpening accountOpening() const;

    // The entry of the current state, else the def entry, else none.
    template <typename T>
    std::optional<T> getWayByOpenAccountStatus(const std::map<GetWayOpenAccountStatus, T> &ways) const
    {
        auto way = ways.find(accountOpening().openAccountStatus());
        if (way == ways.end())
            way = ways.find(GetWayOpenAccountStatus::def);
        if (way == ways.end())
            return std::nullopt;
        return way->second;
    }

    // Runs the action when the account can trade; otherwise shows the
    // dialog that leads to the next step, through the registered
    // AccountAlertPresenter. Returns at once.
    void onCheckAccountStatus(std::function<void()> action);

    // Asks the user status while the account is not open (or when focus
    // is set), else reloads the wallet. Silent.
    QCoro::Task<void> refreshStatus(bool focus = false);
    // Asks the lead-trader application while it is under review on an
    // open account (or when focus is set); a failure shows its notice.
    QCoro::Task<void> refreshPilotStatus(bool focus = false);
    // Asks whether a card is bound, on an open account without one. Silent.
    QCoro::Task<void> refreshBindBankStatus();

    // Switches the viewed currency, stores it and tells the bus; nothing
    // for the current one.
    void onChangeCoin(CoinType coin);
    // Back to the spot wallet.
    void onChangeWalletType();
    // One second later fires a zero wallet float, which this service and
    // every other listener take.
    void clearFloatEvent();

    void didChangeAppLifecycleState(AppLifecycleState state) override;

protected:
    void onInit() override;
    void onClose() override;

private:
    // Reloads the wallet; its float starts from the wallet's own figures.
    QCoro::Task<void> syncWalletInfo();
    void takeUserStatus(const UserStatusDTO &data);
    void onOpenAccountStatus(const AccountStatusChangeDTO &change);
    void onPilotStatus(const AccountStatusChangeDTO &change);
    // Starts the work and drops its failure: the fields it had not set
    // keep their values.
    static void runGuardedTask(QCoro::Task<void> task);
    void openAccountForm();
    QCoro::Task<void> openAccountFormThenRefresh(std::shared_ptr<AccountGateOpener> opener, QString url);

    Options options_;
    std::shared_ptr<ApiProvider> api_;
    std::shared_ptr<UserInfoService> users_;

    Observable<std::shared_ptr<const WalletDetailVO>> walletDetail_;
    Observable<OpenStatusEnum> accountOpenStatus_{OpenStatusEnum::unopened};
    Observable<OpenStatusEnum> kycOpenStatus_{OpenStatusEnum::unopened};
    Observable<OpenPilotStatusEnum> pilotOpenStatus_{OpenPilotStatusEnum::unopened};
    Observable<bool> bindBank_{false};
    Observable<CoinType> coinType_{CoinType::usdt};
    Observable<WalletTypeEnum> walletType_{WalletTypeEnum::spot};
    Observable<std::shared_ptr<const WsProfitFloatResponse>> walletFloat_;
    Observable<std::shared_ptr<const UserStageInfoVO>> kycStage_;
    Observable<std::shared_ptr<const UserStageInfoVO>> accountStage_;
    Observable<std::shared_ptr<const UserStageInfoVO>> pilotStage_;
    Observable<std::shared_ptr<const UserStatusDTO>> userStatus_;

    Subscription walletUpdates_;
    Subscription pilotChanges_;
    Subscription openingChanges_;
    Subscription floatChanges_;
    Subscription lifecycle_;
    // Work that outlives a wait checks this before touching the service.
    AliveToken alive_;
};

} // namespace tavrin
