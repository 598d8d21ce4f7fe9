/*
 * Checks how two live support models take loosely typed JSON. One test parses inputs of very
 * different shapes and looks at the single flag that comes out; the other sends a session object
 * through read and write and compares the JSON that comes back. Odd values do not make a read fail
 * in these tables: they end up as false or null. The tests share no state and can run in either
 * order.
 */
#include "app/dataSdk/models/model_json_table.h"

#include "app/dataSdk/models/support/agent_live_support_availability_dto.h"
#include "app/dataSdk/models/support/cms_live_session_dto.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

TEST(LiveSupportModels, AvailabilityFromDataOfAnyForm)
{
    // A flag that cannot be understood settles nothing: "maybe" falls through to the services,
    // where LIVE_CHAT gives true, while "no" stops there with false. In the last list row neither
    // the "label" key nor the bare 7 names a service, so the answer is false.
    const struct {
        const char *data;
        bool liveChat;
    } cases[] = {
        // Only booleans, arrays and objects count.
        {"true", true},
        {"false", false},
        {"null", false},
        {"1", false},
        {R"("yes")", false},
        {R"(["TICKET","Live_Chat"])", true},
        {R"(["ticket"])", false},
        {"[]", false},
        // A flag key decides before the services.
        {R"({"liveChat":"no","services":["LIVE_CHAT"]})", false},
        {R"({"liveChat":"maybe","services":["LIVE_CHAT"]})", true},
        {R"({"liveChat":[true],"services":["ticket"]})", false},
        {R"({"realtime_chat":2})", true},
        {R"({"liveSupport":0,"liveChat":true})", true},
        {R"({"liveChat":null,"liveSupport":"1"})", true},
        {R"({"customer_service":" YES "})", true},
        // Services gathered from every key, objects and nested lists.
        {R"({"supportedServices":[{"code":"  customer_service "}]})", true},
        {R"({"features":[{"name":{"service":"realTimeChat"}}]})", true},
        {R"({"services":"liveSupport"})", true},
        {R"({"services":["ticket"],"featureList":[["LIVE_SUPPORT"]]})", true},
        {R"({"services":[{"label":"liveChat"}],"serviceList":[7]})", false},
        {"{}", false},
    };
    for (const auto &c : cases) {
        // Adds the input to a failure message, since the loop checks all rows at the same line.
        SCOPED_TRACE(c.data);
        EXPECT_EQ(AgentLiveSupportAvailabilityDTO::fromData(Json::parse(QByteArrayView(c.data))).liveChat, c.liveChat);
    }
    EXPECT_FALSE(AgentLiveSupportAvailabilityDTO::empty().liveChat);
}

TEST(LiveSupportModels, SessionReadsIdsFromNumbersAndTexts)
{
    // The output when no field could be read: missing or unusable fields are still written, as
    // null.
    constexpr const char *kNoIds =
        R"({"sessionId":null,"mmId":null,"userId":null,"agentId":null,"agentUserId":null,"roomId":null,"status":null,)"
        R"("message":null,"gmtCreate":null,"gmtUpdate":null})";
    // Numbers lose their fraction, so 3.9 gives 3, and text is trimmed, so " 1 " gives 1. Text
    // with a fraction is refused instead of cut: "1.5" gives null, as do booleans, lists and
    // objects.
    expectJsonTable<CmsLiveSessionDTO>({
        {R"({"sessionId":"11","mmId":2,"userId":3.9,"agentId":null,"agentUserId":"x","roomId":"1024","status":" 1 ",)"
         R"("message":"hello","gmtCreate":1700000000000,"gmtUpdate":null})",
         R"({"sessionId":11,"mmId":2,"userId":3,"agentId":null,"agentUserId":null,"roomId":1024,"status":1,)"
         R"("message":"hello","gmtCreate":1700000000000,"gmtUpdate":null})"},
        {R"({"roomId":1024.9})",
         R"({"sessionId":null,"mmId":null,"userId":null,"agentId":null,"agentUserId":null,"roomId":1024,"status":null,)"
         R"("message":null,"gmtCreate":null,"gmtUpdate":null})"},
        {R"({"roomId":"room"})", kNoIds},
        {R"({"roomId":true,"status":[1],"mmId":{"id":1},"userId":"1.5"})", kNoIds},
    });
}

} // namespace
} // namespace tavrin
