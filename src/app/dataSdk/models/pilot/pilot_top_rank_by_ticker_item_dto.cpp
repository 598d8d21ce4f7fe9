#include "app/dataSdk/models/pilot/pilot_top_rank_by_ticker_item_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

PilotTopRankByTickerItemDTO PilotTopRankByTickerItemDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return PilotTopRankByTickerItemDTO{
        .rank = r.integer(u"rank"),
        .userId = r.text(u"userId"),
        .userName = r.text(u"userName"),
        .avatarUrl = r.text(u"avatarUrl"),
        .userTag = r.integer(u"userTag"),
        .totalPnl = r.decimal(u"totalPnl"),
        .isPnlPositive = r.boolean(u"isPnlPositive"),
        .accuracy = r.text(u"accuracy"),
        .weeklyPnl = r.decimal(u"weeklyPnl"),
        .userAssets = r.decimal(u"userAssets"),
        .copyTradingAssets = r.decimal(u"copyTradingAssets"),
        .hasFollowed = r.boolean(u"hasFollowed"),
        .pnlPositive = r.boolean(u"pnlPositive"),
    };
}

JsonObject PilotTopRankByTickerItemDTO::toJson() const
{
    ModelWriter w;
    w.integer(u"rank", rank)
        .text(u"userId", userId)
        .text(u"userName", userName)
        .text(u"avatarUrl", avatarUrl)
        .integer(u"userTag", userTag)
        .decimal(u"totalPnl", totalPnl)
        .boolean(u"isPnlPositive", isPnlPositive)
        .text(u"accuracy", accuracy)
        .decimal(u"weeklyPnl", weeklyPnl)
        .decimal(u"userAssets", userAssets)
        .decimal(u"copyTradingAssets", copyTradingAssets)
        .boolean(u"hasFollowed", hasFollowed)
        .boolean(u"pnlPositive", pnlPositive);
    return w.object();
}

} // namespace tavrin
