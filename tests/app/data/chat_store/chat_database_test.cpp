/*
 * Runs the chat store on a real SQLite file and checks its transactions, table watchers, partial
 * updates, joins, bound values, file names and closing. The seed helpers take either the database
 * or the store handed to a transaction body, so the same write can be made inside or outside a
 * transaction. QCoro tasks start running when they are created and runTask waits for their end;
 * tests that need overlapping work create several tasks before they wait for the first.
 */
#include "app/data/chat_store/chat_store_fixture.h"
#include "app/utils/errors/exceptions.h"

#include <QStringList>

namespace tavrin {
namespace {

using test::runTask;

class ChatDatabaseTest : public test::ChatStoreFixture {};

TEST_F(ChatDatabaseTest, AFailingTransactionRollsBackEveryWriteAndTellsNoWatcher)
{
    // Declared before the subscription, whose callback refers to it, so it is destroyed after it.
    int told = 0;
    // An empty set of tables watches them all: this watcher is told of the commit further down.
    const Subscription watch = db->subscribeTables({}, [&](const QSet<QString> &) { ++told; });
    // The third insert fails after two have succeeded in different tables, so the rollback has to
    // undo both.
    EXPECT_THROW(runTask(db->transaction(ChatDatabase::Body([this](ChatStoreAccess &store) -> QCoro::Task<void> {
                     co_await seedRecord(store, QStringLiteral("r1"), QStringLiteral("room"));
                     co_await seedSnap(store, QStringLiteral("room"), QStringLiteral("7"));
                     co_await seedRecord(store, QStringLiteral("r1"), QStringLiteral("room")); // duplicate key
                 }))),
                 StateError);
    EXPECT_FALSE(runTask(db->getChatRecordById(QStringLiteral("r1"))).has_value());
    EXPECT_FALSE(runTask(db->getSnapInfoById(QStringLiteral("room"))).has_value());
    EXPECT_EQ(told, 0);

    // The store stays usable, and a committed transaction tells its tables once.
    QSet<QString> changed;
    const Subscription records = db->subscribeTables({ChatStoreAccess::chatRecord},
                                                 [&](const QSet<QString> &tables) { changed = tables; });
    // The same keys as in the failed transaction; a row left over from it would make this one fail
    // as a duplicate.
    runTask(db->transaction(ChatDatabase::Body([this](ChatStoreAccess &store) -> QCoro::Task<void> {
        co_await seedRecord(store, QStringLiteral("r1"), QStringLiteral("room"));
        co_await seedSnap(store, QStringLiteral("room"), QStringLiteral("7"));
    })));
    // One call for the whole commit, although two tables were written.
    EXPECT_EQ(told, 1);
    // The watcher asked for chatRecord alone, yet it is given the full set of tables the
    // transaction changed.
    EXPECT_EQ(changed, (QSet<QString>{ChatStoreAccess::chatRecord, ChatStoreAccess::chatSnapInfo}));
}

TEST_F(ChatDatabaseTest, TransactionsRunOneAfterAnotherAndOutsideWritesWaitForThem)
{
    QStringList order;
    // Builds a body that logs its steps. The inner lambda holds name and fail by value because it
    // runs after this call has returned; order is held by reference and outlives the tasks.
    auto body = [this, &order](QString name, bool fail) {
        return ChatDatabase::Body([this, &order, name, fail](ChatStoreAccess &store) -> QCoro::Task<void> {
            order << name + QStringLiteral("1");
            co_await seedRecord(store, name, QStringLiteral("room"));
            order << name + QStringLiteral("2");
            // One more await between steps 2 and 3, at which other work could slip in if
            // transactions were not kept apart.
            co_await store.getChatRecordById(name);
            if (fail)
                throw StateError(QStringLiteral("body failed"));
            order << name + QStringLiteral("3");
        });
    };
    // Started together: the failing one first, then an outside insert, then another transaction.
    QCoro::Task<void> failing = [](ChatDatabase &d, ChatDatabase::Body b) -> QCoro::Task<void> {
        // The database and the body come in as parameters, not captures. The closure is a
        // temporary that dies at the end of this statement, while parameters live in the
        // coroutine's frame until it ends.
        try {
            co_await d.transaction(std::move(b));
        } catch (const StateError &) {
        }
    }(*db, body(QStringLiteral("A"), true));
    QCoro::Task<void> outside = seedRecord(*db, QStringLiteral("outside"), QStringLiteral("room"));
    QCoro::Task<void> second = db->transaction(body(QStringLiteral("B"), false));
    runTask(std::move(failing));
    runTask(std::move(outside));
    runTask(std::move(second));

    // A3 is absent because A throws after A2. B1 comes only then, so B waited for A to end.
    EXPECT_EQ(order, (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B1"),
                                  QStringLiteral("B2"), QStringLiteral("B3")}));
    // A's row is rolled back but the outside row stays. Had the outside insert run within A's
    // transaction, it would have been lost with it.
    EXPECT_FALSE(runTask(db->getChatRecordById(QStringLiteral("A"))).has_value());
    EXPECT_TRUE(runTask(db->getChatRecordById(QStringLiteral("outside"))).has_value());
    EXPECT_TRUE(runTask(db->getChatRecordById(QStringLiteral("B"))).has_value());
}

TEST_F(ChatDatabaseTest, UpdatesWriteOnlyTheGivenColumnsAndLookupsFindRowsByTheirKeys)
{
    runTask(seedRecord(*db, QStringLiteral("r1"), QStringLiteral("room"), QStringLiteral("55")));
    runTask(seedSnap(*db, QStringLiteral("room"), QStringLiteral("7")));
    FriendInfoData peer;
    peer.id = QStringLiteral("7");
    peer.friendName = QStringLiteral("Ann");
    peer.remark = QStringLiteral("kept");
    runTask(db->upsertFriend(FriendInfoCompanion::insert(peer)));
    // remark is left unset here, so the upsert must change Ann to Anna and keep the stored remark,
    // checked through the join below.
    FriendInfoCompanion rename;
    rename.id = QStringLiteral("7");
    rename.friendName = QStringLiteral("Anna");
    runTask(db->upsertFriend(rename));

    ChatRecordCompanion change;
    change.errorMsg = QStringLiteral("failed");
    // The result is the number of rows changed.
    EXPECT_EQ(runTask(db->updateChatRecord(QStringLiteral("r1"), change)), 1);
    const std::optional<ChatRecordData> record = runTask(db->getChatRecordByServerId(QStringLiteral("55")));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->id, QStringLiteral("r1"));
    EXPECT_EQ(record->errorMsg, QStringLiteral("failed"));
    EXPECT_EQ(record->channelId, QStringLiteral("room"));
    EXPECT_FALSE(record->isReadVoice);

    // seedSnap stored room-last as the room's last message id; the join finds a lastMessage only
    // once a record with that id exists.
    runTask(seedRecord(*db, QStringLiteral("room-last"), QStringLiteral("room")));
    const std::optional<SelectSnapListResult> joined = runTask(db->selectSnapById(QStringLiteral("room")));
    ASSERT_TRUE(joined.has_value());
    EXPECT_EQ(joined->snap.userId, QStringLiteral("7"));
    ASSERT_TRUE(joined->friendInfo.has_value());
    EXPECT_EQ(joined->friendInfo->friendName, QStringLiteral("Anna"));
    EXPECT_EQ(joined->friendInfo->remark, QStringLiteral("kept"));
    ASSERT_TRUE(joined->lastMessage.has_value());
    EXPECT_EQ(joined->lastMessage->id, QStringLiteral("room-last"));
    EXPECT_FALSE(runTask(db->selectSnapById(QStringLiteral("nowhere"))).has_value());
}

TEST_F(ChatDatabaseTest, FrameTextIsBoundNeverPartOfTheStatement)
{
    // Pasted into a statement, the quote would end the text literal and the rest would run as SQL.
    // As a bound value it is stored and found again unchanged.
    const QString hostile = QStringLiteral("x'; DROP TABLE chatRecord; --");
    runTask(seedRecord(*db, hostile, hostile, hostile));
    EXPECT_EQ(runTask(db->getChatRecordById(hostile))->channelId, hostile);
    EXPECT_EQ(runTask(db->chatRecordsOfRoom(hostile)).size(), 1);
}

TEST_F(ChatDatabaseTest, UserFileIsTakenOnlyForAPlainId)
{
    EXPECT_EQ(ChatDatabase::userFilePath(QStringLiteral("/docs"), QStringLiteral("1790023_a-B")),
              QStringLiteral("/docs/1790023_a-B.sqlite"));
    // Sixty-four characters is the longest id taken; the last refused one has 65.
    EXPECT_EQ(ChatDatabase::userFilePath(QStringLiteral("/docs"), QString(64, QLatin1Char('7'))),
              QStringLiteral("/docs/") + QString(64, QLatin1Char('7')) + QStringLiteral(".sqlite"));
    // Each would leave the folder, name another file or no valid file on some system.
    const QString refused[] = {QString(),          QStringLiteral(".."),    QStringLiteral("../42"),
                               QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral("C:x"),
                               QStringLiteral("1.2"), QStringLiteral("a b"),  QStringLiteral("42\n"),
                               QStringLiteral("con"), QStringLiteral("LPT1"), QStringLiteral("é"),
                               QString(65, QLatin1Char('7'))};
    // con and LPT1 hold only permitted characters but are device names reserved on Windows,
    // whatever their case. The accented letter shows that letters outside ASCII are refused as
    // well.
    for (const QString &id : refused)
        EXPECT_THROW(ChatDatabase::userFilePath(QStringLiteral("/docs"), id), ArgumentError) << id.toStdString();
}

TEST_F(ChatDatabaseTest, CloseLetsQueuedStatementsFinishAndRefusesLaterOnes)
{
    // Started before close and awaited after it, so the insert is still owed when the database is
    // closed.
    QCoro::Task<void> queued = seedRecord(*db, QStringLiteral("r1"), QStringLiteral("room"));
    db->close();
    // A second close must do no harm.
    db->close();
    EXPECT_TRUE(db->isClosed());
    runTask(std::move(queued));
    EXPECT_THROW(runTask(db->getChatRecordById(QStringLiteral("r1"))), StateError);

    // The file was released with the row in it.
    ChatDatabase reopened(db->filePath());
    // Opened while the closed database object still exists, so the row is read from the file and
    // not from that object.
    EXPECT_TRUE(runTask(reopened.getChatRecordById(QStringLiteral("r1"))).has_value());
}

} // namespace
} // namespace tavrin
