#pragma once

#include "app/modules/home/workbench/persistence/workspace_store.h"

#include <memory>
#include <optional>

namespace tavrin {

// Wraps the quant dashboard's runtime store for the run-monitor workspace,
// whose panels changed after snapshots had been saved: the live market
// chart was added, the strategy list and the runtime panel were withdrawn,
// and the log panel took the place of the withdrawn health panel. Reading
// its key brings such a snapshot (and its named layouts) to the current
// panels; other keys and every write pass through unchanged.
class QuantMonitorWorkspaceStore final : public WorkspaceStore {
public:
    explicit QuantMonitorWorkspaceStore(std::shared_ptr<WorkspaceStore> inner);

    JsonValue read(const QString &key) const override;
    QCoro::Task<void> write(QString key, JsonObject snapshot) override;

private:
    // Each step gives the rewritten value, or none when it changes nothing.
    static std::optional<JsonValue> migrate(const JsonValue &value);
    static std::optional<JsonValue> moveLogsToRetiredHealth(const JsonValue &value);
    static std::optional<JsonValue> removeRuntime(const JsonValue &value);

    std::shared_ptr<WorkspaceStore> inner_;
};

} // namespace tavrin
