/*
 * Checks the style given to menus: border, item height, the background of checked items and the
 * font change. Menus are children of a themed widget, and apply is called once per menu; later
 * theme changes on that widget must reach the menu without a second call. Sizes are read from
 * action geometry and colours from a grabbed picture, so no menu has to pop up.
 */
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"

#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>

namespace tavrin {
namespace {

TEST(FullDesktopMenuStyleTest, MenusTakeTheRoundedLineBorderOfTheirSchemeAndFollowItsChanges)
{
    QWidget scope;
    ThemeScope::setTheme(&scope, buildAppTheme(Brightness::dark));
    auto *menu = new QMenu(&scope);
    FullDesktopMenuStyle::apply(*menu);
    EXPECT_TRUE(menu->styleSheet().contains(QStringLiteral("border: 1px solid #ff233142")));
    EXPECT_TRUE(menu->styleSheet().contains(QStringLiteral("border-radius: 7px")));
    EXPECT_TRUE(menu->testAttribute(Qt::WA_TranslucentBackground));
    ThemeScope::setTheme(&scope, buildAppTheme(Brightness::light));
    EXPECT_TRUE(menu->styleSheet().contains(QStringLiteral("border: 1px solid #ffd5dee8")));
}

TEST(FullDesktopMenuStyleTest, ItemsTakeTheGivenHeightAlsoAfterASchemeChange)
{
    QWidget scope;
    ThemeScope::setTheme(&scope, buildAppTheme(Brightness::dark));
    for (const int height : {34, 48}) {
        SCOPED_TRACE(height);
        QMenu menu(&scope);
        QFont font = menu.font();
        // A small fixed font keeps the text from deciding the row height in place of the requested
        // one.
        font.setPixelSize(12);
        menu.setFont(font);
        FullDesktopMenuStyle::apply(menu, height);
        QAction *item = menu.addAction(QStringLiteral("恢复默认布局"));
        // Style sheets take effect when a widget is polished, so this comes before the geometry is
        // read.
        menu.ensurePolished();
        EXPECT_NEAR(menu.actionGeometry(item).height(), height, 1);
        ThemeScope::setTheme(&scope, buildAppTheme(Brightness::light));
        EXPECT_NEAR(menu.actionGeometry(item).height(), height, 1);
        // Back to dark, so the next height also starts there and goes through a real change.
        ThemeScope::setTheme(&scope, buildAppTheme(Brightness::dark));
    }
}

TEST(FullDesktopMenuStyleTest, ACheckedItemShowsTheSelectedBackgroundWithoutThePointer)
{
    for (const Brightness brightness : {Brightness::dark, Brightness::light}) {
        QWidget scope;
        ThemeScope::setTheme(&scope, buildAppTheme(brightness));
        auto *menu = new QMenu(&scope);
        FullDesktopMenuStyle::apply(*menu, 34);
        QAction *checked = menu->addAction(QStringLiteral("指数行情"));
        checked->setCheckable(true);
        checked->setChecked(true);
        QAction *plain = menu->addAction(QStringLiteral("自选行情"));
        plain->setCheckable(true);
        // Gives the menu its full size without showing it, so the grabbed picture holds both
        // items.
        menu->resize(menu->sizeHint());
        const QImage shot = menu->grab().toImage();
        const auto sample = [&](QAction *action) {
            const QRect item = menu->actionGeometry(action);
            // Takes a point 8 pixels in from the right edge, clear of the text. Geometry is in
            // logical pixels and the picture in device pixels, hence the factor: x 100 is read at
            // 200 on a ratio of 2.
            return QColor(shot.pixel(QPoint(item.right() - 8, item.center().y()) * shot.devicePixelRatio())).rgb();
        };
        EXPECT_EQ(sample(checked), FullDesktopPalette::selected(menu).rgb());
        // This item is checkable but unchecked, so being checkable is not enough for the
        // background.
        EXPECT_NE(sample(plain), FullDesktopPalette::selected(menu).rgb());
    }
}

TEST(FullDesktopMenuStyleTest, WithFontChangesOnlyTheFamily)
{
    TextStyle style;
    style.fontFamily = QStringLiteral("Noto Sans");
    style.fontWeight = 600;
    style.fontSize = 12;
    style.color = 0xFF112233;
    // Copied with all fields set, so the comparison also catches a change to weight, size or
    // colour.
    TextStyle expected = style;
    expected.fontFamily = QStringLiteral("Inter");
    EXPECT_EQ(FullDesktopMenuStyle::withFont(style), expected);
}

} // namespace
} // namespace tavrin
