/*
 * Checks the height UnderlineWidget takes from the window size in its ScreenAdapter, and the line
 * it paints, by grabbing the widget into an image and reading its bottom rows. One widget serves
 * all the sizes of the first test, so its height must follow setSize by itself.
 */
#include "app/widgets/numbers/underline_widget.h"

#include "app/utils/screen/screen_adapter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

namespace tavrin {
namespace {

TEST(UnderlineWidgetTest, BoxIsTallerOnlyInWindowsWiderThan600)
{
    struct Case {
        QSizeF window;
        int height;
    };
    // 1702 is twice 851, so the 30 of a wide window becomes 60; 425.5 is half of it and turns 20
    // into 10.
    const Case cases[] = {
        {QSizeF(600, 851), 20},
        {QSizeF(601, 851), 30},
        {QSizeF(1280, 1702), 60}, // scaled with the window height
        {QSizeF(393, 425.5), 10},
    };
    ScreenAdapter screen;
    UnderlineWidget underline(QStringLiteral("USD"), TextStyle(), Qt::red, screen);
    for (const Case &c : cases) {
        screen.setSize(c.window);
        EXPECT_EQ(underline.height(), c.height) << c.window.width() << "x" << c.window.height();
    }
}

TEST(UnderlineWidgetTest, DrawsATwoPixelLineInItsColourUnderAPlainLabel)
{
    ScreenAdapter screen(QSizeF(1280, 851));
    UnderlineWidget underline(QStringLiteral("<b>Net</b>"), TextStyle(), QColor(0xFF00B670), screen);
    underline.resize(120, underline.height());
    const QImage image = underline.grab().toImage();
    for (const int y : {underline.height() - 1, underline.height() - 2})
        EXPECT_EQ(image.pixel(60, y), 0xFF00B670) << y;
    // The third row from the bottom must differ, which fixes the thickness at two.
    EXPECT_NE(image.pixel(60, underline.height() - 3), 0xFF00B670);
    EXPECT_EQ(underline.findChild<QLabel *>()->textFormat(), Qt::PlainText);
    EXPECT_EQ(underline.text(), QStringLiteral("<b>Net</b>"));
}

} // namespace
} // namespace tavrin
