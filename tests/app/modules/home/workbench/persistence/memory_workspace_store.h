/*
 * Keeps snapshots in a hash so that a wrapping store can be tested without a disk: put seeds a
 * value silently, while write also logs its key.
 */
#pragma once

#include "app/modules/home/workbench/persistence/workspace_store.h"

#include <QHash>

namespace tavrin::test {

// A workspace store in memory, for the stores that wrap another.
class MemoryWorkspaceStore final : public WorkspaceStore {
public:
    void put(const QString &key, JsonValue value) { values_.insert(key, std::move(value)); }
    QStringList writtenKeys() const { return written_; }

    // A key that was never stored gives a null value.
    JsonValue read(const QString &key) const override { return values_.value(key); }
    QCoro::Task<void> write(QString key, JsonObject snapshot) override
    {
        // Logged before the move below gives the key away.
        written_.append(key);
        values_.insert(std::move(key), std::move(snapshot));
        co_return;
    }

private:
    QHash<QString, JsonValue> values_;
    QStringList written_;
};

} // namespace tavrin::test
