#pragma once

#include "app/modules/home/view_models/workspace/drop_zone.h"
#include "app/utils/reactive/listener_list.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

namespace tavrin {

class FullDesktopDockingWorkspaceState;

// One drag of a panel by its title bar or a tab, from the press to the drop,
// in workspace coordinates: it keeps the drop zone under the pointer and on
// release turns it into a move of the workspace state. Nothing of it is
// saved.
class DockDragSession {
public:
    explicit DockDragSession(FullDesktopDockingWorkspaceState &workspace) : workspace_(workspace) {}

    // A drag of the panel starts; `tabGroupId` when it started on a tab.
    void begin(const QString &panelId, bool fromFloating, const std::optional<QString> &tabGroupId = std::nullopt);
    void update(const QPointF &point);
    // Drops at the point and ends the drag, whatever the outcome.
    void end(const QPointF &point);
    // Ends the drag without a change.
    void clear();

    bool isActive() const noexcept { return panelId_.has_value(); }
    const std::optional<QString> &panelId() const noexcept { return panelId_; }
    const std::optional<DropPreview> &preview() const noexcept { return preview_; }
    // The preview changed (it appeared, moved or went away).
    const ListenerList<> &previewChanges() const noexcept { return previewChanges_; }

private:
    DropPreview previewAt(const QPointF &point) const;
    bool reorderWithinGroup(const DropPreview &preview, const QPointF &point);

    FullDesktopDockingWorkspaceState &workspace_;
    std::optional<QString> panelId_;
    bool fromFloating_ = false;
    std::optional<QRectF> origin_;
    std::optional<QString> tabGroupId_;
    std::optional<DropPreview> preview_;
    ListenerList<> previewChanges_;
};

} // namespace tavrin
