#include "backend/demo/demo_market.h"
#include "backend/demo/demo_seeded_listing.h"

#include <gtest/gtest.h>

#include <QSet>

namespace tavrin {
namespace {

// The seeded instruments come after the venue's own, in the market asked
// for, each once, with a quote of a positive spread, and move with the rest.
TEST(DemoSeededListingTest, AMarketListsTheSeededInstrumentsAfterItsOwnAndTheyMove)
{
    const qsizetype own = DemoMarket(1).all().size();
    EXPECT_TRUE(DemoSeededListing::instruments(0, 0).isEmpty());
    for (const qint64 market : {0, 3}) {
        SCOPED_TRACE(market);
        DemoMarket venue(1, DemoSeededListing::instruments(480, market));
        const QList<DemoInstrument> &all = venue.all();
        ASSERT_EQ(all.size(), own + 480);
        QSet<QString> tickers;
        for (qsizetype i = own; i < all.size(); ++i) {
            const DemoInstrument &seeded = all.at(i);
            EXPECT_EQ(seeded.market, market);
            EXPECT_GT(seeded.ask, seeded.bid) << seeded.ticker.toStdString();
            EXPECT_EQ(seeded.open(), seeded.bid - seeded.change);
            tickers.insert(seeded.ticker);
            EXPECT_EQ(venue.find(seeded.ticker), &seeded);
        }
        EXPECT_EQ(tickers.size(), 480) << "every ticker once";
        bool seededMoved = false;
        for (int step = 0; step < 20 && !seededMoved; ++step) {
            for (const QString &ticker : venue.step())
                seededMoved = seededMoved || tickers.contains(ticker);
        }
        EXPECT_TRUE(seededMoved);
    }
}

} // namespace
} // namespace tavrin
