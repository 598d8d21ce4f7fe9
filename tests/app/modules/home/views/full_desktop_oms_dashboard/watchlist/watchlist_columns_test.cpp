#include "app/modules/home/views/full_desktop_oms_dashboard/watchlist/watchlist_columns.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(WatchlistColumnsTest, NumbersStayWholeAndTheNameGoesFirst)
{
    struct Case {
        const char *name;
        int width, ticker, price, percent;
        int wantPrice, wantPercent;
        bool wantName;
    };
    const Case cases[] = {
        // Room enough: the 3 / 14 shares of the width.
        {"wide", 560, 60, 50, 40, 120, 120, true},
        // A number wider than its share keeps its width.
        {"long price", 280, 50, 90, 40, 90, 60, true},
        // Ticker and name share what the numbers leave; a ticker that no
        // longer fits its half drops the name column.
        {"narrow", 160, 60, 44, 40, 44, 40, false},
        {"ticker just fits", 164, 40, 44, 40, 44, 40, true},
        {"nothing left", 60, 30, 44, 40, 44, 40, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const WatchlistColumns columns = WatchlistColumns::fit(c.width, c.ticker, c.price, c.percent);
        EXPECT_EQ(columns.price, c.wantPrice);
        EXPECT_EQ(columns.percent, c.wantPercent);
        EXPECT_EQ(columns.showName, c.wantName);
    }
}

} // namespace
} // namespace tavrin
