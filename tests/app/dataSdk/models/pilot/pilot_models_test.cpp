/*
 * Pins the JSON contract of the pilot models in both directions. Answer models go through
 * expectJsonTable, where each row pairs an input object with the text expected after reading it
 * and writing it back, or with kReadFails when the read must be refused. Request bodies are built
 * in place and compared through written(). The expected texts spell out unset keys as null and
 * decimals in their shortest form, so a renamed key, a lost null or a changed number format shows
 * up here. The tests share no state and need no order.
 */
#include "app/dataSdk/models/model_json_table.h"

#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/dataSdk/models/pilot/pilot_apply_status_dto.h"
#include "app/dataSdk/models/pilot/pilot_detail_query_dto.h"
#include "app/dataSdk/models/pilot/pilot_detail_vo.h"
#include "app/dataSdk/models/pilot/pilot_home_item_dto.h"
#include "app/dataSdk/models/pilot/pilot_home_leader_list_item_vo.h"
#include "app/dataSdk/models/pilot/pilot_info_dto.h"
#include "app/dataSdk/models/pilot/pilot_info_vo.h"
#include "app/dataSdk/models/pilot/pilot_re_apply_dto.h"
#include "app/dataSdk/models/pilot/pilot_setting_dto.h"
#include "app/dataSdk/models/pilot/pilot_stat_query_dto.h"
#include "app/dataSdk/models/pilot/pilot_top_rank_by_ticker_item_dto.h"
#include "app/dataSdk/models/pilot/pilot_update_setting_dto.h"
#include "app/dataSdk/models/user/user_stage_info_vo.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

TEST(PilotModels, HomeItemReadsRankingRows)
{
    // The last three rows mark where that leniency ends: rank refuses the text "1", valueIsRate
    // refuses the text "true", and a decimal refuses text that is no number.
    expectJsonTable<PilotHomeItemDTO>({
        {R"({"rank":1,"userId":42,"userName":"Ann","avatarUrl":"a.png","totalProfit":1234.50,"sharingRate":"5",)"
         R"("winRate":0.625,"value":"12.30","valueIsRate":true,"tradeProfitLoss":-3,"userAssetScale":"1e3",)"
         R"("followAssetScale":0,"unknown":1})",
         R"({"rank":1,"userId":"42","userName":"Ann","avatarUrl":"a.png","totalProfit":"1234.5","sharingRate":"5",)"
         R"("winRate":"0.625","value":"12.3","valueIsRate":true,"tradeProfitLoss":"-3","userAssetScale":"1000",)"
         R"("followAssetScale":"0"})"},
        {"{}",
         R"({"rank":null,"userId":null,"userName":null,"avatarUrl":null,"totalProfit":null,"sharingRate":null,)"
         R"("winRate":null,"value":null,"valueIsRate":null,"tradeProfitLoss":null,"userAssetScale":null,)"
         R"("followAssetScale":null})"},
        {R"({"rank":"1"})", kReadFails},
        {R"({"valueIsRate":"true"})", kReadFails},
        {R"({"totalProfit":"n/a"})", kReadFails},
    });
}

TEST(PilotModels, LeaderListItemReadsTheCategoryCode)
{
    // The second row holds two rules: 2.9 is cut to 2 and not rounded to 3, and keys match by
    // exact case, so RankingType with 5 has no effect.
    expectJsonTable<PilotHomeLeaderListItemVO>({
        {R"({"rankingType":2,"userId":"7","userName":"Bo","avatarUrl":"b.png"})",
         R"({"rankingType":2,"userId":"7","userName":"Bo","avatarUrl":"b.png"})"},
        {R"({"rankingType":2.9,"RankingType":5})", R"({"rankingType":2,"userId":null,"userName":null,"avatarUrl":null})"},
    });
}

// The first row sends isPnlPositive true and pnlPositive false, so filling one from the other
// would show. The second sends pnlPositive alone and expects isPnlPositive to stay null.
TEST(PilotModels, TopRankByTickerKeepsBothPnlFlagsApart)
{
    // accuracy arrives as the number 87.5 and leaves as text, unlike rank and userTag, which stay
    // numbers.
    expectJsonTable<PilotTopRankByTickerItemDTO>({
        {R"({"rank":3,"userId":"9","userName":"Cy","avatarUrl":"c.png","userTag":1,"totalPnl":"10.50",)"
         R"("isPnlPositive":true,"accuracy":87.5,"weeklyPnl":"-2","userAssets":"100","copyTradingAssets":"50",)"
         R"("hasFollowed":false,"pnlPositive":false})",
         R"({"rank":3,"userId":"9","userName":"Cy","avatarUrl":"c.png","userTag":1,"totalPnl":"10.5",)"
         R"("isPnlPositive":true,"accuracy":"87.5","weeklyPnl":"-2","userAssets":"100","copyTradingAssets":"50",)"
         R"("hasFollowed":false,"pnlPositive":false})"},
        {R"({"pnlPositive":true})",
         R"({"rank":null,"userId":null,"userName":null,"avatarUrl":null,"userTag":null,"totalPnl":null,)"
         R"("isPnlPositive":null,"accuracy":null,"weeklyPnl":null,"userAssets":null,"copyTradingAssets":null,)"
         R"("hasFollowed":null,"pnlPositive":true})"},
    });
}

// followed is no fallback for isFollowed: with opposite values both must survive, and followed
// alone must leave isFollowed null.
TEST(PilotModels, InfoVoKeepsFollowedUnderItsOwnKey)
{
    // followers and totalCopiers are written as numbers here, whereas the userStats part of the
    // pilot detail writes the same names as text.
    expectJsonTable<PilotInfoVO>({
        {R"({"userId":"1","pilotId":"p1","userName":"Di","avatar":"d.png","description":"hi","sharingRate":"7.50",)"
         R"("followers":12,"totalCopiers":3,"isFollowed":false,"followed":true})",
         R"({"userId":"1","pilotId":"p1","userName":"Di","avatar":"d.png","description":"hi","sharingRate":"7.5",)"
         R"("followers":12,"totalCopiers":3,"isFollowed":false,"followed":true})"},
        {R"({"followed":true})",
         R"({"userId":null,"pilotId":null,"userName":null,"avatar":null,"description":null,"sharingRate":null,)"
         R"("followers":null,"totalCopiers":null,"isFollowed":null,"followed":true})"},
    });
}

// uStatus and ustatus differ only in letter case. The values 1 and 0 tell them apart, so a lookup
// that ignores case, or merging the two fields, would break the first row.
TEST(PilotModels, InfoDtoKeepsBothStatusSpellings)
{
    // pilotStatus 0 must come back as 0: zero is a value, and only an absent key gives null.
    expectJsonTable<PilotInfoDTO>({
        {R"({"pilotId":"p","userId":"u","pilotNickname":"N","pilotDescription":"D","pilotStatus":0,)"
         R"("sharingRate":"2.50","openPilotStatus":2,"uStatus":1,"ustatus":0})",
         R"({"pilotId":"p","userId":"u","pilotNickname":"N","pilotDescription":"D","pilotStatus":0,)"
         R"("sharingRate":"2.5","openPilotStatus":2,"uStatus":1,"ustatus":0})"},
        {R"({"ustatus":1})",
         R"({"pilotId":null,"userId":null,"pilotNickname":null,"pilotDescription":null,"pilotStatus":null,)"
         R"("sharingRate":null,"openPilotStatus":null,"uStatus":null,"ustatus":1})"},
    });
}

// The expected text of each nested model comes from running its own reader and writer. This test
// therefore checks only that the parent passes the object on and puts the result under the right
// key; a new key in OrderItemDTO changes both sides together.
TEST(PilotModels, DetailReadsItsPartsThroughTheirOwnReaders)
{
    // The nested order and review-stage models have tables of their own.
    const std::string order = jsonText(OrderItemDTO::fromJson(jsonObject(R"({"orderId":"o1","qty":"1.50"})")).toJson());
    // A part that is present but sparse writes its missing keys as null, so profitLossData with
    // only totalProfit grows three null keys. A part that is absent, such as trendChart, is null
    // as a whole, and orderHoldingList given as [] stays [].
    const std::string detail =
        R"({"id":"p","userName":"U","avatarUrl":"a","sharingRate":"5","rank":1,"hasFollowed":true,"description":"d",)"
        R"("userStats":{"daysJoined":"30","followers":"10","totalCopiers":"2"},)"
        R"("profitLossData":{"totalProfit":"1","assetScale":null,"maxProfit":null,"profitShareRate":null},)"
        R"("statisticsInfo":{"totalProfit":null,"roi":null,"copiers":"5","followAssetScale":null,"winRatio":null,)"
        R"("lossRatio":null},"productDistribution":{"marketDistribution":null,"tickerDistribution":[]},)"
        R"("trendChart":null,"orderHoldingList":[],"orderHistoryList":[)"
        + order + "]}";
    // A wrong nested type fails the whole read: the number in orderHoldingList is not skipped, and
    // text in place of the userStats object does not count as absent. c_str() points into detail,
    // which must stay alive and unchanged during the call.
    expectJsonTable<PilotDetailVO>({
        {R"({"id":"p","userName":"U","avatarUrl":"a","sharingRate":5,"rank":1,"hasFollowed":true,"description":"d",)"
         R"("userStats":{"daysJoined":30,"followers":"10","totalCopiers":"2"},"profitLossData":{"totalProfit":"1"},)"
         R"("statisticsInfo":{"copiers":5},"productDistribution":{"tickerDistribution":[]},"orderHoldingList":[],)"
         R"("orderHistoryList":[{"orderId":"o1","qty":"1.50"}]})",
         detail.c_str()},
        {R"({"orderHoldingList":[1]})", kReadFails},
        {R"({"userStats":"30 days"})", kReadFails},
    });

    const std::string stage = jsonText(UserStageInfoVO::fromJson(jsonObject(R"({"status":3,"remark":"r"})")).toJson());
    const std::string applied = R"({"pilot":)" + stage + R"(,"openPilotStatus":1,"applicationStatus":2})";
    // An absent pilot is null, but an empty array is no object and fails the read.
    expectJsonTable<PilotApplyStatusDTO>({
        {R"({"pilot":{"status":3,"remark":"r"},"openPilotStatus":1,"applicationStatus":2})", applied.c_str()},
        {"{}", R"({"pilot":null,"openPilotStatus":null,"applicationStatus":null})"},
        {R"({"pilot":[]})", kReadFails},
    });
}

TEST(PilotModels, RequestBodiesWriteTheUnsetKeysAsNull)
{
    EXPECT_EQ(written(PilotSettingDTO{.sharingRate = dec("2.50"), .description = str("Hello"), .nickname = str("N")}),
              R"({"userId":null,"sharingRate":"2.5","description":"Hello","nickname":"N"})");
    // An empty description is a set value and goes out as "", while the unset pilotId goes out as
    // null.
    EXPECT_EQ(written(PilotReApplyDTO{.sharingRate = dec("0.1"), .description = str(""), .nickname = str("N")}),
              R"({"pilotId":null,"sharingRate":"0.1","description":"","nickname":"N"})");
    // The id is sent as text even when it is all digits; days is sent as a number.
    EXPECT_EQ(written(PilotDetailQueryDTO{.id = UserId(str("42")), .days = 7}), R"({"id":"42","days":7})");
    EXPECT_EQ(written(PilotDetailQueryDTO{.id = UserId(str("42"))}), R"({"id":"42","days":null})");
    // The ranking list, the heat map and the ratio chart.
    EXPECT_EQ(written(PilotStatQueryDTO{.marketType = MarketTypeEnum::spot, .rankingType = PilotRankingCategoryEnum::preciseTrader}),
              R"({"marketType":1,"rankingType":2,"days":null})");
    // Enumerators go out as integer codes, stock as 3 here and spot as 1 above. An unset enum is
    // null, not 0.
    EXPECT_EQ(written(PilotStatQueryDTO{.marketType = MarketTypeEnum::stock}), R"({"marketType":3,"rankingType":null,"days":null})");
    EXPECT_EQ(written(PilotStatQueryDTO{}), R"({"marketType":null,"rankingType":null,"days":null})");
}

// The single field isEnabled feeds both isEnabled and enabled, so a caller cannot make the two
// keys disagree.
TEST(PilotModels, UpdateSettingWritesTheSwitchUnderBothKeys)
{
    // false has to be told apart from unset: it is written as false under both keys, and null
    // appears only when the switch was not given.
    EXPECT_EQ(written(PilotUpdateSettingDTO{.isEnabled = false}),
              R"({"userId":null,"nickname":null,"description":null,"sharingRate":null,"isEnabled":false,"enabled":false})");
    EXPECT_EQ(written(PilotUpdateSettingDTO{.isEnabled = true}),
              R"({"userId":null,"nickname":null,"description":null,"sharingRate":null,"isEnabled":true,"enabled":true})");
    // The confirm button: what changed and the rate, the switch left null.
    EXPECT_EQ(written(PilotUpdateSettingDTO{.nickname = str("New"), .sharingRate = dec("3.00")}),
              R"({"userId":null,"nickname":"New","description":null,"sharingRate":"3","isEnabled":null,"enabled":null})");
}

} // namespace
} // namespace tavrin
