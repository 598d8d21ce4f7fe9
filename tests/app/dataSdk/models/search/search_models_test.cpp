/*
 * Covers the search models: answers are read from JSON and written back through expectJsonTable,
 * and request bodies are built in place and written. The answers show where a second key name may
 * fill a field, how times and decimals are normalised, and which wrong types fail the read. The
 * request bodies show that unset search fields are sent as null and not left out.
 */
#include "app/dataSdk/models/model_json_table.h"

#include "app/dataSdk/models/search/friend_email_search_dto.h"
#include "app/dataSdk/models/search/friend_search_result_dto.h"
#include "app/dataSdk/models/search/pilot_search_result_vo.h"
#include "app/dataSdk/models/search/search_keyword_dto.h"
#include "app/dataSdk/models/search/search_query_dto.h"
#include "app/dataSdk/models/search/search_result_vo.h"
#include "app/dataSdk/models/search/user_search_dto.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

TEST(SearchModels, GlobalSearchAnswer)
{
    // The time 1700000000 is taken as seconds and written in milliseconds. An empty tickerResult
    // stays [], while an absent newsResult is null. likeCount refuses the text "3", and that one
    // item fails the whole answer.
    expectJsonTable<SearchResultVO>({
        {R"({"tickerResult":[{"logo":"l","ticker":"AAPL","name":"Apple"}]})",
         R"({"tickerResult":[{"logo":"l","ticker":"AAPL","name":"Apple"}],"newsResult":null})"},
        {R"({"tickerResult":[],"newsResult":[{"id":"n","time":1700000000,"likeCount":3}]})",
         R"({"tickerResult":[],"newsResult":[{"id":"n","path":null,"time":1700000000000,"tickers":null,"keywords":null,)"
         R"("title":null,"description":null,"createBy":null,"coverImg":null,"likeCount":3,"createAvatar":null}]})"},
        {R"({"newsResult":[{"likeCount":"3"}]})", kReadFails},
    });
    // tickers stays one text with its comma and is not split into a list. The values all differ,
    // so two swapped keys would show.
    expectJsonTable<SearchNewsVO>({
        {R"({"id":"n","path":"p","time":1700000000000,"tickers":"AAPL,MSFT","keywords":"ai","title":"T",)"
         R"("description":"D","createBy":"B","coverImg":"c","likeCount":1,"createAvatar":"a"})",
         R"({"id":"n","path":"p","time":1700000000000,"tickers":"AAPL,MSFT","keywords":"ai","title":"T",)"
         R"("description":"D","createBy":"B","coverImg":"c","likeCount":1,"createAvatar":"a"})"},
    });
}

TEST(SearchModels, FriendSearchReadsTheSecondKeysAsStrictBooleans)
{
    // Builds the nine-key expected text with only three flags varying. The arguments are JSON
    // literals inserted without quotes, so "null" gives a real null.
    auto flags = [](const char *isSelf, const char *isFriend, const char *canApply) {
        return std::string(R"({"userId":null,"nickname":null,"avatar":null,"userNumber":null,"isSelf":)") + isSelf
             + R"(,"isFriend":)" + isFriend + R"(,"canApply":)" + canApply
             + R"(,"allowedAddFriend":null,"verificationFriend":null})";
    };
    // self alone is enough to set isSelf.
    const std::string self = flags("true", "null", "null");
    // isSelf false beats self true, because the second key counts only when the main one is absent
    // or null. friend and apply do fill isFriend and canApply here, since their main keys are
    // absent.
    const std::string mainWins = flags("false", "true", "false");
    // In the last row the null isSelf sends the reader on to self, whose text "true" is no
    // boolean, so the read fails instead of giving null.
    expectJsonTable<FriendSearchResultDTO>({
        {R"({"userId":"1","nickname":"N","avatar":"a","userNumber":100,"isSelf":false,"isFriend":true,"canApply":true,)"
         R"("allowedAddFriend":true,"verificationFriend":false})",
         R"({"userId":"1","nickname":"N","avatar":"a","userNumber":"100","isSelf":false,"isFriend":true,"canApply":true,)"
         R"("allowedAddFriend":true,"verificationFriend":false})"},
        {R"({"self":true})", self.c_str()},
        {R"({"isSelf":false,"self":true,"friend":true,"apply":false})", mainWins.c_str()},
        {R"({"isSelf":null,"self":"true"})", kReadFails},
    });
}

TEST(SearchModels, PilotHit)
{
    // profitShareRate comes in as the number 0.15 and leaves as text, like the other two decimals.
    expectJsonTable<PilotSearchResultVO>({
        {R"({"id":"p","userName":"U","avatar":"a","profitShareRate":0.15,"totalProfit":"1","tradingProfit":"2.50","hasFollowed":true})",
         R"({"id":"p","userName":"U","avatar":"a","profitShareRate":"0.15","totalProfit":"1","tradingProfit":"2.5","hasFollowed":true})"},
    });
}

TEST(SearchModels, RequestBodies)
{
    EXPECT_EQ(written(SearchQueryDTO{.keyword = str("AAPL"), .page = 1}), R"({"keyword":"AAPL","page":1})");
    EXPECT_EQ(written(SearchKeywordDTO{.keyword = str("AA"), .page = 1, .pageSize = 30}),
              R"({"keyword":"AA","page":1,"pageSize":30})");
    EXPECT_EQ(written(FriendEmailSearchDTO{.email = str("a@b.c")}), R"({"email":"a@b.c"})");
    // A search by nickname sets one field, and the other six keys go out as null.
    EXPECT_EQ(written(UserSearchDTO{.nickname = str("Ann")}),
              R"({"userNumber":null,"email":null,"mobile":null,"nickname":"Ann","status":null,"openPilotStatus":null,)"
              R"("pilotStatus":null})");
    // userNumber is text, so 10001 goes out in quotes.
    EXPECT_EQ(written(UserSearchDTO{.userNumber = str("10001")}),
              R"({"userNumber":"10001","email":null,"mobile":null,"nickname":null,"status":null,"openPilotStatus":null,)"
              R"("pilotStatus":null})");
}

} // namespace
} // namespace tavrin
