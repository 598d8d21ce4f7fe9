#include "app/modules/market/view_models/real_time_price_texts.h"

#include "app/modules/market/view_models/flash_latch.h"
#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

Decimal d(const char *text)
{
    return Decimal::parse(QString::fromLatin1(text));
}

TEST(RealTimePriceTexts, SignedTextsAndColours)
{
    struct Case {
        const char *value;
        const char *rate;
        const char *amount;
        std::optional<QRgb> color;
    };
    const Case cases[] = {
        {"1.254", "+1.25%", "+1.25", 0xFF00B670},
        {"-0.4", "-0.40%", "-0.40", 0xFFFF4D4F},
        {"0", "0.00%", "0.00", std::nullopt},
        {"-0.001", "0.00%", "0.00", 0xFFFF4D4F},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RealTimePriceTexts::rateText(d(c.value)), QString::fromLatin1(c.rate)) << c.value;
        EXPECT_EQ(RealTimePriceTexts::signedTwoDecimals(d(c.value)), QString::fromLatin1(c.amount)) << c.value;
        EXPECT_EQ(RealTimePriceTexts::directionColor(d(c.value)), c.color) << c.value;
    }
    EXPECT_EQ(RealTimePriceTexts::priceText(d("1.005"), true, 2), QStringLiteral("1.01"));
    EXPECT_EQ(RealTimePriceTexts::priceText(d("1.00500"), false, 2), QStringLiteral("1.005"));
    EXPECT_EQ(RealTimePriceTexts::lightened(0xFF000000), 0xFF595959u);
    EXPECT_EQ(RealTimePriceTexts::lightened(0xFFFFFFFF), 0xFFFFFFFFu);
}

TEST(FlashLatch, RaisedFor180MsAndTheFirstEndLowersIt)
{
    VirtualClock clock;
    const Clock::Override use(clock);
    int changes = 0;
    FlashLatch latch([&changes] { ++changes; });
    latch.trigger();
    EXPECT_TRUE(latch.isOn());
    clock.advanceBy(100ms);
    latch.trigger(); // overlaps: the first end still lowers the flag
    clock.advanceBy(79ms);
    EXPECT_TRUE(latch.isOn());
    clock.advanceBy(1ms);
    EXPECT_FALSE(latch.isOn());
    clock.advanceBy(200ms);
    EXPECT_EQ(changes, 3);
    {
        FlashLatch gone([&changes] { ++changes; });
        gone.trigger();
    }
    clock.advanceBy(200ms);
    EXPECT_EQ(changes, 4);
}

} // namespace
} // namespace tavrin
