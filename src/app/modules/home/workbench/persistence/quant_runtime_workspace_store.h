#pragma once

#include "app/modules/home/workbench/persistence/workspace_store.h"

#include <memory>

namespace tavrin {

// Wraps the store of three quant workspaces whose navigation sidebar gained
// the local runtime panel: a snapshot saved before that panel existed comes
// back with the sidebar column rebuilt above the runtime panel and the
// panel instance added. Writes pass through unchanged, so the rewritten
// form is stored at the next save.
class QuantRuntimeWorkspaceStore final : public WorkspaceStore {
public:
    explicit QuantRuntimeWorkspaceStore(std::shared_ptr<WorkspaceStore> inner);

    JsonValue read(const QString &key) const override;
    QCoro::Task<void> write(QString key, JsonObject snapshot) override;

private:
    std::shared_ptr<WorkspaceStore> inner_;
};

} // namespace tavrin
