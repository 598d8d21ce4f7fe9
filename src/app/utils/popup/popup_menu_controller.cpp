/*
 * Keeps a menu's open state in showing_, while block_ runs after an outside press and makes
 * showMenu refuse.
 */
#include "app/utils/popup/popup_menu_controller.h"

#include "app/utils/clock/clock.h"

namespace tavrin {

bool PopupMenuController::showMenu()
{
    if (showing_.value() || blocked())
        return false;
    setShowing(true);
    return true;
}

void PopupMenuController::hideMenu()
{
    setShowing(false);
}

void PopupMenuController::closeByOutsidePress()
{
    if (!showing_.value())
        return;
    setShowing(false);
    // The callback is empty because blocked() only asks whether the timer is active.
    block_ = Clock::current().singleShot(reopenBlock, [] {});
}

void PopupMenuController::choose(const std::function<void()> &action)
{
    // This starts no block, so the action may open the menu again.
    hideMenu();
    if (action)
        action();
}

void PopupMenuController::setShowing(bool showing)
{
    if (showing != showing_.value())
        showing_.set(showing);
}

} // namespace tavrin
