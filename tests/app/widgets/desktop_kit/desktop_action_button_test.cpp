/*
 * Clicks action buttons and checks the tap count, the ink that spreads on a press, and the look
 * with and without an action or label. The fixture supplies matching settings and a shared tap
 * counter, and its virtual clock moves the ink, so a test has to advance it to see a change.
 */
#include "app/widgets/desktop_kit/desktop_action_button.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/desktop_kit/desktop_design.h"

#include <gtest/gtest.h>

#include <QTest>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

class DesktopActionButtonTest : public ::testing::Test {
protected:
    // Without an action the callback stays empty and all else is equal, which lets the two kinds
    // be compared.
    DesktopActionButton::Settings settings(bool withAction)
    {
        DesktopActionButton::Settings s;
        s.label = QStringLiteral("Focus");
        if (withAction)
            s.action = [this] { ++taps; };
        return s;
    }
    void show(QWidget &button)
    {
        // The button counts as shown and gets laid out, but no window appears on the screen.
        button.setAttribute(Qt::WA_DontShowOnScreen);
        button.resize(button.sizeHint());
        button.show();
    }

    VirtualClock clock;
    Clock::Override useClock{clock};
    int taps = 0;
};

TEST_F(DesktopActionButtonTest, TapCallsTheActionAndTheInkFadesOver200Ms)
{
    DesktopActionButton button(settings(true));
    show(button);
    EXPECT_EQ(button.height(), 38);
    EXPECT_EQ(button.inkLevel(), 0);
    QTest::mousePress(&button, Qt::LeftButton);
    clock.advanceBy(100ms);
    // Half of the 200 ms has passed, so the level is 100 / 200 = 0.5.
    EXPECT_DOUBLE_EQ(button.inkLevel(), 0.5);
    clock.advanceBy(100ms);
    EXPECT_DOUBLE_EQ(button.inkLevel(), 1);
    QTest::mouseRelease(&button, Qt::LeftButton);
    // The action has run by the release, while the ink is still at its full level.
    EXPECT_EQ(taps, 1);
    clock.advanceBy(200ms);
    EXPECT_LT(button.inkLevel(), 1);
}

TEST_F(DesktopActionButtonTest, WithoutAnActionItLooksTheSameAndDoesNotReact)
{
    DesktopActionButton inert(settings(false));
    DesktopActionButton live(settings(true));
    show(inert);
    show(live);
    QTest::mouseClick(&inert, Qt::LeftButton);
    // The live button's click is the barrier: both went through the same queue.
    QTest::mouseClick(&live, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    // Time for ink to show on the inert button if it reacted, and for the live one's to clear
    // before the pictures are compared.
    clock.advanceBy(200ms);
    EXPECT_EQ(inert.inkLevel(), 0);
    EXPECT_EQ(inert.size(), live.size());
    EXPECT_EQ(inert.surfaceColor(), DesktopDesign::panelMuted(&inert));
    EXPECT_EQ(inert.borderColor(), DesktopDesign::borderStrong(&inert));
    EXPECT_EQ(inert.grab().toImage(), live.grab().toImage());
}

TEST_F(DesktopActionButtonTest, IconOnlyButtonKeepsItsLabelAsTheToolTip)
{
    DesktopActionButton::Settings compact = settings(true);
    compact.showLabel = false;
    DesktopActionButton iconOnly(compact);
    DesktopActionButton labelled(settings(true));
    // The width is 12 + 16 + 12 = 40, with no room kept for the hidden label.
    EXPECT_EQ(iconOnly.sizeHint(), QSize(12 + 16 + 12, 38));
    EXPECT_GT(labelled.sizeHint().width(), iconOnly.sizeHint().width() + 8);
    EXPECT_EQ(iconOnly.toolTip(), QStringLiteral("Focus"));
    EXPECT_TRUE(labelled.toolTip().isEmpty());
}

} // namespace
} // namespace tavrin
