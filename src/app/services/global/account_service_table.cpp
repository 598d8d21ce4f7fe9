#include "app/services/global/account_service_table.h"

#include "app/data/chat_store/chat_database.h"
#include "app/data/chat_store/chat_sync_service.h"
#include "app/dataSdk/ws/notification_count_service.h"
#include "app/dataSdk/ws/web_socket_service.h"
#include "app/services/global/global_service.h"
#include "app/services/notice/app_notice_presentation_service.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/services/support/agent_support_availability_service.h"

#include <QDir>
#include <QStandardPaths>

namespace tavrin {

namespace {

QCoro::Task<void> syncAtLogin(std::shared_ptr<ChatSyncService> sync)
{
    co_await sync->syncAfterAppEntered(QStringLiteral("login-startup"));
}

QCoro::Task<void> countsAtLogin(std::shared_ptr<NotificationCountService> counts)
{
    co_await counts->bootstrapAfterLogin();
}

// The notices need the account's id, which the sign-in has just set.
QCoro::Task<void> noticesAtLogin(std::shared_ptr<AppNoticePresentationService> notices)
{
    const auto global = DependencyContainer::instance().tryFind<GlobalService>();
    const std::optional<QString> userId = global ? global->userId() : std::nullopt;
    co_await notices->bootstrapAfterLogin(userId.value_or(QString()));
}

QCoro::Task<void> walletAtLogin(std::shared_ptr<WalletService> wallet)
{
    co_await wallet->refreshStatus();
}

// The account-opening form's address as the page data has it now.
QString accountOpeningPage()
{
    const auto page = DependencyContainer::instance().tryFind<PageService>();
    return page ? page->openAccountPage() : QString();
}

QCoro::Task<void> liveSupportAtLogin(std::shared_ptr<AgentSupportAvailabilityService> support)
{
    co_await support->bootstrapAfterLogin();
}

} // namespace

AccountServiceTable standardAccountServices(QString documentsDirectory)
{
    // Each row's rank is its place in the full retire order: the upload
    // queue 1, the counts 2, notices 3, live support 4, the connection 5,
    // the synchronisation 6, the chat store 7, the wallet 8. First loads
    // start in this order: the counts and notices together 1, live
    // support 2, the page data 3 (an app-wide hook), the chat pull 4,
    // the wallet status 5.
    return {
        accountServiceRow<ChatDatabase>(
            QStringLiteral("ChatDatabase"), 7,
            [documentsDirectory](const QString &userId) {
                const QString directory = documentsDirectory.isEmpty()
                    ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                    : documentsDirectory;
                const QString path = ChatDatabase::userFilePath(directory, userId);
                QDir().mkpath(directory);
                return std::make_shared<ChatDatabase>(path);
            },
            {}, [](ChatDatabase &database) { database.close(); }),
        accountServiceRow<NotificationCountService>(
            QStringLiteral("NotificationCountService"), 2,
            [](const QString &) { return std::make_shared<NotificationCountService>(); }, &countsAtLogin)
            .withFirstLoadRank(1),
        accountServiceRow<AppNoticePresentationService>(
            QStringLiteral("AppNoticePresentationService"), 3,
            [](const QString &) { return std::make_shared<AppNoticePresentationService>(); }, &noticesAtLogin)
            .withFirstLoadRank(1),
        accountServiceRow<AgentSupportAvailabilityService>(
            QStringLiteral("AgentSupportAvailabilityService"), 4,
            [](const QString &) { return std::make_shared<AgentSupportAvailabilityService>(); }, &liveSupportAtLogin)
            .withFirstLoadRank(2),
        accountServiceRow<WalletService>(
            QStringLiteral("WalletService"), 8,
            [](const QString &) {
                return std::make_shared<WalletService>(WalletService::Options{.openAccountPage = &accountOpeningPage});
            },
            &walletAtLogin)
            .withFirstLoadRank(5),
        accountServiceRow<ChatSyncService>(
            QStringLiteral("ChatSyncService"), 6, [](const QString &) { return std::make_shared<ChatSyncService>(); },
            &syncAtLogin)
            .withFirstLoadRank(4),
        accountServiceRow<WebSocketService>(
            QStringLiteral("WebSocketService"), 5,
            [](const QString &) { return std::make_shared<WebSocketService>(); }),
    };
}

} // namespace tavrin
