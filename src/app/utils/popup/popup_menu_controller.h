#pragma once

#include "app/utils/clock/timer.h"
#include "app/utils/reactive/observable.h"

#include <chrono>
#include <functional>

namespace tavrin {

// Whether an anchored menu is open. A pointer press outside the menu
// closes it and keeps it from opening again for a short while, so the press
// that closed it cannot open it at once; other closings do not.
class PopupMenuController {
public:
    static constexpr std::chrono::milliseconds reopenBlock{300};

    // Opens the menu unless it is open or a recent outside press blocks
    // it; true when it opened.
    bool showMenu();
    // Closes it (a back navigation, or before an entry's action).
    void hideMenu();
    // Closes it because of a pointer press outside it.
    void closeByOutsidePress();
    // Closes the menu first, then runs the chosen entry's action.
    void choose(const std::function<void()> &action);

    bool blocked() const { return block_.isActive(); }
    const Observable<bool> &menuIsShowing() const noexcept { return showing_; }

private:
    void setShowing(bool showing);

    Observable<bool> showing_{false};
    Timer block_;
};

} // namespace tavrin
