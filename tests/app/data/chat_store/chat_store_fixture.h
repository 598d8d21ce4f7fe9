#pragma once

#include "app/data/chat_store/chat_database.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>

namespace tavrin::test {

// A chat store in a fresh SQLite file of a temporary folder.
class ChatStoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = std::make_shared<ChatDatabase>(dir.filePath(QStringLiteral("chat.sqlite")));
    }

    QCoro::Task<void> seedRecord(ChatStoreAccess &store, QString id, QString room, QString serverId = {})
    {
        ChatRecordCompanion row;
        row.id = id;
        row.channelId = room;
        row.serverId = serverId;
        row.senderId = QStringLiteral("1");
        co_await store.insertChatRecord(row);
    }

    QCoro::Task<void> seedSnap(ChatStoreAccess &store, QString room, QString peer, bool pinned = false,
                               bool hidden = false)
    {
        ChatSnapInfoCompanion row;
        row.id = room;
        row.userId = peer;
        row.isFixedTop = pinned;
        row.isHiden = hidden;
        row.lastMsgId = room + QStringLiteral("-last");
        row.createTime = QDateTime::fromMSecsSinceEpoch(1000);
        co_await store.insertSnap(row);
    }

    QTemporaryDir dir;
    std::shared_ptr<ChatDatabase> db;
};

// Runs the event loop until the predicate holds (at most five seconds).
template <typename Predicate>
bool spinUntil(Predicate predicate)
{
    QElapsedTimer timer;
    timer.start();
    while (!predicate() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return predicate();
}

} // namespace tavrin::test
