#include "app/dataSdk/models/model_json_table.h"

#include "app/dataSdk/models/content/article_list_item_dto.h"
#include "app/dataSdk/models/content/article_publish_request_dto.h"
#include "app/dataSdk/models/content/article_query_dto.h"
#include "app/dataSdk/models/content/comment_dto.h"
#include "app/dataSdk/models/content/comment_reply_dto.h"
#include "app/dataSdk/models/content/comment_submit_request_dto.h"
#include "app/dataSdk/models/content/date_between_query_dto.h"
#include "app/dataSdk/models/content/home_item.h"
#include "app/dataSdk/models/content/news_detail_dto.h"
#include "app/dataSdk/models/content/news_list_item_dto.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

constexpr const char *kReply =
    R"({"id":"r","parentId":"c","rootId":"c","commenterId":"u2","nickname":"M","avatar":"m","replyToUserId":"u",)"
    R"("replyToUserNickname":"N","context":"yo","likeCount":0,"liked":false,"gmtCreate":1700000000000})";

TEST(ContentModels, ArticleListItemReadsResourcesAsTexts)
{
    expectJsonTable<ArticleListItemDTO>({
        {R"({"id":"a1","userId":"u","nickname":"N","avatar":"av","title":"T","titleIcon":"ti","context":"text",)"
         R"("resourceType":0,"reviewerCount":10,"commentCount":2,"likeCount":3,"liked":true,"favorite":false,)"
         R"("gmtCreate":1700000000000,"resourceList":["x.png",5]})",
         R"({"id":"a1","userId":"u","nickname":"N","avatar":"av","title":"T","titleIcon":"ti","context":"text",)"
         R"("resourceType":0,"reviewerCount":10,"commentCount":2,"likeCount":3,"liked":true,"favorite":false,)"
         R"("gmtCreate":1700000000000,"resourceList":["x.png","5"]})"},
        {R"({"id":"a1"})",
         R"({"id":"a1","userId":null,"nickname":null,"avatar":null,"title":null,"titleIcon":null,"context":null,)"
         R"("resourceType":null,"reviewerCount":null,"commentCount":null,"likeCount":null,"liked":null,"favorite":null,)"
         R"("gmtCreate":null,"resourceList":null})"},
        {R"({"resourceList":"x.png"})", kReadFails},
    });
}

TEST(ContentModels, CommentReadsItsReplies)
{
    const std::string withReply =
        R"({"id":"c","articleId":"a","commenterId":"u","nickname":"N","avatar":"av","context":"hi","status":0,)"
        R"("likeCount":1,"liked":false,"replyCount":1,"replies":[)"
        + std::string(kReply) + R"(],"gmtCreate":1700000000000})";
    expectJsonTable<CommentDTO>({
        {withReply.c_str(), withReply.c_str()},
        {R"({"id":"c"})",
         R"({"id":"c","articleId":null,"commenterId":null,"nickname":null,"avatar":null,"context":null,"status":null,)"
         R"("likeCount":null,"liked":null,"replyCount":null,"replies":null,"gmtCreate":null})"},
        {R"({"replies":[1]})", kReadFails},
    });
    expectJsonTable<CommentReplyDTO>({
        {kReply, kReply},
        {"{}",
         R"({"id":null,"parentId":null,"rootId":null,"commenterId":null,"nickname":null,"avatar":null,)"
         R"("replyToUserId":null,"replyToUserNickname":null,"context":null,"likeCount":null,"liked":null,"gmtCreate":null})"},
    });
}

TEST(ContentModels, News)
{
    expectJsonTable<NewsListItemDTO>({
        {R"({"id":1,"time":1700000000,"title":"T","description":"D","createBy":"B","coverImg":"c","likeCount":2,"createAvatar":"ca"})",
         R"({"id":"1","time":1700000000000,"title":"T","description":"D","createBy":"B","coverImg":"c","likeCount":2,"createAvatar":"ca"})"},
    });
    expectJsonTable<NewsDetailDTO>({
        {R"({"id":"n","path":"p","time":1700000000000,"type":2,"title":"T","description":"D","createBy":"B",)"
         R"("coverImg":"c","likeCount":1,"createAvatar":"a","content":[{"kind":"p","text":"x"}]})",
         R"({"id":"n","path":"p","time":1700000000000,"type":"2","title":"T","description":"D","createBy":"B",)"
         R"("coverImg":"c","likeCount":1,"createAvatar":"a","content":[{"kind":"p","text":"x"}]})"},
        {R"({"likeCount":"1"})", kReadFails},
        {R"({"content":[1]})", kReadFails},
    });
    expectJsonTable<HomeItem>({
        {R"({"number":12,"icons":["a.png"]})", R"({"number":"12","icons":["a.png"]})"},
        {"{}", R"({"number":null,"icons":null})"},
    });
}

TEST(ContentModels, RequestBodies)
{
    EXPECT_EQ(written(ArticleQueryDTO{}), R"({"keyword":null,"status":null})");
    // A text-only post, then one with images.
    EXPECT_EQ(written(ArticlePublishRequestDTO{.context = str("hello"), .reviewPermission = 1}),
              R"({"context":"hello","resourceType":null,"resource":null,"reviewPermission":1})");
    EXPECT_EQ(written(ArticlePublishRequestDTO{.context = str("c"),
                                               .resourceType = FileTypeEnum::image,
                                               .resource = QStringList{str("a.png"), str("b.png")},
                                               .reviewPermission = 0}),
              R"({"context":"c","resourceType":0,"resource":["a.png","b.png"],"reviewPermission":0})");
    EXPECT_EQ(written(CommentSubmitRequestDTO{.articleId = ArticleId(str("a")), .commenterId = UserId(str("u")), .context = str("hi")}),
              R"({"articleId":"a","commenterId":"u","context":"hi","parentCommentId":null,"replyToUserId":null})");
    EXPECT_EQ(written(DateBetweenQueryDTO{.startDate = str("1700000000000"), .endDate = str("1700086399999")}),
              R"({"type":null,"startDate":"1700000000000","endDate":"1700086399999"})");
}

} // namespace
} // namespace tavrin
