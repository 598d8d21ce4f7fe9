/*
 * Works out which panels go in which column, and the main sizes, from the arguments alone. The
 * order book needs crypto, depth and a width of at least 1180. Otherwise the traders go to the
 * right column, along with the depth panel if there is depth.
 */
#include "app/modules/market/list/detail/desktop/detail_desktop_arrangement.h"

#include <algorithm>

namespace tavrin {

DetailDesktopArrangement DetailDesktopArrangement::of(double width, double height, MarketType market, bool hasDepth)
{
    DetailDesktopArrangement arrangement;
    const bool wide = width > 1500;
    arrangement.rightColumnWidth = wide ? 356 : 324;
    arrangement.orderBookMode = market == MarketType::crypto && hasDepth && width >= 1180;
    arrangement.orderBookColumnWidth = wide ? 324 : 286;
    arrangement.chartHeight = std::clamp(height * 0.54, 380.0, 560.0);
    // The chart's 380 to 560 gives 387.6 to 571.2 here, so the panel stays at 540 until the chart
    // is about 529 high.
    arrangement.orderBookPanelHeight = std::clamp(arrangement.chartHeight * 1.02, 540.0, 580.0);
    arrangement.narrowHeader = width < 1320;

    using Panel = DetailDesktopPanel;
    arrangement.leftColumn = {Panel::chart, Panel::positions};
    arrangement.rightColumn = {Panel::action};
    if (arrangement.orderBookMode) {
        arrangement.orderBookColumn = {Panel::orderBook, Panel::traders};
        arrangement.rightColumn.append(Panel::stats);
    } else {
        if (hasDepth)
            arrangement.rightColumn.append(Panel::depth);
        arrangement.rightColumn.append({Panel::stats, Panel::traders});
    }
    return arrangement;
}

} // namespace tavrin
