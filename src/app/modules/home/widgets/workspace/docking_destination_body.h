#pragma once

#include "app/modules/home/views/full_desktop_home_slots.h"
#include "app/modules/home/views/full_desktop_workspace_key.h"

#include <QWidget>

#include <memory>

namespace tavrin {

class FullDesktopDockingWorkspace;
class WorkspaceStore;

// The body of a full-desktop destination: the docking workspace of the
// destination's definition, mounted on the home's key for as long as it
// lives so that the top bar shows its toolbar. A content type without a
// builder shows a placeholder card with the panel's title.
class DockingDestinationBody : public QWidget, public WorkspaceToolbarProvider {
    Q_OBJECT

public:
    // Without a store the layout is kept in the signed-in account's
    // key-value store.
    DockingDestinationBody(const DestinationWorkspace &workspace, FullDesktopWorkspaceKey &key,
                           std::shared_ptr<WorkspaceStore> store = nullptr, QWidget *parent = nullptr);
    ~DockingDestinationBody() override;

    FullDesktopDockingWorkspace *workspace() const noexcept { return workspace_; }
    QWidget *buildToolbar(QWidget *parent) override;

    // The factory of such bodies, for the home's destination slots.
    static DestinationBodyFactory factory(std::shared_ptr<WorkspaceStore> store = nullptr);
    // The slots with every empty workspace slot given that factory.
    static FullDesktopHomeSlots withWorkspaces(FullDesktopHomeSlots given,
                                               std::shared_ptr<WorkspaceStore> store = nullptr);

private:
    FullDesktopWorkspaceKey &key_;
    FullDesktopDockingWorkspace *workspace_;
};

} // namespace tavrin
