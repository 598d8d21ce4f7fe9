/*
 * Checks the timing, strength and colour of the flashes that a quote row shows when its prices
 * move, and the sizes of the market list's cards. Times are plain millisecond numbers handed to
 * the calls, so no clock or window is needed. A row flash is built from a first quote, and later
 * quotes given to observe are compared with the last one seen.
 */
#include "app/modules/market/list/view_models/market_list_layout.h"
#include "app/modules/market/list/view_models/quote_flash.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Prices are parsed from text so that no digit is lost on the way; a trend of 0 means no
// direction.
MarketListItem row(const char *ask, const char *bid, int askTrend = 0, int bidTrend = 0)
{
    MarketListItem item;
    item.ticker = QStringLiteral("EURUSD");
    item.ask = Decimal::parse(QByteArrayView(ask));
    item.bid = Decimal::parse(QByteArrayView(bid));
    item.askTrend = askTrend;
    item.bidTrend = bidTrend;
    return item;
}

// For a flash started at 0 this is the moment of full strength, where the rise ends and the fall
// begins.
constexpr qint64 peak = FlashCycle::forwardMs;

TEST(QuoteFlash, TheCycleRisesIn120MsFallsIn600MsAndARestartBeginsAtZero)
{
    FlashCycle cycle;
    cycle.start(1, 1000);
    EXPECT_DOUBLE_EQ(cycle.progress(1000), 0);
    EXPECT_DOUBLE_EQ(cycle.progress(1060), 0.5);
    EXPECT_DOUBLE_EQ(cycle.progress(1120), 1);
    // 1420 is 300 ms into the 600 ms fall that began at 1120, hence half strength again.
    EXPECT_DOUBLE_EQ(cycle.progress(1420), 0.5);
    // The end is exclusive: at 1000 + 120 + 600 the cycle has already stopped.
    EXPECT_FALSE(cycle.isRunning(1720));
    EXPECT_EQ(cycle.direction(1720), std::nullopt);
    cycle.start(-1, 1100);
    // Without the restart, 1100 would lie 100 ms into the first rise, at about 0.83.
    EXPECT_DOUBLE_EQ(cycle.progress(1100), 0);
    EXPECT_EQ(cycle.direction(1200), -1);
}

TEST(QuoteFlash, PeaksFollowTheStyleAndTheIntensity)
{
    struct Case {
        QuoteRowStyle style;
        double scale;
        double rowPeak;
        double chipPeak;
    };
    const Case cases[] = {
        {QuoteRowStyle::v1, 1.0, 0.11, 0.92},
        {QuoteRowStyle::v1, 2.63, 0.05 * 2.2 * 2.63, 1.0},
        {QuoteRowStyle::v2, 2.63, 0.08 * 2.1 * 2.63, 1.0},
        {QuoteRowStyle::v3, 0.0, 0.0, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.style) * 100 + int(c.scale * 10));
        QuoteRowFlash flash(row("1.10", "1.00"));
        flash.observe(row("1.20", "0.90", 1, -1), c.style, 0);
        EXPECT_NEAR(flash.rowTint(c.style, c.scale, peak), c.rowPeak, 1e-9);
        // A chip's 0.92 at scale 1 would come to about 2.42 at 2.63, so the expected 1.0 is a
        // ceiling.
        EXPECT_NEAR(QuoteRowFlash::chipTint(flash.parts().askChip, c.scale, peak), c.chipPeak, 1e-9);
        // Desktop tiles flash whatever the intensity.
        EXPECT_NEAR(QuoteRowFlash::tileTint(flash.parts().askChip, peak), 0.92, 1e-9);
    }
}

TEST(QuoteFlash, StyleOneFlashesOnlyTheBidTileWhenOnlyTheBidMoves)
{
    QuoteRowFlash flash(row("1.10", "1.00"));
    flash.observe(row("1.20", "1.00", 1, 0), QuoteRowStyle::v1, 0);
    EXPECT_EQ(flash.parts().row.direction(10), 1);
    flash.observe(row("1.20", "1.05", 0, 1), QuoteRowStyle::v1, 50);
    // The row's flash began at 0 and would have run until 720, so only the second quote can have
    // ended it by 60.
    EXPECT_EQ(flash.parts().row.direction(60), std::nullopt) << "an unchanged ask clears the row's flash";
    EXPECT_EQ(flash.parts().bidChip.direction(60), 1);
    EXPECT_EQ(flash.askCounter(), 1);
    EXPECT_EQ(flash.bidCounter(), 1);
    // A bid move without a direction on the row flashes nothing.
    flash.observe(row("1.20", "1.07", 0, 0), QuoteRowStyle::v1, 2000);
    // The bid's earlier flash, begun at 50, was over at 770, so one running at 2000 could only
    // come from this last quote.
    EXPECT_FALSE(flash.parts().bidChip.isRunning(2000));
}

TEST(QuoteFlash, StylesTwoAndThreeKeepTheColourOfTheLastChangeAfterTheFlash)
{
    for (const QuoteRowStyle style : {QuoteRowStyle::v2, QuoteRowStyle::v3}) {
        QuoteRowFlash flash(row("1.10", "1.00"));
        flash.observe(row("1.05", "1.02", -1, 1), style, 0);
        // The same prices again, trends included: a trend alone starts no flash, and the colours
        // stay.
        flash.observe(row("1.05", "1.02", -1, 1), style, 5000);
        EXPECT_FALSE(flash.isFlashing(5000));
        EXPECT_EQ(flash.askColour(), -1);
        EXPECT_EQ(flash.bidColour(), 1);
        // Decimals, not doubles: a change beyond a double's digits is seen.
        flash.observe(row("1.0500000000000000001", "1.02", 1, 0), style, 6000);
        EXPECT_EQ(flash.askColour(), 1);
        // Two, not three: the repeated quote at 5000 was not counted.
        EXPECT_EQ(flash.askCounter(), 2);
    }
}

TEST(MarketListLayout, CardWidthsFollowTheGridWidth)
{
    struct Case {
        double width;
        double maxCard;
    };
    // The pairs sit on either side of the two steps, 1180 and 1500, and the step itself already
    // takes the smaller limit.
    for (const Case &c : {Case{1499, 270}, Case{1500, 250}, Case{1179, 310}, Case{1180, 270}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(MarketListLayout::maxCardWidth(c.width), c.maxCard);
        EXPECT_LE(MarketListLayout::cardSize(c.width, MarketType::crypto).width(), c.maxCard);
    }
    EXPECT_EQ(MarketListLayout::cardHeight(MarketType::forex), 184);
    EXPECT_EQ(MarketListLayout::cardHeight(MarketType::stock), 188);
    EXPECT_EQ(MarketListLayout::rowStyle(nullptr, MarketType::forex), std::nullopt);
}

} // namespace
} // namespace tavrin
