#pragma once

#include "app/dataSdk/ws/app_lifecycle_observer.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

namespace tavrin {

class ChatDatabase;

// The per-account unread counters behind the badges of the navigation, the
// chat entry, the notice centre and the personal centre, and the number on
// the application icon. Chat counts come from the account's chat store,
// friend requests and system notices from the server. When the
// application returns to the foreground it pulls the chat list, recounts
// and clears the notifications it has shown.
//
// A chat counts only with a room snapshot that is not hidden: a support
// chat (its channel id, snapshot id or snapshot peer beginning with
// "support_") counts as support, every other as a visible chat. Own
// messages never count.
//
// The chat synchroniser, the conversation and the realtime chat adapter
// recount the chats and set the badge after they change unread state; the
// notice centre and the notice presentation refresh everything. The caller
// keeps the service while it awaits an operation. UI thread only.
class NotificationCountService : public Lifecycle,
                                 public AppLifecycleObserver,
                                 public std::enable_shared_from_this<NotificationCountService> {
public:
    using ChannelCounts = std::map<QString, qint64>;

    // Takes the account's chat store registered in the container; without
    // one, recounting the chats fails. The badge is the AppBadge registered
    // in the container when it is set (none: no badge).
    NotificationCountService();

    // Pending friend requests (server).
    const Observable<qint64> &friendRequestCount() const noexcept { return friendRequestCount_; }
    // Unread messages of the visible chats.
    const Observable<qint64> &messageUnreadCount() const noexcept { return messageUnreadCount_; }
    // Unread messages of the support chats.
    const Observable<qint64> &supportUnreadCount() const noexcept { return supportUnreadCount_; }
    // Unread messages per visible chat, by channel id.
    const Observable<ChannelCounts> &unreadByChannel() const noexcept { return unreadByChannel_; }
    // The visible chats whose unread messages mention the user.
    const Observable<QStringList> &atMeChannelIds() const noexcept { return atMeChannelIds_; }
    // Unread system notices (server).
    const Observable<qint64> &systemNoticeCount() const noexcept { return systemNoticeCount_; }

    qint64 socialCount() const { return friendRequestCount_(); }
    qint64 supportCount() const { return supportUnreadCount_(); }
    // Also the number on the application icon: chat messages are not in it.
    qint64 noticeCount() const;
    qint64 chatEntryCount() const;
    qint64 notificationCenterCount() const;

    // The four chat counters from the chat store, assigned together after
    // both queries; nothing changes without a stored user id. A failure
    // reaches the caller, as it does for the two server counts.
    virtual QCoro::Task<> updateMessageUnreadCount();
    QCoro::Task<> updateFriendRequestCount();
    // A count that is not a whole number reads 0.
    QCoro::Task<> updateSystemCount();
    // The three updates at once, each failure swallowed, then the badge.
    virtual QCoro::Task<> refreshCountsAndAppBadge();
    // Pulls the chats (when a synchroniser is registered; a failure is
    // swallowed), then refreshes.
    QCoro::Task<> syncChatsAndRefreshCounts();
    // Sets the icon's number to noticeCount where the desktop shows one.
    virtual QCoro::Task<> updateAppBadge();
    // The first load after sign-in.
    QCoro::Task<> bootstrapAfterLogin();

    void didChangeAppLifecycleState(AppLifecycleState state) override;

protected:
    void onInit() override;
    void onClose() override;

private:
    using Refresh = std::function<QCoro::Task<>()>;

    // Runs the refresh and swallows its failure, whether it fails at once
    // or later.
    static QCoro::Task<> guardRefresh(Refresh refresh);
    // Holds the service until the run ends; nothing when it is gone.
    static QCoro::Task<> afterResume(std::weak_ptr<NotificationCountService> service);

    std::shared_ptr<ChatDatabase> chatDatabase_;
    Observable<qint64> friendRequestCount_{0};
    Observable<qint64> messageUnreadCount_{0};
    Observable<qint64> supportUnreadCount_{0};
    Observable<ChannelCounts> unreadByChannel_;
    Observable<QStringList> atMeChannelIds_;
    Observable<qint64> systemNoticeCount_{0};
    Subscription lifecycle_;
};

} // namespace tavrin
