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

    // `count` messages of the sender in the room, read or not, mentioning
    // the user or not; their ids are the room's name and a running number.
    void seedMessages(const QString &room, const QString &sender, int count, bool read = false, bool atMe = false)
    {
        for (int i = 0; i < count; ++i) {
            ChatRecordCompanion row;
            row.id = room + QLatin1Char('-') + QString::number(++seeded_);
            row.channelId = room;
            row.senderId = sender;
            row.isRead = read;
            row.isAtme = atMe;
            row.createTime = QDateTime::fromMSecsSinceEpoch(5000);
            runTask(db->insertChatRecord(row));
        }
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

private:
    int seeded_ = 0;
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
