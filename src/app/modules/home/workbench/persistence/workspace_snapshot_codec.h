#pragma once

#include "app/modules/home/workbench/layout/dock_validation.h"
#include "app/modules/home/workbench/workspace/workspace_definition.h"
#include "app/modules/home/workbench/workspace/workspace_state.h"
#include "app/utils/json/json_value.h"

#include <QList>
#include <QSet>
#include <QString>

namespace tavrin {

// Turns a stored snapshot (schema version 2, or the older version 1) into a
// state that passes every rule of the workspace model for one definition.
// Stored data is outside input: a snapshot decodes whole or is replaced
// whole by the definition's default state, and bad data never throws.
class WorkspaceSnapshotCodec {
public:
    // The state of the stored value (null when nothing is stored). Throws
    // only for a faulty definition, with the controller's errors.
    static WorkspaceState decode(const JsonValue &stored, const WorkspaceDefinition &definition,
                                 const QSet<QString> &registeredTypeIds);

private:
    static WorkspaceState decodeV2(const JsonObject &stored, const WorkspaceDefinition &definition,
                                   const WorkspaceState &defaults, const QSet<QString> &registeredTypeIds);
    static WorkspaceState decodeV1(const JsonObject &stored, const WorkspaceDefinition &definition,
                                   const WorkspaceState &defaults);
    static DockValidation validate(const WorkspaceState &state);
    static QList<JsonObject> readPresets(const JsonValue *value);
};

} // namespace tavrin
