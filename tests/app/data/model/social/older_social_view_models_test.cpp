#include "app/dataSdk/models/model_json_table.h"

#include "app/data/model/social/comment_model.h"
#include "app/data/model/social/flash_list_response.h"
#include "app/data/model/social/focus_list_item.h"
#include "app/data/model/social/friend_response.h"
#include "app/data/model/social/group_home_page.h"
#include "app/data/model/social/news_item.h"
#include "app/data/model/social/subscribe_item.h"

#include "app/utils/model/scoped_time_zone.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

// The view models write their times as local ISO-8601 text.
class OlderSocialViewModels : public ::testing::Test {
protected:
    ScopedTimeZone zone_{"Asia/Shanghai"};
    const QDateTime time_ = epochMs(1700000000123); // 2023-11-15T06:13:20.123 in Shanghai
};

TEST_F(OlderSocialViewModels, CommentWritesItsRepliesRecursively)
{
    auto reply = [&](const char *id) {
        return CommentModel{.id = CommentId(str(id)),
                            .parentId = CommentId(str("c1")),
                            .operatorId = UserId(str("u2")),
                            .recipientId = UserId(str("u1")),
                            .content = str("re"),
                            .createDate = time_};
    };
    const CommentModel comment{.id = CommentId(str("c1")),
                               .operatorId = UserId(str("u1")),
                               .articleId = ArticleId(str("a1")),
                               .content = str("top"),
                               .nickName = str("Ann"),
                               .createDate = time_,
                               .subCount = 2,
                               .likeCount = 1,
                               .isLike = true,
                               .stairReply = {reply("r1"), reply("r2")}};
    auto replyText = [](const char *id) {
        return std::string(R"({"id":")") + id
             + R"(","parentId":"c1","operatorId":"u2","recipientId":"u1","recipientNickName":"","recipientAvatar":"",)"
               R"("articleId":"","content":"re","nickName":"","avatar":"","createDate":"2023-11-15T06:13:20.123",)"
               R"("subCount":0,"likeCount":0,"isLike":false,"stairReply":[]})";
    };
    EXPECT_EQ(written(comment),
              R"({"id":"c1","parentId":"","operatorId":"u1","recipientId":"","recipientNickName":"","recipientAvatar":"",)"
              R"("articleId":"a1","content":"top","nickName":"Ann","avatar":"","createDate":"2023-11-15T06:13:20.123",)"
              R"("subCount":2,"likeCount":1,"isLike":true,"stairReply":[)"
                  + replyText("r1") + "," + replyText("r2") + "]}");
}

TEST_F(OlderSocialViewModels, FlashPostWithItsMedia)
{
    const FlashListResponse post{.id = str("p"),
                                 .authorId = UserId(str("u")),
                                 .resourceType = str("image"),
                                 .text = str("hi"),
                                 .resourceList = {{.id = str("m"),
                                                   .gmtModified = time_,
                                                   .gmtCreate = time_,
                                                   .resourceUrl = str("x.png"),
                                                   .resourceType = str("image"),
                                                   .resourceUrlThemp = str("x.png"),
                                                   .height = 10,
                                                   .width = 20}},
                                 .likeCount = 3,
                                 .createTime = time_};
    EXPECT_EQ(written(post),
              R"({"id":"p","authorId":"u","avatar":"","nickName":"","title":"","titleIcon":"","resourceType":"image",)"
              R"("text":"hi","resourceList":[{"id":"m","gmtModified":"2023-11-15T06:13:20.123",)"
              R"("gmtCreate":"2023-11-15T06:13:20.123","deleted":false,"quoteId":"","resourceUrl":"x.png",)"
              R"("resourceType":"image","resourceName":"","resourceUrlThemp":"x.png","cover":"","height":10,"width":20}],)"
              R"("publicType":0,"shareCount":0,"commentCount":0,"isLike":false,"likeCount":3,"readCount":0,)"
              R"("isSubscribe":false,"createTime":"2023-11-15T06:13:20.123"})");
}

TEST_F(OlderSocialViewModels, NewsItemWritesSnakeCaseKeysAndNotItsContent)
{
    const NewsItem news{.id = str("n"),
                        .time = time_,
                        .title = str("T"),
                        .create_by = str("B"),
                        .cover_img = str("c.png"),
                        .like_count = 4,
                        .create_avatar = str("a.png"),
                        .type = str("flash"),
                        .content = {JsonObject{{str("text"), str("x")}}}};
    EXPECT_EQ(written(news),
              R"({"id":"n","path":"","time":"2023-11-15T06:13:20.123","tickers":"","keywords":"","title":"T",)"
              R"("description":"","create_by":"B","cover_img":"c.png","like_count":4,"create_avatar":"a.png"})");
}

TEST_F(OlderSocialViewModels, RowsOfTheFriendAndWatchLists)
{
    EXPECT_EQ(written(FriendResponse{.friendId = UserId(str("5")), .gender = true}),
              R"({"shortId":null,"friendId":"5","friendAvatar":"","friendName":"","background":"","email":"",)"
              R"("gender":true,"friendDescription":"","isFriend":false,"remark":"","addFriend":false,)"
              R"("verificationFriend":false})");
    EXPECT_EQ(written(SubscribeItem{.userId = UserId(str("u")), .nickName = str("N"), .gender = true, .isSubscribe = true}),
              R"({"userId":"u","avatar":"","nickName":"N","gender":true,"isSubscribe":true})");
    EXPECT_EQ(written(FocusListItem{.ticker = str("AAPL"),
                                    .tcp = dec("1.50"),
                                    .tc = dec("-0.20"),
                                    .price = dec("190.10"),
                                    .ask = dec("190.10")}),
              R"({"logo":"","ticker":"AAPL","name":"","tcp":"1.5","tc":"-0.2","price":"190.1"})");
}

TEST_F(OlderSocialViewModels, GroupHeaderKeepsUnknownRowFieldsNull)
{
    const GroupHomePage header{.id = GroupId(str("g")),
                               .groupName = str("G"),
                               .link = str(""),
                               .level = -1,
                               .count = 1,
                               .memberList = {{.userId = UserId(str("u")), .avatar = str("a"), .nickName = str("N")}},
                               .createTime = str(""),
                               .joinApproval = true,
                               .isInGroup = false};
    EXPECT_EQ(written(header),
              R"({"id":"g","groupName":"G","groupAvatar":null,"createUserId":null,"description":null,"link":"",)"
              R"("level":-1,"count":1,"memberList":[{"userId":"u","avatar":"a","nickName":"N"}],"createTime":"",)"
              R"("joinApproval":true,"privateChatApproval":null,"canJoin":null,"isInGroup":false})");
}

} // namespace
} // namespace tavrin
