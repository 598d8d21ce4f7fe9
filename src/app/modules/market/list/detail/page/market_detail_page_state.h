#pragma once

#include "app/utils/reactive/observable.h"

#include <memory>

namespace tavrin {

class HoldingPositionsFeed;

// What the market detail page keeps while it lives, whichever of its two
// forms shows: a resize across the desktop width swaps the form and keeps
// this.
class MarketDetailPageState {
public:
    // The depth lists show every level; shared by the compact depth table
    // and the wide depth panel.
    const Observable<bool> &depthExpanded() const noexcept { return depthExpanded_; }
    void setDepthExpanded(bool expanded) { depthExpanded_ = expanded; }
    // The compact tab: 0 info, 1 news.
    const Observable<int> &selectedTab() const noexcept { return selectedTab_; }
    void setSelectedTab(int tab) { selectedTab_ = tab; }

    // The shared holdings controller; set once (a second time is a
    // StateError). Null while the trade pages have registered none.
    void setHoldingLogic(std::shared_ptr<HoldingPositionsFeed> logic);
    const std::shared_ptr<HoldingPositionsFeed> &holdingLogic() const noexcept { return holdingLogic_; }

private:
    Observable<bool> depthExpanded_{false};
    Observable<int> selectedTab_{0};
    std::shared_ptr<HoldingPositionsFeed> holdingLogic_;
    bool holdingSet_ = false;
};

} // namespace tavrin
