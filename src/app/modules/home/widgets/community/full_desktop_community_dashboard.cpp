/*
 * Hosts the community panel, building it on the first openCommunity() and keeping it in body_ from
 * then on. The workspace factory is tried first, with a panel builder that makes a CommunityEntry;
 * if it is missing or returns null, the entry is placed directly in the column. The workspace key
 * is held by reference, so it must outlive this widget.
 */
#include "app/modules/home/widgets/community/full_desktop_community_dashboard.h"

#include "app/modules/home/widgets/community/community_entry.h"

#include <QVBoxLayout>

namespace tavrin {

FullDesktopCommunityDashboard::FullDesktopCommunityDashboard(FullDesktopWorkspaceKey &workspaceKey,
                                                             DestinationBodyFactory workspaceFactory,
                                                             CommunityClientSlots community, QWidget *parent)
    : QWidget(parent),
      workspaceKey_(workspaceKey),
      workspaceFactory_(std::move(workspaceFactory)),
      community_(std::move(community))
{
    setObjectName(QStringLiteral("fullDesktopCommunityDashboard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
}

// Runs before QWidget deletes the children, so the body still exists at this point. It also runs
// when the community was never opened.
FullDesktopCommunityDashboard::~FullDesktopCommunityDashboard()
{
    // The next community home starts with a fresh controller.
    if (community_.releaseCommunityHome)
        community_.releaseCommunityHome();
}

void FullDesktopCommunityDashboard::openCommunity()
{
    if (body_)
        return;
    DestinationWorkspace workspace = FullDesktopWorkspaces::community();
    // The builder captures this copy and not the dashboard, so it does not depend on the
    // dashboard's lifetime whenever it is called.
    const CommunityClientSlots community = community_;
    workspace.contents.first().builder = [community](PanelBuildContext &, const PanelInstanceState &) -> QObject * {
        return new CommunityEntry(community);
    };
    if (workspaceFactory_)
        body_ = workspaceFactory_(workspace, workspaceKey_, this);
    if (!body_)
        body_ = new CommunityEntry(community_, this);
    column_->addWidget(body_);
}

QWidget *FullDesktopCommunityDashboard::buildToolbar(QWidget *parent)
{
    return workspaceKey_.buildToolbar(parent);
}

} // namespace tavrin
