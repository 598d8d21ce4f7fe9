#pragma once

#include "app/modules/home/workbench/strategy/document/composition_content.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The portable JSON form of a composition, "desk.strategy-composition"
// version 3: what the user sees in the source view and what requests are
// compiled from. Positions, selection, revisions and source-view state are
// not part of it.
class CompositionJson {
public:
    static inline const QString kFormat = QStringLiteral("desk.strategy-composition");
    static constexpr int kVersion = 3;

    // {"format", "version", "projectId", "context", "parameters",
    // "functions", "nodes", "wires"}.
    static JsonObject semantic(const QString &projectId, const CompositionContent &content);
    // One entry per node: id to {"x", "y"}.
    static JsonObject positions(const CompositionContent &content);
};

} // namespace tavrin
