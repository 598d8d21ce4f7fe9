#pragma once

#include "app/modules/home/workbench/layout/dock_node.h"

#include <QString>
#include <QStringList>

namespace tavrin {

// The built-in default trees of the full-desktop workspaces. Their splits
// are named "default-", the workspace id without "tavrin-desk.", "-" and a
// number counted from 1 in depth-first order (a split before its sides).
class FullDesktopDefaultLayouts {
public:
    // The built-in tree of the workspace when it shows exactly the given
    // instance ids (as a set); none for another set or an unknown id. The
    // same tree is returned on every call.
    static DockNodePtr layoutFor(const QString &workspaceId, const QStringList &instanceIds);
};

} // namespace tavrin
