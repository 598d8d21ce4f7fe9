#pragma once

namespace tavrin {

class StrategyComposition;

// Arranges the nodes in columns by their depth in the dataflow: a node sits
// one column right of its deepest source, a delay node starts a new chain in
// the first column. View state: not recorded, the revision stays.
class CompositionAutoLayout {
public:
    static constexpr double kLeft = 60;
    static constexpr double kColumnWidth = 270;
    static constexpr double kTop = 60;

    static void autoLayout(StrategyComposition &document);
};

} // namespace tavrin
