#pragma once

namespace tavrin {

class DependencyContainer;
struct HomePageSlots;
struct StandardShellPages;

// Fills the home's trade slots: the trade tab, the order list and
// favourites controllers of the standard shell, its favourites and trade
// history pages and the trade entry's order badge; the order list's close
// and modify views; and drops the account's trade controllers at sign-out.
class TradePagesBinding {
public:
    static void install(HomePageSlots &homeSlots, StandardShellPages &pages, DependencyContainer &container);

    TradePagesBinding() = delete;
};

} // namespace tavrin
