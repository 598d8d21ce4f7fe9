/*
 * Answers the workspace headers' questions from services held in the container. Each question
 * looks its service up anew, so nothing is cached here and a missing service yields a neutral
 * answer: zero, false, empty texts or no value. watch() joins the change signals of several
 * services into one callback that carries no value, after which the listener asks its questions
 * again. Callers get the object through fromContainer(), and the container must outlive it because
 * it is held by reference.
 */
#include "app/modules/home/widgets/standard_shell/controllers/standard_workspace_services.h"

#include "app/dataSdk/ws/notification_count_service.h"
#include "app/modules/home/widgets/standard_shell/controllers/notice_count_watch.h"
#include "app/modules/settings/controllers/settings_logic.h"
#include "app/services/user/user_info_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"

namespace tavrin {

namespace {

// A stage that has not been loaded is a null pointer and counts as not done.
bool stageDone(const std::shared_ptr<const UserStageInfoVO> &stage) { return stage && holds(stage->status, StageStatusEnum::approved); }

class ContainerStandardWorkspaceServices final : public StandardWorkspaceServices {
public:
    explicit ContainerStandardWorkspaceServices(DependencyContainer &container) : container_(container) {}

    qint64 noticeCount() const override
    {
        const auto counts = container_.tryFind<NotificationCountService>();
        return counts ? counts->noticeCount() : 0;
    }

    bool pilotOpened() const override
    {
        const auto wallet = container_.tryFind<WalletService>();
        // The first call returns the observable and the second reads its current value.
        return wallet && wallet->pilotOpenStatus()() == OpenPilotStatusEnum::opened;
    }

    std::optional<JsonValue> storedUser(UserStoreKey key) const override
    {
        const auto user = container_.tryFind<UserInfoService>();
        // A std::exception thrown while reading a stored value is reported as no value, so callers
        // have one absent case to handle; userMetricText() shows that as "0".
        try {
            return user ? user->getOne(key) : std::nullopt;
        } catch (const std::exception &) {
            return std::nullopt;
        }
    }

    AccountProfileTexts profile() const override
    {
        const auto settings = container_.tryFind<SettingsLogic>();
        if (!settings)
            return {};
        return {settings->avatar()(), settings->nickName()(), settings->title()(), settings->titleIcon()()};
    }

    bool verified() const override
    {
        const auto wallet = container_.tryFind<WalletService>();
        if (!wallet)
            return false;
        // Identity needs both the opened status and an approved stage, while the account below
        // needs just one of the two. For example, identity opened and approved with an unopened
        // account whose stage is approved gives true; identity opened with no stage loaded gives
        // false.
        const bool kyc = wallet->kycOpenStatus()() == OpenStatusEnum::opened && stageDone(wallet->kycStage()());
        const bool account =
            wallet->accountOpenStatus()() == OpenStatusEnum::opened || stageDone(wallet->accountStage()());
        return kyc && account;
    }

    void openSettings() override
    {
        if (const auto navigation = container_.tryFind<AppNavigation>())
            navigation->push(QStringLiteral("/settings"));
    }

    std::vector<Subscription> watch(std::function<void()> changed) const override
    {
        std::vector<Subscription> watches;
        // The generic parameter lets one relay serve observables of different value types, here a
        // status and texts; the new value is dropped. It holds its own copy of the callback, so it
        // does not depend on the argument living on.
        const auto relay = [changed](const auto &) { changed(); };
        // Services absent at this moment add no subscription, so the result may be empty. The
        // caller receives the subscriptions and decides how long to keep them.
        if (const auto counts = container_.tryFind<NotificationCountService>())
            watchNoticeCount(*counts, watches, changed);
        if (const auto wallet = container_.tryFind<WalletService>())
            watches.push_back(wallet->pilotOpenStatus().subscribe(relay));
        if (const auto settings = container_.tryFind<SettingsLogic>()) {
            watches.push_back(settings->avatar().subscribe(relay));
            watches.push_back(settings->nickName().subscribe(relay));
        }
        return watches;
    }

private:
    DependencyContainer &container_;
};

} // namespace

std::shared_ptr<StandardWorkspaceServices> StandardWorkspaceServices::fromContainer(DependencyContainer &container)
{
    return std::make_shared<ContainerStandardWorkspaceServices>(container);
}

} // namespace tavrin
