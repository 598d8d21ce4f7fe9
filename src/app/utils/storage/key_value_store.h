#pragma once

#include "app/utils/json/json_value.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"
#include "app/utils/storage/store_file_loader.h"
#include "app/utils/storage/stored_value.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

// The persisted key-value store: one JSON object in one file. Reads and
// writes happen on the UI thread and see each other at once (the values
// live in memory); the file follows. All writes and removals of one turn of
// the event loop become one persist; persists run one after another, off the
// UI thread, each through a ".tmp" sibling that is flushed and renamed over
// the file, so the file always holds a whole earlier state.
class KeyValueStore : public QObject {
    Q_OBJECT

public:
    using KeyListener = std::function<void(const std::optional<JsonValue> &value)>;
    using Listener = std::function<void(const QString &key, const std::optional<JsonValue> &value)>;

    // Opens the store on the file at path: reads it on a worker thread. A
    // corrupt or truncated file is moved aside (see loadStoreFile), logged
    // as a warning and reported by openReport(); the store then starts empty.
    static QCoro::Task<std::unique_ptr<KeyValueStore>> open(QString path);

    // The process-wide store, opened once at start-up in the application
    // data folder (QStandardPaths::AppDataLocation), or on filePath when
    // given (tests). Throws StateError before it has been opened.
    static QCoro::Task<KeyValueStore *> openDefaultContainer(QString filePath = {});
    static KeyValueStore &defaultContainer();
    static bool hasDefaultContainer();
    // Closes the process-wide store (tests only).
    static void resetDefaultContainerForTesting();
    // The file name of the process-wide store inside the data folder.
    static QString defaultFileName();

    // Writes still waiting for their persist are finished synchronously, so
    // that nothing written is lost when the store closes at process end.
    ~KeyValueStore() override;

    const QString &path() const { return path_; }
    const StoreOpenReport &openReport() const { return openReport_; }

    bool contains(const QString &key) const;
    QStringList keys() const;
    // The stored value in its JSON type, or none; see storedValueAs.
    template <typename T = JsonValue>
    std::optional<T> read(const QString &key) const
    {
        return storedValueAs<T>(key, rawValue(key));
    }

    // Both take effect in memory at once and tell the listeners; the task
    // completes when the change is in the file, and fails with StateError
    // when the persist failed (the failure is logged as well). Callers that
    // need no confirmation may drop the task.
    QCoro::Task<void> write(QString key, JsonValue value);
    QCoro::Task<void> remove(QString key);
    // Completes when every change made so far is in the file.
    QCoro::Task<void> flush();

    // Listeners are called synchronously inside write/remove, after the
    // change, only when the stored value really changed (none = removed).
    // Both kinds are told in the order they subscribed.
    [[nodiscard]] Subscription subscribeKey(const QString &key, KeyListener listener);
    [[nodiscard]] Subscription subscribe(Listener listener);

    // How many times the file has been replaced since opening.
    quint64 persistCount() const { return persistCount_; }

private:
    struct Batch;

    KeyValueStore(QString path, StoreFileLoad load);

    std::optional<JsonValue> rawValue(const QString &key) const;
    // The batch of this turn's changes, its persist scheduled.
    std::shared_ptr<Batch> schedulePersist();
    QCoro::Task<void> runPersists();
    void notify(const QString &key, const std::optional<JsonValue> &value);

    static QCoro::Task<void> awaitPersisted(std::shared_ptr<Batch> batch);

    QString path_;
    StoreOpenReport openReport_;
    JsonObject values_;

    std::shared_ptr<Batch> openBatch_;   // changes not yet handed to a persist
    bool persisting_ = false;
    QFuture<QString> inFlight_;          // the file work running now
    std::shared_ptr<Batch> inFlightBatch_; // the changes it carries
    quint64 persistCount_ = 0;

    ListenerList<QString, std::optional<JsonValue>> listeners_;
};

} // namespace tavrin
