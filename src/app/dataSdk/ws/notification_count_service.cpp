#include "app/dataSdk/ws/notification_count_service.h"

#include "app/data/chat_store/chat_database.h"
#include "app/data/chat_store/chat_sync_service.h"
#include "app/data/providers/api_provider.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/app_badge/app_badge.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/async/quiet_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/model/json_text_form.h"

#include <exception>
#include <optional>

namespace tavrin {
namespace {

bool isSupportId(const QString &id)
{
    return id.startsWith(u"support_");
}

bool isVisibleChatUnread(const QString &channelId, const std::optional<ChatSnapInfoData> &snap)
{
    if (!snap || snap->isHiden)
        return false;
    if (isSupportId(channelId) || isSupportId(snap->id))
        return false;
    return !isSupportId(snap->userId);
}

bool isSupportChatUnread(const QString &channelId, const std::optional<ChatSnapInfoData> &snap)
{
    if (!snap || snap->isHiden)
        return false;
    return isSupportId(channelId) || isSupportId(snap->id) || isSupportId(snap->userId);
}

bool isVisibleUnreadRow(const SelectMsgUnreadByUserIdResult &row)
{
    return isVisibleChatUnread(row.chatRecord.channelId, row.chatSnapInfo);
}

bool isSupportUnreadRow(const SelectMsgUnreadByUserIdResult &row)
{
    return isSupportChatUnread(row.chatRecord.channelId, row.chatSnapInfo);
}

std::optional<QString> storedUserId()
{
    const auto users = DependencyContainer::instance().tryFind<UserInfoService>();
    const std::optional<JsonValue> id = users ? users->getOne(UserStoreKey::id) : std::nullopt;
    if (!id || id->isNull())
        return std::nullopt;
    return jsonTextForm(*id);
}

} // namespace

NotificationCountService::NotificationCountService()
    : chatDatabase_(DependencyContainer::instance().tryFind<ChatDatabase>())
{
}

qint64 NotificationCountService::noticeCount() const
{
    return systemNoticeCount_() + friendRequestCount_() + supportUnreadCount_();
}

qint64 NotificationCountService::chatEntryCount() const
{
    return messageUnreadCount_() + supportUnreadCount_();
}

qint64 NotificationCountService::notificationCenterCount() const
{
    return systemNoticeCount_() + friendRequestCount_();
}

QCoro::Task<> NotificationCountService::updateMessageUnreadCount()
{
    const std::optional<QString> userId = storedUserId();
    if (!userId || userId->isEmpty())
        co_return;
    const std::shared_ptr<ChatDatabase> database = chatDatabase_;
    if (!database)
        throw StateError(QStringLiteral("no chat store is registered for the account"));
    const QList<SelectMsgUnreadByUserIdResult> unread = co_await database->selectMsgUnreadByUserId(*userId);
    const QList<SelectMsgAtUnreadByUserIdResult> mentions = co_await database->selectMsgAtUnreadByUserId(*userId);

    qint64 total = 0;
    qint64 support = 0;
    ChannelCounts byChannel;
    for (const SelectMsgUnreadByUserIdResult &row : unread) {
        if (isVisibleUnreadRow(row)) {
            byChannel[row.chatRecord.channelId] = row.unReadCount;
            total += row.unReadCount;
        }
        if (isSupportUnreadRow(row))
            support += row.unReadCount;
    }
    QStringList mentioned;
    for (const SelectMsgAtUnreadByUserIdResult &row : mentions) {
        if (isVisibleUnreadRow(row))
            mentioned.append(row.chatRecord.channelId);
    }
    messageUnreadCount_ = total;
    supportUnreadCount_ = support;
    unreadByChannel_ = std::move(byChannel);
    atMeChannelIds_ = std::move(mentioned);
}

QCoro::Task<> NotificationCountService::updateFriendRequestCount()
{
    const auto api = DependencyContainer::instance().find<ApiProvider>();
    const ApiBaseResponseModel<qint64> answer = co_await api->friendGetFriendRequestCount();
    friendRequestCount_ = answer.data;
}

QCoro::Task<> NotificationCountService::updateSystemCount()
{
    const auto api = DependencyContainer::instance().find<ApiProvider>();
    const ApiBaseResponseModel<QString> answer = co_await api->noticeGetUnreadSystemMsgCount();
    bool whole = false;
    const qint64 count = answer.data.toLongLong(&whole);
    systemNoticeCount_ = whole ? count : 0;
}

QCoro::Task<> NotificationCountService::guardRefresh(Refresh refresh)
{
    co_await awaitQuietly(std::move(refresh), QStringLiteral("notification count refresh"));
}

QCoro::Task<> NotificationCountService::refreshCountsAndAppBadge()
{
    const Refresh chats = [this] { return updateMessageUnreadCount(); };
    const Refresh friends = [this] { return updateFriendRequestCount(); };
    const Refresh notices = [this] { return updateSystemCount(); };
    // Tasks start when made, so the three run at once.
    QCoro::Task<> chatsDone = guardRefresh(chats);
    QCoro::Task<> friendsDone = guardRefresh(friends);
    QCoro::Task<> noticesDone = guardRefresh(notices);
    co_await std::move(chatsDone);
    co_await std::move(friendsDone);
    co_await std::move(noticesDone);
    co_await updateAppBadge();
}

QCoro::Task<> NotificationCountService::syncChatsAndRefreshCounts()
{
    if (const auto sync = DependencyContainer::instance().tryFind<ChatSyncService>()) {
        const Refresh pull = [sync] { return sync->syncAfterAppEntered(QStringLiteral("app-resumed")); };
        co_await guardRefresh(pull);
    }
    co_await refreshCountsAndAppBadge();
}

QCoro::Task<> NotificationCountService::updateAppBadge()
{
    const auto badge = DependencyContainer::instance().tryFind<AppBadge>();
    if (badge && badge->isSupported())
        badge->setCount(noticeCount());
    co_return;
}

QCoro::Task<> NotificationCountService::bootstrapAfterLogin()
{
    co_await refreshCountsAndAppBadge();
}

void NotificationCountService::onInit()
{
    lifecycle_ = AppLifecycle::subscribe(*this);
}

void NotificationCountService::onClose()
{
    lifecycle_.cancel();
}

void NotificationCountService::didChangeAppLifecycleState(AppLifecycleState state)
{
    if (state == AppLifecycleState::resumed)
        startDetached(afterResume(weak_from_this()), QStringLiteral("the recount after the application resumed"));
}

QCoro::Task<> NotificationCountService::afterResume(std::weak_ptr<NotificationCountService> service)
{
    const std::shared_ptr<NotificationCountService> self = service.lock();
    if (!self)
        co_return;
    co_await self->syncChatsAndRefreshCounts();
    if (self->isClosed())
        co_return;
    if (const auto badge = DependencyContainer::instance().tryFind<AppBadge>())
        badge->clearShownNotifications();
}

} // namespace tavrin
