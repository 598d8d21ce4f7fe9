#pragma once

#include "app/modules/home/workbench/layout/dock_axis.h"
#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// Where a panel stood when it left the dock tree, so that it can come back
// there. Made by DockLayoutEngine::removePanel at the innermost place the
// panel left: a split that lost a whole side, or a tab group.
struct DockRestorePoint {
    // A panel next to which the panel returns: the first panel of the side
    // that stayed, or the tab now at the panel's former position (the last
    // tab when it was last); none when nothing stayed.
    std::optional<QString> anchorPanelId = std::nullopt;
    // The axis of the split it left; horizontal after leaving a tab group.
    DockAxis axis = DockAxis::horizontal;
    // The share the panel had in that split; 0.5 after a tab group.
    double ratio = 0.5;
    // It was the split's first side, or the group's first tab.
    bool beforeAnchor = false;
    // The split it left, or the split directly above the group it left.
    std::optional<QString> parentSplitId = std::nullopt;
    // The way down from the root: one "<split id>:first|second" per split.
    QStringList layoutPath = {};
    // The panels of the side that stayed, or the remaining tabs, in order.
    QStringList adjacentPanelIds = {};
    // Set only after leaving a tab group.
    std::optional<QString> tabGroupId = std::nullopt;
    std::optional<qint64> tabIndex = std::nullopt;
    std::optional<QString> activeTabId = std::nullopt;

    // All ten members, null where there is no value.
    JsonObject toJson() const;
    // None unless "axis" names an axis and "ratio" is a finite number; the
    // ratio is clamped to the axis's range; other members read leniently.
    static std::optional<DockRestorePoint> fromJson(const JsonValue &value);
};

} // namespace tavrin
