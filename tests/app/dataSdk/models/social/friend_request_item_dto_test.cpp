/*
 * Checks the reader that turns differently shaped friend requests into one fixed record. Each
 * field is looked up under several key names, first at the top level and then inside nested
 * requester objects, and a default fills in when nothing usable is found. Whole records are
 * compared through expectJsonTable, and single fields in a loop of their own where the search
 * order matters.
 */
#include "app/dataSdk/models/model_json_table.h"

#include "app/dataSdk/models/social/friend_request_item_dto.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

TEST(FriendRequestItem, SettlesEveryShapeToTheNineKeys)
{
    // Missing text and ids become "", status becomes 0 and isRead false; only gmtCreate stays
    // null. A status of 2.7 is cut to 2.
    expectJsonTable<FriendRequestItemDTO>({
        {R"({"applicationId":"1","fromUserId":"2","targetUserId":"3","fromName":"N","avatar":"a","content":"c",)"
         R"("status":1,"gmtCreate":1700000000000,"isRead":true})",
         R"({"applicationId":"1","fromUserId":"2","targetUserId":"3","fromName":"N","avatar":"a","content":"c",)"
         R"("status":1,"gmtCreate":1700000000000,"isRead":true})"},
        // Other key names, the requester nested, numbers for ids.
        {R"({"requestId":12,"applicant":{"id":7,"nickname":"Ann"},"message":"hi"})",
         R"({"applicationId":"12","fromUserId":"7","targetUserId":"","fromName":"Ann","avatar":"","content":"hi",)"
         R"("status":0,"gmtCreate":null,"isRead":false})"},
        {R"({"targetId":9,"remark":"r","status":2.7})",
         R"({"applicationId":"","fromUserId":"","targetUserId":"9","fromName":"","avatar":"","content":"r",)"
         R"("status":2,"gmtCreate":null,"isRead":false})"},
        {"{}",
         R"({"applicationId":"","fromUserId":"","targetUserId":"","fromName":"","avatar":"","content":"",)"
         R"("status":0,"gmtCreate":null,"isRead":false})"},
    });
}

TEST(FriendRequestItem, PassesOverEmptyValuesAndSearchesTopLevelKeysFirst)
{
    // Search order decides, not the order in the input: requester is tried before user, so 6 wins
    // over 8 although user comes first in the text. An empty avatar in requester moves the search
    // on to the icon in user. A fromUser that is plain text is no container and is passed over.
    const struct {
        const char *in;
        const char *field;
        const char *expected;
    } cases[] = {
        // Unlike a plain alias, an empty text does not end the search.
        {R"({"applicationId":null,"requestId":"","applyId":"x","id":"y"})", "applicationId", "x"},
        {R"({"fromUserId":"","fromUser":{"userId":5}})", "fromUserId", "5"},
        // userId is the last top-level key, and still wins over a nested record.
        {R"({"userId":3,"fromUser":{"userId":5}})", "fromUserId", "3"},
        // Containers in order; inner keys in order within each.
        {R"({"user":{"userId":8},"requester":{"id":6}})", "fromUserId", "6"},
        {R"({"requester":{"avatar":""},"user":{"icon":"i.png"}})", "avatar", "i.png"},
        {R"({"nickname":"Bo","applicant":{"nickname":"Cy"}})", "fromName", "Bo"},
        {R"({"fromUser":"Ann","user":{"username":"Dee"}})", "fromName", "Dee"},
        {R"({"content":"","applyMessage":"let me in"})", "content", "let me in"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        const JsonObject written = FriendRequestItemDTO::fromJson(jsonObject(c.in)).toJson();
        // Only the named field is compared, so a row says nothing about the others.
        EXPECT_EQ(written.value(QString::fromLatin1(c.field)).toString().toStdString(), c.expected);
    }
}

TEST(FriendRequestItem, FailsOnlyOnStatusAndIsRead)
{
    // Text fields take what they are given: an array or object becomes its compact JSON text, and
    // true becomes "true". status and isRead accept null as their default but refuse a value of
    // the wrong type.
    expectJsonTable<FriendRequestItemDTO>({
        {R"({"status":"1"})", kReadFails},
        {R"({"isRead":1})", kReadFails},
        {R"({"fromName":["a"],"avatar":{"x":1},"content":true,"status":null,"isRead":null})",
         R"({"applicationId":"","fromUserId":"","targetUserId":"","fromName":"[\"a\"]","avatar":"{\"x\":1}",)"
         R"("content":"true","status":0,"gmtCreate":null,"isRead":false})"},
    });
}

} // namespace
} // namespace tavrin
