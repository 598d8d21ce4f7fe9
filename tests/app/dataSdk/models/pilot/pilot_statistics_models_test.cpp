/*
 * Checks how the pilot statistics and chart models read JSON and write it back. Amounts and rates
 * leave as normalised decimal text, point dates as epoch milliseconds, and a list that is absent
 * stays distinct from one that is empty. The rows that end in kReadFails fix which malformed
 * inputs must fail the read instead of being patched over.
 */
#include "app/dataSdk/models/model_json_table.h"

#include "app/dataSdk/models/pilot/product_distribution_query_dto.h"
#include "app/dataSdk/models/pilot/product_distribution_vo.h"
#include "app/dataSdk/models/pilot/profit_loss_data_dto.h"
#include "app/dataSdk/models/pilot/profit_loss_ratio_chart_vo.h"
#include "app/dataSdk/models/pilot/statistics_info_dto.h"
#include "app/dataSdk/models/pilot/trend_chart_data_vo.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

TEST(PilotStatisticsModels, StatisticsInfoCarriesCopiersAsText)
{
    // copiers is free text: 128 becomes "128" and "1.2k" passes unchanged. roi is a decimal, so
    // "12%" is refused.
    expectJsonTable<StatisticsInfoDTO>({
        {R"({"totalProfit":"100.0","roi":0.15,"copiers":128,"followAssetScale":"5e2","winRatio":"0.6","lossRatio":"0.4"})",
         R"({"totalProfit":"100","roi":"0.15","copiers":"128","followAssetScale":"500","winRatio":"0.6","lossRatio":"0.4"})"},
        {R"({"copiers":"1.2k"})",
         R"({"totalProfit":null,"roi":null,"copiers":"1.2k","followAssetScale":null,"winRatio":null,"lossRatio":null})"},
        {R"({"roi":"12%"})", kReadFails},
    });
}

TEST(PilotStatisticsModels, ProfitLossData)
{
    // The sign survives normalising: "-3.50" is written as "-3.5".
    expectJsonTable<ProfitLossDataDTO>({
        {R"({"totalProfit":"1","assetScale":2,"maxProfit":"-3.50","profitShareRate":"0.10"})",
         R"({"totalProfit":"1","assetScale":"2","maxProfit":"-3.5","profitShareRate":"0.1"})"},
        {"{}", R"({"totalProfit":null,"assetScale":null,"maxProfit":null,"profitShareRate":null})"},
    });
}

TEST(PilotStatisticsModels, ProfitLossRatioChartReadsItsPoints)
{
    // A date of 1700086400 is taken as seconds and written as 1700086400000, while 1700000000000
    // already counts as milliseconds and is kept. A number among the points, or a single object in
    // place of the list, fails the read.
    expectJsonTable<ProfitLossRatioChartVO>({
        {R"({"data":[{"date":1700000000000,"profitCount":3,"lossCount":1},{"date":1700086400}],"profitRatio":75,)"
         R"("lossRatio":25})",
         R"({"data":[{"date":1700000000000,"profitCount":3,"lossCount":1},)"
         R"({"date":1700086400000,"profitCount":null,"lossCount":null}],"profitRatio":75,"lossRatio":25})"},
        // The empty chart the pilot home shows after a failed load.
        {"{}", R"({"data":null,"profitRatio":null,"lossRatio":null})"},
        {R"({"data":[]})", R"({"data":[],"profitRatio":null,"lossRatio":null})"},
        {R"({"data":[1]})", kReadFails},
        {R"({"data":{"date":1}})", kReadFails},
    });
}

TEST(PilotStatisticsModels, TrendChartReadsBothSeries)
{
    // Point values are decimals, so 12 becomes "12". Each series is read on its own: an empty
    // copiersHistory leaves the absent profitLossHistory null.
    expectJsonTable<TrendChartDataVO>({
        {R"({"copiersHistory":[{"date":1700000000000,"value":12}],"profitLossHistory":[{"date":1700000000000,"value":"-0.50"}]})",
         R"({"copiersHistory":[{"date":1700000000000,"value":"12"}],"profitLossHistory":[{"date":1700000000000,"value":"-0.5"}]})"},
        {R"({"copiersHistory":[]})", R"({"copiersHistory":[],"profitLossHistory":null})"},
    });
}

TEST(PilotStatisticsModels, ProductDistributionKeepsAbsentAndEmptyListsApart)
{
    // One bad value inside a list entry fails the whole read; the entry is not dropped.
    expectJsonTable<ProductDistributionVO>({
        {R"({"marketDistribution":[{"name":"US","logo":"us.png","value":0.5}]})",
         R"({"marketDistribution":[{"name":"US","logo":"us.png","value":"0.5"}],"tickerDistribution":null})"},
        {R"({"tickerDistribution":[]})", R"({"marketDistribution":null,"tickerDistribution":[]})"},
        {R"({"tickerDistribution":[{"value":"x"}]})", kReadFails},
    });
    EXPECT_EQ(written(ProductDistributionQueryDTO{}), R"({"days":null,"pilotId":null})");
    EXPECT_EQ(written(ProductDistributionQueryDTO{.days = 30, .pilotId = PilotId(str("p"))}), R"({"days":30,"pilotId":"p"})");
}

} // namespace
} // namespace tavrin
