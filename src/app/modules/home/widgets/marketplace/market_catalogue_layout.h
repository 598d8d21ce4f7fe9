#pragma once

#include <QList>
#include <QRect>

namespace tavrin {

// The breakpoints and the card grid of the catalogue page, from the width
// the page (or its main column) is given.
struct MarketCatalogueLayout {
    static constexpr int cardHeight = 222;
    static constexpr int gap = 14;
    static constexpr int sidebarWidth = 256;
    static constexpr int sidebarGap = 20;

    // From 1100 the sidebar stands beside the main column.
    static bool sidebarBeside(int pageWidth) { return pageWidth >= 1100; }
    static int mainColumnWidth(int pageWidth)
    {
        return sidebarBeside(pageWidth) ? pageWidth - sidebarWidth - sidebarGap : pageWidth;
    }
    // Statistics and the narrowed search field from 900 of the column.
    static bool showsStatistics(int columnWidth) { return columnWidth >= 900; }
    static int searchWidth(int columnWidth) { return showsStatistics(columnWidth) ? columnWidth * 53 / 100 : columnWidth; }
    // Tabs and period on one row from 650.
    static bool sortInOneRow(int columnWidth) { return columnWidth >= 650; }
    static int columns(int columnWidth) { return columnWidth >= 900 ? 3 : columnWidth >= 570 ? 2 : 1; }
    static int cardWidth(int columnWidth)
    {
        const int count = columns(columnWidth);
        return (columnWidth - (count - 1) * gap) / count;
    }
    // The place of card `index` in a grid of that width.
    static QRect cardRect(int index, int columnWidth)
    {
        const int count = columns(columnWidth);
        const int width = cardWidth(columnWidth);
        return {(index % count) * (width + gap), (index / count) * (cardHeight + gap), width, cardHeight};
    }
    static int gridHeight(int cards, int columnWidth)
    {
        if (cards <= 0)
            return 0;
        const int rows = (cards + columns(columnWidth) - 1) / columns(columnWidth);
        return rows * cardHeight + (rows - 1) * gap;
    }
};

} // namespace tavrin
