#pragma once

#include "app/modules/home/workbench/layout/dock_node.h"
#include "app/modules/home/workbench/layout/dock_restore_point.h"

#include <optional>

namespace tavrin {

// The result of taking one panel out of a tree.
struct DockRemoval {
    // The tree without the panel (not normalised).
    DockNodePtr tree;
    // Whether the panel occurred in the tree.
    bool removed = false;
    // Where the panel stood, when a place was left.
    std::optional<DockRestorePoint> restorePoint;
};

} // namespace tavrin
