/*
 * Pins the desktop look from its parts up to the finished theme. The first tests fix the colour
 * schemes, custom colours and text sizes by literal value, and show that what the desktop sets do
 * not replace comes through from the base sets. The builder tests then check that a theme is put
 * together from those same sets and that its component settings use the expected colours,
 * opacities and sizes. A changed desktop colour can therefore need new values both in the colour
 * tests and in the component test.
 */
#include "theme/app_theme_builder.h"
#include "theme/color_opacity.h"
#include "theme/color_schemes.h"
#include "theme/desktop_color_sets.h"
#include "theme/desktop_text_theme.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrin {
namespace {

using R = ColorRole;

// The table is the full list of replacements: the second loop fails for a role that differs from
// its base scheme without having a row here. A newly replaced role needs a row with both its dark
// and its light value.
TEST(DesktopColorSetsTest, TenRolesAreReplacedAndTheRestKeepTheBaseScheme)
{
    struct Row {
        R role;
        QRgb dark;
        QRgb light;
    };
    const Row replaced[] = {
        {R::primary, 0xFFD3A94B, 0xFFB58734},        {R::onPrimary, 0xFF16120B, 0xFF171D26},
        {R::background, 0xFF0A1017, 0xFFF5F1E8},     {R::onBackground, 0xFFE8EDF4, 0xFF1A2029},
        {R::surface, 0xFF121A24, 0xFFFBF8F2},        {R::onSurface, 0xFFE5EBF3, 0xFF151B24},
        {R::surfaceVariant, 0xFF1A2330, 0xFFE9E1D5}, {R::onSurfaceVariant, 0xFFA7B1BF, 0xFF5F6875},
        {R::outline, 0xFF4D5768, 0xFFB6AE9F},        {R::outlineVariant, 0xFF263240, 0xFFD9D1C4},
    };
    for (const Row &row : replaced) {
        // The role's number is added to the message because the failing line is the same for each
        // row.
        EXPECT_EQ(desktopDarkScheme().color(row.role), row.dark) << int(row.role);
        EXPECT_EQ(desktopLightScheme().color(row.role), row.light) << int(row.role);
    }
    for (std::size_t i = 0; i < kColorRoleCount; ++i) {
        const auto role = static_cast<R>(i);
        // Roles with a row were checked by value above, so only the others are compared with the
        // base schemes.
        if (std::any_of(std::begin(replaced), std::end(replaced), [role](const Row &r) { return r.role == role; }))
            continue;
        EXPECT_EQ(desktopDarkScheme().color(role), darkColorScheme().color(role)) << i;
        EXPECT_EQ(desktopLightScheme().color(role), lightColorScheme().color(role)) << i;
    }
    EXPECT_EQ(desktopDarkScheme().brightness(), Brightness::dark);
    EXPECT_EQ(desktopLightScheme().brightness(), Brightness::light);
    // Neither inversePrimary nor secondary has a row, so these literals pin inherited colours. The
    // loop above compares two schemes with each other and would not notice both changing together.
    EXPECT_EQ(desktopDarkScheme().color(R::inversePrimary), 0xFF006B57u);
    EXPECT_EQ(desktopLightScheme().color(R::secondary), 0xFF006781u);
}

TEST(DesktopColorSetsTest, CustomColorsReplaceFourColoursAndTakeUsdtForSurfaceContainerLow)
{
    const CustomColors &dark = desktopDarkCustomColors();
    const CustomColors &light = desktopLightCustomColors();
    EXPECT_EQ(dark.color(CustomColor::onSurfaceContainerHigh), 0xFF18212Cu);
    EXPECT_EQ(dark.color(CustomColor::logo), 0xFFD3A94Bu);
    EXPECT_EQ(dark.color(CustomColor::onLogo), 0xFF111922u);
    EXPECT_EQ(dark.color(CustomColor::marketCloseBg), 0xFF1A2330u);
    EXPECT_EQ(light.color(CustomColor::onSurfaceContainerHigh), 0xFFF7F3EBu);
    // The light logo colour is not the light primary, 0xFFB58734, whereas the dark logo and the
    // dark primary are both 0xFFD3A94B.
    EXPECT_EQ(light.color(CustomColor::logo), 0xFFD9AE54u);
    EXPECT_EQ(light.color(CustomColor::onLogo), 0xFF1A2029u);
    EXPECT_EQ(light.color(CustomColor::marketCloseBg), 0xFFEEF1F4u);
    // Both brightnesses share this one value, so it does not follow the dark or light surfaces.
    EXPECT_EQ(dark.color(CustomColor::surfaceContainerLow), 0xFF009393u);
    EXPECT_EQ(light.color(CustomColor::surfaceContainerLow), 0xFF009393u);
    // The last two checks take colours outside the replaced ones: up against the dark base set,
    // downSeed by its literal.
    EXPECT_EQ(dark.color(CustomColor::up), darkCustomColors().color(CustomColor::up));
    EXPECT_EQ(light.color(CustomColor::downSeed), 0xFFFF4D4Fu);
}

TEST(DesktopTextThemeTest, ThirteenRolesGetDesktopSizesAndUnsetRolesStayUnset)
{
    TextTheme given;
    // Weight 900, size 10 and this colour differ from the desktop values, so the checks below can
    // tell a field that was overwritten from one that was kept.
    TextStyle bold = designTextStyle(900, 10);
    bold.color = 0xFF112233;
    given.set(TextRole::titleMedium, bold);
    given.set(TextRole::displayLarge, bold);
    const TextTheme sized = desktopTextTheme(given);
    ASSERT_TRUE(sized.style(TextRole::titleMedium));
    EXPECT_EQ(sized.style(TextRole::titleMedium)->fontSize, 22);
    EXPECT_EQ(sized.style(TextRole::titleMedium)->height, 1.16);
    EXPECT_EQ(sized.style(TextRole::titleMedium)->fontWeight, 900);
    EXPECT_EQ(sized.style(TextRole::titleMedium)->color, 0xFF112233u);
    // displayLarge has no desktop size, so the whole style must come back as given, still at size
    // 10.
    EXPECT_EQ(sized.style(TextRole::displayLarge), bold);
    // bodySmall does have a desktop size, 13 in the table below, but the given theme left it
    // unset, and sizing must not create it.
    EXPECT_FALSE(sized.style(TextRole::bodySmall));

    const TextTheme full = desktopTextTheme(textTheme());
    // These twelve roles and titleMedium, checked above, make up the thirteen. Each pair is font
    // size, then line height as a factor.
    const std::pair<TextRole, std::pair<double, double>> expected[] = {
        {TextRole::displaySmall, {36, 1.08}},  {TextRole::headlineLarge, {28, 1.14}}, {TextRole::headlineMedium, {22, 1.2}},
        {TextRole::headlineSmall, {18, 1.24}}, {TextRole::titleLarge, {30, 1.1}},     {TextRole::titleSmall, {16, 1.2}},
        {TextRole::labelLarge, {17, 1.2}},     {TextRole::labelMedium, {15, 1.24}},   {TextRole::labelSmall, {13, 1.2}},
        {TextRole::bodyLarge, {17, 1.55}},     {TextRole::bodyMedium, {15, 1.55}},    {TextRole::bodySmall, {13, 1.45}},
    };
    for (const auto &[role, size] : expected) {
        EXPECT_EQ(full.style(role)->fontSize, size.first) << int(role);
        EXPECT_EQ(full.style(role)->height, size.second) << int(role);
        // Sizing touches size and height only, so the weight is still that of the base style.
        EXPECT_EQ(full.style(role)->fontWeight, baseTextStyle(role).fontWeight) << int(role);
    }
    EXPECT_EQ(full.style(TextRole::displayMedium), baseTextStyle(TextRole::displayMedium));
}

TEST(AppThemeBuilderTest, EachBrightnessIsBuiltOnceFromItsDesktopSets)
{
    for (Brightness b : {Brightness::dark, Brightness::light}) {
        const auto theme = buildAppTheme(b);
        // Compares the handles and not the contents: a second call must give the very same theme
        // object.
        EXPECT_EQ(theme, buildAppTheme(b));
        const bool dark = b == Brightness::dark;
        EXPECT_EQ(theme->colorScheme, dark ? desktopDarkScheme() : desktopLightScheme());
        EXPECT_EQ(theme->customColors, dark ? desktopDarkCustomColors() : desktopLightCustomColors());
        EXPECT_EQ(theme->fontFamily, QStringLiteral("Inter"));
        const QRgb onSurface = theme->colorScheme.color(R::onSurface);
        for (std::size_t i = 0; i < kTextRoleCount; ++i) {
            // ASSERT ends the test here if a role is unset, before the next line dereferences its
            // style.
            ASSERT_TRUE(theme->textTheme.style(static_cast<TextRole>(i))) << i;
            EXPECT_EQ(theme->textTheme.style(static_cast<TextRole>(i))->color, onSurface) << i;
        }
        // Size 15 is the desktop value for bodyMedium, which shows that the text theme went
        // through the desktop sizing and was not only coloured.
        EXPECT_EQ(theme->textTheme.style(TextRole::bodyMedium)->fontSize, 15);
    }
    EXPECT_NE(buildAppTheme(Brightness::dark), buildAppTheme(Brightness::light));
}

TEST(AppThemeBuilderTest, ComponentSettingsFollowTheDesktopTable)
{
    // The references outlive the handle returned by the call, so they rely on the builder keeping
    // each theme alive.
    const ComponentThemes &dark = buildAppTheme(Brightness::dark)->components;
    const ComponentThemes &light = buildAppTheme(Brightness::light)->components;
    // Opacity x: alpha = round(255 x).
    EXPECT_EQ(withOpacity(0xFF121B25, 0.82), 0xD1121B25u);
    // Zero opacity clears the alpha alone: the white channels stay, unlike in the all-zero
    // scaffold background below.
    EXPECT_EQ(withOpacity(0x80FFFFFF, 0.0), 0x00FFFFFFu);

    EXPECT_EQ(dark.scaffoldBackground, 0x00000000u);
    // Written out as a literal: 255 x 0.82 = 209.1, which rounds to 209, or 0xD1. Most translucent
    // colours below are computed with withOpacity instead, so they lean on the two direct checks
    // of it above.
    EXPECT_EQ(dark.cardColor, 0xD1121B25u);
    EXPECT_EQ(light.cardColor, withOpacity(0xFFF9F5EE, 0.82));
    // card.color and cardColor are separate settings with the same base colour, at opacity 0.74
    // here and 0.82 there.
    EXPECT_EQ(dark.card.color, withOpacity(0xFF121B25, 0.74));
    EXPECT_EQ(dark.card.radius, 26);
    EXPECT_EQ(light.card.borderColor, withOpacity(0xFFD9D1C4, 0.18));
    // One unit of blue away from the dark onSurfaceContainerHigh, 0xFF18212C, so the two cannot
    // stand in for each other.
    EXPECT_EQ(dark.dialog.background, 0xFF18212Bu);
    EXPECT_EQ(light.dialog.background, 0xFFFCFAF5u);
    EXPECT_EQ(dark.divider.color, withOpacity(0xFF263240, 0.16));
    EXPECT_EQ(dark.divider.thickness, 1);

    EXPECT_EQ(dark.appBar.titleStyle.fontSize, 22);
    EXPECT_EQ(dark.appBar.titleStyle.fontWeight, 700);
    EXPECT_EQ(dark.appBar.titleStyle.color, 0xFFE5EBF3u);

    EXPECT_EQ(dark.input.fill, withOpacity(0xFF16202B, 0.88));
    EXPECT_EQ(light.input.fill, withOpacity(0xFFF3EEE5, 0.96));
    EXPECT_EQ(light.input.hint, withOpacity(0xFF5F6875, 0.72));
    EXPECT_EQ(dark.input.labelWeight, 500);
    EXPECT_EQ(dark.input.contentPadding, 18);
    EXPECT_EQ(dark.input.radius, 20);
    EXPECT_EQ(dark.input.enabledBorder.color, withOpacity(0xFF263240, 0.26));
    // The focused border takes the dark primary, while the enabled border above takes the dark
    // outlineVariant.
    EXPECT_EQ(dark.input.focusedBorder.color, withOpacity(0xFFD3A94B, 0.92));
    EXPECT_EQ(dark.input.focusedBorder.width, 1.4);
    EXPECT_EQ(dark.input.errorBorder.color, withOpacity(0xFFFFB4A7, 0.85));
    EXPECT_EQ(dark.input.focusedErrorBorder.width, 1.3);

    // Both button kinds must carry the same four colours. The background is a green of its own and
    // not the scheme's primary; the disabled pair uses surfaceVariant and onSurfaceVariant.
    for (const ButtonColors &colors : {dark.elevatedButton, dark.filledButton.colors}) {
        EXPECT_EQ(colors.background, 0xFF09D08Cu);
        EXPECT_EQ(colors.foreground, 0xFF071A14u);
        EXPECT_EQ(colors.disabledBackground, withOpacity(0xFF1A2330, 0.75));
        EXPECT_EQ(colors.disabledForeground, 0xFFA7B1BFu);
    }
    EXPECT_EQ(dark.filledButton.minimumHeight, 58);
    EXPECT_EQ(dark.filledButton.horizontalPadding, 24);
    EXPECT_EQ(dark.filledButton.verticalPadding, 18);
    EXPECT_EQ(dark.filledButton.fontWeight, 700);
    EXPECT_EQ(dark.filledButton.letterSpacing, 0.1);
    EXPECT_EQ(light.textButton.foreground, 0xFFB58734u);
    EXPECT_EQ(light.textButton.fontWeight, 600);

    EXPECT_EQ(dark.bottomNavigationBar.background, 0xFF141D27u);
    EXPECT_EQ(light.bottomAppBarBackground, 0xFFF4EEE5u);
    EXPECT_EQ(light.bottomSheet.background, 0xFFFBF8F2u);
    EXPECT_EQ(dark.bottomSheet.topRadius, 28);
    // The indicator is the primary of each scheme at its own opacity: 0.20 gives alpha 51 in dark,
    // 0.14 gives 35.7, rounded to 36, in light.
    EXPECT_EQ(dark.navigationRail.indicator, withOpacity(0xFFD3A94B, 0.20));
    EXPECT_EQ(light.navigationRail.indicator, withOpacity(0xFFB58734, 0.14));
    EXPECT_EQ(light.navigationRail.unselectedIcon, withOpacity(0xFF5F6875, 0.76));
    EXPECT_EQ(light.navigationRail.selectedLabelWeight, 700);
    EXPECT_EQ(light.navigationRail.unselectedLabelWeight, 500);
}

} // namespace
} // namespace tavrin
