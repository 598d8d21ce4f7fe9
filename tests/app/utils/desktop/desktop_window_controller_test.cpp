/*
 * Drives the static window controller through a fake channel and checks the width rules of the
 * layout context. Controller tests that need a platform side install a ScriptedChannel, run the
 * coroutines to their end with runTask(), then compare the returned state, the published
 * isFullScreen() value and the requests the channel recorded. The channel belongs to the class and
 * not to a test, so the fixture resets it after each one.
 */
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/desktop/desktop_window_controller.h"
#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// A platform side that answers what it is told to.
class ScriptedChannel : public WindowChannel {
public:
    std::optional<bool> answer;
    bool fail = false;
    std::vector<bool> requested;

    QCoro::Task<std::optional<bool>> isFullScreen() override
    {
        if (fail)
            throw StateError(QStringLiteral("channel failed"));
        co_return answer;
    }
    QCoro::Task<std::optional<bool>> setFullScreen(bool fullScreen) override
    {
        // Recorded before the failure check, so a request that throws is still counted.
        requested.push_back(fullScreen);
        if (fail)
            throw StateError(QStringLiteral("channel failed"));
        // Here answer only decides whether there is a reply; the reply itself is the requested
        // state. With answer true, setFullScreen(false) gives false.
        co_return answer ? std::optional<bool>(fullScreen) : std::nullopt;
    }
};

class DesktopWindowControllerTest : public ::testing::Test {
protected:
    void TearDown() override { DesktopWindowController::resetForTesting(); }
};

TEST_F(DesktopWindowControllerTest, WithoutAPlatformImplementationTheWindowStaysAsItIs)
{
    EXPECT_FALSE(test::runTask(DesktopWindowController::toggleFullScreen()));
    test::runTask(DesktopWindowController::refreshFullScreenState());
    EXPECT_FALSE(DesktopWindowController::isFullScreen().value());
}

TEST_F(DesktopWindowControllerTest, ToggleAsksForTheOppositeAndPublishesTheAnswer)
{
    auto channel = std::make_shared<ScriptedChannel>();
    channel->answer = true;
    DesktopWindowController::setChannel(channel);

    EXPECT_TRUE(test::runTask(DesktopWindowController::toggleFullScreen()));
    EXPECT_TRUE(DesktopWindowController::isFullScreen().value());
    EXPECT_FALSE(test::runTask(DesktopWindowController::toggleFullScreen()));
    EXPECT_FALSE(DesktopWindowController::isFullScreen().value());
    EXPECT_EQ(channel->requested, (std::vector<bool>{true, false}));

    channel->answer = true;
    // The last toggle left the published value false, so true can only come from the channel's
    // answer.
    test::runTask(DesktopWindowController::refreshFullScreenState());
    EXPECT_TRUE(DesktopWindowController::isFullScreen().value());
}

TEST_F(DesktopWindowControllerTest, AnEmptyAnswerPublishesNothingAndFailuresPropagate)
{
    auto channel = std::make_shared<ScriptedChannel>();
    DesktopWindowController::setChannel(channel);
    EXPECT_FALSE(test::runTask(DesktopWindowController::toggleFullScreen()));
    EXPECT_EQ(channel->requested, (std::vector<bool>{true}));
    EXPECT_FALSE(DesktopWindowController::isFullScreen().value());

    channel->fail = true;
    EXPECT_THROW(test::runTask(DesktopWindowController::toggleFullScreen()), StateError);
    EXPECT_THROW(test::runTask(DesktopWindowController::refreshFullScreenState()), StateError);
}

TEST(DesktopLayoutContextTest, WidthRulesAtTheirBoundaries)
{
    // 960 is the first desktop width. A width of 600 still takes the first padding, and 600.5
    // already takes the second.
    EXPECT_FALSE(DesktopLayoutContext::isDesktopFrame(959.5));
    EXPECT_TRUE(DesktopLayoutContext::isDesktopFrame(960));
    EXPECT_EQ(withPad(600, 20, 30), 20);
    EXPECT_EQ(withPad(600.5, 20, 30), 30);
}

} // namespace
} // namespace tavrin
