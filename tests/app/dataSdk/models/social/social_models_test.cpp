/*
 * Checks the friend, follower and group models: answers are read and written back through
 * expectJsonTable, and request bodies are built in place and written. Ids leave as text even when
 * they arrive as numbers. Most of the care goes into similar flag names that must not fill each
 * other, and into the group's member list, which is more lenient than the other fields.
 */
#include "app/dataSdk/models/model_json_table.h"

#include "app/dataSdk/models/social/friend_apply_request_dto.h"
#include "app/dataSdk/models/social/friend_list_item_dto.h"
#include "app/dataSdk/models/social/friend_remark_update_dto.h"
#include "app/dataSdk/models/social/group_add_member_dto.h"
#include "app/dataSdk/models/social/group_dto.h"
#include "app/dataSdk/models/social/group_join_apply_dto.h"
#include "app/dataSdk/models/social/group_member_dto.h"
#include "app/dataSdk/models/social/group_update_name_dto.h"
#include "app/dataSdk/models/social/user_fans_list_item_dto.h"
#include "app/dataSdk/models/social/user_rel_info_dto.h"
#include "app/dataSdk/models/social/user_stats_dto.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

TEST(SocialModels, UserRelInfoKeepsEachFlagKeyApart)
{
    // focus and friend carry the opposite of isFocus and isFriend, so mixing up a pair would show.
    // In the second row friend alone leaves isFriend null, and Id does not match userId because
    // case counts. The number 1 is no boolean, so the last row fails.
    expectJsonTable<UserRelInfoDTO>({
        {R"({"userId":"1","nickname":"N","avatar":"a","userNumber":10001,"gender":1,"bgImg":"b","description":"d",)"
         R"("backgroundImg":"b","isFocus":true,"isFriend":false,"country":"CN","countryText":"China","city":"SH",)"
         R"("cityText":"Shanghai","followCount":1,"fansCount":2,"articleCount":3,"verificationFriend":true,)"
         R"("allowedAddFriend":false,"title":"t","titleIcon":"ti","focus":false,"friend":true})",
         R"({"userId":"1","nickname":"N","avatar":"a","userNumber":"10001","gender":1,"bgImg":"b","description":"d",)"
         R"("backgroundImg":"b","isFocus":true,"isFriend":false,"country":"CN","countryText":"China","city":"SH",)"
         R"("cityText":"Shanghai","followCount":1,"fansCount":2,"articleCount":3,"verificationFriend":true,)"
         R"("allowedAddFriend":false,"title":"t","titleIcon":"ti","focus":false,"friend":true})"},
        {R"({"friend":true,"Id":"x"})",
         R"({"userId":null,"nickname":null,"avatar":null,"userNumber":null,"gender":null,"bgImg":null,"description":null,)"
         R"("backgroundImg":null,"isFocus":null,"isFriend":null,"country":null,"countryText":null,"city":null,)"
         R"("cityText":null,"followCount":null,"fansCount":null,"articleCount":null,"verificationFriend":null,)"
         R"("allowedAddFriend":null,"title":null,"titleIcon":null,"focus":null,"friend":true})"},
        {R"({"isFriend":1})", kReadFails},
    });
}

TEST(SocialModels, SmallAnswers)
{
    expectJsonTable<UserFansListItemDTO>({
        {R"({"userId":5,"name":"N","avatar":null})", R"({"userId":"5","name":"N","avatar":null})"},
    });
    // Counts are kept as text here, so 30 and "12" both leave in quotes.
    expectJsonTable<UserStatsDTO>({
        {R"({"daysJoined":30,"followers":"12","totalCopiers":4})",
         R"({"daysJoined":"30","followers":"12","totalCopiers":"4"})"},
    });
    // An absent id stays null and does not become an empty text.
    expectJsonTable<FriendListItemDTO>({
        {R"({"friendId":1,"remark":"R","nickname":"N","avatar":"a"})",
         R"({"friendId":"1","remark":"R","nickname":"N","avatar":"a"})"},
        {"{}", R"({"friendId":null,"remark":null,"nickname":null,"avatar":null})"},
    });
    // role is cut from 1.5 to 1 but refuses the text "1". gmtCreate is passed on as the text it
    // came in, without being parsed as a date.
    expectJsonTable<GroupMemberDTO>({
        {R"({"userId":1,"role":1.5,"gmtCreate":"2024-01-01 10:00"})",
         R"({"userId":"1","role":1,"status":null,"gmtCreate":"2024-01-01 10:00"})"},
        {R"({"role":"1"})", kReadFails},
    });
}

// Only the elements are treated leniently: 1, "x" and null are dropped and the one object is kept.
// A members value that is itself an object fails, and so does a member whose role is text.
TEST(SocialModels, GroupSkipsMembersThatAreNoObjects)
{
    // An absent or null members list is written as [], unlike the other keys, which become null.
    // gmtCreate is text in both the group and the member, so the number 1700000000000 comes out in
    // quotes.
    expectJsonTable<GroupDTO>({
        {R"({"groupId":"g","roomId":"r","groupName":"G","ownerId":"o","status":0,)"
         R"("members":[1,{"userId":"u","role":2,"status":0,"gmtCreate":1700000000000},"x",null],"gmtCreate":1700000000000})",
         R"({"groupId":"g","roomId":"r","groupName":"G","ownerId":"o","status":0,)"
         R"("members":[{"userId":"u","role":2,"status":0,"gmtCreate":"1700000000000"}],"gmtCreate":"1700000000000"})"},
        {"{}",
         R"({"groupId":null,"roomId":null,"groupName":null,"ownerId":null,"status":null,"members":[],"gmtCreate":null})"},
        {R"({"members":null})",
         R"({"groupId":null,"roomId":null,"groupName":null,"ownerId":null,"status":null,"members":[],"gmtCreate":null})"},
        {R"({"members":{"userId":"u"}})", kReadFails},
        {R"({"members":[{"role":"2"}]})", kReadFails},
    });
}

TEST(SocialModels, RequestBodies)
{
    // An empty remark is sent as "", not null.
    EXPECT_EQ(written(FriendApplyRequestDTO{.userId = UserId(str("5")), .remark = str("")}), R"({"userId":"5","remark":""})");
    // The doubled braces fill an inner aggregate, yet its two keys must still come out at the top
    // level.
    EXPECT_EQ(written(FriendRemarkUpdateDTO{{.userId = UserId(str("5")), .remark = str("Bob")}}),
              R"({"userId":"5","remark":"Bob"})");
    // memberIds is an array even for one member, and its entries are plain id texts, not objects.
    EXPECT_EQ(written(GroupAddMemberDTO{.groupId = GroupId(str("g")), .memberIds = QList<UserId>{UserId(str("u1"))}}),
              R"({"groupId":"g","memberIds":["u1"]})");
    EXPECT_EQ(written(GroupJoinApplyDTO{.groupId = GroupId(str("g")), .remark = str("pls")}), R"({"groupId":"g","remark":"pls"})");
    EXPECT_EQ(written(GroupUpdateNameDTO{.groupId = GroupId(str("g")), .groupName = str("New")}),
              R"({"groupId":"g","groupName":"New"})");
}

} // namespace
} // namespace tavrin
