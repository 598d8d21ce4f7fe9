#pragma once

#include "app/modules/home/workbench/persistence/workspace_store.h"

#include <memory>
#include <optional>

namespace tavrin {

// Wraps the store of the quant replay workspace, whose panels changed after
// snapshots had been saved: a trades panel joined the results timeline, and
// the setup panel was merged into the controls panel. Reading the replay
// key brings such a snapshot (and its named layouts) to the current panels,
// working on the stored JSON alone; other keys and every write pass
// through unchanged.
class QuantReplayWorkspaceStore final : public WorkspaceStore {
public:
    explicit QuantReplayWorkspaceStore(std::shared_ptr<WorkspaceStore> inner);

    JsonValue read(const QString &key) const override;
    QCoro::Task<void> write(QString key, JsonObject snapshot) override;

private:
    // Each step gives the rewritten value, or none when it changes nothing.
    static std::optional<JsonValue> migrateResults(const JsonValue &value);
    static std::optional<JsonValue> mergeSetup(const JsonValue &value);

    std::shared_ptr<WorkspaceStore> inner_;
};

} // namespace tavrin
