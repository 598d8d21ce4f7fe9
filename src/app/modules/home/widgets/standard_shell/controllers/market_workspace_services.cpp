#include "app/modules/home/widgets/standard_shell/controllers/market_workspace_services.h"

#include "app/dataSdk/ws/notification_count_service.h"
#include "app/modules/home/widgets/standard_shell/controllers/market_workspace_state.h"
#include "app/modules/home/widgets/standard_shell/controllers/notice_count_watch.h"
#include "app/services/page/page_service.h"
#include "app/utils/container/dependency_container.h"

namespace tavrin {

namespace {

class ContainerMarketWorkspaceServices final : public MarketWorkspaceServices {
public:
    explicit ContainerMarketWorkspaceServices(DependencyContainer &container)
        : pages_(container.find<PageService>()), counts_(container.tryFind<NotificationCountService>())
    {
    }

    const Observable<QStringList> &marketMenu() const override { return pages_->marketMenu(); }
    const Observable<MakerInfo> &makerInfo() const override { return pages_->makerInfo(); }
    bool isMarketOpen(const QString &key) const override { return pages_->checkMarketIsOpenStr(key); }

    QString closedNotice(const QString &key) const override
    {
        const std::optional<MarketType> type = marketTypeFromKey(key);
        return type ? pages_->getMarketIsOpenNotice(*type) : pages_->getMarketIsOpenNoticeStr(key);
    }

    qint64 noticeCount() const override { return counts_ ? counts_->noticeCount() : 0; }
    const Observable<UnreadCounts> *unreadByChannel() const override
    {
        return counts_ ? &counts_->unreadByChannel() : nullptr;
    }

    std::vector<Subscription> watchStatus(std::function<void()> changed) const override
    {
        std::vector<Subscription> watches;
        const auto relay = [changed](const auto &) { changed(); };
        watches.push_back(pages_->marketOpenFlags().subscribe(relay));
        watches.push_back(pages_->marketStatus().subscribe(relay));
        if (counts_)
            watchNoticeCount(*counts_, watches, changed);
        return watches;
    }

private:
    std::shared_ptr<PageService> pages_;
    std::shared_ptr<NotificationCountService> counts_;
};

} // namespace

std::shared_ptr<MarketWorkspaceServices> MarketWorkspaceServices::fromContainer(DependencyContainer &container)
{
    return std::make_shared<ContainerMarketWorkspaceServices>(container);
}

} // namespace tavrin
