#pragma once

#include "app/utils/reactive/observable.h"

#include <QtGlobal>

#include <functional>

class QWidget;

namespace tavrin {

// Builds one page of the home under a parent.
using HomePageFactory = std::function<QWidget *(QWidget *parent)>;

// The pages other modules give the home, each empty until its module
// fills it: the home shows an empty box for an empty slot. Registered in
// the container (the home reads it when it is built); none means every
// slot is empty.
struct HomePageSlots {
    // The compact face.
    HomePageFactory marketPage;          // market home
    HomePageFactory legacyCommunityPage; // legacy community (news, moments, analysis)
    HomePageFactory tradePage;           // trade page titled "Trade"
    HomePageFactory infoPage;            // personal centre
    // The standard shell (besides the trade and personal pages above).
    HomePageFactory pilotHomePage;       // embedded pilot home
    HomePageFactory newsPage;            // legacy news page
    HomePageFactory chatListPage;        // chat list
    HomePageFactory noticeCenterPage;    // notice centre
    HomePageFactory supportCenterPage;   // embedded support centre
    // The rail's market-data source card.
    HomePageFactory marketSourceCard;
    // The shell's workspace for a destination index: the market workspace
    // for 0, the standard workspace around the page of any other.
    std::function<QWidget *(int destination, QWidget *page, QWidget *parent)> shellWorkspace;
    // The settings of the standard shell and the compact face (their
    // settings shortcut and the My header): the settings centre's page.
    std::function<void(QWidget *context)> openSettings;
    // The open orders of the desktop holding list, the trade entry's badge.
    std::function<const Observable<int> *()> tradeOrderBadgeCount;
};

// The slot's page, or an empty box when the slot is empty.
QWidget *buildHomePage(const HomePageFactory &factory, QWidget *parent);

} // namespace tavrin
