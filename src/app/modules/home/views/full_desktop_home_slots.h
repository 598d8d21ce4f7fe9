#pragma once

#include "app/modules/home/controllers/full_desktop_workspaces.h"
#include "app/modules/home/views/home_page_slots.h"

#include <QCoroTask>

#include <functional>

class QWidget;

namespace tavrin {

class FullDesktopWorkspaceKey;

// Builds a destination's body around its workspace; the body mounts its
// workspace (or, for the dashboards with sections, itself) on the key.
using DestinationBodyFactory =
    std::function<QWidget *(const DestinationWorkspace &workspace, FullDesktopWorkspaceKey &key, QWidget *parent)>;

// What other modules give the full-desktop workbench, each empty until its
// module fills it: an empty destination shows an empty box and offers no
// toolbar. Registered in the container; none means every slot is empty.
struct FullDesktopHomeSlots {
    DestinationBodyFactory trade;
    DestinationBodyFactory market;
    DestinationBodyFactory quant;
    DestinationBodyFactory assets;
    DestinationBodyFactory notifications;
    // The docking workspace of the community destination; the community
    // content type's builder is set.
    DestinationBodyFactory communityWorkspace;
    HomePageFactory newsPage;
    HomePageFactory bottomStatusBar;
    // Opens the global search page (its field focused) and completes when
    // it closes.
    std::function<QCoro::Task<void>(QWidget *context)> openSearch;
    // Opens the settings dialog and completes when it closes.
    std::function<QCoro::Task<void>(QWidget *context)> openSettings;
    // The quant dashboard was selected (after the frame that shows it).
    std::function<void()> quantPageOpened;
};

} // namespace tavrin
