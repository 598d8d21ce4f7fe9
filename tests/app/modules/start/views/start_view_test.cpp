#include "app/modules/start/views/start_view.h"

#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <QImage>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// No sound in these tests: the factory makes no player.
const SoundPlaybackFactory kSilent = [] { return std::unique_ptr<SoundPlayback>(); };

TEST(StartViewTest, AnimatesOnTheClockOnceAndStopsAtItsEnd)
{
    VirtualClock clock;
    Clock::Override useClock(clock);
    StartView view(QStringLiteral("Tavrin Markets Ltd."), kSilent);
    EXPECT_TRUE(view.isAnimating());
    clock.advanceBy(1400ms);
    EXPECT_NEAR(view.progress(), 0.5, 0.01);
    clock.advanceBy(1399ms);
    EXPECT_TRUE(view.isAnimating());
    clock.advanceBy(20ms);
    EXPECT_EQ(view.progress(), 1);
    EXPECT_FALSE(view.isAnimating());
    EXPECT_EQ(clock.pendingTimers(), 0u);

    // The footer: the local year of the clock and the company name.
    EXPECT_EQ(view.footerText(), QStringLiteral("\u00A9 2024 Tavrin Markets Ltd."));
}

TEST(StartViewTest, DrawsTheBrandColourLogoAndWordmarkOfTheShownFrame)
{
    VirtualClock clock;
    Clock::Override useClock(clock);
    StartView view(QStringLiteral("Tavrin Markets Ltd."), kSilent);
    view.resize(800, 600);
    const auto whitePixels = [&view] {
        const QImage image = view.grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qRed(image.pixel(x, y)) > 0xF0 && qGreen(image.pixel(x, y)) > 0xF0 && qBlue(image.pixel(x, y)) > 0xF0;
        return count;
    };
    view.showFrameAt(0ms);
    EXPECT_FALSE(view.isAnimating());
    EXPECT_EQ(view.grab().toImage().pixel(5, 5), StartView::brandColor);
    const int atStart = whitePixels(); // the footer only
    view.showFrameAt(2800ms);
    // Logo and wordmark add far more white than the footer line has.
    EXPECT_GT(whitePixels(), atStart + 2000);
}

} // namespace
} // namespace tavrin
