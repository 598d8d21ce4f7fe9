#pragma once

namespace tavrin {

class StrategyComposition;

// The worked example a new user can run at once: an EMA crossover with two
// optimisable period parameters, entering long when the fast average crosses
// above the slow one and exiting when it crosses below.
class CompositionExample {
public:
    // One change replacing the nodes, wires and parameters; the user
    // functions and the context stay, and "fast" becomes selected.
    static void loadExample(StrategyComposition &document);
};

} // namespace tavrin
