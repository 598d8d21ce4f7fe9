#pragma once

#include "app/utils/reactive/observable.h"

#include <Qt>

namespace tavrin {

// When the header of a collapsing home page counts as collapsed: once the
// content is scrolled further than the expanded header less the toolbar
// (56) and 40 more. The flag is an observable so that only the bar follows
// it; it is written only when it changes.
class DraggableHomeCollapse {
public:
    static constexpr double toolbarHeight = 56;
    // The pinned bar's collapsed height: the toolbar and the rounded strip.
    static constexpr double collapsedBarHeight = toolbarHeight + 20;

    explicit DraggableHomeCollapse(double headerHeightFraction);

    // The height of the screen the page fills; the expanded header is this
    // fraction of it.
    void setScreenHeight(double height);
    double screenHeight() const { return screenHeight_; }
    double expandedHeight() const;
    // The scroll offset beyond which the header counts as collapsed.
    double collapseOffset() const;

    // One scroll notification of the page's scroll view: offset is the
    // extent scrolled off above the viewport. Horizontal ones are ignored.
    void onScroll(Qt::Orientation axis, double offset);

    const Observable<bool> &collapsed() const noexcept { return collapsed_; }

private:
    double fraction_;
    double screenHeight_ = 0;
    Observable<bool> collapsed_{false};
};

} // namespace tavrin
