#pragma once

#include "app/data/chat_store/chat_store_access.h"
#include "app/utils/async/serial_turns.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QSet>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <map>
#include <memory>

namespace tavrin {

// The per-user chat store: one SQLite file with the tables chatRecord,
// chatSnapInfo and friendInfo. Every statement runs on the store's one
// worker thread and is awaited, so the UI thread never waits on the disk.
//
// Transactions run one after another: while one is open, statements from
// outside it wait for its end (so that they never become part of it and
// are never rolled back with it). A transaction body works through the
// handle it is given, never through the database itself (that would wait
// for its own end); nested transactions are not supported.
//
// Watchers are told which tables changed, after each write outside a
// transaction and after each committed transaction (never for a rollback).
class ChatDatabase : public ChatStoreAccess {
public:
    using TableWatcher = std::function<void(const QSet<QString> &changedTables)>;
    using Body = std::function<QCoro::Task<void>(ChatStoreAccess &store)>;

    // Opens (and creates) the store file on the worker at the first statement.
    explicit ChatDatabase(QString filePath);
    // The file of one user's store: "<directory>/<user id>.sqlite". The id
    // comes from the server, so only a plain id (ASCII letters, digits, "-"
    // and "_", at most 64, never a device name such as "con") is taken:
    // anything else could point the path elsewhere or name no valid file on
    // some system, and gives ArgumentError.
    static QString userFilePath(const QString &directory, const QString &userId);
    ~ChatDatabase() override;
    ChatDatabase(const ChatDatabase &) = delete;
    ChatDatabase &operator=(const ChatDatabase &) = delete;

    const QString &filePath() const { return filePath_; }

    // Releases the file after the statements already handed to the worker;
    // every statement that has not reached it yet (also one waiting for a
    // transaction's end) fails with StateError. Does not wait for the worker.
    void close();
    bool isClosed() const noexcept { return closed_; }

    // Runs the body as one transaction; a failure inside rolls back every
    // write of the body and is thrown again.
    // The body is copied before the first suspension.
    QCoro::Task<void> transaction(const Body &body);

    template <typename T>
    QCoro::Task<T> transaction(std::function<QCoro::Task<T>(ChatStoreAccess &)> body)
    {
        auto result = std::make_shared<std::optional<T>>();
        const Body wrapped = [body = std::move(body), result](ChatStoreAccess &store) -> QCoro::Task<void> {
            *result = co_await body(store);
        };
        co_await transaction(wrapped);
        co_return std::move(**result);
    }

    // Calls the watcher when one of the tables changed (an empty list
    // watches every table) until the subscription ends.
    [[nodiscard]] Subscription subscribeTables(QStringList tables, TableWatcher watcher);

protected:
    QCoro::Task<void> runJob(const Job &job, QStringList changedTables) override;

private:
    class Transaction;
    struct Worker;

    // Runs the job on the worker thread, without waiting for a turn (the
    // job is copied before the first suspension).
    QCoro::Task<void> execute(const Job &job);
    void notify(const QSet<QString> &changed);

    QString filePath_;
    QThreadPool pool_;
    std::shared_ptr<Worker> worker_;
    ListenerList<QSet<QString>> watchers_;
    SerialTurns turns_;
    bool closed_ = false;
};

} // namespace tavrin
