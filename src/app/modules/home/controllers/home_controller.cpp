#include "app/modules/home/controllers/home_controller.h"

namespace tavrin {

void HomeController::changePage(int index)
{
    pageIndex_ = index;
    if (jump_)
        jump_(index);
}

void HomeController::changeDesktopMarket(int index)
{
    desktopMarketIndex_ = index;
}

} // namespace tavrin
