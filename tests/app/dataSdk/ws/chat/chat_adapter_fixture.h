/*
 * Supplies the tests of the chat message adapter with a signed-in user, a real store and a record
 * of what the adapter announces. Frames go in as JSON text through social() and agent(), which run
 * the adapter's work to its end; the effects are then read from the database, the recorded events
 * and the recount counters. The services reach the adapter through the global container, so it is
 * emptied before and after each test.
 */
#pragma once

#include "app/data/chat_store/chat_history_retention_service.h"
#include "app/data/chat_store/chat_store_fixture.h"
#include "app/dataSdk/ws/chat/ws_chat_message_adapter.h"
#include "app/dataSdk/ws/notification_count_service.h"
#include "app/events/chat_events.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/storage/key_value_store.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace tavrin::test {

// A signed-in user "100" with a chat store in a temporary SQLite file, the
// store and the user record registered in the container, and every bus
// event recorded.
class ChatAdapterFixture : public ChatStoreFixture {
protected:
    // The base set-up must come first, since the temporary directory is used right after it, and
    // the container is emptied before the new services go in.
    void SetUp() override
    {
        ChatStoreFixture::SetUp();
        DependencyContainer &c = DependencyContainer::instance();
        c.reset();
        keyValues = runTask(KeyValueStore::open(dir.filePath(QStringLiteral("store.json"))));
        users = std::make_shared<UserInfoService>(*keyValues, std::make_shared<MemoryCredentialStore>());
        users->updateOne(UserStoreKey::id, QStringLiteral("100"));
        c.put<UserInfoService>(users);
        c.put<ChatDatabase>(db);
        c.put<ChatHistoryRetentionService>(retention);
        // The double is registered under its base type, the type by which the service is looked
        // up.
        c.put<NotificationCountService>(counts);
        listening = eventBus().subscribeAll([this](const EventBus::EventPtr &event) { events.push_back(event); });
    }
    void TearDown() override
    {
        // The subscription ends first because its handler writes to this fixture's events.
        listening.cancel();
        DependencyContainer::instance().reset();
        users.reset();
    }

    static JsonObject frame(const char *json) { return Json::parse(QByteArrayView(json)).asObject(); }

    // These wait for the handler, so an exception from it reaches the test; the entry functions
    // socialHandle and agentHandle return before the store work is done.
    void social(const char *json) { runTask(WsChatMessageAdapter::instance().handleSocial(frame(json))); }
    void agent(const char *json) { runTask(WsChatMessageAdapter::instance().handleAgent(frame(json))); }

    // The names of the chat events delivered so far, in order.
    QStringList eventNames()
    {
        // Events are delivered later from a queue, so it must be empty before the names are read.
        // The list is never cleared: the names cover the whole test so far.
        spinUntil([] { return eventBus().pendingCount() == 0; });
        QStringList names;
        // An event of another type becomes "Other", so an unexpected one breaks a comparison
        // instead of passing unseen.
        for (const EventBus::EventPtr &e : events) {
            const AppEvent *p = e.get();
            if (dynamic_cast<const WebsocketReceiveMsgEvent *>(p))
                names << QStringLiteral("Msg");
            else if (dynamic_cast<const WebsocketReceiveMsgAck *>(p))
                names << QStringLiteral("Ack");
            else if (dynamic_cast<const WebsocketReceiveMsgReadAckEvent *>(p))
                names << QStringLiteral("ReadAck");
            else if (dynamic_cast<const EnteringActionEvent *>(p))
                names << QStringLiteral("Typing");
            else if (dynamic_cast<const ReceiveAddSnapEvent *>(p))
                names << QStringLiteral("AddSnap");
            else
                names << QStringLiteral("Other");
        }
        return names;
    }
    // Returns the newest event of the type, or null if there is none. The pointer stays valid
    // while events holds the entry.
    template <typename Event>
    const Event *lastOf()
    {
        // Called for its wait alone; the names are dropped.
        eventNames();
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (const auto *e = dynamic_cast<const Event *>(it->get()))
                return e;
        }
        return nullptr;
    }

    // SQL cannot bind a table name as a parameter, so it is joined into the text; pass literals
    // only.
    int rowCount(const char *table)
    {
        const QList<SqlColumns> rows = runTask(
            db->customSelect(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QLatin1String(table), {}));
        return int(SqlRowReader(rows.first()).integer(QStringLiteral("n")));
    }

    // Declared before users, which is built on it, so that it is destroyed after it.
    std::unique_ptr<KeyValueStore> keyValues;
    std::shared_ptr<UserInfoService> users;
    std::shared_ptr<ChatHistoryRetentionService> retention = std::make_shared<ChatHistoryRetentionService>();
    std::vector<EventBus::EventPtr> events;
    Subscription listening;
    // Counts the recounts the adapter asks for.
    struct CountingNotificationCountService : NotificationCountService {
        int unreadRecounts = 0;
        int badgeUpdates = 0;
        QCoro::Task<> updateMessageUnreadCount() override
        {
            ++unreadRecounts;
            co_return;
        }
        QCoro::Task<> updateAppBadge() override
        {
            ++badgeUpdates;
            co_return;
        }
    };
    std::shared_ptr<CountingNotificationCountService> counts = std::make_shared<CountingNotificationCountService>();
};

} // namespace tavrin::test
