#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <QCoroTask>

namespace tavrin {

// Where a docking workspace keeps its snapshot between runs, under the key
// "workbench." followed by the workspace id.
class WorkspaceStore {
public:
    virtual ~WorkspaceStore() = default;

    // The value stored under the key, of any JSON type, or null when
    // nothing is stored.
    virtual JsonValue read(const QString &key) const = 0;
    // Stores the snapshot unchanged; completes once the key-value store has
    // taken it.
    virtual QCoro::Task<void> write(QString key, JsonObject snapshot) = 0;

protected:
    WorkspaceStore() = default;
};

} // namespace tavrin
