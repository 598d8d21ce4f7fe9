/*
 * Checks the text the rewards page writes, from single money values up to the full page with its
 * summary, avatars and records. There is no reading here: the models are filled in by hand, and
 * the same page is then copied and emptied to check the case without records.
 */
#include "app/dataSdk/models/model_json_table.h"

#include "app/dataSdk/models/rewards/my_rewards_page_vo.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

TEST(RewardsModels, MoneyWritesItsAmountAsText)
{
    // The coin goes out as its code, 100 for usdt, and the amount as text without the trailing
    // zero.
    EXPECT_EQ(written(MoneyVO{.amount = dec("12.50"), .coinType = CoinTypeEnum::usdt}), R"({"amount":"12.5","coinType":100})");
}

// followProfit is built from the raw code 101, which must come out as that same number. A zero
// amount is written as "0", not null.
TEST(RewardsModels, PageWritesEveryPartAndTheGivenTotal)
{
    // The record is added after the page is made: GCC 12 takes a record in
    // the page's nested braces for an uninitialised one in Release.
    MyRewardsPageVO page{
        .summary = {.invitedUserCount = 3,
                    .invitedCommission = {.amount = dec("1.50"), .coinType = CoinTypeEnum::usdt},
                    .followUserCount = 2,
                    .followProfit = {.amount = dec("0"), .coinType = WireEnum<CoinTypeEnum>(101)}},
        .inviteAvatarList = {{.userId = UserId(str("u1")), .avatarUrl = str("a.png")}, {.userId = UserId(str("u2"))}},
        .total = 5,
    };
    // Fields not set below, such as orderId and tickerName, must still appear in the record as
    // null.
    MyRewardDetailItemVO record;
    record.id = RewardId(str("r1"));
    record.rewardType = 1;
    // This enumerator is written as the code 7.
    record.walletRecordType = WalletRecordTypeEnum::profitSharePartner;
    record.rewardAmount = MoneyVO{.amount = dec("2"), .coinType = CoinTypeEnum::usdt};
    record.sourceUserId = UserId(str("u2"));
    record.gmtCreate = epochMs(1700000000000);
    page.items.push_back(record);
    // total is 5 although the page holds one record, so the writer must not count the items
    // itself.
    EXPECT_EQ(written(page),
              R"({"summary":{"invitedUserCount":3,"invitedCommission":{"amount":"1.5","coinType":100},"followUserCount":2,)"
              R"("followProfit":{"amount":"0","coinType":101}},)"
              R"("inviteAvatarList":[{"userId":"u1","avatarUrl":"a.png"},{"userId":"u2","avatarUrl":null}],)"
              R"("items":[{"id":"r1","rewardType":1,"walletRecordType":7,"rewardAmount":{"amount":"2","coinType":100},)"
              R"("sourceUserId":"u2","sourceUserName":null,"sourceUserAvatar":null,"orderId":null,"tickerName":null,)"
              R"("gmtCreate":1700000000000}],"total":5})");

    // No records: an empty list, and the total as the builder gave it.
    MyRewardsPageVO empty = page;
    // The lists are cleared on a copy, so page keeps its record.
    empty.items.clear();
    empty.inviteAvatarList.clear();
    EXPECT_EQ(Json::compact(empty.toJson().value(u"items")).toStdString(), "[]");
    EXPECT_EQ(Json::compact(empty.toJson().value(u"total")).toStdString(), "5");
}

} // namespace
} // namespace tavrin
