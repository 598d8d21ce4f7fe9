#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace tavrin {
namespace {

TEST(FullDesktopPaletteTest, RolesFollowTheThemeOfTheView)
{
    struct Case {
        Brightness brightness;
        QRgb panel, raised, line, blue;
    };
    const Case cases[] = {
        {Brightness::dark, 0xFF0C1520, 0xFF121E2B, 0xFF233142, 0xFF14A9FF},
        {Brightness::light, 0xFFFFFFFF, 0xFFF5F8FC, 0xFFD5DEE8, 0xFF087FC4},
    };
    QWidget scope;
    auto *view = new QWidget(&scope);
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.brightness));
        ThemeScope::setTheme(&scope, buildAppTheme(c.brightness));
        EXPECT_EQ(FullDesktopPalette::isDark(view), c.brightness == Brightness::dark);
        EXPECT_EQ(FullDesktopPalette::panel(view).rgba(), c.panel);
        EXPECT_EQ(FullDesktopPalette::raised(view).rgba(), c.raised);
        EXPECT_EQ(FullDesktopPalette::line(view).rgba(), c.line);
        EXPECT_EQ(FullDesktopPalette::blue(view).rgba(), c.blue);
    }
}

TEST(FullDesktopPaletteTest, WithoutAViewTheApplicationThemeDecides)
{
    for (const Brightness brightness : {Brightness::dark, Brightness::light}) {
        ThemeScope::setApplicationTheme(buildAppTheme(brightness));
        EXPECT_EQ(FullDesktopPalette::panel().rgba(), brightness == Brightness::dark ? 0xFF0C1520 : 0xFFFFFFFF);
    }
    ThemeScope::setApplicationTheme(nullptr);
}

} // namespace
} // namespace tavrin
