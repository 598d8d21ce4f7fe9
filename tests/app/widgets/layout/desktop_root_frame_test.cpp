/*
 * Checks the frame that holds the application's page over a gradient with two round orbs. The
 * tests resize a frame shown off screen and read back the geometry of its children, then switch
 * the theme and read back pixels and orb colours. The page passed to the constructor becomes the
 * frame's child, so the tests keep only a plain pointer to it.
 */
#include "app/widgets/layout/desktop_root_frame.h"

#include "app/widgets/layout/ambient_orb.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QImage>

namespace tavrin {
namespace {

// Shown off screen: a hidden widget gets its resize events only when shown.
void showOffScreen(QWidget &frame)
{
    frame.setAttribute(Qt::WA_DontShowOnScreen);
    frame.show();
}

TEST(DesktopRootFrameTest, PageIsPaddedCentredAndAtMost1920Wide)
{
    struct Case {
        QSize window;
        QRect page;
    };
    // The padding is 8 on each side. A window 2560 wide leaves 2544, which the cap cuts to 1920,
    // and the rest is shared: (2560 - 1920) / 2 = 320. A window of 10 is smaller than its padding
    // of 16, so the page's size stops at 0 and does not go negative.
    const Case cases[] = {
        {QSize(1280, 800), QRect(8, 8, 1264, 784)},
        {QSize(1936, 900), QRect(8, 8, 1920, 884)},   // exactly the cap inside the padding
        {QSize(2560, 1440), QRect(320, 8, 1920, 1424)}, // backdrop visible on both sides
        {QSize(10, 10), QRect(8, 8, 0, 0)},
    };
    auto *page = new QWidget;
    DesktopRootFrame frame(page);
    showOffScreen(frame);
    for (const Case &c : cases) {
        frame.resize(c.window);
        EXPECT_EQ(page->geometry(), c.page) << c.window.width() << "x" << c.window.height();
        EXPECT_EQ(page->parentWidget(), &frame);
    }
}

TEST(DesktopRootFrameTest, OrbsHangOverTwoCornersTakeNoInputAndLieUnderThePage)
{
    auto *page = new QWidget;
    DesktopRootFrame frame(page);
    showOffScreen(frame);
    frame.resize(1280, 800);
    const QList<AmbientOrb *> orbs = frame.findChildren<AmbientOrb *>();
    ASSERT_EQ(orbs.size(), 2);
    // Told apart by diameter, so this test does not depend on the order of the children.
    const AmbientOrb *upper = orbs[0]->diameter() == 360 ? orbs[0] : orbs[1];
    const AmbientOrb *lower = upper == orbs[0] ? orbs[1] : orbs[0];
    // The upper orb starts at x = 1000 and ends 80 past the right edge; the lower starts at y =
    // 520 and ends 140 below the bottom.
    EXPECT_EQ(upper->geometry(), QRect(1280 + 80 - 360, -120, 360, 360));
    EXPECT_EQ(lower->geometry(), QRect(-120, 800 + 140 - 420, 420, 420));
    for (const AmbientOrb *orb : orbs)
        EXPECT_TRUE(orb->testAttribute(Qt::WA_TransparentForMouseEvents));
    // In the padding, inside an orb, the frame itself is hit, not the orb.
    EXPECT_EQ(frame.childAt(1275, 4), nullptr);
    EXPECT_EQ(frame.childAt(640, 400), page);
}

TEST(DesktopRootFrameTest, GradientAndOrbColoursFollowTheScheme)
{
    struct Case {
        Brightness brightness;
        QRgb topLeft;
        QRgb bottomRight;
        QRgb upperOrb;
        QRgb lowerOrb;
    };
    const Case cases[] = {
        {Brightness::dark, 0xFF081018, 0xFF111A26, 0x22E5B94C, 0x161A7F70},
        {Brightness::light, 0xFFF6F2EA, 0xFFE8E1D5, 0x2EB58734, 0x16358472},
    };
    DesktopRootFrame frame(new QWidget);
    showOffScreen(frame);
    frame.resize(1280, 800);
    for (const Case &c : cases) {
        ThemeScope::setTheme(&frame, buildAppTheme(c.brightness));
        const QImage image = frame.grab().toImage();
        // Neither the orbs nor the page reach these two corners, so the pixels are the gradient's
        // own ends.
        EXPECT_EQ(image.pixel(0, 0), c.topLeft);
        EXPECT_EQ(image.pixel(1279, 799), c.bottomRight);
        QStringList colours;
        for (const AmbientOrb *orb : frame.findChildren<AmbientOrb *>())
            colours << QString::number(orb->color().rgba(), 16);
        EXPECT_EQ(colours, QStringList({QString::number(c.upperOrb, 16), QString::number(c.lowerOrb, 16)}));
    }
}

} // namespace
} // namespace tavrin
