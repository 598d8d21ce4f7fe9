/*
 * Answers the home's questions by forwarding them to services of the dependency container. Three
 * services are looked up at construction and held by shared pointer for the object's life, while
 * the wallet is looked up anew by the calls that need it. Counter watches only signal that
 * something changed; the caller then reads the getters again.
 */
#include "app/modules/home/views/home_services.h"

#include "app/dataSdk/ws/notification_count_service.h"
#include "app/services/global/global_service.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/container/dependency_container.h"

namespace tavrin {

namespace {

class ContainerHomeServices final : public HomeServices {
public:
    explicit ContainerHomeServices(DependencyContainer &container)
        : container_(container),
          global_(container.find<GlobalService>()),
          counts_(container.find<NotificationCountService>()),
          pages_(container.find<PageService>())
    {
    }

    const Observable<DesktopUiMode> &desktopUiMode() const override { return global_->desktopUiMode(); }
    const Observable<QString> &version() const override { return global_->version(); }
    void signOut() override { global_->setSignedIn(false); }

    qint64 noticeCount() const override { return counts_->noticeCount(); }
    qint64 chatEntryCount() const override { return counts_->chatEntryCount(); }
    qint64 notificationCenterCount() const override { return counts_->notificationCenterCount(); }

    bool canUseBrokerSupport() const override
    {
        // Null while no wallet is registered; the answer is then false before the account status
        // or the market maker is asked for.
        const auto wallet = container_.tryFind<WalletService>();
        return wallet && wallet->accountOpenStatus()() == OpenStatusEnum::opened && pages_->hasMarketMaker();
    }

    std::vector<Subscription> watchCounters(std::function<void()> changed) const override
    {
        std::vector<Subscription> watches;
        // Drops the new value, so one relay fits observables of different value types. Each
        // subscription gets a copy of the callback, which must not be empty, since calling an
        // empty std::function throws.
        const auto relay = [changed](const auto &) { changed(); };
        watches.push_back(counts_->systemNoticeCount().subscribe(relay));
        watches.push_back(counts_->friendRequestCount().subscribe(relay));
        watches.push_back(counts_->supportUnreadCount().subscribe(relay));
        watches.push_back(counts_->messageUnreadCount().subscribe(relay));
        watches.push_back(pages_->makerInfo().subscribe(relay));
        if (const auto wallet = container_.tryFind<WalletService>())
            watches.push_back(wallet->accountOpenStatus().subscribe(relay));
        return watches;
    }

private:
    // Held by reference for the later wallet lookups, so the container must outlive this object.
    DependencyContainer &container_;
    std::shared_ptr<GlobalService> global_;
    std::shared_ptr<NotificationCountService> counts_;
    std::shared_ptr<PageService> pages_;
};

} // namespace

std::shared_ptr<HomeServices> HomeServices::fromContainer(DependencyContainer &container)
{
    return std::make_shared<ContainerHomeServices>(container);
}

} // namespace tavrin
