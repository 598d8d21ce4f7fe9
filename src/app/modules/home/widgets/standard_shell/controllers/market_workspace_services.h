#pragma once

#include "app/dataSdk/models/market/maker_info_dto.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tavrin {

class DependencyContainer;

// What the market workspace reads of the application's services: the
// broker's market menu and maker, each market's open state and closed
// notice, and the unread counters.
class MarketWorkspaceServices {
public:
    using MakerInfo = std::shared_ptr<const MakerInfoDTO>;
    using UnreadCounts = std::map<QString, qint64>;

    virtual ~MarketWorkspaceServices() = default;

    // The enabled market keys in the fixed market order; empty until loaded.
    virtual const Observable<QStringList> &marketMenu() const = 0;
    virtual const Observable<MakerInfo> &makerInfo() const = 0;
    virtual bool isMarketOpen(const QString &key) const = 0;
    // The closed-period notice of a market key (by its type when it names
    // one of the seven markets); empty when open or without a period.
    virtual QString closedNotice(const QString &key) const = 0;
    virtual qint64 noticeCount() const = 0;
    // Unread messages per chat room; null while signed out.
    virtual const Observable<UnreadCounts> *unreadByChannel() const = 0;
    // Calls back after every change of the markets' states or the unread counters.
    virtual std::vector<Subscription> watchStatus(std::function<void()> changed) const = 0;

    // Over the page service (which must be registered; StateError
    // otherwise) and the notification counters when signed in.
    static std::shared_ptr<MarketWorkspaceServices> fromContainer(DependencyContainer &container);
};

} // namespace tavrin
