/*
 * Checks ensureRoomSnap, which returns the snapshot of a peer's room after creating it, updating
 * it or moving the peer's older room to the new id. The tests seed the starting rows, call it
 * through ensure with a fixed room and peer, then compare the returned snapshot and, for a move,
 * the rows left in the store.
 */
#include "app/data/chat_store/chat_room_snap_service.h"
#include "app/data/chat_store/chat_store_fixture.h"

namespace tavrin {
namespace {

using test::runTask;

class ChatRoomSnapServiceTest : public test::ChatStoreFixture {
protected:
    ChatSnapInfoData ensure(bool unhide)
    {
        // The time 5000 differs from the 1000 that seedSnap writes, so createTime tells a newly
        // made row from a moved one.
        return runTask(ChatRoomSnapService::ensureRoomSnap(QDateTime::fromMSecsSinceEpoch(5000), *db,
                                                           QStringLiteral("new"), QStringLiteral("7"),
                                                           ChatRoomSnapService::Options{unhide}));
    }
};

TEST_F(ChatRoomSnapServiceTest, ANewRoomWithoutAnOlderRoomOfThePeerStartsEmpty)
{
    const ChatSnapInfoData snap = ensure(false);
    EXPECT_EQ(snap.id, QStringLiteral("new"));
    EXPECT_EQ(snap.userId, QStringLiteral("7"));
    EXPECT_EQ(snap.createTime.toMSecsSinceEpoch(), 5000);
    EXPECT_TRUE(snap.lastMsgId.isEmpty());
    EXPECT_FALSE(snap.isFixedTop || snap.isMute || snap.isHiden);
}

// The peer's conversation lives under another room id: it moves here.
struct MoveCase {
    const char *name;
    bool roomExists;
    bool unhide;
    bool expectHidden;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MoveCase; without it a failing case would be printed as raw bytes.
void PrintTo(const MoveCase &c, std::ostream *os)
{
    *os << c.name;
}

class ChatRoomSnapMoveTest : public ChatRoomSnapServiceTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ChatRoomSnapMoveTest, MovesRecordsAndSettingsAndDropsTheOlderRoom)
{
    const MoveCase c = GetParam();
    // The older room is pinned and hidden, and seedSnap sets neither for the new one, so either
    // flag found on the result came from here.
    runTask(seedSnap(*db, QStringLiteral("old"), QStringLiteral("7"), true, true));
    runTask(seedRecord(*db, QStringLiteral("r1"), QStringLiteral("old")));
    runTask(seedRecord(*db, QStringLiteral("r2"), QStringLiteral("old")));
    if (c.roomExists)
        runTask(seedSnap(*db, QStringLiteral("new"), QStringLiteral("someone-else")));

    // If the new room exists it belongs to someone-else, and the peer must be replaced by 7.
    const ChatSnapInfoData snap = ensure(c.unhide);
    EXPECT_EQ(snap.userId, QStringLiteral("7"));
    EXPECT_TRUE(snap.isFixedTop);
    EXPECT_EQ(snap.isHiden, c.expectHidden);
    // Without a room to move into, the older snapshot's last message and creation time come along:
    // 1000, not the 5000 passed in.
    if (!c.roomExists) {
        EXPECT_EQ(snap.lastMsgId, QStringLiteral("old-last"));
        EXPECT_EQ(snap.createTime.toMSecsSinceEpoch(), 1000);
    }
    // Nothing may remain under the old id, and both r1 and r2 must now belong to the new room.
    EXPECT_FALSE(runTask(db->getSnapInfoById(QStringLiteral("old"))).has_value());
    EXPECT_TRUE(runTask(db->chatRecordsOfRoom(QStringLiteral("old"))).isEmpty());
    EXPECT_EQ(runTask(db->chatRecordsOfRoom(QStringLiteral("new"))).size(), 2);
}

// The last argument turns each name into part of the test's name, so names must be unique and made
// of ASCII letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, ChatRoomSnapMoveTest,
                         ::testing::Values(MoveCase{"NoRoomYet", false, false, true},
                                           MoveCase{"NoRoomYetUnhidden", false, true, false},
                                           MoveCase{"RoomExists", true, false, true},
                                           MoveCase{"RoomExistsUnhidden", true, true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ChatRoomSnapServiceTest, AnExistingRoomGetsThePeerSetAndIsShownAgainWhenAsked)
{
    // Peer 7 has no room yet, so nothing is moved: the row keeps its last message while its peer
    // changes from 8 to 7.
    runTask(seedSnap(*db, QStringLiteral("new"), QStringLiteral("8"), false, true));
    const ChatSnapInfoData snap = ensure(true);
    EXPECT_EQ(snap.userId, QStringLiteral("7"));
    EXPECT_FALSE(snap.isHiden);
    EXPECT_EQ(snap.lastMsgId, QStringLiteral("new-last"));
}

} // namespace
} // namespace tavrin
