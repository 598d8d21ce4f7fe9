#pragma once

#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/dataSdk/models/pilot/product_distribution_vo.h"
#include "app/dataSdk/models/pilot/profit_loss_data_dto.h"
#include "app/dataSdk/models/pilot/statistics_info_dto.h"
#include "app/dataSdk/models/pilot/trend_chart_data_vo.h"
#include "app/dataSdk/models/social/user_stats_dto.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// A pilot's detail page: profile, figures, charts and trades.
struct PilotDetailVO {
    std::optional<QString> id{};
    std::optional<QString> userName{};
    std::optional<QString> avatarUrl{};
    std::optional<Decimal> sharingRate{};
    std::optional<qint64> rank{};
    std::optional<bool> hasFollowed{};
    std::optional<QString> description{};
    std::optional<UserStatsDTO> userStats{};
    std::optional<ProfitLossDataDTO> profitLossData{};
    std::optional<StatisticsInfoDTO> statisticsInfo{};
    std::optional<ProductDistributionVO> productDistribution{};
    std::optional<TrendChartDataVO> trendChart{};
    // the pilot's open positions
    std::optional<QList<OrderItemDTO>> orderHoldingList{};
    // the pilot's closed trades
    std::optional<QList<OrderItemDTO>> orderHistoryList{};

    static PilotDetailVO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
