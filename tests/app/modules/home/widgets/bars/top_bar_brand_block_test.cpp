#include "app/modules/home/widgets/bars/top_bar_brand_block.h"

#include "app/utils/clock/display_frames.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/desktop_kit/elided_text_label.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <functional>
#include <optional>
#include <vector>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// The quote's time arrives at tick time, between the frames of the fades
// that move the rest of the window (a row's flash, a rolling price).
TEST(TopBarBrandBlockTest, WhileAFadeMovesTheQuoteTimeShowsOnTheFadesNextFrame)
{
    VirtualClock clock;
    Clock::Override override(clock);
    TopBarBrandBlock block({});
    ElidedTextLabel *label = block.freshnessLabel();

    // Nothing moving: the time shows at once.
    block.setFreshness(QStringLiteral("Last quote 00:00:00"));
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("00:00:00")));

    bool moving = true;
    std::vector<quint64> fadeFrames;
    Timer fade;
    std::function<void()> fadeStep = [&] {
        fadeFrames.push_back(clock.displayFrame());
        if (moving)
            fade = clock.atNextFrame(fadeStep, FramePace::fade);
    };
    fade = clock.atNextFrame(fadeStep, FramePace::fade);
    // A tick just after one of the fade's frames, between two of them.
    while (fadeFrames.empty())
        clock.advanceBy(1ms);
    clock.advanceBy(20ms);

    block.setFreshness(QStringLiteral("Last quote 00:00:01"));
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("00:00:00")));
    std::optional<quint64> shownOn;
    for (int ms = 0; ms < 200 && !shownOn; ++ms) {
        clock.advanceBy(1ms);
        if (label->text().endsWith(QStringLiteral("00:00:01")))
            shownOn = clock.displayFrame();
    }
    ASSERT_TRUE(shownOn);
    EXPECT_EQ(fadeFrames.size(), 2U);
    EXPECT_EQ(*shownOn, fadeFrames.back()) << "shown on frame " << *shownOn << ", not the fade's";
    moving = false;
    fade.cancel();
}

} // namespace
} // namespace tavrin
