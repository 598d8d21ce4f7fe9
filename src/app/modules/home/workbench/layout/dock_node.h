#pragma once

#include "app/utils/json/json_value.h"

#include <memory>

namespace tavrin {

class DockNode;
class PanelDockNode;
class SplitDockNode;
class TabDockNode;

// Nodes are immutable and shared: an edit builds new nodes on the way to
// the change and keeps the untouched subtrees, so versions of a tree share
// what they have in common. A null pointer is the empty tree.
using DockNodePtr = std::shared_ptr<const DockNode>;

// A node of a dock tree. The kinds are closed: a panel leaf, a split of two
// subtrees and a tab group. Nodes compare by identity.
class DockNode {
public:
    enum class Kind { panel, split, tabs };

    virtual ~DockNode() = default;
    DockNode(const DockNode &) = delete;
    DockNode &operator=(const DockNode &) = delete;

    virtual Kind kind() const noexcept = 0;
    // The stored node object; a split writes its children recursively.
    virtual JsonObject toJson() const = 0;

    // The node of a stored node object, or none when the value is not one.
    // One unreadable descendant loses the whole split above it.
    static DockNodePtr fromJson(const JsonValue &value);

    // The node as its kind, or nullptr when it is of another kind.
    const PanelDockNode *asPanel() const noexcept;
    const SplitDockNode *asSplit() const noexcept;
    const TabDockNode *asTabs() const noexcept;

protected:
    DockNode() = default;
};

} // namespace tavrin
