#include "app/modules/home/widgets/standard_shell/controllers/notice_count_watch.h"

#include "app/dataSdk/ws/notification_count_service.h"

namespace tavrin {

void watchNoticeCount(const NotificationCountService &counts, std::vector<Subscription> &watches,
                      const std::function<void()> &changed)
{
    for (const Observable<qint64> *source :
         {&counts.systemNoticeCount(), &counts.friendRequestCount(), &counts.supportUnreadCount()})
        watches.push_back(source->subscribe([changed](qint64) { changed(); }));
}

} // namespace tavrin
