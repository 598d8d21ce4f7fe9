#include "app/dataSdk/models/pilot/pilot_top_rank_by_ticker_item_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kPilotTopRankByTickerItemDTOFields{
    field(u"rank", &PilotTopRankByTickerItemDTO::rank),
    field(u"userId", &PilotTopRankByTickerItemDTO::userId),
    field(u"userName", &PilotTopRankByTickerItemDTO::userName),
    field(u"avatarUrl", &PilotTopRankByTickerItemDTO::avatarUrl),
    field(u"userTag", &PilotTopRankByTickerItemDTO::userTag),
    field(u"totalPnl", &PilotTopRankByTickerItemDTO::totalPnl),
    field(u"isPnlPositive", &PilotTopRankByTickerItemDTO::isPnlPositive),
    field(u"accuracy", &PilotTopRankByTickerItemDTO::accuracy),
    field(u"weeklyPnl", &PilotTopRankByTickerItemDTO::weeklyPnl),
    field(u"userAssets", &PilotTopRankByTickerItemDTO::userAssets),
    field(u"copyTradingAssets", &PilotTopRankByTickerItemDTO::copyTradingAssets),
    field(u"hasFollowed", &PilotTopRankByTickerItemDTO::hasFollowed),
    field(u"pnlPositive", &PilotTopRankByTickerItemDTO::pnlPositive),
};

} // namespace

PilotTopRankByTickerItemDTO PilotTopRankByTickerItemDTO::fromJson(const JsonObject &json)
{
    return readFields<PilotTopRankByTickerItemDTO>(kPilotTopRankByTickerItemDTOFields, json);
}

JsonObject PilotTopRankByTickerItemDTO::toJson() const
{
    return writeFields(kPilotTopRankByTickerItemDTOFields, *this);
}

} // namespace tavrin
