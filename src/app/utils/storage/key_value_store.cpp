#include "app/utils/storage/key_value_store.h"

#include "app/utils/async/detached_task.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/log/log.h"
#include "app/utils/storage/atomic_file_writer.h"

#include <QCoroFuture>
#include <QDir>
#include <QPointer>
#include <QPromise>
#include <QStandardPaths>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>


namespace tavrin {

// The changes of one persist. Its waiters hold it, so it outlives the store
// when they do; the failure is kept beside the future rather than in it.
struct KeyValueStore::Batch {
    QPromise<void> persisted;
    QString error;
    Batch() { persisted.start(); }

    void finish(const QString &failure)
    {
        error = failure;
        persisted.finish();
    }
};

namespace {

std::unique_ptr<KeyValueStore> &defaultStore()
{
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

QByteArray serialize(const JsonObject &values)
{
    return Json::pretty(JsonValue(values));
}

QString blockedReason(const StoreOpenReport &report)
{
    return QStringLiteral("its file could not be read and is left untouched (%1)").arg(report.problem);
}

} // namespace

KeyValueStore::KeyValueStore(QString path, StoreFileLoad load)
    : path_(std::move(path)),
      openReport_(std::move(load.report)),
      values_(std::move(load.values))
{
}

KeyValueStore::~KeyValueStore()
{
    // Only at process end (or in tests): finishing the file work here beats
    // losing the last changes.
    if (persisting_ && inFlight_.isValid()) {
        inFlight_.waitForFinished();
        if (auto batch = std::exchange(inFlightBatch_, nullptr))
            batch->finish(inFlight_.result());
    }
    if (auto batch = std::exchange(openBatch_, nullptr)) {
        const QString error = openReport_.outcome == StoreOpenReport::Outcome::Unreadable
            ? blockedReason(openReport_)
            : AtomicFileWriter::write(path_, serialize(values_));
        if (!error.isEmpty())
            Log::w(QStringLiteral("KeyValueStore: %1").arg(error));
        batch->finish(error);
    }
}

QCoro::Task<std::unique_ptr<KeyValueStore>> KeyValueStore::open(QString path)
{
    StoreFileLoad load = co_await QtConcurrent::run(loadStoreFile, path);
    if (!load.report.isHealthy()) {
        QString message = QStringLiteral("KeyValueStore: %1 was not loaded: %2").arg(path, load.report.problem);
        if (load.report.outcome == StoreOpenReport::Outcome::MovedAside)
            message += QStringLiteral("; moved aside to %1, starting empty").arg(load.report.movedAsidePath);
        Log::w(message);
    }
    co_return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(path), std::move(load)));
}

QString KeyValueStore::defaultFileName()
{
    return QStringLiteral("key_value_store.json");
}

QCoro::Task<KeyValueStore *> KeyValueStore::openDefaultContainer(QString filePath)
{
    if (defaultStore())
        co_return defaultStore().get();
    if (filePath.isEmpty())
        filePath = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                       .filePath(defaultFileName());
    std::unique_ptr<KeyValueStore> store = co_await open(filePath);
    // Another caller may have finished opening meanwhile: the first one wins.
    if (!defaultStore())
        defaultStore() = std::move(store);
    co_return defaultStore().get();
}

KeyValueStore &KeyValueStore::defaultContainer()
{
    if (!defaultStore())
        throw StateError(QStringLiteral("the key-value store has not been opened"));
    return *defaultStore();
}

bool KeyValueStore::hasDefaultContainer()
{
    return static_cast<bool>(defaultStore());
}

void KeyValueStore::resetDefaultContainerForTesting()
{
    defaultStore().reset();
}

bool KeyValueStore::contains(const QString &key) const
{
    return values_.contains(key);
}

QStringList KeyValueStore::keys() const
{
    return values_.keys();
}

std::optional<JsonValue> KeyValueStore::rawValue(const QString &key) const
{
    if (const JsonValue *value = values_.find(key))
        return *value;
    return std::nullopt;
}

QCoro::Task<void> KeyValueStore::write(QString key, JsonValue value)
{
    const std::optional<JsonValue> before = rawValue(key);
    values_.insert(key, value);
    std::shared_ptr<Batch> persisted = schedulePersist();
    if (!before || !(*before == value))
        notify(key, value);
    co_await awaitPersisted(std::move(persisted));
}

QCoro::Task<void> KeyValueStore::remove(QString key)
{
    const bool existed = values_.remove(key);
    std::shared_ptr<Batch> persisted = schedulePersist();
    if (existed)
        notify(key, std::nullopt);
    co_await awaitPersisted(std::move(persisted));
}

QCoro::Task<void> KeyValueStore::flush()
{
    std::shared_ptr<Batch> last = openBatch_ ? openBatch_ : inFlightBatch_;
    if (!last)
        co_return;
    co_await awaitPersisted(std::move(last));
}

QCoro::Task<void> KeyValueStore::awaitPersisted(std::shared_ptr<Batch> batch)
{
    co_await batch->persisted.future();
    if (!batch->error.isEmpty())
        throw StateError(QStringLiteral("the key-value store could not be saved: ") + batch->error);
}

std::shared_ptr<KeyValueStore::Batch> KeyValueStore::schedulePersist()
{
    if (!openBatch_) {
        openBatch_ = std::make_shared<Batch>();
        if (!persisting_)
            QTimer::singleShot(0, this, [this] { startDetached(runPersists(), QStringLiteral("the store's persist")); });
    }
    return openBatch_;
}

QCoro::Task<void> KeyValueStore::runPersists()
{
    if (persisting_)
        co_return;
    persisting_ = true;
    QPointer<KeyValueStore> self(this);
    while (openBatch_) {
        std::shared_ptr<Batch> batch = std::exchange(openBatch_, nullptr);
        if (openReport_.outcome == StoreOpenReport::Outcome::Unreadable) {
            const QString error = blockedReason(openReport_);
            Log::w(QStringLiteral("KeyValueStore: not saved: %1").arg(error));
            batch->finish(error);
            continue;
        }
        inFlightBatch_ = batch;
        // The values are written out on the worker too: they are copied
        // on write with atomic counts, so the worker reads a snapshot that
        // later writes on this thread do not touch, and a store of many
        // megabytes costs the UI thread no more than a small one.
        inFlight_ = QtConcurrent::run(
            [](QString path, JsonObject values) { return AtomicFileWriter::write(path, serialize(values)); },
            path_, values_);
        const QString error = co_await QFuture<QString>(inFlight_);
        // The destructor finishes the batch itself when the store closes
        // while the file work runs.
        if (!self)
            co_return;
        inFlightBatch_.reset();
        ++persistCount_;
        if (!error.isEmpty())
            Log::w(QStringLiteral("KeyValueStore: %1").arg(error));
        batch->finish(error);
    }
    persisting_ = false;
}

Subscription KeyValueStore::subscribeKey(const QString &key, KeyListener listener)
{
    return listeners_.subscribe([key, listener = std::move(listener)](const QString &changed,
                                                                      const std::optional<JsonValue> &value) {
        if (changed == key)
            listener(value);
    });
}

Subscription KeyValueStore::subscribe(Listener listener)
{
    return listeners_.subscribe(std::move(listener));
}

void KeyValueStore::notify(const QString &key, const std::optional<JsonValue> &value)
{
    listeners_.notify(key, value);
}

} // namespace tavrin
