#pragma once

namespace tavrin {

class DependencyContainer;
struct HomePageSlots;

// Gives the standard shell's frame its workspaces and its quote-source
// card: the market workspace for the first destination, the standard
// workspace around every other destination's page. Registers the shell's
// StandardShellPages for the whole process (kept when one is registered),
// which the modules fill with their pages. The workspaces read the home
// controller and the application's services from the container when they
// are built.
class StandardShellSlots {
public:
    static void install(HomePageSlots &homeSlots, DependencyContainer &container);

    StandardShellSlots() = delete;
};

} // namespace tavrin
