/*
 * Checks how a heat tile's fill moves from one colour to the next over 200 ms. Each test passes
 * made-up times to fillAt, which notes a tile's target colour and returns the colour to paint, and
 * then asks blending whether another paint is needed. HeatTileFills remembers colours by ticker,
 * so the order of the calls decides the outcome.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/controllers/heat_tile_fills.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tavrin {
namespace {

// Starting from black makes the expected colours easy to work out: they are the target's channels
// times the elapsed share.
const QColor kBlack = QColor::fromRgb(0, 0, 0);
const QColor kOchre = QColor::fromRgb(200, 100, 50);
const QColor kGreen = QColor::fromRgb(0, 200, 0);

// Allows one step per channel for rounding: a quarter of the way to a blue of 50 is 12.5, which
// may come out as 12 or 13.
bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
           std::abs(a.blue() - b.blue()) <= 1;
}

TEST(HeatTileFillsTest, AColourChangeBlendsOverTwoHundredMillisecondsFromWhatIsShown)
{
    // One tile painted at the times with its colour of the moment.
    struct Paint {
        qint64 ms;
        QColor target;
        QColor shown;
        bool blending;
    };
    struct Case {
        const char *name;
        QList<Paint> paints;
    };
    // In the mid-blend case the change at 1100 starts from (100, 50, 25), half way to ochre. At
    // 1200 it is half way from there to green, (50, 125, 12.5), and it ends at 1300, a full 200 ms
    // after the second change.
    const QList<Case> cases{
        {"a tile seen the first time shows its colour at once", {{1000, kOchre, kOchre, false}}},
        {"a change starts from the old colour and ends after 200 ms",
         {{0, kBlack, kBlack, false},
          {1000, kOchre, kBlack, true},
          {1050, kOchre, QColor::fromRgb(50, 25, 13), true},
          {1100, kOchre, QColor::fromRgb(100, 50, 25), true},
          {1200, kOchre, kOchre, false},
          {5000, kOchre, kOchre, false}}},
        {"a change mid-blend goes on from the colour shown then",
         {{0, kBlack, kBlack, false},
          {1000, kOchre, kBlack, true},
          {1100, kGreen, QColor::fromRgb(100, 50, 25), true},
          {1200, kGreen, QColor::fromRgb(50, 125, 13), true},
          {1300, kGreen, kGreen, false}}},
        {"the same colour again does not start the blend anew",
         {{0, kBlack, kBlack, false},
          {1000, kOchre, kBlack, true},
          {1100, kOchre, QColor::fromRgb(100, 50, 25), true},
          {1150, kOchre, QColor::fromRgb(150, 75, 38), true},
          {1200, kOchre, kOchre, false}}},
        {"a change back mid-blend returns from where it was",
         {{0, kBlack, kBlack, false},
          {1000, kOchre, kBlack, true},
          {1100, kBlack, QColor::fromRgb(100, 50, 25), true},
          {1200, kBlack, QColor::fromRgb(50, 25, 13), true},
          {1300, kBlack, kBlack, false}}},
    };
    for (const Case &c : cases) {
        // A new object for each case, since every case paints the same ticker and would otherwise
        // start from the last one's colour.
        HeatTileFills fills;
        for (const Paint &paint : c.paints) {
            // fillAt has to come before blending, because it is the call that notices a new
            // target.
            const QColor shown = fills.fillAt(QStringLiteral("AAPL"), paint.target, paint.ms);
            EXPECT_TRUE(near(shown, paint.shown))
                << c.name << " at " << paint.ms << ": " << shown.name().toStdString() << " for "
                << paint.shown.name().toStdString();
            EXPECT_EQ(fills.blending(paint.ms), paint.blending) << c.name << " at " << paint.ms;
        }
    }
}

TEST(HeatTileFillsTest, TilesBlendApartAndOneThatLeftStartsAtItsColourWhenItReturns)
{
    HeatTileFills fills;
    fills.fillAt(QStringLiteral("AAPL"), kBlack, 0);
    fills.fillAt(QStringLiteral("MSFT"), kBlack, 0);
    EXPECT_TRUE(near(fills.fillAt(QStringLiteral("AAPL"), kOchre, 1000), kBlack));
    EXPECT_TRUE(near(fills.fillAt(QStringLiteral("MSFT"), kBlack, 1100), kBlack)) << "its own colour held";
    EXPECT_TRUE(near(fills.fillAt(QStringLiteral("AAPL"), kOchre, 1100), QColor::fromRgb(100, 50, 25)));

    // Dropping AAPL also drops its running blend. On its return at 1150 it shows green at once,
    // where a remembered tile would have started from its half-blended colour.
    fills.keepOnly({QStringLiteral("MSFT")});
    EXPECT_FALSE(fills.blending(1100)) << "the blending tile is gone";
    EXPECT_TRUE(near(fills.fillAt(QStringLiteral("AAPL"), kGreen, 1150), kGreen));
    EXPECT_TRUE(near(fills.fillAt(QStringLiteral("MSFT"), kBlack, 1150), kBlack));
}

} // namespace
} // namespace tavrin
