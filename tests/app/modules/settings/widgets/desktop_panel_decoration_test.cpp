#include "app/modules/settings/widgets/desktop_panel_decoration.h"

#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace tavrin {
namespace {

TEST(DesktopPanelDecorationTest, HighlightedAndPlainPanelsInBothThemes)
{
    struct Case {
        Brightness brightness;
        bool highlighted;
        QRgb fill, border;
    };
    const Case cases[] = {
        // The blue accent at 62 % opacity: alpha round(0.62 * 255) = 158.
        {Brightness::dark, true, 0xFF0C1520, 0x9E14A9FF},
        {Brightness::dark, false, 0xFF121E2B, 0xFF233142},
        {Brightness::light, true, 0xFFFFFFFF, 0x9E087FC4},
        {Brightness::light, false, 0xFFF5F8FC, 0xFFD5DEE8},
    };
    QWidget view;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.brightness) << " highlighted " << c.highlighted);
        ThemeScope::setTheme(&view, buildAppTheme(c.brightness));
        const BoxDecoration decoration = desktopPanelDecoration(&view, c.highlighted);
        EXPECT_EQ(decoration.color.rgba(), c.fill);
        EXPECT_EQ(decoration.borderColor.rgba(), c.border);
        EXPECT_EQ(decoration.borderWidth, 1);
        EXPECT_EQ(decoration.radius, 7);
    }
    EXPECT_EQ(desktopPanelDecoration(&view), desktopPanelDecoration(&view, false));
}

} // namespace
} // namespace tavrin
