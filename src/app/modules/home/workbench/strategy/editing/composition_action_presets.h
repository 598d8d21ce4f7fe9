#pragma once

#include "app/modules/home/workbench/strategy/document/composition_ids.h"

#include <QString>

namespace tavrin {

class StrategyComposition;

// Ready-made trading actions: "short", "addLong", "addShort", "reduceLong",
// "reduceShort" and "closeShort".
class CompositionActionPresets {
public:
    // A new "exit" for the reduce presets and "closeShort", else an "entry";
    // side "short" for the short presets; "entryMode" "add" for the add
    // presets and "closeMode" "percent" for the reduce presets; the preset's
    // label (the catalogue label outside the table). One change; StateError
    // "最多 200 个节点" at 200 nodes.
    static CompositionNodeId addActionPreset(StrategyComposition &document, const QString &preset);
};

} // namespace tavrin
