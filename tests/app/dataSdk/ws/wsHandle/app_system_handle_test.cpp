/*
 * Delivers app system frames with differing types, contents and forms of the action, and checks
 * that each is taken without firing an event, signing out, changing the route or showing a notice.
 */
#include "app/dataSdk/ws/wsHandle/app_system_handle.h"
#include "ws_handle_fixture.h"

namespace tavrin::test {
namespace {

using AppSystemHandleTest = WsHandleFixture;

TEST_F(AppSystemHandleTest, NoFrameHasAnEffectOrFails)
{
    // Signed in first, so that a sign-out caused by a frame would show below.
    signIn();
    const char *const frames[] = {
        R"({"action":8,"msgType":5,"content":{}})",
        R"({"action":8,"msgType":42,"content":{"x":1}})",
        R"({"action":8,"msgType":1,"content":null})",
        R"({"action":"APP_SYSTEM","msgType":"13","content":"text"})",
        R"({"action":8})",
    };
    for (const char *json : frames) {
        SCOPED_TRACE(json);
        EXPECT_TRUE(deliver(&appSystemHandle, frame(json)));
    }
    EXPECT_TRUE(firedNames().empty());
    EXPECT_TRUE(appState->signedIn);
    EXPECT_EQ(navigation->stack.size(), 2u);
    EXPECT_TRUE(notices->shown.empty());
}

} // namespace
} // namespace tavrin::test
