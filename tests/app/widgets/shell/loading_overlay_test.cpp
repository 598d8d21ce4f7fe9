/*
 * Takes one overlay over a page through show, resize and dismiss, reading its state after each
 * step. Time comes from a virtual clock, so the spinner turns only when the test advances it.
 */
#include "app/widgets/shell/loading_overlay.h"

#include "app/utils/clock/virtual_clock.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

TEST(LoadingOverlayTest, CoversItsParentTakesClicksAndSpinsOnlyWhileShown)
{
    VirtualClock clock;
    // Declared before the page and the overlay, so the clock and its override outlive both.
    Clock::Override clockOverride(clock);
    QWidget page;
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.resize(800, 600);
    auto *button = new QPushButton(QStringLiteral("Buy"), &page);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    // A stack object declared after its page is destroyed first, so the page never deletes it as a
    // child.
    LoadingOverlay overlay(&page);
    page.show();
    EXPECT_FALSE(overlay.isLoading());

    overlay.showLoading(QStringLiteral("<b>Placing order</b>"));
    EXPECT_TRUE(overlay.isLoading());
    EXPECT_EQ(overlay.geometry(), page.rect());
    EXPECT_EQ(overlay.status(), QStringLiteral("<b>Placing order</b>"));
    // The dimmed page does not take the click.
    QTest::mouseClick(&page, Qt::LeftButton, {}, button->geometry().center());
    EXPECT_EQ(clicks, 0);
    const int angle = overlay.spinnerAngle();
    clock.advanceBy(100ms);
    EXPECT_NE(overlay.spinnerAngle(), angle);

    page.resize(1000, 700);
    // The overlay follows the new size with no second call to showLoading.
    EXPECT_EQ(overlay.geometry(), page.rect());

    overlay.dismiss();
    EXPECT_FALSE(overlay.isLoading());
    const int stopped = overlay.spinnerAngle();
    clock.advanceBy(100ms);
    EXPECT_EQ(overlay.spinnerAngle(), stopped);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace tavrin
