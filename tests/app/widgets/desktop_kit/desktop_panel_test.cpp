/*
 * Checks the geometry and the painted result of DesktopPanel and DesktopEmptyState. Both widgets
 * are laid out at 400 by 300 without appearing on screen, then given a theme, so their colours
 * have to follow a change made after they were shown. The panel is also grabbed into an image and
 * one pixel of it compared with a computed blend.
 */
#include "app/widgets/desktop_kit/desktop_panel.h"

#include "app/widgets/desktop_kit/desktop_design.h"
#include "app/widgets/desktop_kit/desktop_empty_state.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"
#include "theme/color_opacity.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

namespace tavrin {
namespace {

void showOffScreen(QWidget &widget, QSize size)
{
    // Must be set before show(): the widget then counts as visible and is laid out, but no window
    // appears. The posted events are sent at the end so that pending layout requests are done
    // before a test reads geometry.
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.resize(size);
    widget.show();
    QCoreApplication::sendPostedEvents();
}

TEST(DesktopPanelTest, ContentSitsInsideThePaddingOnTheFlatPanelOfEachScheme)
{
    auto *content = new QWidget;
    DesktopPanel panel(content, QMargins(20, 16, 20, 16));
    showOffScreen(panel, QSize(400, 300));
    const QRect box = panel.boxRect();
    EXPECT_EQ(content->geometry(), box.marginsRemoved(QMargins(20, 16, 20, 16)));
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        ThemeScope::setTheme(&panel, buildAppTheme(brightness));
        EXPECT_EQ(panel.decoration(), DesktopDesign::panelDecoration(&panel, false, false, 20));
        // Inside the box the panel's fill shows over the backdrop of the
        // grab (its top left corner lies outside the box and its shadow).
        const QImage image = panel.grab().toImage();
        const QColor fill = DesktopDesign::panel(&panel);
        const QColor backdrop = image.pixelColor(0, 0);
        // Four pixels in is past the 1 pixel border and still within the 20 pixel left padding, so
        // the content cannot cover the point; the middle height keeps clear of the rounded
        // corners.
        const QColor seen = image.pixelColor(box.left() + 4, box.center().y());
        // Blends one channel of a translucent fill over the backdrop. For the dark panel, alpha
        // 230/255 and red 17 over a backdrop red of 240 give about 15.3 + 23.5, or 39.
        const auto over = [&](int top, int under) { return fill.alphaF() * top + (1 - fill.alphaF()) * under; };
        EXPECT_NEAR(seen.red(), over(fill.red(), backdrop.red()), 6) << int(brightness);
        EXPECT_NEAR(seen.green(), over(fill.green(), backdrop.green()), 6) << int(brightness);
        EXPECT_NEAR(seen.blue(), over(fill.blue(), backdrop.blue()), 6) << int(brightness);
    }
}

TEST(DesktopEmptyStateTest, CentresATintedTileAboveItsPlainTitle)
{
    // The tags must come out as typed, so a title read as rich text would fail.
    const QString outside = QStringLiteral("<b>No chats</b>");
    DesktopEmptyState empty(QIcon(), outside);
    showOffScreen(empty, QSize(400, 300));
    const auto theme = buildAppTheme(Brightness::dark);
    ThemeScope::setTheme(&empty, theme);
    EXPECT_EQ(empty.tileColor().rgba(), withOpacity(theme->colorScheme.color(ColorRole::primary), 0.1));
    EXPECT_EQ(empty.titleLabel()->shownLines(), QStringList{outside});
    // Aims at the tile's centre: half the 400 width across, and up from the title by the 12 pixel
    // gap and half of the 46 pixel tile.
    const QWidget *tile = empty.childAt(200, empty.titleLabel()->y() - 12 - 23);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->size(), QSize(46, 46));
    EXPECT_EQ(tile->x(), (400 - 46) / 2);
    // QRect::bottom() is y + height - 1, hence the extra 1: a tile at y 100 ends at bottom 145,
    // and a title at 158 gives 158 - 145 - 1 = 12.
    EXPECT_EQ(empty.titleLabel()->y() - tile->geometry().bottom() - 1, 12);
    EXPECT_EQ(empty.titleLabel()->textFont().weight(), QFont::ExtraBold);
}

} // namespace
} // namespace tavrin
