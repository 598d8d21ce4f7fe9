#include "app/modules/home/widgets/ladder/full_desktop_depth_row.h"

#include "app/utils/clock/virtual_clock.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

MarketQuoteDepthItem level(const char *price, const char *volume)
{
    return MarketQuoteDepthItem{Decimal::parse(QString::fromLatin1(price)), QString::fromLatin1(volume)};
}

// The painted image of a 200 x 20 row on a white ground.
QImage painted(const FullDesktopDepthRow &row)
{
    QImage image(200, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    row.paint(painter, QRectF(0, 0, 200, 20), true, 1);
    return image;
}

TEST(FullDesktopDepthRowTest, SameBarAnimatesToItsNewShareWithinTheDuration)
{
    VirtualClock frames;
    Clock::Override onVirtualTime(frames);
    int repaints = 0;
    FullDesktopDepthRow row([&] { ++repaints; });
    row.setLevel(level("1.5", "10"), true, 0.2, 20, true);
    EXPECT_EQ(row.barKey(), QStringLiteral("depth-volume-ask-1.5"));
    EXPECT_FALSE(row.isAnimating());
    EXPECT_DOUBLE_EQ(row.shownRatio(), 0.2);

    row.setLevel(level("1.5", "40"), true, 0.8, 20, true);
    ASSERT_TRUE(row.isAnimating());
    frames.advanceBy(std::chrono::milliseconds(160));
    EXPECT_GT(row.shownRatio(), 0.2);
    EXPECT_LT(row.shownRatio(), 0.8);
    frames.advanceBy(std::chrono::milliseconds(170));
    EXPECT_FALSE(row.isAnimating());
    EXPECT_DOUBLE_EQ(row.shownRatio(), 0.8);
    EXPECT_GT(repaints, 1);
}

TEST(FullDesktopDepthRowTest, ANewPriceOrSideStartsANewBarAtOnce)
{
    struct Case {
        const char *name;
        const char *price;
        bool isAsk;
    };
    const Case cases[] = {{"another price", "1.6", true}, {"another side", "1.5", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FullDesktopDepthRow row({});
        row.setLevel(level("1.5", "10"), true, 0.2, 20, true);
        row.setLevel(level(c.price, "10"), c.isAsk, 0.9, 20, true);
        EXPECT_FALSE(row.isAnimating());
        EXPECT_DOUBLE_EQ(row.shownRatio(), 0.9);
    }
}

TEST(FullDesktopDepthRowTest, RatioIsClampedAndZeroDrawsNoBar)
{
    FullDesktopDepthRow row({});
    row.setLevel(level("1.5", "10"), true, 3, 20, true);
    EXPECT_DOUBLE_EQ(row.targetRatio(), 1);
    FullDesktopDepthRow nan({});
    nan.setLevel(level("1.5", "10"), true, std::nan(""), 20, true);
    EXPECT_DOUBLE_EQ(nan.targetRatio(), 0);

    // No bar: the ask row's right edge keeps the ground colour.
    FullDesktopDepthRow empty({});
    empty.setLevel(level("1.5", "10"), true, 0, 20, false);
    EXPECT_EQ(painted(empty).pixelColor(199, 1), QColor(Qt::white));
    // A full ask bar tints the right edge, a half bid bar the left edge only.
    FullDesktopDepthRow ask({});
    ask.setLevel(level("1.5", "10"), true, 1, 20, false);
    EXPECT_NE(painted(ask).pixelColor(199, 1), QColor(Qt::white));
    FullDesktopDepthRow bid({});
    bid.setLevel(level("1.4", "10"), false, 0.5, 20, false);
    const QImage bidImage = painted(bid);
    EXPECT_NE(bidImage.pixelColor(0, 1), QColor(Qt::white));
    EXPECT_EQ(bidImage.pixelColor(199, 1), QColor(Qt::white));
}

TEST(FullDesktopDepthRowTest, SideColoursFollowTheScheme)
{
    EXPECT_EQ(FullDesktopDepthRow::sideColor(true, true), QColor(0xFF5963));
    EXPECT_EQ(FullDesktopDepthRow::sideColor(true, false), QColor(0xD63E4D));
    EXPECT_EQ(FullDesktopDepthRow::sideColor(false, true), QColor(0x00D58A));
    EXPECT_EQ(FullDesktopDepthRow::sideColor(false, false), QColor(0x00865F));
}

} // namespace
} // namespace tavrin
