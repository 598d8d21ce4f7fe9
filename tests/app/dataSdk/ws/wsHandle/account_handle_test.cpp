/*
 * Delivers account frames to the fixture's handle and checks what they cause: the names and order
 * of the fired events, the payload of a status event, and the effects of a re-login on route,
 * notices, sign-in state and user store. The result of deliver() tells whether a frame was taken,
 * and firedNames() lists what it fired. Tests where the target user matters sign in as u-1 first,
 * since a frame naming another user is taken but does nothing.
 */
#include "app/dataSdk/ws/wsHandle/account_handle.h"
#include "app/events/trade_events.h"
#include "ws_handle_fixture.h"

namespace tavrin::test {
namespace {

using AccountHandleTest = WsHandleFixture;
using namespace std::chrono_literals;

struct AccountCase {
    const char *name;
    const char *frame;
    std::vector<std::string> fired;
    // False where the content of a handled type cannot be read. A frame ignored for its type or
    // its target user still counts as taken.
    bool taken;
};

TEST_F(AccountHandleTest, FramesFireTheirEventsInOrder)
{
    signIn(QStringLiteral("u-1"));
    const AccountCase cases[] = {
        {"opening status", R"({"action":5,"msgType":0,"content":{"status":2}})", {"OpenAccountStatusNewEvent"}, true},
        {"pilot status", R"({"action":5,"msgType":3,"targetUserId":"u-1","content":{"status":1}})",
         {"PilotStatusEvent"}, true},
        {"wallet changed", R"({"action":5,"msgType":2,"content":{}})", {"WsWalletUpdateEvent", "ChangeRecordEvent"},
         true},
        {"wallet changed, content not read", R"({"action":"ACCOUNT","msgType":2,"content":"x"})",
         {"WsWalletUpdateEvent", "ChangeRecordEvent"}, true},
        {"status as a text", R"({"action":5,"msgType":0,"content":{"status":"2"}})", {}, false},
        {"pilot status without content", R"({"action":5,"msgType":3})", {}, false},
        {"missing type", R"({"action":5,"content":{"status":2}})", {}, true},
        {"unknown type", R"({"action":5,"msgType":4,"content":{}})", {}, true},
        {"for another user", R"({"action":5,"msgType":2,"targetUserId":"u-2","content":{}})", {}, true},
        {"for another user, numeric id", R"({"action":5,"msgType":0,"targetUserId":7,"content":{"status":2}})", {},
         true},
    };
    for (const AccountCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Events pile up over the cases, so without this a case would also see those fired before
        // it.
        events.clear();
        EXPECT_EQ(deliver(&accountHandle, frame(c.frame)), c.taken);
        EXPECT_EQ(firedNames(), c.fired);
    }
    // The table leaves out msgType 1, the type that signs out, so the user must still be signed
    // in.
    EXPECT_TRUE(appState->signedIn);
}

TEST_F(AccountHandleTest, StatusEventsCarryThePayload)
{
    deliver(&accountHandle,
            frame(R"({"action":5,"msgType":0,"content":{"status":3.7,"remark":5,"currentStage":"kyc"}})"));
    const AccountStatusChangeDTO &data = only<OpenAccountStatusNewEvent>().data;
    // The fraction is cut off, not rounded: 3.7 gives 3. The numeric remark 5 arrives as text,
    // whereas a text in place of the status number is refused in the table above.
    EXPECT_EQ(data.status, 3);
    EXPECT_EQ(data.remark, QStringLiteral("5"));
    EXPECT_EQ(data.currentStage, QStringLiteral("kyc"));
    EXPECT_FALSE(data.currentOrder.has_value());
}

TEST_F(AccountHandleTest, ReLoginWhileSignedInRoutesToLoginNotifiesAndSignsOut)
{
    signIn(QStringLiteral("u-1"));
    // The frame's body is not read: any content works.
    EXPECT_TRUE(deliver(&accountHandle, frame(R"({"action":5,"msgType":1,"targetUserId":"u-1","content":7})")));

    // The whole stack is compared: the login route has replaced the earlier entries, so there is
    // no page to go back to.
    EXPECT_EQ(navigation->stack, std::vector<QString>{QStringLiteral("/login")});
    ASSERT_EQ(notices->shown.size(), 1u);
    // Without an installed translator a key stands for itself.
    EXPECT_EQ(notices->shown.front().text, QStringLiteral("common_reloginOtherDevice"));
    EXPECT_EQ(notices->shown.front().duration, 3s);
    EXPECT_FALSE(appState->signedIn);
    EXPECT_EQ(appState->signOutCount, 1);
    EXPECT_FALSE(users->getOne(UserStoreKey::id).has_value());
    EXPECT_TRUE(firedNames().empty());
}

TEST_F(AccountHandleTest, ReLoginWhileSignedOutStaysOnTheRouteButStillSignsOut)
{
    EXPECT_TRUE(deliver(&accountHandle, frame(R"({"action":5,"msgType":1})")));
    EXPECT_EQ(navigation->stack.size(), 2u);
    EXPECT_EQ(notices->shown.size(), 1u);
    EXPECT_EQ(appState->signOutCount, 1);
}

TEST_F(AccountHandleTest, ReLoginForAnotherUserChangesNothing)
{
    signIn(QStringLiteral("u-1"));
    // Ignoring a frame meant for u-2 is a normal outcome, hence true and not a failed read.
    EXPECT_TRUE(deliver(&accountHandle, frame(R"({"action":5,"msgType":1,"targetUserId":"u-2","content":{}})")));
    EXPECT_TRUE(appState->signedIn);
    EXPECT_EQ(appState->signOutCount, 0);
    EXPECT_EQ(navigation->stack.size(), 2u);
    EXPECT_TRUE(notices->shown.empty());
    EXPECT_TRUE(users->getOne(UserStoreKey::id).has_value());
}

} // namespace
} // namespace tavrin::test
