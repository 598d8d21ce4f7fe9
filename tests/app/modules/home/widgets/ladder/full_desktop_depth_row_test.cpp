#include "app/modules/home/widgets/ladder/full_desktop_depth_row.h"

#include "app/utils/clock/virtual_clock.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace tavrin {
namespace {

MarketQuoteDepthItem level(const char *price, const char *volume)
{
    return MarketQuoteDepthItem{Decimal::parse(QString::fromLatin1(price)), DepthVolume(QString::fromLatin1(volume))};
}

// The painted image of a row (200 x 20 unless told) on a white ground.
QImage painted(const FullDesktopDepthRow &row, double width = 200, double textScale = 1, bool dark = true)
{
    QImage image(int(std::ceil(width)), 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    row.paint(painter, QRectF(0, 0, width, 20), dark, textScale);
    return image;
}

// A row's texts as QPainter::drawText lays them out (the row's padding,
// font size and the price's three fifths of the width when the quantity
// shows), each cut to its box.
QImage drawnAsText(const MarketQuoteDepthItem &item, bool isAsk, bool showVolume, double width, double textScale,
                   bool dark)
{
    QImage image(int(std::ceil(width)), 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(std::max(1, int(std::lround(10.5 * textScale))));
    painter.setFont(font);
    painter.setPen(FullDesktopDepthRow::sideColor(isAsk, dark));
    const QFontMetricsF metrics(font);
    const QRectF text = QRectF(0, 0, width, 20).adjusted(8, 0, -8, 0);
    const double priceWidth = showVolume ? text.width() * 3 / 5 : text.width();
    const QRectF priceBox(text.left(), text.top(), priceWidth, text.height());
    painter.drawText(priceBox, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(item.price.toString(), Qt::ElideRight, priceBox.width()));
    if (showVolume) {
        const QRectF volumeBox(priceBox.right(), text.top(), text.width() - priceWidth, text.height());
        painter.drawText(volumeBox, Qt::AlignRight | Qt::AlignVCenter,
                         metrics.elidedText(item.volumeText(), Qt::ElideRight, volumeBox.width()));
    }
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

// The kept texts land on the very pixels drawText gives the same texts:
// both sides and schemes, text scales, widths that cut the numbers, odd
// widths and an empty quantity.
TEST(FullDesktopDepthRowTest, KeptTextsDrawWhereDrawTextDraws)
{
    struct Case {
        const char *price;
        const char *volume;
        bool isAsk;
        bool showVolume;
        double width;
        double textScale;
        bool dark;
    };
    const Case cases[] = {
        {"67321.5", "0.8421", true, true, 200, 1, true},     {"67321.5", "0.8421", false, true, 200, 1, false},
        {"0.00001234", "1250000", true, true, 173.5, 1.25, true}, {"1.5", "10", false, false, 200, 0.85, true},
        {"67321.123456", "123456.789", true, true, 70, 1, true}, {"99.9", "", false, true, 120.25, 1.5, false},
        {"123456789.5", "0.5", false, true, 41, 1, true},    {"3.14", "2718.28", true, true, 96.75, 1.1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.price) + " / " + c.volume + " at " + std::to_string(c.width));
        FullDesktopDepthRow row({});
        const MarketQuoteDepthItem item = level(c.price, c.volume);
        row.setLevel(item, c.isAsk, 0, 20, c.showVolume);
        const QImage expected = drawnAsText(item, c.isAsk, c.showVolume, c.width, c.textScale, c.dark);
        QImage blank(expected.size(), expected.format());
        blank.fill(Qt::white);
        ASSERT_NE(expected, blank) << "no text drawn";
        EXPECT_EQ(painted(row, c.width, c.textScale, c.dark), expected);
        // And again from the kept texts.
        EXPECT_EQ(painted(row, c.width, c.textScale, c.dark), expected);
    }
}

// Painted again, a row cuts and shapes only the cell whose text, font or
// width changed, and shows what a fresh row shows.
TEST(FullDesktopDepthRowTest, ACellIsShapedAgainOnlyWhenItsTextFontOrWidthChanges)
{
    struct Step {
        const char *name;
        const char *price;
        const char *volume;
        double width;
        double textScale;
        int pricePreparations;
        int volumePreparations;
    };
    const Step steps[] = {
        {"first paint", "1.5", "10", 200, 1, 1, 1},
        {"painted again", "1.5", "10", 200, 1, 1, 1},
        {"a new quantity", "1.5", "12.25", 200, 1, 1, 2},
        {"a new price", "1.55", "12.25", 200, 1, 2, 2},
        {"a narrower row", "1.55", "12.25", 150, 1, 3, 3},
        {"a larger text", "1.55", "12.25", 150, 1.25, 4, 4},
        {"unchanged after it", "1.55", "12.25", 150, 1.25, 4, 4},
    };
    FullDesktopDepthRow row({});
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        row.setLevel(level(step.price, step.volume), true, 0.4, 20, true);
        const QImage shown = painted(row, step.width, step.textScale);
        EXPECT_EQ(row.pricePreparations(), step.pricePreparations);
        EXPECT_EQ(row.volumePreparations(), step.volumePreparations);
        FullDesktopDepthRow fresh({});
        fresh.setLevel(level(step.price, step.volume), true, 0.4, 20, true);
        EXPECT_EQ(shown, painted(fresh, step.width, step.textScale));
    }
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
