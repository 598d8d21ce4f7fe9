#pragma once

#include <QWidget>

#include <memory>

namespace tavrin {

struct DestinationWorkspace;

// Gives the panels of the destination's workspace that have demo rows
// (those of the trade workspace) a body of those rows.
void giveDemoContent(DestinationWorkspace &workspace);
// The trade-shaped docking workspace with demo panels under its toolbar:
// splits and a tab group.
std::unique_ptr<QWidget> dockingWorkspaceScreen();
// The same with a floating window dragged over a panel, its drop preview
// showing.
std::unique_ptr<QWidget> dockingWorkspaceDragScreen();
// The desktop dialog asking for the name of a new layout preset.
std::unique_ptr<QWidget> dockingWorkspacePresetNameScreen();
// A workspace whose panels are all closed: the empty card.
std::unique_ptr<QWidget> dockingWorkspaceEmptyScreen();
// The layout menu open under the toolbar, with saved presets.
std::unique_ptr<QWidget> dockingWorkspaceLayoutMenuScreen();

} // namespace tavrin
