#pragma once

namespace tavrin {

// The rows of the detail page's order book follow the panel's height, so
// its twenty rows always fit without scrolling: the pitch is the height
// left beside the fixed parts shared by the rows, within bounds.
struct DetailOrderBookPitch {
    static constexpr int rowsShown = 20;
    // The header, labels, price line and strip the rows share the card with.
    static constexpr double fixedHeight = 132;
    static constexpr double rowGap = 2;

    double rowPitch = 0;
    double rowHeight = 0;

    static DetailOrderBookPitch forInnerHeight(double innerHeight);
};

} // namespace tavrin
