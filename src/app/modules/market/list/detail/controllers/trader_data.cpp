#include "app/modules/market/list/detail/controllers/trader_data.h"

#include "app/utils/format/num_util.h"

namespace tavrin {

TraderData traderDataFromRankItem(const PilotTopRankByTickerItemDTO &item)
{
    TraderData trader;
    trader.userId = textOr(item.userId);
    trader.avatarUrl = item.avatarUrl.value_or(QString());
    trader.userName = item.userName.value_or(QString());
    trader.rankingCategory = memberOf(item.userTag).value_or(PilotRankingCategoryEnum::profitStar);
    trader.totalPnl = formatDecimalShort(item.totalPnl);
    trader.isProfitPositive = item.isPnlPositive == true;
    trader.accuracy = item.accuracy.value_or(QStringLiteral("-"));
    trader.weeklyPnl = formatDecimalShort(item.weeklyPnl);
    trader.userAssets = formatDecimalShort(item.userAssets);
    trader.copyTradingAssets = formatDecimalShort(item.copyTradingAssets);
    trader.rank = item.rank.value_or(1);
    trader.followed = item.hasFollowed == true;
    return trader;
}

} // namespace tavrin
