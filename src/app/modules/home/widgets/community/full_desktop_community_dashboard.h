#pragma once

#include "app/modules/home/views/full_desktop_home_slots.h"
#include "app/modules/home/views/full_desktop_workspace_key.h"
#include "app/modules/home/widgets/community/community_entry_coordinator.h"

#include <QWidget>

class QVBoxLayout;

namespace tavrin {

// The community destination of the full-desktop workbench: empty until it
// is first selected, then a docking workspace with the one community panel
// (its content the entry flow). Without a docking workspace view the
// panel's content is shown directly. Built once; selecting it again keeps
// the workspace and its entry.
class FullDesktopCommunityDashboard : public QWidget, public WorkspaceToolbarProvider {
    Q_OBJECT

public:
    FullDesktopCommunityDashboard(FullDesktopWorkspaceKey &workspaceKey, DestinationBodyFactory workspaceFactory,
                                  CommunityClientSlots community, QWidget *parent = nullptr);
    ~FullDesktopCommunityDashboard() override;

    bool isOpened() const noexcept { return body_ != nullptr; }
    QWidget *body() const noexcept { return body_; }

    // Builds the workspace on the first call; later calls do nothing.
    void openCommunity();
    // The toolbar of the mounted workspace; none before the first selection.
    QWidget *buildToolbar(QWidget *parent) override;

private:
    FullDesktopWorkspaceKey &workspaceKey_;
    DestinationBodyFactory workspaceFactory_;
    CommunityClientSlots community_;
    QVBoxLayout *column_ = nullptr;
    QWidget *body_ = nullptr;
};

} // namespace tavrin
