#pragma once

namespace tavrin {

class DependencyContainer;

// Registers, for the whole process, what the home page reads from the
// container when it is built: its page slots, the full-desktop
// workbench's slots (each destination a docking workspace until its
// module brings its own body) and the community's slots. A module fills
// its slot by changing the registered instance at start-up; a slot set
// that is already registered is kept.
class HomeSlotsBinding {
public:
    static void dependencies(DependencyContainer &container);

    HomeSlotsBinding() = delete;
};

} // namespace tavrin
