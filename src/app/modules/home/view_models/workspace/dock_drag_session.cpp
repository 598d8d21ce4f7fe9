/*
 * Follows one panel drag and turns pointer positions into drop previews, then into a single
 * workspace edit. begin() records where the panel came from, update() refreshes the preview and
 * tells listeners when it differs, and end() computes the target afresh from the release point
 * instead of using the stored preview. Both ways of finishing go through clear(), and without an
 * active drag update() and end() do nothing.
 */
#include "app/modules/home/view_models/workspace/dock_drag_session.h"

#include "app/modules/home/view_models/workspace/dock_tree_edits.h"
#include "app/modules/home/view_models/workspace/drop_geometry.h"
#include "app/modules/home/view_models/workspace/floating_geometry.h"
#include "app/modules/home/view_models/workspace/full_desktop_docking_workspace_state.h"
#include "app/modules/home/workbench/layout/tab_dock_node.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

void DockDragSession::begin(const QString &panelId, bool fromFloating, const std::optional<QString> &tabGroupId)
{
    panelId_ = panelId;
    fromFloating_ = fromFloating;
    tabGroupId_ = tabGroupId;
    origin_ = workspace_.panelRects().value(panelId);
}

// Needs an active drag, since it dereferences panelId_; both callers check that first.
DropPreview DockDragSession::previewAt(const QPointF &point) const
{
    const QStringList visible = workspace_.workspaceState().visiblePanelIds();
    QList<QRectF> windows;
    for (const FloatingDockWindow &window : workspace_.floating()) {
        // The dragged window is left out because it would otherwise count as a window in its own
        // way; hidden windows cannot be seen as targets.
        if (window.panelId != *panelId_ && !workspace_.hiddenPanelIds().contains(window.panelId))
            windows.append(workspace_.floatingRect(window));
    }
    return DropGeometry::previewFor(point, *panelId_, workspace_.workspaceSize(), workspace_.panelRects(),
                                    QSet<QString>(visible.begin(), visible.end()), windows);
}

void DockDragSession::update(const QPointF &point)
{
    if (!panelId_)
        return;
    DropPreview next = previewAt(point);
    if (preview_ && *preview_ == next)
        return;
    preview_ = std::move(next);
    previewChanges_.notify();
}

// Returns true only when the drop was handled as a reorder; on false, end() goes on to float or
// dock the panel.
bool DockDragSession::reorderWithinGroup(const DropPreview &preview, const QPointF &point)
{
    if (!tabGroupId_ || preview.zone != DropZone::center || !preview.targetPanelId)
        return false;
    const TabDockNode *group = DockTreeEdits::findTabGroup(workspace_.workspaceState().tree(), *tabGroupId_);
    const auto rect = workspace_.panelRects().value(*preview.targetPanelId);
    if (!group || !group->panelIds().contains(*preview.targetPanelId) || !rect || rect->width() <= 0)
        return false;
    // With a rect from 100 to 500, four tabs and the pointer at 250, the share is 0.375 and the
    // index floor(1.5) = 1. At the right edge the index is 4, one past the last tab;
    // DockTreeEdits::reorderTab clamps such a value.
    const double share = std::clamp((point.x() - rect->left()) / rect->width(), 0.0, 1.0);
    const auto index = qsizetype(std::floor(share * double(group->panelIds().size())));
    workspace_.reorderTab(*tabGroupId_, *panelId_, index);
    return true;
}

void DockDragSession::end(const QPointF &point)
{
    if (!panelId_)
        return;
    const QString panelId = *panelId_;
    const DropPreview preview = previewAt(point);
    // A docked panel released over its own rect stays put. Floating windows and tabs are exempt,
    // as a short move or a reorder ends inside that same rect.
    const bool ownPlace = origin_ && origin_->contains(point) && !fromFloating_ && !tabGroupId_;
    if (!ownPlace && !reorderWithinGroup(preview, point)) {
        if (preview.zone == DropZone::floating) {
            const PanelInstanceState *instance = workspace_.workspaceState().panels().find(panelId);
            if (fromFloating_ && instance && instance->floatingWindow()) {
                workspace_.moveFloating(panelId, point);
            } else {
                const QSizeF size = origin_ ? origin_->size()
                                            : QSizeF(DropGeometry::floatWidth, DropGeometry::floatHeight);
                // Centres the window under the pointer: at x = 500 a width of 400 puts the left
                // edge at 300.
                workspace_.floatPanel(
                    panelId, QPointF(point.x() - size.width() / 2, point.y() - FloatingGeometry::grabOffset), size);
            }
        } else {
            workspace_.dockPanel(panelId, preview);
        }
    }
    clear();
}

void DockDragSession::clear()
{
    // Remembered before the reset so that listeners are told only if a preview goes away, and only
    // once the drag already reads as inactive.
    const bool hadPreview = preview_.has_value();
    panelId_.reset();
    preview_.reset();
    origin_.reset();
    tabGroupId_.reset();
    if (hadPreview)
        previewChanges_.notify();
}

} // namespace tavrin
