/*
 * Paints a heat map of one tile on a virtual clock and reads pixels back to check that a changed
 * percentage blends the tile's colour linearly and that painting ends with the blend. The view
 * pulls its tile from a callback over the fixture's item, so the test edits the item, calls
 * refresh() and advances the clock. Posted events are processed before paint counts are compared,
 * because scheduled repaints arrive through the event loop.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/market_heat_map_view.h"

#include "app/modules/home/views/full_desktop_market_dashboard/sectors/controllers/heat_tile_style.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include <cstdlib>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// Two steps per channel absorb the rounding of blended colours; alpha is not compared.
bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

// One tile over the whole view, whose change the test sets.
class MarketHeatMapViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        item.ticker = QStringLiteral("AAPL");
        view.resize(100, 100);
        view.show();
        QCoreApplication::processEvents();
    }

    // The fill left of the tile's centred content, as painted now.
    QColor fill() { return view.grab().toImage().pixelColor(5, 50); }
    QColor styleOf(qint64 percent) const
    {
        return HeatTileStyle::of(double(percent), FullDesktopPalette::isDark(&view)).fill;
    }

    VirtualClock clock;
    // Declared before the view, so the view is built and destroyed while the virtual clock is in
    // force.
    Clock::Override clockOverride{clock};
    MarketHeatItem item;
    MarketHeatMapView view{[this](const QSizeF &size) { return QList<HeatTile>{{item, QRectF({0, 0}, size)}}; },
                           [](const QString &) {}};
};

TEST_F(MarketHeatMapViewTest, ANewChangeBlendsTheTileOnTheClockAndThenStopsPainting)
{
    const QColor calm = styleOf(0);
    const QColor falling = styleOf(-7);
    EXPECT_TRUE(near(fill(), calm)) << "seen the first time: its colour at once";

    item.percent = Decimal::fromInt64(-7);
    view.refresh();
    QCoreApplication::processEvents();
    EXPECT_TRUE(near(fill(), calm)) << "the blend starts where the tile was";
    const int painted = view.paintCount();
    clock.advanceBy(MarketHeatMapView::frame);
    QCoreApplication::processEvents();
    EXPECT_GT(view.paintCount(), painted) << "frames follow while it blends";

    // One frame has already passed, so this brings the blend to exactly 100 ms.
    clock.advanceBy(100ms - MarketHeatMapView::frame);
    const QColor halfway = QColor::fromRgbF(float((calm.redF() + falling.redF()) / 2),
                                            float((calm.greenF() + falling.greenF()) / 2),
                                            float((calm.blueF() + falling.blueF()) / 2));
    EXPECT_TRUE(near(fill(), halfway)) << "linear: half way after 100 ms";
    clock.advanceBy(HeatTileFills::blendLength - 100ms);
    EXPECT_TRUE(near(fill(), falling));

    // Once there, no further frames come.
    QCoreApplication::processEvents();
    // Lets a last scheduled frame run before the settled count is read.
    clock.advanceBy(MarketHeatMapView::frame);
    QCoreApplication::processEvents();
    const int settled = view.paintCount();
    clock.advanceBy(500ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.paintCount(), settled);
}

} // namespace
} // namespace tavrin
