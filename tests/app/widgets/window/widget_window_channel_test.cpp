/*
 * Drives a full-screen channel over a real QWidget that starts maximized, comparing its answers
 * with the widget's own window state, then destroys the widget while the channel lives on.
 */
#include "app/widgets/window/widget_window_channel.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace tavrin {
namespace {

TEST(WidgetWindowChannelTest, FullScreenFollowsTheRequestAndLeavesToThePreviousState)
{
    auto window = std::make_unique<QWidget>();
    window->showMaximized();
    WidgetWindowChannel channel(window.get());

    EXPECT_EQ(test::runTask(channel.isFullScreen()), false);
    EXPECT_EQ(test::runTask(channel.setFullScreen(true)), true);
    EXPECT_TRUE(window->windowState().testFlag(Qt::WindowFullScreen));
    EXPECT_EQ(test::runTask(channel.isFullScreen()), true);

    EXPECT_EQ(test::runTask(channel.setFullScreen(false)), false);
    EXPECT_EQ(window->windowState(), Qt::WindowStates(Qt::WindowMaximized));

    // With its widget gone the channel answers nullopt, not false, so callers can tell a lost
    // window from a windowed one.
    window.reset();
    EXPECT_EQ(test::runTask(channel.isFullScreen()), std::nullopt);
    EXPECT_EQ(test::runTask(channel.setFullScreen(true)), std::nullopt);
}

} // namespace
} // namespace tavrin
