#pragma once

namespace tavrin {

class DependencyContainer;
struct HomePageSlots;
struct StandardShellPages;

// Fills the home's market slots: the compact face's market home, the
// standard shell's quote pages and its quote-list controllers, and drops
// the account's favourites lists and stock workspace at sign-out so the
// next account never sees them.
class MarketPagesBinding {
public:
    static void install(HomePageSlots &homeSlots, StandardShellPages &pages, DependencyContainer &container);

    MarketPagesBinding() = delete;
};

} // namespace tavrin
