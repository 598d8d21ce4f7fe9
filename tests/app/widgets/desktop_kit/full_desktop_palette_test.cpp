/*
 * Checks that FullDesktopPalette takes its colours from the theme in force for a given view, or
 * from the application's theme when no view is given. The first test sets themes on a parent
 * widget and compares each role with a literal; the second sets them application-wide and reads
 * just the panel colour.
 */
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
        QRgb canvas, text, muted, gold, selected, rowAlternate;
    };
    const Case cases[] = {
        {Brightness::dark, 0xFF0C1520, 0xFF121E2B, 0xFF233142, 0xFF14A9FF, 0xFF09111B, 0xFFE6EDF5, 0xFF95A4B5,
         0xFFFFC857, 0xFF13243A, 0xFF101A26},
        {Brightness::light, 0xFFFFFFFF, 0xFFF5F8FC, 0xFFD5DEE8, 0xFF087FC4, 0xFFF1F4F8, 0xFF1D2938, 0xFF657589,
         0xFF98701E, 0xFFE5F2FC, 0xFFF6F8FB},
    };
    QWidget scope;
    // The theme is set on scope but asked for through this child, so the lookup has to reach the
    // parent. Being its child, the view is deleted with scope.
    auto *view = new QWidget(&scope);
    for (const Case &c : cases) {
        // Both passes run the same checks, so the trace tells which brightness a failure belongs
        // to.
        SCOPED_TRACE(static_cast<int>(c.brightness));
        ThemeScope::setTheme(&scope, buildAppTheme(c.brightness));
        EXPECT_EQ(FullDesktopPalette::isDark(view), c.brightness == Brightness::dark);
        EXPECT_EQ(FullDesktopPalette::panel(view).rgba(), c.panel);
        EXPECT_EQ(FullDesktopPalette::raised(view).rgba(), c.raised);
        EXPECT_EQ(FullDesktopPalette::line(view).rgba(), c.line);
        EXPECT_EQ(FullDesktopPalette::blue(view).rgba(), c.blue);
        EXPECT_EQ(FullDesktopPalette::canvas(view).rgba(), c.canvas);
        EXPECT_EQ(FullDesktopPalette::text(view).rgba(), c.text);
        EXPECT_EQ(FullDesktopPalette::muted(view).rgba(), c.muted);
        EXPECT_EQ(FullDesktopPalette::gold(view).rgba(), c.gold);
        EXPECT_EQ(FullDesktopPalette::selected(view).rgba(), c.selected);
        EXPECT_EQ(FullDesktopPalette::rowAlternate(view).rgba(), c.rowAlternate);
    }
}

TEST(FullDesktopPaletteTest, WithoutAViewTheApplicationThemeDecides)
{
    for (const Brightness brightness : {Brightness::dark, Brightness::light}) {
        ThemeScope::setApplicationTheme(buildAppTheme(brightness));
        EXPECT_EQ(FullDesktopPalette::panel().rgba(), brightness == Brightness::dark ? 0xFF0C1520 : 0xFFFFFFFF);
    }
    // The application theme is shared state that outlives the test. Without this reset, the light
    // theme of the last pass would stay for tests run later in the same process. The checks above
    // are EXPECTs, which do not return on failure, so a mismatch still gets here.
    ThemeScope::setApplicationTheme(nullptr);
}

} // namespace
} // namespace tavrin
