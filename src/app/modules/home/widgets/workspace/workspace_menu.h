#pragma once

#include "app/modules/home/view_models/workspace/workspace_menu_items.h"

#include <QPoint>

#include <functional>

class QMenu;
class QWidget;

namespace tavrin {

// How a workspace pop-up menu is drawn.
struct WorkspaceMenuLook {
    int itemHeight = 34;
    int minimumWidth = 0;
    // 0: no limit; longer labels are cut with an ellipsis.
    int maximumWidth = 0;
};

// A menu of the entries, not yet shown; `onChosen` hears the value of the
// entry picked, and nothing when the owner is gone by then.
QMenu *buildWorkspaceMenu(QWidget *owner, const QList<WorkspaceMenuItem> &items, WorkspaceMenuLook look,
                          std::function<void(const QString &value)> onChosen);

// Opens a pop-up menu of the entries at the global point, without waiting
// for it (no nested event loop). The menu deletes itself when it closes;
// `onChosen` hears the value of the entry picked, and nothing when the
// owner is gone by then.
QMenu *popupWorkspaceMenu(QWidget *owner, const QList<WorkspaceMenuItem> &items, const QPoint &global,
                          WorkspaceMenuLook look, std::function<void(const QString &value)> onChosen);

} // namespace tavrin
