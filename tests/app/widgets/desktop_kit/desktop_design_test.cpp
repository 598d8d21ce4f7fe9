/*
 * Pins the colours and the panel decoration that DesktopDesign gives a widget in the dark and
 * light themes. A theme is put on a bare QWidget through ThemeScope, then the DesktopDesign
 * functions are asked about that widget. The first test fixes the colours as literals, and the
 * second builds on them, taking its expected fill and plain border from those same functions.
 */
#include "app/widgets/desktop_kit/desktop_design.h"

#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"
#include "theme/color_opacity.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace tavrin {
namespace {

TEST(DesktopDesignTest, ColoursFollowTheBrightnessOfTheTheme)
{
    struct Case {
        Brightness brightness;
        QRgb panel, raised, muted, border, strong;
    };
    // Values are 0xAARRGGBB and are compared through rgba(), so the alpha counts too: the dark
    // panel's 0xE6 is 230/255, about 90% opaque. Dark borders are faint white, light ones opaque.
    const Case cases[] = {
        {Brightness::dark, 0xE6111A25, 0xF0182330, 0xB3131E2A, 0x13FFFFFF, 0x21FFFFFF},
        {Brightness::light, 0xF7FCF9F3, 0xFFF8F3EA, 0xEDEBE4DA, 0xFFD8D0C2, 0xFFC7BDAE},
    };
    // One widget serves both passes, so a colour kept from the dark theme would fail in the light
    // one.
    QWidget view;
    for (const Case &c : cases) {
        ThemeScope::setTheme(&view, buildAppTheme(c.brightness));
        EXPECT_EQ(DesktopDesign::panel(&view).rgba(), c.panel);
        EXPECT_EQ(DesktopDesign::panelRaised(&view).rgba(), c.raised);
        EXPECT_EQ(DesktopDesign::panelMuted(&view).rgba(), c.muted);
        EXPECT_EQ(DesktopDesign::border(&view).rgba(), c.border);
        EXPECT_EQ(DesktopDesign::borderStrong(&view).rgba(), c.strong);
    }
}

TEST(DesktopDesignTest, PanelDecorationRoundsWith20AndHighlightsWithThePrimaryColour)
{
    struct Case {
        bool raised;
        bool highlighted;
        double blur;
    };
    // All four combinations, which shows the flags are independent: raised alone moves the blur
    // from 16 to 24, highlighted leaves it alone.
    const Case cases[] = {{false, false, 16}, {true, false, 24}, {false, true, 16}, {true, true, 24}};
    QWidget view;
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const auto theme = buildAppTheme(brightness);
        ThemeScope::setTheme(&view, theme);
        const QRgb highlight = withOpacity(theme->colorScheme.color(ColorRole::primary), 0.52);
        const QRgb shadow = brightness == Brightness::dark ? 0x26000000 : 0x0F000000;
        for (const Case &c : cases) {
            const BoxDecoration decoration = DesktopDesign::panelDecoration(&view, c.raised, c.highlighted);
            EXPECT_EQ(decoration.radius, 20);
            EXPECT_EQ(decoration.color, c.raised ? DesktopDesign::panelRaised(&view) : DesktopDesign::panel(&view));
            EXPECT_EQ(decoration.borderWidth, 1);
            EXPECT_EQ(decoration.borderColor.rgba(), c.highlighted ? highlight : DesktopDesign::border(&view).rgba());
            EXPECT_EQ(decoration.shadow, (BoxShadow{QColor::fromRgba(shadow), QPointF(0, 10), c.blur}));
        }
    }
    // The calls above leave the radius out and get 20; a fourth argument replaces it.
    EXPECT_EQ(DesktopDesign::panelDecoration(&view, false, false, 14).radius, 14);
}

} // namespace
} // namespace tavrin
