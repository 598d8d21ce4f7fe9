/*
 * Checks the geometry of the desktop detail page as plain numbers, with no widget built. A width,
 * a height, a market and a depth flag go into DetailDesktopArrangement::of, which answers with
 * column widths, panel heights and the panels each column holds;
 * DetailOrderBookPitch::forInnerHeight turns a height into a row spacing. Both are called afresh
 * for each case, so the tests share no state.
 */
#include "app/modules/market/list/detail/desktop/detail_desktop_arrangement.h"
#include "app/modules/market/list/detail/desktop/detail_order_book_pitch.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using Panel = DetailDesktopPanel;

TEST(DetailDesktopArrangement, WidthThresholds)
{
    // Three width limits act independently. Order book mode starts at 1180, the header stops being
    // narrow at 1320, and the side columns grow above 1500: 1500 still gives 324 and 286, 1501
    // gives 356 and 324. The mode also needs crypto and a depth feed, so cryptoDepth at 1920 stays
    // out of it. The order book column reports a width even where the mode is off.
    struct Case {
        double width;
        MarketType market;
        bool hasDepth;
        double rightColumn;
        bool orderBookMode;
        double orderBookColumn;
        bool narrowHeader;
    };
    const Case cases[] = {
        {960, MarketType::crypto, true, 324, false, 286, true},
        {1179, MarketType::crypto, true, 324, false, 286, true},
        {1180, MarketType::crypto, true, 324, true, 286, true},
        {1180, MarketType::crypto, false, 324, false, 286, true},
        {1319, MarketType::crypto, true, 324, true, 286, true},
        {1320, MarketType::crypto, true, 324, true, 286, false},
        {1500, MarketType::crypto, true, 324, true, 286, false},
        {1501, MarketType::crypto, true, 356, true, 324, false},
        {1920, MarketType::stock, true, 356, false, 324, false},
        {1920, MarketType::forex, true, 356, false, 324, false},
        {1920, MarketType::cryptoDepth, true, 356, false, 324, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << name(c.market).toString().toStdString());
        const auto arrangement = DetailDesktopArrangement::of(c.width, 800, c.market, c.hasDepth);
        EXPECT_EQ(arrangement.rightColumnWidth, c.rightColumn);
        EXPECT_EQ(arrangement.orderBookMode, c.orderBookMode);
        EXPECT_EQ(arrangement.orderBookColumnWidth, c.orderBookColumn);
        EXPECT_EQ(arrangement.narrowHeader, c.narrowHeader);
    }
}

TEST(DetailDesktopArrangement, HeightThresholds)
{
    // The chart takes 0.54 of the height, held between 380 and 560. The order book panel takes
    // 1.02 of the resulting chart height, but at least 540. A height of 1200 gives 648 for the
    // chart, cut to 560, and the book follows the cut value: 560 * 1.02 = 571.2.
    struct Case {
        double height;
        double chart;
        double orderBook;
    };
    const Case cases[] = {
        {600, 380, 540},             // 324 raised to 380; 387.6 raised to 540
        {1000, 540, 550.8},          // inside both bounds
        {1200, 560, 571.2},          // 648 cut to 560
        {2000, 560, 571.2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.height);
        const auto arrangement = DetailDesktopArrangement::of(1600, c.height, MarketType::crypto, true);
        EXPECT_DOUBLE_EQ(arrangement.chartHeight, c.chart);
        EXPECT_DOUBLE_EQ(arrangement.orderBookPanelHeight, c.orderBook);
    }
}

TEST(DetailDesktopArrangement, OrderBookModeMovesTheTradersUnderTheBookAndDropsTheDepthPanel)
{
    const auto beside = DetailDesktopArrangement::of(1179, 800, MarketType::crypto, true);
    EXPECT_EQ(beside.leftColumn, (QList<Panel>{Panel::chart, Panel::positions}));
    EXPECT_TRUE(beside.orderBookColumn.isEmpty());
    EXPECT_EQ(beside.rightColumn, (QList<Panel>{Panel::action, Panel::depth, Panel::stats, Panel::traders}));

    const auto book = DetailDesktopArrangement::of(1180, 800, MarketType::crypto, true);
    EXPECT_EQ(book.leftColumn, (QList<Panel>{Panel::chart, Panel::positions}));
    EXPECT_EQ(book.orderBookColumn, (QList<Panel>{Panel::orderBook, Panel::traders}));
    EXPECT_EQ(book.rightColumn, (QList<Panel>{Panel::action, Panel::stats}));

    // Without depth the mode stays off however wide the page is, so the traders keep their place
    // in the right column and no depth panel is listed.
    const auto noDepth = DetailDesktopArrangement::of(1920, 800, MarketType::stock, false);
    EXPECT_EQ(noDepth.rightColumn, (QList<Panel>{Panel::action, Panel::stats, Panel::traders}));
}

TEST(DetailOrderBookPitch, RowsFollowTheInnerHeightWithinBounds)
{
    // The pitch is (inner height - 132) / 20, held between 20 and 30, and a row is 2 less than its
    // pitch. So 600 gives 468 / 20 = 23.4 and a row of 21.4, while 532 and 732 land exactly on the
    // bounds.
    struct Case {
        double innerHeight;
        double pitch;
        double row;
    };
    const Case cases[] = {
        {632, 25, 23},
        {400, 20, 18},  // 13.4 raised to 20
        {532, 20, 18},
        {600, 23.4, 21.4},
        {732, 30, 28},
        {1000, 30, 28}, // 43.4 cut to 30
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.innerHeight);
        const auto pitch = DetailOrderBookPitch::forInnerHeight(c.innerHeight);
        EXPECT_DOUBLE_EQ(pitch.rowPitch, c.pitch);
        EXPECT_DOUBLE_EQ(pitch.rowHeight, c.row);
    }
}

} // namespace
} // namespace tavrin
