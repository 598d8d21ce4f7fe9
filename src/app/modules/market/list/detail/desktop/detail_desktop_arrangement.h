#pragma once

#include "app/dataSdk/enums/market_type.h"

#include <QList>

namespace tavrin {

// The panels of the wide market detail page.
enum class DetailDesktopPanel { chart, positions, orderBook, traders, action, depth, stats };

// Where the panels of the wide detail page go and how large the sized ones
// are, from the width and height the page body has. Evaluated on every
// layout pass, so a resize rearranges the page at once.
struct DetailDesktopArrangement {
    // The room around the workspace and between its parts.
    static constexpr double marginLeft = 20;
    static constexpr double marginTop = 16;
    static constexpr double marginRight = 20;
    static constexpr double marginBottom = 20;
    static constexpr double columnGap = 16;
    static constexpr double headerGap = 16;
    static constexpr double rightPanelGap = 14;
    static constexpr double orderBookGap = 12;

    double rightColumnWidth = 0;
    bool orderBookMode = false;
    double orderBookColumnWidth = 0;
    double chartHeight = 0;
    double orderBookPanelHeight = 0;
    bool narrowHeader = false;
    // The panels of each column, top to bottom: the main part of the left
    // column, the order-book column beside it (empty outside order-book
    // mode) and the right column.
    QList<DetailDesktopPanel> leftColumn;
    QList<DetailDesktopPanel> orderBookColumn;
    QList<DetailDesktopPanel> rightColumn;

    static DetailDesktopArrangement of(double width, double height, MarketType market, bool hasDepth);
};

} // namespace tavrin
