#include "theme/color_schemes.h"
#include "theme/custom_colors.h"
#include "theme/font_schemes.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(CustomColorsTest, CopyWithReplacesSixColoursAndTakesUsdtForSurfaceContainerLow)
{
    for (const CustomColors *set : {&lightCustomColors(), &darkCustomColors()}) {
        const CustomColors same = set->copyWith();
        for (std::size_t i = 0; i < kCustomColorCount; ++i) {
            const auto which = static_cast<CustomColor>(i);
            const QRgb expected = which == CustomColor::surfaceContainerLow ? set->color(CustomColor::USDT)
                                                                            : set->color(which);
            EXPECT_EQ(same.color(which), expected) << i;
        }
    }
    const CustomColors desktop = darkCustomColors().copyWith(
        {.onSurfaceContainerHigh = 0xFF18212C, .up = std::nullopt, .down = 0xFF123456, .logo = 0xFFD3A94B,
         .onLogo = 0xFF111922, .marketCloseBg = 0xFF1A2330});
    EXPECT_EQ(desktop.color(CustomColor::onSurfaceContainerHigh), 0xFF18212Cu);
    EXPECT_EQ(desktop.color(CustomColor::up), darkCustomColors().color(CustomColor::up));
    EXPECT_EQ(desktop.color(CustomColor::down), 0xFF123456u);
    EXPECT_EQ(desktop.color(CustomColor::logo), 0xFFD3A94Bu);
    EXPECT_EQ(desktop.color(CustomColor::onLogo), 0xFF111922u);
    EXPECT_EQ(desktop.color(CustomColor::marketCloseBg), 0xFF1A2330u);
    EXPECT_EQ(desktop.color(CustomColor::surfaceContainerLow), 0xFF009393u);
}

TEST(CustomColorsTest, LerpGoesChannelByChannel)
{
    class OtherExtension : public ThemeExtension {} other;
    const CustomColors &light = lightCustomColors();
    const CustomColors &dark = darkCustomColors();
    EXPECT_EQ(light.lerp(&other, 0.5), light);
    EXPECT_EQ(light.lerp(nullptr, 0.5), light);
    EXPECT_EQ(light.lerp(&dark, 0.0), light);
    EXPECT_EQ(light.lerp(&dark, 1.0), dark);
    // 0xFF006D41 -> 0xFF4EDF95 halfway: 0x27, 0xA6, 0x6B (cut toward zero).
    EXPECT_EQ(light.lerp(&dark, 0.5).color(CustomColor::up), 0xFF27A66Bu);
    EXPECT_EQ(lerpColor(0x00000000, 0xFFFFFFFF, 0.25), 0x3F3F3F3Fu);
    EXPECT_EQ(lerpColor(0x00000000, 0xFFFFFFFF, 1.5), 0xFFFFFFFFu);
    EXPECT_EQ(lerpColor(0xFFFFFFFF, 0x00000000, 1.5), 0x00000000u);
}

TEST(FontSchemesTest, BaseStylesUseInterAtTheirWeights)
{
    const TextStyle &title = baseTextStyle(TextRole::titleMedium);
    EXPECT_EQ(title.fontFamily, QStringLiteral("Inter"));
    EXPECT_EQ(title.fontWeight, 900);
    EXPECT_FALSE(title.color || title.height || title.letterSpacing);
    EXPECT_EQ(baseTextStyle(TextRole::bodyMedium).fontWeight, 300);
    EXPECT_EQ(textTheme().style(TextRole::labelSmall), baseTextStyle(TextRole::labelSmall));
}

} // namespace
} // namespace tavrin
