/*
 * Runs chat store statements as awaited jobs on a one-thread pool that owns the single SQLite
 * connection. A statement from outside a transaction enters through runJob, takes a turn and is
 * handed to the worker by execute; a transaction keeps one turn from BEGIN to its end, and its
 * handle calls execute directly. Failures on the worker travel back as text and are thrown as
 * StateError on the awaiting side. Watchers hear of changed tables only after the write, or the
 * whole commit, has succeeded.
 */
#include "app/data/chat_store/chat_database.h"

#include "app/data/chat_store/sqlite_connection.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/log/log.h"

#include <QDir>
#include <QRegularExpression>

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>

namespace tavrin {
namespace {

// Run each time a connection is made, so every statement must be harmless on a file that already
// has its tables. IF NOT EXISTS leaves an existing table as it is: a column added here does not
// reach files made earlier. The defaults let an insert leave columns out, so a record without
// replyId is stored with 'none'. Neither serverId nor userId is unique.
const QString schema = QStringLiteral(
    "PRAGMA journal_mode = WAL;"
    "CREATE TABLE IF NOT EXISTS chatRecord ("
    " id TEXT NOT NULL PRIMARY KEY, serverId TEXT NOT NULL DEFAULT '', channelId TEXT NOT NULL DEFAULT '',"
    " senderId TEXT NOT NULL DEFAULT '', receiverId TEXT NOT NULL DEFAULT '', groupId TEXT NOT NULL DEFAULT '',"
    " type TEXT NOT NULL DEFAULT 'text', message TEXT NOT NULL DEFAULT '', mediaUrl TEXT NOT NULL DEFAULT '',"
    " mediaCoverUrl TEXT NOT NULL DEFAULT '', width INTEGER NOT NULL DEFAULT 0, height INTEGER NOT NULL DEFAULT 0,"
    " replyId TEXT NOT NULL DEFAULT 'none', createTime INTEGER NOT NULL DEFAULT 0, extend TEXT NOT NULL DEFAULT '',"
    " isRead INTEGER NOT NULL DEFAULT 0, isAtme INTEGER NOT NULL DEFAULT 0, avatar TEXT NOT NULL DEFAULT '',"
    " nickName TEXT NOT NULL DEFAULT '', version INTEGER NOT NULL DEFAULT 1,"
    " uploadProgress INTEGER NOT NULL DEFAULT 0, uploadStatue INTEGER NOT NULL DEFAULT 0,"
    " errorMsg TEXT NOT NULL DEFAULT '', isReadVoice INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS chatRecordServerId ON chatRecord (serverId);"
    "CREATE INDEX IF NOT EXISTS chatRecordChannelId ON chatRecord (channelId);"
    "CREATE TABLE IF NOT EXISTS chatSnapInfo ("
    " id TEXT NOT NULL PRIMARY KEY, userId TEXT NOT NULL DEFAULT '', lastMsgId TEXT NOT NULL DEFAULT '',"
    " isFixedTop INTEGER NOT NULL DEFAULT 0, isMute INTEGER NOT NULL DEFAULT 0,"
    " createTime INTEGER NOT NULL DEFAULT 0, isHiden INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS chatSnapInfoUserId ON chatSnapInfo (userId);"
    "CREATE TABLE IF NOT EXISTS friendInfo ("
    " id TEXT NOT NULL PRIMARY KEY, friendId TEXT NOT NULL DEFAULT '', friendName TEXT NOT NULL DEFAULT '',"
    " friendAvatar TEXT NOT NULL DEFAULT '', email TEXT NOT NULL DEFAULT '', gender INTEGER NOT NULL DEFAULT 0,"
    " friendDescription TEXT NOT NULL DEFAULT '', isFriend INTEGER NOT NULL DEFAULT 0,"
    " remark TEXT NOT NULL DEFAULT '', isGroup INTEGER NOT NULL DEFAULT 0, createUserId TEXT NOT NULL DEFAULT '',"
    " groupCount INTEGER NOT NULL DEFAULT 0, joinApproval INTEGER NOT NULL DEFAULT 0,"
    " privateChatApproval INTEGER NOT NULL DEFAULT 0, canJoin INTEGER NOT NULL DEFAULT 0);");

// IMMEDIATE takes SQLite's write lock at once, so a lock held by another connection shows here,
// before the body has run, and not at its first write.
const std::function<void(SqliteConnection &)> begin = [](SqliteConnection &c) {
    c.exec(QStringLiteral("BEGIN IMMEDIATE"));
};
const std::function<void(SqliteConnection &)> commit = [](SqliteConnection &c) { c.exec(QStringLiteral("COMMIT")); };
const std::function<void(SqliteConnection &)> rollback = [](SqliteConnection &c) {
    c.exec(QStringLiteral("ROLLBACK"));
};

} // namespace

// The connection, made and used on the worker thread only.
struct ChatDatabase::Worker {
    QString path;
    std::unique_ptr<SqliteConnection> connection;

    // Opens on first use. The connection is kept only after the schema ran; if that throws, the
    // next statement tries again from the start.
    SqliteConnection &open()
    {
        if (!connection) {
            auto made = std::make_unique<SqliteConnection>(path);
            made->exec(schema);
            connection = std::move(made);
        }
        return *connection;
    }
};

// The handle of one open transaction: its statements run at once (the
// transaction holds the store's turn) and their tables are collected for
// the watchers until the commit.
class ChatDatabase::Transaction : public ChatStoreAccess {
public:
    explicit Transaction(ChatDatabase &owner) : owner_(owner) {}
    // A set, so a table written several times in one transaction is reported once.
    QSet<QString> changed;
    // Cleared by transaction() when the body is over; a handle used after that is refused.
    bool open = true;

protected:
    QCoro::Task<void> runJob(const Job &job, QStringList changedTables) override
    {
        if (!open)
            throw StateError(QStringLiteral("the chat store transaction has ended"));
        // No turn is taken here: the transaction already holds it, and waiting for another would
        // never end. Tables are added only once the statement has succeeded.
        co_await owner_.execute(job);
        for (const QString &table : changedTables)
            changed.insert(table);
    }

private:
    ChatDatabase &owner_;
};

// filePath_ is declared before worker_ and so is ready when the worker copies it. No file is
// touched here.
ChatDatabase::ChatDatabase(QString filePath)
    : filePath_(std::move(filePath)),
      worker_(std::make_shared<Worker>(Worker{filePath_, nullptr}))
{
    // One thread that stays, so the connection is always used from it.
    pool_.setMaxThreadCount(1);
    pool_.setExpiryTimeout(-1);
}

QString ChatDatabase::userFilePath(const QString &directory, const QString &userId)
{
    // Anchored, so the whole id must fit: "user_1" passes, while "../x" and an empty id do not.
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{1,64}")));
    // These names are reserved on Windows even with an extension, in either case: "CON" and "com1"
    // are refused, "com10" passes.
    static const QRegularExpression deviceName(QRegularExpression::anchoredPattern(
                                                   QStringLiteral("con|prn|aux|nul|com[0-9]|lpt[0-9]")),
                                               QRegularExpression::CaseInsensitiveOption);
    if (!plain.match(userId).hasMatch() || deviceName.match(userId).hasMatch())
        throw ArgumentError(QStringLiteral("not a plain user id"), QStringLiteral("userId"));
    return QDir(directory).filePath(userId + QStringLiteral(".sqlite"));
}

void ChatDatabase::close()
{
    if (closed_)
        return;
    // Set before the reset is queued, so execute refuses anything later and no job can open the
    // connection again after it. A second call does nothing.
    closed_ = true;
    // Queued behind the statements already handed to the worker.
    pool_.start([worker = worker_] { worker->connection.reset(); });
}

ChatDatabase::~ChatDatabase()
{
    // Statements still queued finish before the connection closes; a
    // statement is short, so this does not hold the caller noticeably.
    pool_.waitForDone();
}

// Gives the job to the worker and resumes when it has run. It takes no turn itself, so callers
// must hold one or belong to the transaction that does.
QCoro::Task<void> ChatDatabase::execute(const Job &job)
{
    if (closed_)
        throw StateError(QStringLiteral("the chat store is closed"));
    // The closure owns a copy of the job and a share of the worker, so neither depends on the
    // caller's reference while the job is queued.
    QFuture<std::optional<QString>> done =
        QtConcurrent::run(&pool_, [worker = worker_, job]() -> std::optional<QString> {
            try {
                job(worker->open());
                return std::nullopt;
            } catch (const TavrinException &error) {
                // The error is carried as plain text, so its type is lost: whatever is caught here
                // reaches the caller as StateError.
                return error.message();
            } catch (const std::exception &error) {
                return QString::fromUtf8(error.what());
            }
        });
    const std::optional<QString> failure = co_await done;
    if (failure)
        throw StateError(*failure);
}

QCoro::Task<void> ChatDatabase::runJob(const Job &job, QStringList changedTables)
{
    {
        // The job is copied before the first suspension.
        const Job copy = job;
        // A statement may wait here for a whole transaction. The inner block ends the turn's life
        // before the watchers are called.
        const SerialTurns::Turn turn = co_await turns_.acquire();
        co_await execute(copy);
    }
    // Reached only on success, since a failed job has thrown above. Reads name no tables and tell
    // nobody.
    if (!changedTables.isEmpty())
        notify(QSet<QString>(changedTables.begin(), changedTables.end()));
}

QCoro::Task<void> ChatDatabase::transaction(const Body &given)
{
    const Body body = given;
    // Held until this coroutine ends, which keeps outside statements from running between BEGIN
    // and COMMIT or ROLLBACK.
    const SerialTurns::Turn turn = co_await turns_.acquire();
    // Outside the try block: if BEGIN fails there is no transaction to roll back, and the error
    // goes straight to the caller.
    co_await execute(begin);
    Transaction handle(*this);
    std::exception_ptr failure;
    try {
        co_await body(handle);
        // Closed before the commit, so a statement started late through the handle cannot join or
        // follow it.
        handle.open = false;
        co_await execute(commit);
    } catch (...) {
        // C++ allows no co_await inside a catch handler, so the failure is kept and the rollback
        // runs below. A failed COMMIT also comes this way.
        failure = std::current_exception();
    }
    // Needed for a body that threw, which skipped the same line above.
    handle.open = false;
    if (failure) {
        try {
            co_await execute(rollback);
        } catch (const std::exception &error) {
            // A failed rollback, for instance because the store was closed meanwhile, is only
            // logged, so that the caller still gets the first failure.
            Log::w(QStringLiteral("chat store rollback failed"), &error);
        }
        std::rethrow_exception(failure);
    }
    if (!handle.changed.isEmpty())
        notify(handle.changed);
}

Subscription ChatDatabase::subscribeTables(QStringList tables, TableWatcher watcher)
{
    return watchers_.subscribe(
        [tables = std::move(tables), watcher = std::move(watcher)](const QSet<QString> &changed) {
            // One shared table is enough. The watcher then receives the full set of changed
            // tables, including those it did not ask for.
            const bool hit = tables.isEmpty()
                || std::any_of(tables.begin(), tables.end(),
                               [&changed](const QString &table) { return changed.contains(table); });
            if (hit)
                watcher(changed);
        });
}

void ChatDatabase::notify(const QSet<QString> &changed)
{
    watchers_.notify(changed);
}

} // namespace tavrin
