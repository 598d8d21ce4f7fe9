#pragma once

#include "app/dataSdk/enums/pilot_ranking_category_enum.h"
#include "app/dataSdk/models/pilot/pilot_top_rank_by_ticker_item_dto.h"

#include <QString>

namespace tavrin {

// What one trader card shows: every amount is already its short text, so
// the card only lays it out.
struct TraderData {
    QString userId{};
    QString avatarUrl{};
    QString userName{};
    PilotRankingCategoryEnum rankingCategory = PilotRankingCategoryEnum::profitStar;
    QString totalPnl{};
    bool isProfitPositive = false;
    QString accuracy{};
    QString weeklyPnl{};
    QString userAssets{};
    QString copyTradingAssets{};
    qint64 rank = 1;
    bool followed = false;

    friend bool operator==(const TraderData &, const TraderData &) = default;
};

// The card of one row of an instrument's top-trader ranking: absent texts
// are empty, an unknown category reads as the first one, the accuracy "-"
// when absent, the rank 1 when absent; only an explicit true sets a flag.
TraderData traderDataFromRankItem(const PilotTopRankByTickerItemDTO &item);

} // namespace tavrin
