#pragma once

#include "app/dataSdk/enums/stage_status_enum.h"
#include "app/dataSdk/models/user/user_stage_info_vo.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tavrin {

class DependencyContainer;
class PageService;
class UserInfoService;
class WalletService;
class WebPageOpener;

// The two onboarding steps of the signed-in account: identity
// verification, then the account opening. The review records live in the
// wallet service; everything here is read from it when asked. A step is
// filled in on the operator's web page, after which the account's status
// is asked again. Without a wallet (nobody signed in) both steps read as
// not submitted. UI thread only.
class KycLogic : public Lifecycle {
public:
    struct Services {
        std::shared_ptr<WalletService> wallet{};
        std::shared_ptr<PageService> pages{};
        std::shared_ptr<UserInfoService> users{};
        // Opens a step's web page; completes when the user has left it.
        std::shared_ptr<WebPageOpener> opener{};
        // A short notice under a title (both already translated).
        std::function<void(const QString &title, const QString &message)> notice{};

        // The registered services and web page opener, and the app's
        // toast for the notice.
        static Services fromContainer(DependencyContainer &container);
    };

    explicit KycLogic(Services services);
    ~KycLogic() override;

    std::shared_ptr<const UserStageInfoVO> kycInfo() const;
    std::shared_ptr<const UserStageInfoVO> accountInfo() const;
    StageStatusEnum kycStatus() const { return statusOf(kycInfo()); }
    StageStatusEnum accountStatus() const { return statusOf(accountInfo()); }
    bool kycCompleted() const;
    bool accountCompleted() const;
    bool isFullyVerified() const { return kycCompleted() && accountCompleted(); }
    QString kycFailureReason() const { return remarkOf(kycInfo()); }
    QString accountFailureReason() const { return remarkOf(accountInfo()); }
    // The stored nickname, or an empty text.
    QString userName() const;
    // The stored avatar, or the default avatar's address.
    QString userAvatar() const;

    // A record's status; not submitted without a record, without a status
    // or for a value the enum does not have.
    static StageStatusEnum statusOf(const std::shared_ptr<const UserStageInfoVO> &record);

    // Opens the identity verification page; completes when it was left,
    // and asks the status again (without waiting for the answer).
    QCoro::Task<void> navigateToStep1();
    // Like step 1, on the account-opening form (its edit form once
    // anything was submitted); refused with a notice while identity
    // verification is not complete.
    QCoro::Task<void> navigateToStep2();

    // Calls `changed` after every change of the records and statuses the
    // steps are read from.
    std::vector<Subscription> watch(const std::function<void()> &changed) const;

protected:
    void onInit() override;

private:
    static QString remarkOf(const std::shared_ptr<const UserStageInfoVO> &record);
    QCoro::Task<void> openThenRefresh(QString address);
    void refreshStatus();

    Services services_;
};

} // namespace tavrin
