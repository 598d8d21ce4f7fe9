#include "app/modules/market/widgets/forex_pair_icon.h"
#include "app/modules/market/widgets/market_real_time_price.h"
#include "app/modules/market/widgets/real_time_price.h"
#include "app/modules/market/widgets/real_time_price_card.h"

#include "app/modules/market/view_models/real_time_price_texts.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

Decimal d(const char *text)
{
    return Decimal::parse(QString::fromLatin1(text));
}

class PriceViewsTest : public ::testing::Test {
protected:
    VirtualClock clock;
    Clock::Override use{clock};
};

TEST_F(PriceViewsTest, BadgeFlashesOnARateChangeOnly)
{
    MarketRealTimePrice view({d("1.0850"), d("0.15"), d("-0.0012")});
    EXPECT_EQ(view.priceText(), QStringLiteral("1.085"));
    EXPECT_EQ(view.rateText(), QStringLiteral("+0.15%"));
    EXPECT_EQ(view.ratePriceText(), QStringLiteral("0.00"));
    // Opposite signs: the price follows the rate, the amount its own sign.
    EXPECT_EQ(view.priceColor(), QColor::fromRgba(0xFF00B670));
    EXPECT_EQ(view.ratePriceColor(), QColor::fromRgba(0xFFFF4D4F));

    view.setQuote({d("1.0851"), d("0.150"), d("-0.0011")}); // equal rate, other text
    EXPECT_FALSE(view.isFlashing());

    view.setQuote({d("1.0851"), d("0"), d("0")});
    EXPECT_TRUE(view.isFlashing());
    const QColor primary = ColorSchemeExtension::primaryColor(&view);
    EXPECT_EQ(view.badgeFill(), QColor::fromRgba(RealTimePriceTexts::lightened(primary.rgba())));
    EXPECT_FALSE(view.badgeShadow().has_value());
    clock.advanceBy(180ms);
    EXPECT_FALSE(view.isFlashing());
    EXPECT_FALSE(view.badgeFill().has_value());
    EXPECT_EQ(view.rateText(), QStringLiteral("0.00%"));
    EXPECT_EQ(view.priceColor(), ColorSchemeExtension::tertiaryColor(&view));

    view.setQuote({d("1.0851"), d("2"), d("0")});
    EXPECT_EQ(view.badgeFill(), QColor::fromRgba(RealTimePriceTexts::lightened(0xFF00B670)));
    ASSERT_TRUE(view.badgeShadow().has_value());
    EXPECT_NEAR(view.badgeShadow()->alphaF(), 0.35, 0.01);
    clock.advanceBy(180ms);
    EXPECT_EQ(view.badgeFill(), QColor::fromRgba(0xFF00B670));
}

TEST_F(PriceViewsTest, CardFlashesOnANewTextNotOnANewAccent)
{
    RealTimePriceCard card(QStringLiteral("Ask"), QStringLiteral("1.10"), QColor::fromRgba(0xFF00B670));
    EXPECT_DOUBLE_EQ(card.backgroundOpacity(), 0.15);
    card.setValue(QStringLiteral("1.10"), QColor::fromRgba(0xFFFF4D4F));
    EXPECT_DOUBLE_EQ(card.backgroundOpacity(), 0.15);
    card.setValue(QStringLiteral("1.1"), QColor::fromRgba(0xFFFF4D4F)); // equal value, other text
    EXPECT_DOUBLE_EQ(card.backgroundOpacity(), 0.28);
    clock.advanceBy(180ms);
    EXPECT_DOUBLE_EQ(card.backgroundOpacity(), 0.15);
}

TEST_F(PriceViewsTest, PriceTextFixedOrPlainAndAnEmptyIconKeepsItsSize)
{
    RealTimePrice::Settings settings;
    settings.price = d("1.005");
    EXPECT_EQ(RealTimePrice::priceText(settings), QStringLiteral("1.005"));
    settings.fixedDecimals = true;
    EXPECT_EQ(RealTimePrice::priceText(settings), QStringLiteral("1.01"));
    settings.price = d("1.10000");
    settings.fixedDecimals = false;
    EXPECT_EQ(RealTimePrice::priceText(settings), QStringLiteral("1.1"));

    const ForexPairIcon icon(50, std::nullopt, std::nullopt);
    EXPECT_EQ(icon.sizeHint(), QSize(52, 52));
}

} // namespace
} // namespace tavrin
