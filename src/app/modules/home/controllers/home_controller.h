#pragma once

#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"

#include <functional>

namespace tavrin {

// The controller of the home route: the shown page, which serves both the
// compact face (its page view) and the standard shell (its destination),
// and the market tab of the standard shell's market workspace. Switching
// faces keeps the numbers.
class HomeController : public Lifecycle {
public:
    // Moves the attached page view to a page at once, without animation.
    using PageJump = std::function<void(int index)>;

    const Observable<int> &pageIndex() const noexcept { return pageIndex_; }
    const Observable<int> &desktopMarketIndex() const noexcept { return desktopMarketIndex_; }

    // Sets the page and, while a page view is attached, jumps it there.
    void changePage(int index);
    void changeDesktopMarket(int index);

    // The compact face's page view attaches while it exists (it starts at
    // page 0 and keeps its page); detaching forgets the jump.
    void attachPageView(PageJump jump) { jump_ = std::move(jump); }
    void detachPageView() { jump_ = {}; }
    bool hasPageView() const noexcept { return static_cast<bool>(jump_); }

private:
    Observable<int> pageIndex_{0};
    Observable<int> desktopMarketIndex_{0};
    PageJump jump_;
};

} // namespace tavrin
