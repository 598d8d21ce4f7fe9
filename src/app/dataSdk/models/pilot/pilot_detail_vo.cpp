#include "app/dataSdk/models/pilot/pilot_detail_vo.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

PilotDetailVO PilotDetailVO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return PilotDetailVO{
        .id = r.text(u"id"),
        .userName = r.text(u"userName"),
        .avatarUrl = r.text(u"avatarUrl"),
        .sharingRate = r.decimal(u"sharingRate"),
        .rank = r.integer(u"rank"),
        .hasFollowed = r.boolean(u"hasFollowed"),
        .description = r.text(u"description"),
        .userStats = r.model<UserStatsDTO>(u"userStats"),
        .profitLossData = r.model<ProfitLossDataDTO>(u"profitLossData"),
        .statisticsInfo = r.model<StatisticsInfoDTO>(u"statisticsInfo"),
        .productDistribution = r.model<ProductDistributionVO>(u"productDistribution"),
        .trendChart = r.model<TrendChartDataVO>(u"trendChart"),
        .orderHoldingList = r.list<OrderItemDTO>(u"orderHoldingList"),
        .orderHistoryList = r.list<OrderItemDTO>(u"orderHistoryList"),
    };
}

JsonObject PilotDetailVO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"userName", userName)
        .text(u"avatarUrl", avatarUrl)
        .decimal(u"sharingRate", sharingRate)
        .integer(u"rank", rank)
        .boolean(u"hasFollowed", hasFollowed)
        .text(u"description", description)
        .model(u"userStats", userStats)
        .model(u"profitLossData", profitLossData)
        .model(u"statisticsInfo", statisticsInfo)
        .model(u"productDistribution", productDistribution)
        .model(u"trendChart", trendChart)
        .list(u"orderHoldingList", orderHoldingList)
        .list(u"orderHistoryList", orderHistoryList);
    return w.object();
}

} // namespace tavrin
