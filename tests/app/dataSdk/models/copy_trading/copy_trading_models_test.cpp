#include "app/dataSdk/models/model_json_table.h"

#include "app/dataSdk/models/copy_trading/follow_order_add_dto.h"
#include "app/dataSdk/models/copy_trading/follow_order_list_item_vo.h"
#include "app/dataSdk/models/copy_trading/follow_order_list_query_dto.h"
#include "app/dataSdk/models/copy_trading/pilot_followed_vo.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

TEST(CopyTradingModels, SubmitWritesTheSizeOfItsMode)
{
    FollowOrderAddDTO percentage{.targetId = UserId(str("42")),
                                 .marketType = MarketTypeEnum::spot,
                                 .coinType = CoinTypeEnum::usdt,
                                 .orderSide = OrderFollowSideTypeEnum::linear,
                                 .type = OrderFollowTypeEnum::per,
                                 .walletType = WalletTypeEnum::margin,
                                 .sharingRate = dec("5"),
                                 .qtyRate = 50,
                                 .gmtStart = epochMs(1700000000000),
                                 .gmtEnd = epochMs(1702591999999)};
    EXPECT_EQ(written(percentage),
              R"({"userType":null,"targetId":"42","marketType":1,"coinType":100,"orderSide":0,"type":1,"walletType":2,)"
              R"("sharingRate":"5","amount":null,"qtyRate":50,"marginRate":null,"gmtStart":1700000000000,)"
              R"("gmtEnd":1702591999999})");

    FollowOrderAddDTO fixed{.targetId = UserId(str("42")),
                            .marketType = MarketTypeEnum::spot,
                            .coinType = CoinTypeEnum::usdt,
                            .orderSide = OrderFollowSideTypeEnum::inverse,
                            .type = OrderFollowTypeEnum::fixed,
                            .walletType = WalletTypeEnum::margin,
                            .sharingRate = dec("0"),
                            .amount = dec("1000.00"),
                            .marginRate = 20};
    EXPECT_EQ(written(fixed),
              R"({"userType":null,"targetId":"42","marketType":1,"coinType":100,"orderSide":1,"type":0,"walletType":2,)"
              R"("sharingRate":"0","amount":"1000","qtyRate":null,"marginRate":20,"gmtStart":null,"gmtEnd":null})");
}

TEST(CopyTradingModels, StoredSettingReadsRatesAsDecimals)
{
    expectJsonTable<FollowOrderListItemVO>({
        {R"({"id":"s1","pilotId":"p1","pilotName":"Ann","pilotAvatarUrl":"a.png","totalProfit":"10","profitShareRate":"5",)"
         R"("walletType":1,"type":1,"amount":null,"qtyRate":12.5,"marginRate":"20","marketType":1,"coinType":100,)"
         R"("orderSide":1,"status":0,"gmtStart":1700000000000,"gmtEnd":1700086400,"gmtCreate":1699990000000})",
         R"({"id":"s1","pilotId":"p1","pilotName":"Ann","pilotAvatarUrl":"a.png","totalProfit":"10","profitShareRate":"5",)"
         R"("walletType":1,"type":1,"amount":null,"qtyRate":"12.5","marginRate":"20","marketType":1,"coinType":100,)"
         R"("orderSide":1,"status":0,"gmtStart":1700000000000,"gmtEnd":1700086400000,"gmtCreate":1699990000000})"},
        {R"({"status":"1"})", kReadFails},
    });
}

TEST(CopyTradingModels, ListQueryAsThePageSendsIt)
{
    EXPECT_EQ(written(FollowOrderListQueryDTO{}),
              R"({"orderSide":null,"marketType":null,"coinType":null,"userIds":null})");
}

TEST(CopyTradingModels, FollowedPilot)
{
    expectJsonTable<PilotFollowedVO>({
        {R"({"pilotId":7,"userId":"u","name":"N","avatar":"a","profitShareRate":"0.15","tradingProfit":"-1.50","totalProfit":"2"})",
         R"({"pilotId":"7","userId":"u","name":"N","avatar":"a","profitShareRate":"0.15","tradingProfit":"-1.5","totalProfit":"2"})"},
        {"{}",
         R"({"pilotId":null,"userId":null,"name":null,"avatar":null,"profitShareRate":null,"tradingProfit":null,"totalProfit":null})"},
    });
}

} // namespace
} // namespace tavrin
