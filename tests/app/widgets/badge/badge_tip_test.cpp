/*
 * Wraps a 24 by 24 child in a BadgeTip and reads the outcome off the badge and the child. Count
 * changes are checked through label, shape and visibility, placement through geometry in both
 * layout directions, and colour through a grabbed pixel. Each test first resizes the tip to its
 * size hint, as no parent layout does it.
 */
#include "app/widgets/badge/badge_tip.h"

#include "app/widgets/badge/badge_label.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QImage>

namespace tavrin {
namespace {

QWidget *icon()
{
    auto *child = new QWidget;
    child->setFixedSize(24, 24);
    return child;
}

TEST(BadgeTipTest, LabelShapeAndVisibilityFollowTheCount)
{
    struct Case {
        int count;
        bool shown;
        const char *label;
        bool circle;
    };
    const Case cases[] = {
        {-3, false, "-3", false}, {0, false, "0", true},     {1, true, "1", true},
        {9, true, "9", true},     {10, true, "10", false},   {99, true, "99", false},
        {100, true, "99+", false}, {12345, true, "99+", false},
    };
    BadgeTip tip(icon(), 0);
    tip.resize(tip.sizeHint());
    tip.setAttribute(Qt::WA_DontShowOnScreen);
    tip.show();
    const auto *badge = qobject_cast<BadgeLabel *>(tip.badge());
    ASSERT_NE(badge, nullptr);
    for (const Case &c : cases) {
        tip.setCount(c.count);
        EXPECT_EQ(badge->isVisible(), c.shown) << c.count;
        // A hidden badge is not measured, so the labels and shapes listed for -3 and 0 are never
        // compared.
        if (!c.shown)
            continue;
        EXPECT_EQ(badge->text(), QString::fromLatin1(c.label)) << c.count;
        EXPECT_EQ(badge->isCircle(), c.circle) << c.count;
        // The body is the badge less two pixels of height: 16 by 18 leaves a 16 by 16 circle. For
        // longer labels the corner radius is half the body height, at most 9.
        const QSize body = badge->size() - QSize(0, 2);
        if (c.circle)
            EXPECT_EQ(body.width(), body.height()) << c.count;
        else
            EXPECT_DOUBLE_EQ(badge->cornerRadius(), std::min(9.0, body.height() / 2.0)) << c.count;
    }
}

TEST(BadgeTipTest, BadgeHangsOverTheTopEndCornerAndTakesNoClicks)
{
    QWidget *child = icon();
    BadgeTip tip(child, 5);
    tip.resize(tip.sizeHint());
    tip.setAttribute(Qt::WA_DontShowOnScreen);
    tip.show();
    // Room for the overhang: 8 above and 10 beyond the child's right edge.
    EXPECT_EQ(tip.size(), QSize(34, 32));
    EXPECT_EQ(child->geometry(), QRect(0, 8, 24, 24));
    const QRect badge = tip.badge()->geometry();
    EXPECT_EQ(badge.top(), 0);
    // QRect::right() is the last column inside, so 33 touches the edge of the 34 wide tip.
    EXPECT_EQ(badge.right(), 33);
    EXPECT_TRUE(tip.badge()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // childAt() passes over mouse-transparent widgets; null also shows that the badge's centre
    // lies clear of the child.
    EXPECT_EQ(tip.childAt(badge.center()), nullptr);

    // Mirrored, the 10 spare pixels move to the left of the child: 34 - 24 = 10.
    tip.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(child->geometry(), QRect(10, 8, 24, 24));
    EXPECT_EQ(tip.badge()->geometry().left(), 0);
}

TEST(BadgeTipTest, BadgeTakesThePrimaryColourOfEachScheme)
{
    BadgeTip tip(icon(), 3);
    tip.resize(tip.sizeHint());
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const auto theme = buildAppTheme(brightness);
        ThemeScope::setTheme(&tip, theme);
        const QImage image = tip.badge()->grab().toImage();
        // Left of the digit, inside the circle.
        const QRgb fill = image.pixel(2, image.height() / 2 - 1);
        EXPECT_EQ(fill, theme->colorScheme.color(ColorRole::primary)) << int(brightness);
    }
}

} // namespace
} // namespace tavrin
