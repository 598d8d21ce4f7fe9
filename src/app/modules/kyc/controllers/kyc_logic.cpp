/*
 * Presents the two verification stages held by `WalletService` and opens the web page for each
 * step. It keeps no copy of the status: the getters read the service on each call, `watch` reports
 * its changes and `refreshStatus` asks for new values. Services may be null, in which case getters
 * fall back to empty or default values and actions leave out what they cannot do.
 */
#include "app/modules/kyc/controllers/kyc_logic.h"

#include "app/modules/account/flow/controllers/web_page_opener.h"
#include "app/modules/settings/controllers/profile_image_defaults.h"
#include "app/services/page/page_service.h"
#include "app/services/user/user_info_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/utils/function_util/show_error_tip_toast.h"
#include "app/utils/log/log.h"

namespace tavrin {

KycLogic::Services KycLogic::Services::fromContainer(DependencyContainer &container)
{
    return {.wallet = container.tryFind<WalletService>(),
            .pages = container.tryFind<PageService>(),
            .users = container.tryFind<UserInfoService>(),
            .opener = container.tryFind<WebPageOpener>(),
            .notice = [](const QString &title, const QString &message) {
                showErrorTipToast(title + QStringLiteral("\n") + message);
            }};
}

KycLogic::KycLogic(Services services) : services_(std::move(services)) {}

KycLogic::~KycLogic() = default;

void KycLogic::onInit()
{
    refreshStatus();
}

std::shared_ptr<const UserStageInfoVO> KycLogic::kycInfo() const
{
    // The first call gets the observable and the second reads its current value; `watch`
    // subscribes to the same observable.
    return services_.wallet ? services_.wallet->kycStage()() : nullptr;
}

std::shared_ptr<const UserStageInfoVO> KycLogic::accountInfo() const
{
    return services_.wallet ? services_.wallet->accountStage()() : nullptr;
}

bool KycLogic::kycCompleted() const
{
    return services_.wallet && services_.wallet->accountOpening().kycCompleted();
}

bool KycLogic::accountCompleted() const
{
    return services_.wallet && services_.wallet->accountOpening().accountStageCompleted();
}

QString KycLogic::userName() const
{
    if (!services_.users)
        return {};
    return services_.users->getOne<QString>(UserStoreKey::nickName).value_or(QString());
}

QString KycLogic::userAvatar() const
{
    if (services_.users) {
        if (std::optional<QString> avatar = services_.users->getOne<QString>(UserStoreKey::avatar))
            return *avatar;
    }
    // Reached when there is no user service or no avatar is stored.
    return ProfileImageDefaults::defaultAvatarUrl();
}

// A missing record and a status that `memberOf` does not recognise both count as unsubmitted, so
// callers have no empty case to handle.
StageStatusEnum KycLogic::statusOf(const std::shared_ptr<const UserStageInfoVO> &record)
{
    if (!record)
        return StageStatusEnum::unsubmitted;
    return memberOf(record->status).value_or(StageStatusEnum::unsubmitted);
}

QString KycLogic::remarkOf(const std::shared_ptr<const UserStageInfoVO> &record)
{
    return record ? record->remark.value_or(QString()) : QString();
}

QCoro::Task<void> KycLogic::navigateToStep1()
{
    const QString address = services_.pages ? services_.pages->kycPage() : QString();
    co_await openThenRefresh(address);
}

QCoro::Task<void> KycLogic::navigateToStep2()
{
    // The second step depends on the first, so until that is complete the user gets a notice and
    // no page is opened or status refreshed.
    if (!kycCompleted()) {
        if (services_.notice)
            services_.notice(keyText(QStringLiteral("common_tip")), keyText(QStringLiteral("kyc_pleaseCompleteStep1")));
        co_return;
    }
    QString address;
    if (services_.pages) {
        // An account stage not yet submitted leads to the page for opening an account; any other
        // status leads to the page for editing the application.
        address = accountStatus() == StageStatusEnum::unsubmitted ? services_.pages->openAccountPage()
                                                                  : services_.pages->editOpenAccountPage();
    }
    co_await openThenRefresh(address);
}

// Takes the address by value so that the coroutine owns it and does not depend on the caller's
// string during the wait.
QCoro::Task<void> KycLogic::openThenRefresh(QString address)
{
    // Held for the wait: the page may close (and the route drop this
    // controller) while the web page is open.
    const std::shared_ptr<WebPageOpener> opener = services_.opener;
    const std::shared_ptr<WalletService> wallet = services_.wallet;
    if (opener) {
        QCoro::Task<void> opening = opener->open(std::move(address));
        co_await std::move(opening);
    } else {
        Log::w(QStringLiteral("Identity verification: no web page opener is registered; the page is not opened"));
    }
    // Uses the local pointer and not `services_`, as this object may be gone after the wait. The
    // refresh also runs when no opener was registered, and it is detached, so the task ends
    // without waiting for the answer.
    if (wallet)
        startDetached(wallet->refreshStatus(true), QStringLiteral("identity verification status"));
}

void KycLogic::refreshStatus()
{
    if (services_.wallet)
        startDetached(services_.wallet->refreshStatus(true), QStringLiteral("identity verification status"));
}

// The callbacks drop the new value and only signal a change, so the receiver reads the getters
// again. Without a wallet service the list is empty and `changed` is not called.
std::vector<Subscription> KycLogic::watch(const std::function<void()> &changed) const
{
    std::vector<Subscription> subscriptions;
    const std::shared_ptr<WalletService> &wallet = services_.wallet;
    if (!wallet)
        return subscriptions;
    // Each callback holds its own copy of `changed`, which may therefore be a temporary at the
    // caller. It must not be empty, since calling an empty `std::function` throws.
    const auto onRecord = [changed](const std::shared_ptr<const UserStageInfoVO> &) { changed(); };
    const auto onOpen = [changed](const OpenStatusEnum &) { changed(); };
    subscriptions.push_back(wallet->kycStage().subscribe(onRecord));
    subscriptions.push_back(wallet->accountStage().subscribe(onRecord));
    subscriptions.push_back(wallet->kycOpenStatus().subscribe(onOpen));
    subscriptions.push_back(wallet->accountOpenStatus().subscribe(onOpen));
    return subscriptions;
}

} // namespace tavrin
