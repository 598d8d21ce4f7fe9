/*
 * Pins down how a heat tile looks: its fill colour from the percent change and the theme, the
 * content that fits its size, and its hover text with the translation. The first two are tables of
 * cases passed to the static of functions; the last checks exact strings.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/controllers/heat_tile_style.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(HeatTileStyleTest, IntensityFollowsTheChangeUpToFivePercent)
{
    struct Case {
        double percent;
        bool dark;
        bool rising;
        // The blend runs from 0.24 at no change to 0.86 at 5 percent and stops there. Half way,
        // 2.5 gives 0.24 + 0.5 x 0.62 = 0.55, while -7 counts as 5 and gives 0.86. The sign
        // affects only the target colour, and zero counts as rising.
        double blend;
        QRgb fill;
    };
    // base + (target - base) x blend, per channel, rounded.
    const QList<Case> cases{
        {0, true, true, 0.24, qRgb(12, 60, 52)},
        {-7, true, false, 0.86, qRgb(188, 60, 74)},
        {2.5, false, true, 0.55, qRgb(111, 204, 165)},
        {5, false, true, 0.86, qRgb(34, 179, 117)},
        {-0.01, false, false, 0.24124, qRgb(239, 204, 210)},
    };
    for (const Case &c : cases) {
        const HeatTileStyle style = HeatTileStyle::of(c.percent, c.dark);
        EXPECT_EQ(style.rising, c.rising) << c.percent;
        EXPECT_NEAR(style.blend, c.blend, 1e-9) << c.percent;
        EXPECT_EQ(style.fill.rgb(), c.fill | 0xFF000000) << c.percent << " " << style.fill.name().toStdString();
    }
}

TEST(HeatTileStyleTest, ContentAppearsByTheShorterSide)
{
    struct Case {
        QSizeF size;
        bool logo, ticker, change, large;
        double diameter;
    };
    // Only the shorter side counts, so 17 by 300 stays bare. The logo's diameter is 0.42 of that
    // side, 22 x 0.42 = 9.24, up to a limit of 52: a side of 200 would otherwise give 84.
    const QList<Case> cases{
        {{17, 300}, false, false, false, false, 0},
        {{18, 18}, false, false, false, false, 0},
        {{22, 40}, true, false, false, false, 9.24},
        {{40, 40}, true, true, false, false, 16.8},
        {{60, 60}, true, true, true, false, 25.2},
        {{400, 200}, true, true, true, true, 52},
    };
    for (const Case &c : cases) {
        const HeatTileContent content = HeatTileContent::of(c.size);
        EXPECT_EQ(content.logo, c.logo) << c.size.width();
        EXPECT_EQ(content.ticker, c.ticker) << c.size.width();
        EXPECT_EQ(content.change, c.change) << c.size.width();
        EXPECT_EQ(content.largeType, c.large) << c.size.width();
        EXPECT_NEAR(content.logoDiameter, c.diameter, 1e-9) << c.size.width();
    }
}

TEST(HeatTileStyleTest, TheHoverTextCarriesSignPercentAndTradedAmount)
{
    MarketHeatItem item;
    item.ticker = QStringLiteral("AAPL");
    item.name = QStringLiteral("Apple");
    // A half that must round up to 1.01. As a binary double 1.005 lies slightly below the half and
    // would print as 1.00, so the text has to come from the decimal value.
    item.percent = Decimal::parse(QByteArrayView("1.005"));
    item.quoteVolume = 1234.6;
    EXPECT_EQ(heatTileTooltip(item), QStringLiteral("AAPL  Apple\n+1.01%  ·  成交额 1235"));
    // The whole text is one catalogue template, data left as it is.
    EXPECT_EQ(desktopTextForLanguage(heatTileTooltip(item), QStringLiteral("en")),
              QStringLiteral("AAPL  Apple\n+1.01%  ·  Turnover 1235"));
    // The texts are written in Chinese, so asking for "zh" returns them unchanged.
    EXPECT_EQ(desktopTextForLanguage(heatTileTooltip(item), QStringLiteral("zh")), heatTileTooltip(item));
    item.percent = Decimal::parse(QByteArrayView("-2"));
    EXPECT_EQ(heatPercentText(item.percent), QStringLiteral("-2.00%"));
    // Zero carries a plus, in line with the fill, which treats no change as rising.
    EXPECT_EQ(heatPercentText(Decimal()), QStringLiteral("+0.00%"));
}

} // namespace
} // namespace tavrin
