#include "app/data/chat_store/chat_store_fixture.h"

#include <map>

namespace tavrin {
namespace {

using test::runTask;

class SelectMsgUnreadByUserIdTest : public test::ChatStoreFixture {
protected:
    // The rows by channel id (the queries give them in no defined order).
    static std::map<QString, SelectMsgUnreadByUserIdResult> byChannel(const QList<SelectMsgUnreadByUserIdResult> &rows)
    {
        std::map<QString, SelectMsgUnreadByUserIdResult> map;
        for (const SelectMsgUnreadByUserIdResult &row : rows)
            EXPECT_TRUE(map.emplace(row.chatRecord.channelId, row).second) << row.chatRecord.channelId.toStdString();
        return map;
    }
};

// Own messages and read ones never count; a chat without a snapshot still
// has its row; the record and the snapshot are read apart although both
// tables have an id and a creation time.
TEST_F(SelectMsgUnreadByUserIdTest, GroupsUnreadMessagesOfOthersByChatWithTheSnapshotOrNone)
{
    const QString me = QStringLiteral("me");
    runTask(seedSnap(*db, QStringLiteral("r1"), QStringLiteral("7")));
    runTask(seedSnap(*db, QStringLiteral("r3"), QStringLiteral("9"), false, true));
    runTask(seedSnap(*db, QStringLiteral("r4"), QStringLiteral("5")));
    seedMessages(QStringLiteral("r1"), QStringLiteral("7"), 2);
    seedMessages(QStringLiteral("r1"), QStringLiteral("7"), 1, false, true);
    seedMessages(QStringLiteral("r1"), QStringLiteral("7"), 1, true, true);
    seedMessages(QStringLiteral("r1"), me, 2, false, true);
    seedMessages(QStringLiteral("r2"), QStringLiteral("8"), 2);
    seedMessages(QStringLiteral("r3"), QStringLiteral("9"), 1, false, true);
    seedMessages(QStringLiteral("r4"), me, 3);
    seedMessages(QStringLiteral("r4"), QStringLiteral("5"), 2, true);

    const auto unread = byChannel(runTask(db->selectMsgUnreadByUserId(me)));
    ASSERT_EQ(unread.size(), 3u);
    const SelectMsgUnreadByUserIdResult &r1 = unread.at(QStringLiteral("r1"));
    EXPECT_EQ(r1.unReadCount, 3);
    EXPECT_TRUE(r1.chatRecord.id.startsWith(QStringLiteral("r1-")));
    EXPECT_EQ(r1.chatRecord.senderId, QStringLiteral("7"));
    EXPECT_FALSE(r1.chatRecord.isRead);
    EXPECT_EQ(r1.chatRecord.createTime.toMSecsSinceEpoch(), 5000);
    ASSERT_TRUE(r1.chatSnapInfo.has_value());
    EXPECT_EQ(r1.chatSnapInfo->id, QStringLiteral("r1"));
    EXPECT_EQ(r1.chatSnapInfo->userId, QStringLiteral("7"));
    EXPECT_EQ(r1.chatSnapInfo->lastMsgId, QStringLiteral("r1-last"));
    EXPECT_EQ(r1.chatSnapInfo->createTime.toMSecsSinceEpoch(), 1000);
    EXPECT_FALSE(r1.chatSnapInfo->isHiden);

    EXPECT_EQ(unread.at(QStringLiteral("r2")).unReadCount, 2);
    EXPECT_FALSE(unread.at(QStringLiteral("r2")).chatSnapInfo.has_value());
    ASSERT_TRUE(unread.at(QStringLiteral("r3")).chatSnapInfo.has_value());
    EXPECT_TRUE(unread.at(QStringLiteral("r3")).chatSnapInfo->isHiden);

    // Only the unread mentions from others, hidden chats included.
    const auto mentions = byChannel(runTask(db->selectMsgAtUnreadByUserId(me)));
    ASSERT_EQ(mentions.size(), 2u);
    EXPECT_EQ(mentions.at(QStringLiteral("r1")).unReadCount, 1);
    EXPECT_TRUE(mentions.at(QStringLiteral("r1")).chatRecord.isAtme);
    EXPECT_EQ(mentions.at(QStringLiteral("r3")).unReadCount, 1);

    // The user id is a bound value: another user sees the other side.
    const auto forSeven = byChannel(runTask(db->selectMsgUnreadByUserId(QStringLiteral("7"))));
    EXPECT_EQ(forSeven.at(QStringLiteral("r1")).unReadCount, 2);
    EXPECT_EQ(forSeven.count(QStringLiteral("r4")), 1u);
}

} // namespace
} // namespace tavrin
